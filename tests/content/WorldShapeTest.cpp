/*
 * Loads the packed tables and checks what no single reference shows: the order and chaining of
 * stages, the waves and scenes they name, the links between skills and their special versions, and
 * the presence of rows with fixed ids. The World fixture loads the tables for each test, which
 * then reads them through DataManager. One test also builds a wave from its template and destroys
 * it again.
 */
#include "battle/flows/BattleManager.h"
#include "battle/formations/BattleFormationBase.h"
#include "core/state/DataManager.h"
#include "engine/io/PackedContent.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

// What the code takes for granted of the tables, beyond the references that the packer checks.
namespace
{
using Enumerations::StageDifficulty;
using Enumerations::StageType;
using StageRow = Shared<ProtoData::StageProto>;

// With four difficulties these make 3 x 4 = 12 maps of 6 stages, 72 map stages in all.
constexpr int kChapters = 3;
constexpr int kStagesPerMap = 6;
constexpr int kTowerChapter = 11;

class World : public testing::Test
{
protected:
    World()
    {
        PackedContent::Installed().OpenAll();
        DataManager::LoadAssetTable();
        DataManager::SetDataMode("global");
    }

    // A stage number of 0 keeps a row out of the maps even when its type is DUNGEON or BOSS.
    static bool IsMapStage(const StageRow& stage)
    {
        return (stage->StageType == StageType::DUNGEON || stage->StageType == StageType::BOSS) && stage->Stage != 0;
    }
};

TEST_F(World, MapStagesComeFirstFromEasyToHellChainedEachWithASweepAndDrops)
{
    const std::vector<StageRow> stages = DataManager::Stages().Values();
    // Splits the rows at the first one that is no map stage; finding none in the rest then proves
    // that the map stages form one unbroken block at the front.
    const auto mapsEnd = std::ranges::find_if_not(stages, IsMapStage);
    EXPECT_TRUE(std::none_of(mapsEnd, stages.end(), IsMapStage)) << "a map stage after the others";
    // Compares the difficulty alone and lets neighbours be equal, so the order of chapters within
    // a difficulty is not checked.
    EXPECT_TRUE(std::ranges::is_sorted(std::ranges::subrange(stages.begin(), mapsEnd), {},
                                       [](const StageRow& stage) { return stage->Difficulty; }));

    std::map<std::pair<int, StageDifficulty>, int> perMap;
    for (auto stage = stages.begin(); stage != mapsEnd; ++stage)
    {
        const ProtoData::StageProto& row = **stage;
        SCOPED_TRACE(row.ID);
        ++perMap[{row.Chapter, row.Difficulty}];
        const auto sweep = DataManager::Sweeps().Find(row.ID);
        ASSERT_NE(sweep, nullptr);
        EXPECT_EQ(sweep->TicketCount, 1);
        EXPECT_NE(row.DropGroupID, 0);
        // A 0 ends the chain; any other link must be answered by the row it points to. Putting a
        // stage between two others therefore means setting four links.
        if (row.NextStageID != 0)
            EXPECT_EQ(DataManager::Stages()[row.NextStageID]->PrevStageID, row.ID);
        if (row.PrevStageID != 0)
            EXPECT_EQ(DataManager::Stages()[row.PrevStageID]->NextStageID, row.ID);
    }
    EXPECT_EQ(perMap.size(), size_t{kChapters} * 4);
    for (const auto& [map, count] : perMap)
        EXPECT_EQ(count, kStagesPerMap) << "chapter " << map.first << " " << EnumName(map.second);
    EXPECT_TRUE(std::ranges::any_of(stages, [](const StageRow& stage) { return stage->Chapter == kTowerChapter; }));
}

TEST_F(World, EveryStageHasItsWavesGradesAndStoryScene)
{
    for (const StageRow& stage : DataManager::Stages().Values())
    {
        SCOPED_TRACE(stage->ID);
        // Grades and formations are paired by position, so both lists must be equally long.
        EXPECT_EQ(stage->WaveGrades.size(), stage->WaveFormationNames.size());
        for (const std::string& wave : stage->WaveFormationNames)
            EXPECT_NO_THROW(Template::Require(wave)) << wave;
        if (stage->StoryName != "NONE")
            EXPECT_NO_THROW(Template::Require(stage->StoryName)) << stage->StoryName;
    }
}

TEST_F(World, TheOpeningBattleHasItsSoulsAStoryAndAFoeFromTheStart)
{
    const auto stage = DataManager::Stages()[BattleManager::kFirstStoryStage];
    EXPECT_EQ(stage->StageType, StageType::STORY);
    EXPECT_EQ(stage->Stage, 0);
    EXPECT_NE(stage->StoryName, "NONE");
    EXPECT_FALSE(DataManager::GameSettings().InitialSouls.empty());

    // An empty list makes at(0) throw, which fails the test. A point is a foe from the start if it
    // has no delay and its grade is within the wave's: for a wave of grade 2, undelayed points of
    // grade 1 or 2 count and one of grade 3 does not.
    const Ref<Object> wave = Template::Require(stage->WaveFormationNames.at(0))->Instantiate();
    const auto points = wave->GetAllInChildren<BattleFormationElement>();
    EXPECT_TRUE(std::ranges::any_of(points, [&](const Ref<BattleFormationElement>& point) {
        return !point->Delay && point->Grade <= stage->WaveGrades.at(0);
    }));
    wave->DestroyNow();
    for (const int group : {1, 2})
        EXPECT_FALSE(DataManager::Stories().GetStoryListWithGroupID(group).empty());
}

TEST_F(World, EachLevelOfAFirstActiveHasASpecialVersionOfItsOwn)
{
    for (const auto& soul : DataManager::Souls().Values())
    {
        // Climbs from the soul's first skill through iUpgradeID until 0. A soul whose iSkillID01
        // is 0 is passed over, and a chain that led back into itself would keep this loop from
        // ending.
        for (int level = soul->iSkillID01; level != 0; level = DataManager::Skills()[level]->iUpgradeID)
        {
            SCOPED_TRACE(soul->sResourceName + " skill " + std::to_string(level));
            const int special = DataManager::GetSpecialSkillIdx(level);
            ASSERT_NE(special, 0);
            EXPECT_TRUE(DataManager::Skills()[special]->SpecialSkill);
        }
    }
    // Checks the link from the other side: an ordinary skill has base id 0, and a special one has
    // an ordinary skill as its base, so specials do not build on specials.
    for (const auto& skill : DataManager::Skills().Values())
    {
        if (!skill->SpecialSkill)
            EXPECT_EQ(skill->SkillBaseId, 0) << skill->ID;
        else
            EXPECT_FALSE(DataManager::Skills()[skill->SkillBaseId]->SpecialSkill) << skill->ID;
    }
}

TEST_F(World, TheRowsThatTheGameNamesExist)
{
    // Hides the tables' different types behind one function from id to bool, so that they fit in
    // one array.
    const auto has = [](const auto& table) { return [&table](int id) { return table.ContainsKey(id); }; };
    const std::tuple<std::string, std::function<bool(int)>, std::vector<int>> cases[] = {
        {"souls",
         has(DataManager::Souls()),
         {104100201, 104300701, 403100401, 203100501, 103200401, 404200206, 602200301, 203100402}},
        {"monsters", has(DataManager::Monsters()), {9999, 420025}},
        {"raids", has(DataManager::Raids()), {10001}},
        {"stages", has(DataManager::Stages()), {10101010, 10101001, 10101011, 10101021}},
        {"items", has(DataManager::Items()), {101003, 101004, 101008, 101016, 101024, 101025, 101026, 101027,
                                              101028, 101029, 101030, 101031, 101032, 301001, 302001, 304001,
                                              306001, 309001, 309003, 310001, 310002, 310003, 320001, 204001,
                                              205001, 213001, 219017, 222003, 233001, 600130, 600131, 600132,
                                              600143, 600191, 600192, 209048, 209049, 209050, 209051, 209052}},
        {"store", has(DataManager::Stores()), {1, 2, 3, 4, 5, 6, 134, 135, 136, 137}},
        {"packages", has(DataManager::Packages()), {1001003, 1001004, 1001005, 1001006}},
    };
    for (const auto& [table, contains, ids] : cases)
    {
        for (const int id : ids)
            EXPECT_TRUE(contains(id)) << "no row " << id << " among the " << table;
    }
    for (const int group : {3, 4})
    {
        EXPECT_TRUE(std::ranges::any_of(
            DataManager::BattleEffects().Values(),
            [group](const auto& effect) { return std::ranges::count(effect->GroupIDList, group) > 0; }))
            << "no effect of group " << group;
    }
}
} // namespace
