/*
 * Feeds small CSV sheets to the game tables and checks the records, links and rules built from
 * them; a few tests load the packed content as well. The fixture makes its own GameTables current,
 * so DataManager and the links between records resolve against what the test has just loaded.
 * Sheets may leave out columns. Tests that expect localized text first add strings to the English
 * table.
 */
#include "core/data/TableAsset.h"
#include "core/state/DataManager.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringTable.h"
#include "engine/io/Assets.h"
#include "engine/io/PackedContent.h"

#include <gmock/gmock.h>

using namespace Enumerations;
using namespace ProtoData;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

namespace
{
class GameData : public testing::Test
{
protected:
    GameTables Tables;
    // Declared after Tables, so it is built later and destroyed first, while the tables it refers
    // to still exist.
    GameTables::Scope InUse{Tables};
};

template <class Record>
std::vector<int> Ids(const std::vector<Shared<Record>>& rows, int Record::* id = &Record::ID)
{
    std::vector<int> ids;
    for (const auto& row : rows)
        ids.push_back((*row).*id);
    return ids;
}

// Adds texts to the English table; negative ids cannot collide with the content.
void UseStrings(std::initializer_list<std::pair<int, std::string>> texts)
{
    PackedContent::Installed().OpenAll();
    const auto table = Assets::BuiltIn().Load<StringTable>("L10N/StringTable/EN");
    for (const auto& [id, text] : texts)
        table->StringList.Add(id, text);
    LocalizationBase::SetLanguage(SupportedLanguage::EN);
}
} // namespace

TEST_F(GameData, AllTablesGoFromTheSheetsThroughTheBundleToLookups)
{
    // Must come before the packs are opened: with nothing open, the load has no bundle to read and
    // fails.
    EXPECT_THROW(DataManager::LoadAssetTable(), AssetError);
    PackedContent::Installed().OpenAll();
    DataManager::LoadAssetTable();

    EXPECT_EQ(TableAsset::All().size(), 45u);
    EXPECT_EQ(DataManager::Items()[SystemItemProto::GOLD]->eType, ItemType::SYSTEM);
    EXPECT_EQ(DataManager::GameSettings().ArenaRewards.size(), 3u);
    EXPECT_GT(DataManager::MonsterCDProtos().Count(), 0);
    const Shared<SoulProto> soul = DataManager::Souls().Values().at(0);
    EXPECT_GT(DataManager::Skills()[soul->iSkillID01]->Cooldown, 0);
    EXPECT_THAT(DataManager::Passives()[soul->iPassive]->Sentences, testing::Not(IsEmpty()));

    DataManager::LoadAssetTable();
    // A reload builds new records. The held reference keeps the old one usable, so its ID can look
    // up the replacement.
    EXPECT_NE(DataManager::Souls()[soul->ID], soul);
    EXPECT_EQ(DataManager::Souls()[soul->ID]->iName, soul->iName);
}

TEST_F(GameData, AFailedLoadKeepsTheEarlierTablesNewAndTheLaterOnesOld)
{
    PackedContent::Installed().OpenAll();
    Tables.LoadCsv("skill", "ID\n-7");
    const auto source = [](std::string_view name) {
        return name == "skill" ? "junk" : Assets::Named(TableAsset::kBundle)->Read(TableAsset::FileName(name));
    };
    // Tables are replaced one at a time in a fixed order. Items comes before skill and is new,
    // Skills keeps the -7 loaded by hand, and Stages comes later and stays empty.
    EXPECT_THAT([&] { Tables.Load(source); }, ThrowsMessage<AssetError>(HasSubstr("\"skill\"")));
    EXPECT_GT(Tables.Items.Count(), 0);
    EXPECT_THAT(Tables.Skills.Keys(), ElementsAre(-7));
    EXPECT_EQ(Tables.Stages.Count(), 0);
}

TEST_F(GameData, LinksFollowTheTablesInScope)
{
    Tables.LoadCsv("skill", "ID,upgrade_id,SkillBaseID\n12,11,5\n11,0,5");
    const Shared<SkillProto> skill = Tables.Skills[12];
    EXPECT_EQ(skill->UpgradeProto(), Tables.Skills[11]);
    EXPECT_FALSE(skill->UpgradeProto()->UpgradeProto());
    EXPECT_EQ(DataManager::GetSpecialSkillIdx(5), 12);
    EXPECT_THAT([&] { Tables.Skills[7]; }, ThrowsMessage<std::invalid_argument>("key doesn't exsit: 7"));
    {
        GameTables other;
        const GameTables::Scope scope(other);
        // The link is looked up at each call in the tables now in scope, here empty ones. Once the
        // scope ends, the same record finds its upgrade again.
        EXPECT_FALSE(skill->UpgradeProto());
    }
    EXPECT_TRUE(skill->UpgradeProto());
}

TEST_F(GameData, RepeatedKeysAreRefused)
{
    // What counts as the key differs by table: an item's ID must be unique even across main types,
    // while property and equipstat rows clash on a pair of columns.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"skill", "ID\n1\n1"},
        {"item", "ID,main_type\n1,RUNE\n1,SYSTEM"},
        {"itemdrop", "Key\n1\n1"},
        {"story", "ID\n1\n1"},
        {"property", "property,potential_type\nDODGE,1\nDODGE,1"},
        {"equipstat", "sub_type,tier\nRING,1\nRING,1"},
        {"gamesetting", "Key,Value\nSkillMaxLv,1\nSkillMaxLv,2"},
    };
    for (const auto& [name, sheet] : cases)
        EXPECT_ANY_THROW(Tables.LoadCsv(name, sheet)) << name;
}

TEST_F(GameData, GroupedTablesDropEmptyRows)
{
    Tables.LoadCsv("property", "ID,property,potential_type,value_T2\n1,NONE,1,0\n2,DODGE,2,1.5/3\n3,DODGE,3,0");
    EXPECT_FALSE(Tables.ItemProperties.contains(1));
    EXPECT_THAT(Tables.ItemProperties.at(2)[ItemPropertyType::Dodge]->ValueByTier.at(1).ValueByLevel,
                ElementsAre(1.5f, 3));

    Tables.LoadCsv("equipstat", "sub_type,tier,added_main_val\nRING,2,4/9");
    // Grades count from 1 into 4/9, so tier 2 grade 2 gives 9. Grades 0 and 3 and the unlisted
    // tier 1 give 0 instead of throwing.
    for (const auto& [tier, grade, bonus] : {std::array{2, 2, 9}, {2, 0, 0}, {2, 3, 0}, {1, 1, 0}})
        EXPECT_EQ(Tables.EquipMainStatAdd.GetAddedMainPropertyValue(EquipmentItemType::RING, tier, grade), bonus);
}

TEST_F(GameData, ItemsAreListedKindByKindAndBoxesFilterThem)
{
    Tables.LoadCsv(
        "item",
        "ID,main_type,sub_type,property_type_1,property_value_1,property_value_2,property_value_3,property_value_4\n"
        "1,USABLE,,,3,0,5,40\n"
        "2,CONSUMABLE,SKILLBOX,JOB,3,1,,\n"
        "3,CONSUMABLE,SKILLBOX,JOB,4,1,,\n"
        "4,CONSUMABLE,SKILLBOX,,3,1,,\n"
        "5,CONSUMABLE,JOBTOKEN,,,,,\n"
        "6,RUBBISH,,,,,,\n"
        "7,EQUIPMENT,RING,,,,,\n");
    Tables.LoadCsv("itemdrop", "Key,DropID,Reference_ID\n1,40,7\n2,0,5");
    EXPECT_THAT(Tables.Items.Keys(), ElementsAre(1, 2, 3, 4, 5, 7));
    // Keys keep the sheet's order, but Values goes by kind: equipment, then consumables, then
    // usables. Row 6 has no known kind and is dropped.
    EXPECT_THAT(Ids(Tables.Items.Values()), ElementsAre(7, 2, 3, 4, 5, 1));
    EXPECT_THROW(Tables.Items[6], std::out_of_range);
    EXPECT_THAT(Tables.ItemDrops.GetWithGroupID(0), IsEmpty());
    EXPECT_EQ(Tables.ItemDrops.GetWithItemID(5).at(0)->Key, 2);

    const Shared<UsableItemProto> box = Tables.Items[1].As<UsableItemProto>();
    // Box 1 holds two filters, a count and a drop group. Group 40 leads to item 7, and item 5
    // comes five at a time. Of the skill boxes only item 2 matches JOB 3, as item 4 has no JOB
    // property.
    EXPECT_THAT(box->GetEquipmentList(), ElementsAre(ItemOffer{7, 1}));
    EXPECT_THAT(box->GetJobTokenList(), ElementsAre(ItemOffer{5, 5}));
    EXPECT_THAT(box->GetSkillBookList(), ElementsAre(ItemOffer{2, 5}));
    box->MainProperties[0].Value = "0";
    // A 0 switches a filter off. With 0 and 1 the job no longer matters and property_value_2 must
    // be 1, which adds item 3. The list is worked out per call, so editing the record takes effect
    // at once.
    box->MainProperties[1].Value = "1";
    EXPECT_THAT(box->GetSkillBookList(), ElementsAre(ItemOffer{2, 5}, ItemOffer{3, 5}));
}

TEST_F(GameData, EnchantStepsAddUpAndStopAtTheLast)
{
    const std::string header =
        "main_type,sub_type,tier,invoke_val01_min,invoke_val01_max,enchant_val,enchant_gold,enchant_item1_id\n";
    Tables.LoadCsv("enchant_equipment", header + "1,,,0,5,2,100,50\n1,,,5,12,7,200,51\n0,RING,2,0,10,3,300,52");
    Tables.LoadCsv("item", "ID,main_type,sub_type,tier\n1,EQUIPMENT,WEAPON,1\n2,EQUIPMENT,RING,2\n3,EQUIPMENT,HELM,2");
    Tables.LoadCsv("gamesetting", "Key,Value\nMaxEnchantLevel,12/10");
    const EnchantEquipmentProtoSet& steps = Tables.EnchantEquipments;

    // Levels 0 to 4 use the first row and 5 to 7 the second, since a range leaves out its maximum:
    // 10 + 21 = 31.
    EXPECT_EQ(steps.GetApplyEnchantValue({1, 8}), 5 * 2 + 3 * 7);
    EXPECT_EQ(steps.GetApplyEnchantValue({1, 0}), 2);
    // At level 5 the value is that of the step already taken, from row one, but the gold is the
    // price of the next step, from row two.
    EXPECT_EQ(steps.GetEnchantValue({1, 5}), 2);
    EXPECT_EQ(steps.GetEnchantGold({1, 5}), 200);
    EXPECT_EQ(steps.GetEnchantItemId({1, 11}, 0), 51);
    // Beyond the last range the gold stays at the last row's 300, but from level 10 on there is no
    // item to pay with and the id is 0.
    EXPECT_EQ(steps.GetEnchantGold({2, 15}), 300);
    EXPECT_EQ(steps.GetEnchantItemId({2, 10}, 0), 0);
    EXPECT_THROW(steps.GetEnchantGold({3, 0}), std::out_of_range);

    // Refused are ranges that end at 5 and 9, where the sheet above reaches 12 and 10, and a range
    // from 4 to 5 inside one from 0 to 10.
    for (const char* rows : {"1,,,0,5,,,", "0,RING,1,0,9,,,", "0,RING,1,0,10,,,\n0,RING,1,4,5,,,"})
        EXPECT_THROW(Tables.LoadCsv("enchant_equipment", header + rows), std::logic_error) << rows;
}

TEST_F(GameData, TierFourStarsCountReachedThresholds)
{
    Tables.LoadCsv("property_t4", "id,property,enchant_grade,enchant,enchant_val\n1,T4_REFLECTION,2,3/6/9,10/20/30");
    const auto property = DataManager::GetPropertyT4Proto("T4_Reflection");
    // Reaching the first threshold, 3, applies the enchant but earns no star; 6 earns the first
    // and 9 the second.
    for (const auto& [level, stars] : {std::pair{0, 0}, {4, 0}, {6, 1}, {9, 2}})
        EXPECT_EQ(property->GetStarCount(level), stars);
    EXPECT_FALSE(property->IsEnchantApply(2));
    EXPECT_TRUE(property->IsEnchantApply(3));
    EXPECT_EQ(property->GetEnchantValue(-1), 10);
    EXPECT_FALSE(DataManager::IsT4Property(ItemPropertyType::Hp));
}

TEST_F(GameData, LockedSoulsCountForNothing)
{
    UseStrings({{-1, "Ada"}, {-2, "Bo"}, {-3, "[#Name1] & [#Name2]"}});
    Tables.LoadCsv("character", "ID,Locked,Name,Synergy\n3,UNLOCK,-1,8/9\n1,LOCK,-2,9\n2,,-2,9");
    Tables.LoadCsv("synergy", "ID,name,Duo,minCount\n9,-3,1,3\n8,-1,0,1");
    EXPECT_THROW(Tables.Souls[1], std::out_of_range);
    // Souls 3 and 2 count, as a blank Locked means unlocked, but soul 1 does not, so synergy 9 has
    // two of the three it needs.
    EXPECT_FALSE(Tables.Synergies[9]->IsCurrentlyAvailable());
    EXPECT_TRUE(Tables.Synergies[8]->IsCurrentlyAvailable());
    EXPECT_EQ(Tables.Synergies[9]->BuildName(), "Ada & Bo");
}

TEST_F(GameData, StarConditions)
{
    // The true on the Leaf knight makes NoDeadSouls fail below, yet this knight still counts in
    // the other conditions.
    const std::vector<StarSoul> team = {{CharacterType::Knight, ElementalType::Fire},
                                        {CharacterType::Knight, ElementalType::Leaf, true},
                                        {CharacterType::Priest, ElementalType::Fire}};
    using enum SweepType;
    // Each kind with values that the team just meets, and values that it just misses.
    const std::tuple<SweepType, std::vector<int>, std::vector<int>> cases[] = {
        {TimeClear, {95}, {94}},
        {ATTR_SOUL_COUNT_JOIN, {1, 2}, {1, 3}},
        {CLASS_SOUL_COUNT_JOIN, {6, 1}, {6, 2}},
        {ATTR_EXCLUDE, {4}, {2}},
        {CLASS_EXCLUDE, {2}, {6}},
        {SOUL_COUNT_BELOW, {3}, {2}},
        {ATTR_SOUL_COUNT_BELOW, {2, 1}, {2, 0}},
        {CLASS_SOUL_COUNT_BELOW, {1, 2}, {1, 1}},
    };
    for (const auto& [type, met, missed] : cases)
    {
        const SweepProto sweep{.Values = {{StageClear}, {type, 0, missed}, {type, 0, met}, {NoDeadSouls}, {None}}};
        // Condition n sets bit n, counted from the right and from 0: StageClear gives bit 0 and
        // the met case bit 2. An uncleared stage earns nothing, whatever else is met.
        EXPECT_EQ(sweep.SetupStars(team, true, 95), 0b00101) << EnumName(type);
        EXPECT_EQ(sweep.SetupStars(team, false, 95), 0);
    }

    UseStrings({{-1, "[#Count] [#Attr]"}, {-2, "No [#Class]"}, {-3, "[#Time] s"}});
    const SweepProto sweep{
        .Values = {{ATTR_SOUL_COUNT_JOIN, -1, {4, 2}}, {CLASS_EXCLUDE, -2, {4}}, {TimeClear, -3, {90}}}};
    EXPECT_THAT(sweep.SweepNames(), ElementsAre("2 Water", "No Wizard", "90 s"));
}

TEST_F(GameData, StoryPagesAreIndexedBySeason)
{
    Tables.LoadCsv("story", "ID,season,chapter,group,chapter_order\n1,1,3,7,1\n2,1,3,7,1\n3,1000,3,8,1\n4,1001,3,7,2");
    const StoryProtoDataSet& stories = Tables.Stories;
    EXPECT_THAT(Ids(stories.GetStoryListWithGroupID(7)), ElementsAre(1, 2, 4));
    EXPECT_EQ(stories.GetStoryListWithChapterID(3)->ID, 1);
    EXPECT_THAT(Ids(stories.SideChapterDictionary().Values()), ElementsAre(3));
    // Chapter indexes split by season: 1000 goes to the side chapters, and row 4 of season 1001 is
    // in neither. Rows 1 and 2 share chapter_order 1, so the first stands for the page.
    EXPECT_THAT(Ids(stories.GetWatchChapterDicWithChapterID(3).Values()), ElementsAre(1));
    EXPECT_THAT(Ids(stories.GetSideChapterDicWithChapterID(3).Values()), ElementsAre(3));
}

TEST_F(GameData, SettingsGateMissionsAndCapLevels)
{
    Tables.LoadCsv(
        "gamesetting",
        "Key,Value\nUNLOCKCONTENTSLEVELARENA,10\nSoulLimitLevelPerGrade,30/40/50\nColosseumDailyFreeTicket_Diamond,6");
    EXPECT_FALSE(QuestProto{.eQuickLink = MainPanelType::Arena}.IsAvailableWithAccountLevel(9));
    EXPECT_TRUE(QuestProto{.eQuickLink = MainPanelType::Arena}.IsAvailableWithAccountLevel(10));
    EXPECT_TRUE(AchievementProto{.QuickLinkPanel = MainPanelType::Soul}.IsAvailableWithAccountLevel(0));
    // Grade 3 takes the third entry, 50, and the second argument adds 4. Grades count from 1, so 0
    // throws.
    EXPECT_EQ(Tables.GameSettings.GetSoulMaxLevel(3, 2), 54);
    EXPECT_THROW(Tables.GameSettings.GetSoulMaxLevel(0, 0), std::out_of_range);
    EXPECT_EQ(Tables.GameSettings.GetColosseumTierFreeMaxTicket(ArenaTierGradeType::Diamond), 6);
    // A tier without a setting falls back to 2.
    EXPECT_EQ(Tables.GameSettings.GetColosseumTierFreeMaxTicket(ArenaTierGradeType{6}), 2);
}
