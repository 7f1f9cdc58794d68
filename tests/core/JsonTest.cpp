/*
 * Checks that structs are read correctly from wire JSON and written back in one canonical form. A
 * struct's Describe binds JSON names to members, with an optional converter, a catch-all for
 * undeclared names and a hook that runs after reading; Json::Read and Json::Write follow that
 * list. Bad input surfaces as a JsonError with the path of the failing member in front. The server
 * time difference and the bone root are static state, so the tests that set them check the unset
 * case first.
 */
#include "core/data/enums/AccountEnums.h"
#include "core/data/enums/ContentEnums.h"
#include "core/data/enums/StatEnums.h"
#include "core/data/json/BoneTransformConverter.h"
#include "core/data/json/JsonConverters.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/scene/Object.h"

#include <gmock/gmock.h>

using namespace Enumerations;
using namespace JsonConverters;
using testing::ElementsAre;
using testing::StartsWith;
using testing::ThrowsMessage;

namespace
{
struct Piece
{
    uint64_t Id = 0;
    int Count = 1;

    static void Describe(Members<Piece>& m) { m.Json("id", &Piece::Id).Json("count", &Piece::Count); }
};

// Each member is optional, so that an absent or null one stays out of the written text. Writing
// follows the order in Describe, not that of the input.
struct Answer
{
    std::optional<std::string> Name;
    std::optional<float> Rate;
    std::optional<bool> IsRead;
    std::optional<bool> Notice;
    std::optional<DateTime> Date;
    std::optional<ServerStatus> Status;
    std::optional<DailyDungeonType> Dungeon;
    std::optional<std::vector<uint64_t>> Runes;
    std::optional<OrderedMap<int, std::vector<Shared<Piece>>>> Pieces;

    static void Describe(Members<Answer>& m)
    {
        m.Json("name", &Answer::Name).Json("rate", &Answer::Rate).Json("date", &Answer::Date);
        m.Json("isRead", &Answer::IsRead, IntToBooleanConverter()).Json("notice", &Answer::Notice, OnOffConverter());
        m.Json("status", &Answer::Status).Json("dungeon", &Answer::Dungeon).Json("pieces", &Answer::Pieces);
        // Five slots named "1" to "5". Missing and null slots read as 0, and a "6" is ignored.
        m.Json("runes", &Answer::Runes, ArrayConverter("{0}", 5, 1));
    }
};

struct Team : Piece
{
    JsonExtensionData Extension;
    std::vector<int> Souls;

    // The bounds are first and last, both included, which gives five entries, charId_0 to
    // charId_4. It has to run after the read, when Extension is full.
    void OnDeserialized() { Souls = JsonConverterUtil::GetArray<int>(Extension, "charId_{0}", 0, 4); }

    static void Describe(Members<Team>& m)
    {
        m.Base<Piece>().JsonExtension(&Team::Extension).AfterRead(&Team::OnDeserialized);
    }
};

struct BoneEvent
{
    Ref<Object> Bone;

    static void Describe(Members<BoneEvent>& m) { m.Json("bone", &BoneEvent::Bone, BoneTransformConverter()); }
};
} // namespace

TEST(Json, ReadsEachWireFormAndWritesTheCanonicalOne)
{
    // An isRead of 2 becomes 1 and -1 becomes 0, while a notice of "On" turns OFF because capitals
    // matter. Status is written by name, dungeon by number, and an empty status counts as absent.
    // Ids above 2^53, such as 9007199254740993, would lose digits if they passed through a double.
    // Map keys keep their incoming order, 9 before 2.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"name":null,"unknown":[1]})", "{}"},
        {R"({"name":12,"rate":"0.1"})", R"({"name":"12","rate":0.1})"},
        {R"({"isRead":" 2 ","notice":"ON"})", R"({"isRead":1,"notice":"ON"})"},
        {R"({"isRead":-1,"notice":"On"})", R"({"isRead":0,"notice":"OFF"})"},
        {R"({"status":"STOP","dungeon":"attribute"})", R"({"status":"STOP","dungeon":3})"},
        {R"({"status":"missing"})", R"({"status":"MISS"})"},
        {R"({"status":"9"})", R"({"status":9})"},
        {R"({"status":""})", "{}"},
        {R"({"runes":{"1":7,"2":null,"5":"9","6":1}})", R"({"runes":[7,0,0,0,9]})"},
        {R"({"pieces":{"9":[{"id":18446744073709551615,"count":null}],"2":[{"id":"9007199254740993"},null]}})",
         R"({"pieces":{"9":[{"id":18446744073709551615,"count":1}],"2":[{"id":9007199254740993,"count":1},null]}})"},
    };
    for (const auto& [incoming, outgoing] : cases)
        EXPECT_EQ(Json::Write(Json::Read<Answer>(incoming)), outgoing) << incoming;
}

TEST(Json, AFailureNamesTheMember)
{
    // Paths join keys with dots and put list positions in brackets. A map key can fail too, as x
    // is no whole number. Runes are read from an object with numbered names, not from a list,
    // though a list is what gets written. An unsigned id refuses -1, and 2147483648 is one above
    // the largest int.
    const std::pair<std::string_view, std::string> cases[] = {
        {R"({"name":)", "malformed JSON"},
        {R"([])", "expected an object"},
        {R"({"name":{}})", "name: expected a text"},
        {R"({"isRead":true})", "isRead: "},
        {R"({"isRead":1.5})", "isRead: "},
        {R"({"date":""})", "date: "},
        {R"({"date":20190301})", "date: "},
        {R"({"status":"RUNNING_X"})", "status: "},
        {R"({"dungeon":"JOB"})", "dungeon: "},
        {R"({"runes":[1,2]})", "runes: "},
        {R"({"runes":{"3":""}})", "runes.3: "},
        {R"({"pieces":{"x":[]}})", "pieces.x: "},
        {R"({"pieces":{"7":[{},{"id":-1}]}})", "pieces.7[1].id: "},
        {R"({"pieces":{"7":[{"count":2147483648}]}})", "pieces.7[0].count: expected a whole number in range"},
    };
    for (const auto& [incoming, message] : cases)
        EXPECT_THAT([&] { Json::Read<Answer>(incoming); }, ThrowsMessage<JsonError>(StartsWith(message))) << incoming;
}

TEST(Json, DatesTravelInServerTimeButAreStoredUnshifted)
{
    const std::string wire = R"("2019-03-01 10:30:00")";
    EXPECT_EQ(Json::Read<DateTime>(wire), DateTime(2019, 3, 1, 10, 30));

    // Server time is now 9 hours ahead, so 10:30 on the wire becomes 01:30 in memory.
    DateTimeUtcConverter::SetTimeDifference(DateTime(2020, 1, 1, 9), DateTime(2020, 1, 1, 0));
    const DateTime moment(2019, 3, 1, 1, 30);
    EXPECT_EQ(Json::Read<DateTime>(wire), moment);
    EXPECT_EQ(Json::Write(moment), wire);
    // The all-zero date stands for the minimum and is not shifted either way, while 03:00 on the
    // first day cannot go back 9 hours and fails.
    EXPECT_EQ(Json::Read<Answer>(R"({"date":"0000-00-00 00:00:00"})").Date, DateTime::Min());
    EXPECT_EQ(Json::Write(DateTime::Min()), R"("0000-00-00 00:00:00")");
    EXPECT_THROW(Json::Read<DateTime>(R"("0001-01-01 03:00:00")"), JsonError);

    // Plain settings leave the shift out. The difference is cleared before reading back, so a
    // shifted text would now give another moment.
    const std::string stored = Json::Write(moment, JsonSettings{});
    DateTimeUtcConverter::ClearTimeDifference();
    EXPECT_EQ(Json::Read<DateTime>(stored, JsonSettings{}), moment);
}

TEST(Json, UndeclaredMembersReachTheHookAndAreWrittenBack)
{
    const std::string text = R"({"id":3,"count":2,"charId_0":5,"charId_2":null,"charId_3":"","charId_4":"8"})";
    const Team team = Json::Read<Team>(text);
    // The absent charId_1, the null and the empty text all become 0.
    EXPECT_THAT(team.Souls, ElementsAre(5, 0, 0, 0, 8));
    EXPECT_FALSE(team.Extension.Has("id"));
    // The extension keeps the raw values, so "8" is still a text and null still null. Souls has no
    // JSON name and is not written.
    EXPECT_EQ(Json::Write(team), text);

    EXPECT_THAT([] { Json::Read<std::vector<Team>>(R"([{"charId_1":"x"}])"); },
                ThrowsMessage<JsonError>(StartsWith("[0]: ")));
    // Lookup goes by wire name, not by the name in the code, so "Hp" finds nothing.
    EXPECT_EQ(JsonConverterUtil::GetValueOfEnum<ItemPropertyType>("HP_ABS_BONUS"), ItemPropertyType::Hp);
    EXPECT_FALSE(JsonConverterUtil::GetValueOfEnum<ItemPropertyType>("Hp"));
}

TEST(Json, RecordsOfOneKindReadWhateverOrderTheirKeysComeIn)
{
    // Each object moves, drops or adds keys where the one before had others, which the reader looks at first.
    const std::string text = R"([{"id":1,"count":5},{"count":6,"id":2},{"extra":0,"id":3},{"id":4,"count":null},)"
                             R"({"extra":1,"count":9,"other":2,"id":5},{"count":7},{"id":6,"count":8}])";
    const auto pieces = Json::Read<std::vector<Piece>>(text);
    std::vector<std::pair<uint64_t, int>> read;
    for (const Piece& piece : pieces)
        read.emplace_back(piece.Id, piece.Count);
    // Nothing carries over from the object before: the third has no count and gets 1, the sixth
    // has no id and gets 0.
    EXPECT_THAT(read, ElementsAre(std::pair<uint64_t, int>{1, 5}, std::pair<uint64_t, int>{2, 6},
                                  std::pair<uint64_t, int>{3, 1}, std::pair<uint64_t, int>{4, 1},
                                  std::pair<uint64_t, int>{5, 9}, std::pair<uint64_t, int>{0, 7},
                                  std::pair<uint64_t, int>{6, 8}));
}

TEST(Json, ChangingAValueLeavesItsCopiesAndItsDocumentAlone)
{
    const JsonValue document = JsonValue::Parse(R"({"inner":{"a":1}})");
    JsonValue inner = document["inner"];
    // The second Set takes its value out of the very object that is growing. The document must
    // still show only its one member afterwards.
    inner.Set("b", "two").Set("self", inner["a"]);
    EXPECT_EQ(inner.ToJson(), R"({"a":1,"b":"two","self":1})");
    EXPECT_EQ(document.ToJson(), R"({"inner":{"a":1}})");
}

TEST(Json, BonesTravelByName)
{
    const Ref<Object> root = Object::Create("Model");
    const Ref<Object> hand = Object::Create("Hand", root);
    const std::string text = Json::Write(BoneEvent{hand});
    EXPECT_EQ(text, R"({"bone":"Hand"})");
    // Without a root the name resolves to an empty reference and raises no error, so the root must
    // be set before reading.
    EXPECT_FALSE(Json::Read<BoneEvent>(text).Bone);

    BoneTransformConverter::CurrentTemplateRoot = root;
    EXPECT_EQ(Json::Read<BoneEvent>(text).Bone, hand);
}

namespace
{
// Takes its undeclared members one by one, and notes each.
struct Tag : Piece
{
    std::string Seen;

    void Take(std::string_view name, const JsonValue& value)
    {
        if (name == "bad")
            throw JsonError("refused");
        // Notes the order and exact form of what arrived. Seen is written out, so comparing the
        // output compares these calls too.
        Seen += fmt::format("{}={};", name, value.ToJson());
    }

    static void Describe(Members<Tag>& m) { m.Base<Piece>().Json("seen", &Tag::Seen).JsonExtension(&Tag::Take); }
};

struct Shelf
{
    // Elements of vector<bool> are proxies, so a reader cannot bind a bool& to one as it could
    // with other vectors.
    std::vector<bool> Flags;
    JsonValue Raw;
    OrderedMap<std::string, Team> Teams;
    OrderedMap<std::string, Tag> Tags;
    std::optional<Answer> Inner;

    static void Describe(Members<Shelf>& m)
    {
        m.Json("flags", &Shelf::Flags)
            .Json("raw", &Shelf::Raw)
            .Json("teams", &Shelf::Teams)
            .Json("tags", &Shelf::Tags)
            .Json("inner", &Shelf::Inner);
    }
};
} // namespace

// Text is read as it is parsed, a tree by walking it: both must give the same values and the same errors.
TEST(Json, TextReadsAsItsTreeDoes)
{
    // Besides good input this covers escaped names, a repeated id, a surrogate pair and a lone
    // half, wrong shapes, truncated and trailing text, and no text at all.
    const std::string_view cases[] = {
        R"({"flags":[true,0,"false"],"raw":{"a":[1,{"b":null}]},"inner":{"name":"x","pieces":{"1":[{"id":2}]}}})",
        R"({"teams":{"a\u00e9":{"id":1,"charId_0":"3","nested":{"charId_1":4},"list":[[],{}]},"b":{}}})",
        R"({"te\"ams":{"x":1},"inner":null,"raw":"\ud83d\ude00 text","flags":null})",
        R"( {"inner":{"status":"STOP","runes":{"1":2}}} )",
        R"({"teams":{"a":{"id":"5","id":6}}})",
        R"({"flags":{}})",
        R"({"teams":[]})",
        R"({"teams":{"a":{"id":{}}}})",
        R"({"teams":{"a":{"charId_0":"x"}}})",
        R"({"tags":{"a":{"x":[1,{"y":null}],"id":4,"z":null,"w":"t","n":-2.5},"b":{"count":3}}})",
        R"({"tags":{"a":{"id":1,"bad":{"x":1}}}})",
        R"({"inner":{"pieces":{"1":[{"count":"many"}]}}})",
        R"({"inner":[1]})",
        R"({"raw":1} x)",
        R"({"raw":[1,)",
        R"({"raw":"\ud800"})",
        R"(null)",
        "",
    };
    // Turns a result or a JsonError into one string, so that error texts are compared like values.
    // Other exceptions escape and fail the test.
    const auto outcome = [](const std::function<Shelf()>& read) {
        try
        {
            return Json::Write(read());
        }
        catch (const JsonError& error)
        {
            return std::string("error: ") + error.what();
        }
    };
    for (const std::string_view text : cases)
        EXPECT_EQ(outcome([&] { return Json::Read<Shelf>(text); }),
                  outcome([&] { return Json::FromValue<Shelf>(JsonValue::Parse(text)); }))
            << text;

    // The brackets balance, so it is the nesting depth of 70 that gets this refused as malformed.
    const std::string deep = std::string(70, '[') + std::string(70, ']');
    EXPECT_THAT([&] { Json::Read<JsonValue>(deep); }, ThrowsMessage<JsonError>(StartsWith("malformed JSON")));
}
