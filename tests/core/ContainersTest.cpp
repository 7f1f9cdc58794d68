/*
 * Exercises the keyed and ordered containers, the component singleton and the debug log, mostly
 * with tables small enough to check by hand and, for lookup, with 20,000 keys. The dictionary's
 * exceptions are matched by their full message, so rewording one breaks a test. The debug test
 * works on static state: it needs debug mode still off and no log entries when it starts.
 */
#include "core/containers/ComponentSingleton.h"
#include "core/containers/DuplicateSortedList.h"
#include "core/containers/EnumList.h"
#include "core/containers/SerialDictionary.h"
#include "core/log/Debug.h"
#include "engine/runtime/Log.h"

#include <gmock/gmock.h>

using namespace testing;

namespace
{
enum class Side
{
    Unknown = -1,
    Left = 1,
    Right = 2
};
ENUM_NAMES(Side, Unknown, Left, Right)

class Lonely : public ComponentSingleton<Lonely>
{
};
} // namespace

TEST(SerialDictionary, NamesTheKeyThatFailsAndStaysUnchanged)
{
    SerialDictionary<int, std::string> table;
    table.Add(7, "seven");
    EXPECT_THAT([&] { table.Add(7, "again"); }, ThrowsMessage<std::invalid_argument>("key already exsits 7"));
    EXPECT_THAT([&] { table.Set(8, "eight"); }, ThrowsMessage<std::invalid_argument>("key doesn't exsit: 8"));
    // A miss overwrites the out parameter with an empty value, so "stale" does not survive the
    // failed lookup.
    std::string value = "stale";
    EXPECT_FALSE(table.TryGetValue(8, value));
    EXPECT_EQ(value, "");
    EXPECT_THAT(table.Values(), ElementsAre("seven"));
}

TEST(SerialDictionary, ActsOnTheFirstOfARepeatedKeyAndWalksByPosition)
{
    SerialDictionary<int, int> table({1, 2, 1, 9}, {10, 20, 30});
    EXPECT_EQ(table[1], 10);
    table.Remove(1);
    EXPECT_EQ(table[1], 30);

    std::vector<int> seen;
    // Adding during the walk may make the storage grow. The walk goes by position, so it stays
    // valid and reaches the new entry: 20, 30, then the added 40.
    for (const auto [key, value] : table)
    {
        seen.push_back(value);
        if (key == 2)
            table.Add(3, 40);
    }
    EXPECT_THAT(seen, ElementsAre(20, 30, 40));
}

// Ids in regular steps, as the tables number them, and keys too large to be kept in the index.
template <class Key>
void ExpectEveryKeyFoundAndNoOther(const std::vector<Key>& keys, const Key& absent)
{
    SerialDictionary<Key, size_t> table;
    for (size_t position = 0; position < keys.size(); ++position)
    {
        table.Add(keys[position], position);
        ASSERT_EQ(table[keys[position]], position);
    }
    for (size_t position = 0; position < keys.size(); ++position)
        ASSERT_EQ(table[keys[position]], position) << position;
    EXPECT_FALSE(table.ContainsKey(absent));

    table.Remove(keys.front());
    EXPECT_FALSE(table.ContainsKey(keys.front()));
    EXPECT_EQ(table[keys.back()], keys.size() - 1);
}

TEST(SerialDictionary, FindsEveryKeyOfALargeTable)
{
    std::vector<int> steps, spread;
    std::vector<uint64_t> wide;
    std::vector<std::string> names;
    for (int n = 0; n < 20'000; ++n)
    {
        steps.push_back(1024 * n - 5'000'000);
        // Keys arrive out of order but do not repeat: n = 0, 1 and 200 give 10100000, 10101000 and
        // 10100010, and the last term stays at or below 990.
        spread.push_back(10100000 + 1000 * (n % 200) + 10 * (n / 200));
        wide.push_back((uint64_t{1} << 40) * static_cast<uint64_t>(n));
        names.push_back("row " + std::to_string(n));
    }
    ExpectEveryKeyFoundAndNoOther(steps, 7);
    ExpectEveryKeyFoundAndNoOther(spread, 0);
    ExpectEveryKeyFoundAndNoOther(wide, uint64_t{1});
    ExpectEveryKeyFoundAndNoOther(names, std::string("row"));

    SerialDictionary<Side, int> sides;
    sides.Add(Side::Unknown, 1);
    sides.Add(Side::Right, 2);
    EXPECT_EQ(sides[Side::Unknown], 1);
    EXPECT_FALSE(sides.ContainsKey(Side::Left));
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_FALSE((SerialDictionary<int, int>().ContainsKey(0)));
}

TEST(ComponentSingleton, IsMadeAnewOnceItsObjectIsGone)
{
    // The global scope is spelled out because gmock has a Ref of its own in namespace testing.
    const ::Ref first = &Lonely::Instance();
    EXPECT_EQ(first, &Lonely::Instance());
    first->Owner().DestroyNow();
    EXPECT_THAT(Lonely::Instance().Owner().Name(), EndsWith("Lonely"));
    // Still empty although a new instance exists by now: the reference follows the object, not the
    // type.
    EXPECT_FALSE(first);
}

TEST(EnumList, PadsStoredValuesInCanonicalOrder)
{
    EnumList<Side, int> list(std::vector{5, 6});
    std::vector<std::pair<Side, int>> pairs;
    for (const auto [key, value] : list)
        pairs.emplace_back(key, value);
    EXPECT_THAT(pairs, ElementsAre(Pair(Side::Left, 5), Pair(Side::Right, 6), Pair(Side::Unknown, 0)));
    // GetFast takes the enum's number as the position: Left is 1, which holds 6, while the walk
    // pairs Left with the first value, 5.
    EXPECT_EQ(list.GetFast(Side::Left), 6);
    EXPECT_THROW(list.Set(Side(7), 1), std::out_of_range);
    EXPECT_EQ((EnumList<Side, Color>()[Side(7)]), Color::Clear());
}

TEST(DuplicateSortedList, PutsTheLatestOfEqualKeysFirst)
{
    DuplicateSortedList<float, char> list;
    list.Add(1, 'A');
    list.Add(1, 'B');
    list.Add(0.5f, 'C');
    EXPECT_THAT(list.Values(), ElementsAre('C', 'B', 'A'));
    list.RemoveAt(0);
    EXPECT_EQ(list.IndexOfValue('A'), 1);
}

TEST(Debug, IsSilentUntilSwitchedOn)
{
    Debug::LogError("hidden");
    Debug::LogA("hidden");
    Debug::Assert(false);
    EXPECT_THAT(Log::Recent(), IsEmpty());

    Debug::SetDebugMode(true);
    WallClock::SetLocalOffset({});
    // 15:04:05 is logged as 03:04:05, on a 12-hour clock with no mark for the half of the day.
    WallClock::Set(DateTime(2024, 5, 1, 15, 4, 5));
    Debug::LogWarning("shown");
    EXPECT_EQ(Log::Recent().back().Text, "Date :2024/05/01 03:04:05.0000  shown");
    EXPECT_THROW(Debug::Assert(false), std::logic_error);
}
