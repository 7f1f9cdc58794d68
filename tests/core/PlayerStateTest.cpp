/*
 * Loads a player from the server's JSON and checks what the state makes of it: parsed records,
 * reported currency, running timers, and the answers to rules about skills, passes and item
 * stacks. Those rules draw on the current user in DataManager and on the shared GameTables, not
 * just on their arguments. So a test first fills the tables it needs, then loads its user, and
 * then asks or changes something.
 */
#include "core/analytics/AnalyticsService.h"
#include "core/analytics/AttributionService.h"
#include "core/state/DataManager.h"
#include "core/state/ItemData.h"
#include "core/state/ItemStacks.h"
#include "core/state/UserData.h"
#include "engine/reflect/Json.h"

#include <gmock/gmock.h>

using Enumerations::ItemPropertyType;
using testing::ElementsAre;

namespace
{
// Replaces the current user of the whole process. The reference points into the record that
// DataManager holds, so it should not be used after the next call.
UserData& Load(std::string_view json)
{
    DataManager::SetUserData(Json::Read<Shared<UserData>>(json));
    return *DataManager::UserData();
}
} // namespace

TEST(PlayerState, ReadsTheServersIndexedObjectsAndLooseMembers)
{
    const UserData& user = Load(R"({"id": "18446744073709551615", "seasonWinRecord": 4, "isBroadcaster": "ON",
        "party": {"1": {"teamId": 1, "charId_0": 7, "charId_2": "", "charId_4": "9"}},
        "characters": {"7": {"skinId": 7, "grade": 2, "skill": {"1": 12}, "equip_runes": {"0": 3, "1": 5},
                             "grade_property": {"2": {"type1": "ATT_PCT_BONUS"}}}},
        "chapterRewards": {"1": {"HARD": [1, 0]}},
        "items": {"1": {"id": 1, "count": 3},
                  "2": {"id": 2, "property_type_00": "NONE", "property_level_00": 3, "property_lock_00": 1,
                        "property_type_01": "DODGE", "property_level_01": "2", "property_lock_01": "1",
                        "property_type_02": "FROM_A_LATER_VERSION", "property_type_04": "DODGE"}}})");

    // The id arrives as text and must not pass through a double, which would round the largest
    // 64-bit number.
    EXPECT_EQ(user.ID, UINT64_MAX);
    EXPECT_EQ(user.ArenaSeasonWinRecord, 0);
    EXPECT_TRUE(user.IsBroadcaster);
    // The number in charId_N is the place in the party. Missing places and the empty string become
    // 0, and numbers sent as text are read as numbers.
    EXPECT_THAT(user.Parties.at("1")->SoulIDs, ElementsAre(7, 0, 0, 0, 9));
    EXPECT_THAT(user.ChapterRewards.at(1).at(Enumerations::StageDifficulty::Hard), ElementsAre(1, 0));

    const BaseSoulData& soul = *user.AvailableSouls.at(7);
    // The two indexed objects count differently. Skill "1" lands at index 1 with a 0 filled in
    // before it, whereas rune "1" lands at index 0, rune "0" is dropped, and the list has five
    // places.
    EXPECT_THAT(soul.Skills, ElementsAre(0, 12));
    EXPECT_THAT(soul.Runes, ElementsAre(5, 0, 0, 0, 0));
    EXPECT_EQ(soul.Attributions.at(1)->ATKProperty, ItemPropertyType::AttackBonusPercent);
    EXPECT_TRUE(soul.IsAdventure());

    // An item sent without property members gets no slots at all, not a row of empty ones.
    EXPECT_TRUE(user.Items.at(1)->Properties.empty());
    const ItemData& item = *user.Items.at(2);
    ASSERT_EQ(item.Properties.size(), 6u);
    // Six slots exist but one counts. NONE, a type name that this program does not know, and slot
    // 04, sent without a level or lock, add nothing; the unknown name must not make the whole load
    // fail.
    EXPECT_EQ(item.GetPropertiesCount(), 1);
    // A slot of type NONE loses the level 3 that was sent with it but keeps its lock.
    EXPECT_EQ(item.Properties[0].Level, 0);
    EXPECT_TRUE(item.Properties[0].IsLocked);
    EXPECT_EQ(item.Properties[1].Level, 2);
    EXPECT_TRUE(item.Properties[1].IsLocked);
}

// From text the property members reach the item one by one as they are parsed, from a tree all at once: alike.
TEST(PlayerState, AnItemReadsItsPropertiesAlikeFromTextAndFromATree)
{
    const std::string_view cases[] = {
        R"({"id": 1, "property_type_00": "DODGE", "property_level_00": "2", "property_lock_00": "1",
            "property_type_01": null, "property_level_01": 3, "property_lock_01": 1.0, "other": [1, {"a": 2}]})",
        R"({"property_type_04": "DODGE", "property_type_00": "HP_ABS_BONUS", "property_level_00": 2,
            "property_level_00": 5, "property_type_00": "DODGE", "property_lock_00": 1, "property_lock_00": 0})",
        R"({"property\u005ftype_00": "DODGE", "property_level_00": 4, "property_lock_00": "\u0031"})",
        R"({"property_type_01": "DODGE", "property_level_01": 1, "property_type_06": "DODGE", "property_kind_00": 1})",
        R"({"property_type_00": 7, "property_lock_00": "x", "property_type_01": {"a": 1}, "property_level_01": 2})",
        R"({"property_type_00": "DODGE", "property_level_00": {"a": 1}})",
        R"({"property_type_00": "DODGE"})",
        R"({"property_type_00": "NONE", "property_level_00": "high"})",
    };
    // Reduces a read to one line of text, either the slots or the error's message, so that two
    // failures can be compared as well as two results. An exception other than JsonError is let
    // through and fails the test.
    const auto outcome = [](const std::function<Shared<ItemData>()>& read) {
        try
        {
            const Shared<ItemData> item = read();
            std::string seen = fmt::format("{}:", item->Properties.size());
            for (std::size_t slot = 0; slot < item->Properties.size(); ++slot)
                seen += fmt::format(" {}={}/{}/{}", item->PropertyString[slot],
                                    static_cast<int>(item->Properties[slot].Type), item->Properties[slot].Level,
                                    item->Properties[slot].IsLocked);
            return seen;
        }
        catch (const JsonError& error)
        {
            return std::string("error: ") + error.what();
        }
    };
    for (const std::string_view text : cases)
        EXPECT_EQ(outcome([&] { return Json::Read<Shared<ItemData>>(text); }),
                  outcome([&] { return Json::FromValue<Shared<ItemData>>(JsonValue::Parse(text)); }))
            << text;

    // The loop only shows that both ways agree, which they would even if both were wrong. This
    // case fixes the actual values.
    const auto escaped = Json::Read<Shared<ItemData>>(cases[2]);
    ASSERT_EQ(escaped->Properties.size(), 4u);
    EXPECT_EQ(escaped->Properties[0].Type, ItemPropertyType::Dodge);
    EXPECT_EQ(escaped->Properties[0].Level, 4);
    EXPECT_TRUE(escaped->Properties[0].IsLocked);
}

TEST(PlayerState, OnlyChangesOfCurrencyAreReported)
{
    UserData& user = Load(R"({"gold": 100, "bonusGem": 50})");
    // Setting the amount already held reports nothing, and neither does the gain of 20 that
    // follows. Going from 120 to 90 is reported as 30 spent, measured from the latest amount and
    // not from the 100 loaded.
    user.SetGoldCount(100);
    user.AddGoldCount(20);
    user.SetGoldCount(90);
    user.AddBonusGem(30);

    EXPECT_THAT(
        AnalyticsService::Instance().Events(),
        ElementsAre(AnalyticsEvent{"Ngold_use", {{"gold", 30}}}, AnalyticsEvent{"Ngem_get_free", {{"bonus_gem", 30}}}));
    ASSERT_EQ(AttributionService::Instance().Events().size(), 1u);
    EXPECT_EQ(AttributionService::Instance().Events()[0].PartnerParameters.at("GoldCount"), "30");
}

TEST(PlayerState, PointsRefillAndBoostersRunOut)
{
    UserData& user = Load(R"({"battlePoint": {"cur": 1, "max": 3, "interval": 300, "remainTime": 0.5},
        "clanRaidTicket": {"cur": 0, "max": 3, "remainTime": -1}, "bonus": {"bonusGold": 20, "bonusGoldTime": 2}})");

    // The point arrives with the second update, not as soon as the half second has passed. The
    // overrun is carried into the next interval: 300 - 0.5 = 299.5.
    user.Update(1);
    EXPECT_EQ(user.BattlePoint.Current, 1);
    user.Update(1);
    EXPECT_EQ(user.BattlePoint.Current, 2);
    EXPECT_EQ(user.BattlePoint.RemainTimeSec, 299.5f);
    // With a remaining time of -1 no ticket is added, although there is room for three.
    EXPECT_EQ(user.ClanRaidTicket.Current, 0);
    EXPECT_EQ(user.Booster.BonusGold, 0);

    // Asking for more than the two points held is refused. A successful use starts the interval
    // afresh, from 299.5 back to 300.
    EXPECT_FALSE(user.BattlePoint.Consume(3));
    EXPECT_TRUE(user.BattlePoint.Consume(2));
    EXPECT_EQ(user.BattlePoint.RemainTimeSec, 300);
}

TEST(PlayerState, ASkillNeedsEveryMaterial)
{
    GameTables& tables = GameTables::Current();
    tables.GameSettings.SkillNeedSoulLevel = {10};
    tables.Skills.Add(1, {.ID = 1,
                          .iLevel = 1,
                          .iGold = 50,
                          .iUpgradeID = 2,
                          .iReqItemID = 8,
                          .iReqItemCnt = 2,
                          .iReqSkillBookID = 9,
                          .iReqSkillBookCnt = 1,
                          .LockType = Enumerations::ProtoLockType::Unlocked});
    tables.Skills.Add(2, {.ID = 2, .LockType = Enumerations::ProtoLockType::Unlocked});
    // The gold is exactly enough and item 9 is plentiful, but item 8 is missing. The soul below
    // likewise has exactly the required level 10, so the materials alone decide the answer.
    UserData& user = Load(R"({"gold": 50, "items": {"1": {"proto_id": 9, "count": 5}}})");
    const BaseSoulData soul{.Level = 10, .Grade = 1, .Skills = {1}};

    EXPECT_FALSE(soul.IsUpgradActiveSkill_1()) << "One material is not held at all";
    user.AddNewItem(2, Json::Read<Shared<ItemData>>(R"({"proto_id": 8, "count": 2})"));
    EXPECT_TRUE(soul.IsUpgradActiveSkill_1());
    // The soul has a single skill, so there is nothing in second place to upgrade.
    EXPECT_FALSE(soul.IsUpgradActiveSkill_2());
    // One gold short of the price is enough to refuse.
    user.SetGoldCount(49);
    EXPECT_FALSE(soul.IsUpgradActiveSkill_1());
}

TEST(PlayerState, APropertyFarAboveItsTableReadsTheLastValue)
{
    GameTables& tables = GameTables::Current();
    tables.LoadCsv("item", "ID,main_type,tier\n5,EQUIPMENT,1");
    // One tier with five values, while the item below claims level 9. It reads the fifth value,
    // and its level is then given as 5 too.
    tables.ItemProperties[0].Add(ItemPropertyType::Dodge, {.ValueByTier = {{{1, 2, 3, 4, 5}}}});
    const auto item =
        Json::Read<Shared<ItemData>>(R"({"proto_id": 5, "property_type_00": "DODGE", "property_level_00": 9})");

    EXPECT_EQ(item->Properties[0].Value(), 5);
    EXPECT_EQ(item->Properties[0].Level, 5);
}

TEST(PlayerState, BothPassesHaveBuffsOfTheirOwn)
{
    GameTables& tables = GameTables::Current();
    for (const int type : {1, 2})
    {
        ProtoData::PackageProto pass;
        pass.ID = 10 * type;
        pass.mUserType = type;
        tables.Packages.Add(pass.ID, pass);
        tables.Package_buffs.Add(type, {.property_value = type});
    }
    tables.Packagebuff_masters.Add(10, {.buff_id = {1}});
    // Only buffs 1 and 2 have rows, so 77 points to nothing. No row is added for package 20
    // either, which is why the premium list ends up empty instead of failing.
    tables.Packagebuff_masters.Add(10000030, {.buff_id = {2, 2, 77}});
    const UserData& user = Load(R"({"stores": {"10": {}, "20": {}}})");

    EXPECT_EQ(user.GetMontyType(), UserData::MonthBuyType::Both);
    EXPECT_EQ(user.MonthBuffList(UserData::MonthBuyType::Both).size(), 2u);
    EXPECT_EQ(user.MonthBuffList(UserData::MonthBuyType::Normal).at(0)->property_value, 1);
    EXPECT_TRUE(user.MonthBuffList(UserData::MonthBuyType::Premium).empty());
}

TEST(PlayerState, UsingUpItemsReplacesTheStackOrRemovesTheLast)
{
    struct Case
    {
        int used;
        std::optional<int> left;
    };
    for (const Case& c : {Case{1, 4}, Case{4, 1}, Case{5, std::nullopt}, Case{7, std::nullopt}})
    {
        UserData& user = Load(R"({"items": {"1": {"id": 1, "proto_id": 9, "count": 5}}})");
        // Holding the old record shows that a use puts a new one in its place: the old count stays
        // 5 even when the stack shrinks or goes.
        const Shared<ItemData> before = user.GetItemData(1);
        ItemStacks::UseUp(*before, c.used);
        const Shared<ItemData> after = user.GetItemData(1);
        EXPECT_EQ(before->Count, 5) << "the record that a screen holds stays as it was";
        // Using five or more of five removes the record; no stack with a count of 0 or less is
        // left behind.
        if (!c.left)
            EXPECT_FALSE(after) << c.used;
        else
        {
            ASSERT_TRUE(after) << c.used;
            EXPECT_EQ(after->Count, *c.left);
            // The new record carries over the other data of the old one, not just the reduced
            // count.
            EXPECT_EQ(after->ProtoID, 9);
        }
    }
}
