/*
 * Runs the developer's test battle in the real game, from its scene to the battle log, and checks
 * the helpers that build its souls. A scene's manager takes its sides from the scene, from lists
 * stored on the device or from a player's saved team. The scene tests show a scene, wait for the
 * start and sometimes the end of the battle, then read the fighters or the log. The record tests
 * need only a few small tables.
 */
#include "battle/fighters/SoulController.h"
#include "battle/flows/BattleManager.h"
#include "battle/flows/TestBattleManager.h"
#include "battle/model/BattleGroup.h"
#include "core/app/GameInstance.h"
#include "core/data/GameTables.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/BuildPaths.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "tests/support/game/ScreenFixture.h"
#include "tools/driver/Launch.h"

#include <fstream>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using TestProto = TestBattleManager::TestProto;
using SoulJobID = TestBattleManager::SoulJobID;

namespace
{
// Upper limit for waiting on a battle, far above the usual wait because whole fights are played
// out.
constexpr float kLongestBattle = 400;

// Gives an empty text when the file cannot be opened. A test for something that must not be in the
// log would pass then, so it needs another sign that the battle got under way.
std::string BattleLogText()
{
    std::ifstream file(TestBattleManager::BattleLogFile());
    return {std::istreambuf_iterator<char>(file), {}};
}

// Throws when there is no group yet, so code that may run early has to look at the list first.
BattleGroup& TheBattle()
{
    return *BattleManager::Instance()->BattleGroups().at(0);
}

// The game with its managers and tables but no player, in a test battle scene.
class TestBattleScene : public testing::Test
{
protected:
    void ShowScene(const std::string& name = "TestBattleScene") { Game.ShowScene(name); }

    // The test battle's scene with a manager of the test's own.
    void ShowSceneWith(const std::string& manager)
    {
        std::ifstream file(BuildPaths::Source() / "content/scenes/TestBattleScene.xml");
        std::string scene{std::istreambuf_iterator<char>(file), {}};
        // The tag is searched for without its closing bracket, because attributes may follow the
        // name. The cut runs up to and including the end tag, and the new manager takes its place.
        // If the scene had no such tag, replace would throw.
        const size_t start = scene.find("<TestBattleManager");
        const std::string end = "</TestBattleManager>";
        scene.replace(start, scene.find(end) + end.size() - start, manager);
        Scenes::Load(*Template::FromText("TestBattleScene", scene));
        Player.RunFrames();
    }

    // Souls in the order of their places. Monsters on the player's side are not among them.
    static std::vector<int> Allies()
    {
        std::vector<int> ids;
        for (const Ref<SoulController>& soul : TheBattle().GetGroup(true).SoulControllers)
            ids.push_back(soul->SoulData()->ProtoID);
        return ids;
    }

    void WaitForTheStart()
    {
        Player.WaitUntil(
            [] {
                // The order matters: the manager may not exist yet, and TheBattle throws while the
                // list of groups is empty.
                return BattleManager::Instance() && !BattleManager::Instance()->BattleGroups().empty() &&
                       TheBattle().IsInBattle();
            },
            "the battle", kLongestBattle);
    }

    // To be called after WaitForTheStart, since a battle that has not begun also counts as not
    // being in battle and would end the wait at once.
    void WaitForTheEnd()
    {
        Player.WaitUntil([] { return !TheBattle().IsInBattle(); }, "the end of the battle", kLongestBattle);
    }

    // Stands before Player, which is bound to it: members are set up in the order they are
    // declared.
    Launch Game;
    Driver& Player = Game.Player();
};

class TestBattleRecords : public testing::Test
{
protected:
    TestBattleRecords()
    {
        // Each upgrade_id points to the next record, and 0 ends the chain. The first skill can
        // rise three times, the second once and the passive twice. The second character has no
        // skills at all.
        Tables.LoadCsv("character", "ID,Passive,Skill_ID_01,Skill_ID_02\n104100201,5,11,21\n103200401,0,0,0");
        Tables.LoadCsv("skill", "ID,upgrade_id\n11,12\n12,13\n13,14\n14,0\n21,22\n22,0");
        Tables.LoadCsv("passive", "ID,upgrade_id\n5,6\n6,7\n7,0");
    }

    // Declared before the scope that puts it in use, so that the scope is gone before the tables
    // are.
    GameTables Tables;
    GameTables::Scope InUse{Tables};
};
} // namespace

TEST_F(TestBattleScene, TwoStoredTeamsFightToTheEndAndTheBattleIsLogged)
{
    // The device's lists outnumber the scene's three places on each side, which grow to hold them.
    KeyValueStore::Instance().SetString(TestBattleManager::kAllySoulKey, "302200201,303300401,304400601,104100201");
    KeyValueStore::Instance().SetString(TestBattleManager::kEnemySoulKey, "203100402, 203100501");
    ShowScene();
    ASSERT_TRUE(TestBattleManager::Instance());
    EXPECT_EQ(DataManager::ProtoDataMode, PROTO_DATA_MODE::WORLD);
    WaitForTheStart();
    EXPECT_THAT(Allies(), ElementsAre(302200201, 303300401, 304400601, 104100201));
    // The first soul of the list leads the side.
    EXPECT_EQ(TheBattle().GetGroup(true).LeaderSoulController->SoulData()->ProtoID, 302200201);
    WaitForTheEnd();

    const BattleGroup& battle = TheBattle();
    // Exactly one side has fighters left, whichever it is. The outcome itself is left open, and
    // the log is compared with it further down.
    EXPECT_NE(battle.GetGroup(true).HasRemainder(), battle.GetGroup(false).HasRemainder());

    const std::string log = BattleLogText();
    EXPECT_THAT(log, HasSubstr("Skill test"));
    EXPECT_THAT(log, HasSubstr("Wave 1 starts"));
    EXPECT_THAT(log,
                HasSubstr(battle.GetGroup(true).HasRemainder() ? "the player's side wins" : "the enemy side wins"));
    // Nothing waits on a result: there is no hand-off and no window.
    EXPECT_FALSE(GameInstance::NextBattleInfo());
}

TEST_F(TestBattleScene, MonstersStandInRowsOfSevenAndTakeTheirOwnHitPoints)
{
    // Stored lists would replace the souls that the scene names.
    KeyValueStore::Instance().DeleteKey(TestBattleManager::kAllySoulKey);
    KeyValueStore::Instance().DeleteKey(TestBattleManager::kEnemySoulKey);
    std::string enemies;
    // Eight, one more than a row holds, so that the last has to start a second row.
    for (int index = 0; index < 8; ++index)
        enemies += R"(<Item ID="40101"/>)";
    // Brings the game up first, in a scene other than the test battle's, since ShowSceneWith
    // itself only loads a scene.
    ShowScene("SampleScene");
    ShowSceneWith(R"(<TestBattleManager BattleType="Skill" Mode="ORIGINAL" InvincibleMode="true" CooldownRatio="0.5">
      <Set member="TestSouls"><Item JobID="brand" ID="103200401" InitHP="5000"/><Item ID="40103" InitHP="777"/></Set>
      <Set member="TestEnemies">)" +
                  enemies + "</Set></TestBattleManager>");
    EXPECT_EQ(DataManager::ProtoDataMode, PROTO_DATA_MODE::ORIGINAL) << "Only the world mode reads as global";
    EXPECT_TRUE(TestBattleManager::IsInvincibleMode());
    EXPECT_EQ(TestBattleManager::TestCooldownRatio(), 0.5f);
    WaitForTheStart();

    // The job decides over the id given beside it, and the monster on this side is not counted as
    // a soul.
    EXPECT_THAT(Allies(), ElementsAre(104100201));
    const BattleGroup::Group& players = TheBattle().GetGroup(true);
    EXPECT_EQ(players.SoulControllers.at(0)->MaxHp, 5000);
    // Monsters are the controllers on the side that are not souls. Their health has to be the
    // InitHP of their entry.
    std::vector<float> allyMonsterHp;
    for (const FighterRef& fighter : players.Controllers)
        if (!fighter.As<SoulController>())
            allyMonsterHp.push_back(fighter->MaxHp);
    EXPECT_THAT(allyMonsterHp, ElementsAre(777));

    // Along the enemies' formation, the eighth stands a step behind the first seven.
    const FighterList& enemiesSide = TheBattle().GetGroup(false).Controllers;
    ASSERT_EQ(enemiesSide.size(), 8U);
    // Projecting the places on the direction the side faces gives the depth alone, whatever way
    // the formation is turned. The tolerance of half a step is small enough to tell the rows
    // apart.
    const Vec3 forward = enemiesSide[0]->Owner().Forward();
    const float first = glm::dot(enemiesSide[0]->Owner().Position(), forward);
    EXPECT_NEAR(glm::dot(enemiesSide[6]->Owner().Position(), forward), first, 0.5f);
    EXPECT_NEAR(glm::dot(enemiesSide[7]->Owner().Position(), forward), first - 1, 0.5f);
}

TEST_F(TestBattleScene, F10StartsTheTestAgain)
{
    ShowScene();
    WaitForTheStart();
    const Ref<TestBattleManager> first = TestBattleManager::Instance();
    Player.PressKey(Key::F10);
    Player.RunFrames(2);
    // The old manager has been destroyed, which empties the Ref taken before the key. The instance
    // below is therefore a new one.
    EXPECT_FALSE(first);
    ASSERT_TRUE(TestBattleManager::Instance());
    WaitForTheStart();
    EXPECT_EQ(TheBattle().CurrentWave, 0);
}

TEST_F(TestBattleScene, AKeyWithoutARecordEndsTheTestBeforeTheBattle)
{
    KeyValueStore::Instance().SetString(TestBattleManager::kAllySoulKey, "104100201");
    KeyValueStore::Instance().SetString(TestBattleManager::kEnemySoulKey, "199999999");
    ShowScene();
    Player.RunFrames(30);
    EXPECT_THAT(BattleLogText(), HasSubstr("TestFailed : Can't fetch souls"));
    // The groups exist in this case, so it is the state of the battle that shows the failure. The
    // seconds that follow would reveal a start that was merely late.
    ASSERT_FALSE(BattleManager::Instance()->BattleGroups().empty());
    Player.RunSeconds(3);
    EXPECT_FALSE(TheBattle().IsInBattle());
}

TEST_F(TestBattleScene, AStageTestFightsAPlayersSavedTeamFromTheServer)
{
    ShowScene("SampleScene");
    Game.LogIn();
    const uint64_t account = DataManager::UserData()->ID;
    // The id is read first, because the player is then forgotten. The manager removes itself where
    // somebody is logged in, and the team has to come from the server by its id.
    DataManager::SetUserData(nullptr);
    ShowSceneWith(R"(<TestBattleManager BattleType="WorldTable" UseBattleLog="true" TeamA_UserID=")" +
                  std::to_string(account) + R"("/>)");
    // Two waits, as the groups may be there before the team has arrived from the server.
    Player.WaitUntil([] { return !BattleManager::Instance()->BattleGroups().empty(); }, "the stage");
    Player.WaitUntil([] { return TheBattle().GetGroup(true).HasRemainder(); }, "the team");
    EXPECT_THAT(BattleLogText(), testing::Not(HasSubstr("TestFailed")));
}

// Here the failure comes before any group is made, unlike an unknown key in the stored lists,
// which leaves groups without a battle.
TEST_F(TestBattleScene, AnotherPlayersTeamThatDoesNotExistIsAFailedTest)
{
    ShowScene("SampleScene");
    ShowSceneWith(R"(<TestBattleManager BattleType="Practice" UseBattleLog="true" TeamA_UserID="987654321"/>)");
    Player.WaitUntil([] { return BattleLogText().find("TestFailed : Can't fetch souls") != std::string::npos; },
                     "the failure");
    EXPECT_TRUE(BattleManager::Instance()->BattleGroups().empty());
}

TEST(TestBattleManagerInAGame, TheDeveloperSettingOpensItInPlaceOfTheLogo)
{
    // Has to be set before the launch, which is when the start scene is chosen.
    Settings::Set("developer.start_scene", "TestBattleScene");
    Launch game;
    game.Play();
    game.Player().WaitUntil(
        [] {
            return BattleManager::Instance() && !BattleManager::Instance()->BattleGroups().empty() &&
                   TheBattle().IsInBattle();
        },
        "the test battle");
    EXPECT_TRUE(TestBattleManager::Instance());
}

TEST(TestBattleManagerInAGame, RemovesItselfWhereAPlayerIsLoggedIn)
{
    Launch game;
    game.ShowStage();
    game.LogIn();
    Scenes::Load("TestBattleScene");
    game.Player().RunSeconds(3);
    EXPECT_FALSE(TestBattleManager::Instance());
    // With no manager left the two questions still have answers: nobody is invincible and
    // cooldowns keep their full length.
    EXPECT_FALSE(TestBattleManager::IsInvincibleMode());
    EXPECT_EQ(TestBattleManager::TestCooldownRatio(), 1);
    EXPECT_TRUE(BattleManager::Instance()->BattleGroups().empty());
}

TEST_F(TestBattleRecords, SoulsRiseAlongTheirUpgradesAsFarAsTheyGo)
{
    const struct
    {
        int SkillLevel;
        int Passive;
        // Level 1 means no step, so level 3 takes two: 11 becomes 13 and the passive 5 becomes 7,
        // while 21 stops at 22 where its chain ends. Level 9 reaches the end of all three chains,
        // and level 0 is treated like level 1.
        std::vector<int> Skills;
    } cases[] = {{1, 5, {11, 21}}, {3, 7, {13, 22}}, {9, 7, {14, 22}}, {0, 5, {11, 21}}};
    for (const auto& [skillLevel, passive, skills] : cases)
    {
        const auto soul = TestBattleManager::SoulOf(
            {.JobID = SoulJobID::brand, .ID = 103200401, .Level = 20, .Grade = 4, .SkillLevel = skillLevel});
        ASSERT_TRUE(soul);
        EXPECT_EQ(soul->ProtoID, 104100201) << "The job outranks the id";
        EXPECT_EQ(soul->PassiveProtoID, passive) << skillLevel;
        EXPECT_EQ(soul->Skills, skills) << skillLevel;
        EXPECT_EQ(soul->Level, 20);
        EXPECT_EQ(soul->Grade, 4);
        // The places are there but hold zero, so nothing is worn: six for equipment, six for runes
        // and three for costumes.
        EXPECT_EQ(soul->Equipments, std::vector<uint64_t>(6));
        EXPECT_EQ(soul->Runes, std::vector<uint64_t>(6));
        EXPECT_EQ(soul->Costumes, std::vector<uint64_t>(3));
    }
    // Without a job the id is used. A character without skills still makes a soul, but an id
    // without a record gives null.
    EXPECT_TRUE(TestBattleManager::SoulOf({.ID = 103200401}));
    EXPECT_FALSE(TestBattleManager::SoulOf({.ID = 199999999}));
    EXPECT_FALSE(TestProto{.ID = 40101}.IsSoul());
}

TEST(TestBattleLists, StoredIdsReplaceTheSidesJobsAndGrowOnlyASideThatHasEntries)
{
    const auto jobs = [](const std::vector<TestProto>& side) {
        std::vector<int> ids;
        for (const TestProto& entry : side)
            ids.push_back(static_cast<int>(entry.JobID));
        return ids;
    };
    // Two entries for three ids. The two keep their levels, and the third is added with the
    // default level 1 rather than a copy of the 40 before it.
    std::vector<TestProto> side{{.Level = 30}, {.Level = 40}};
    TestBattleManager::OverwriteSouls(side, "104100201,103200401,102300301");
    EXPECT_THAT(jobs(side), ElementsAre(104100201, 103200401, 102300301));
    EXPECT_EQ(side[0].Level, 30);
    EXPECT_EQ(side[2].Level, 1);

    TestBattleManager::OverwriteSouls(side, "203100402");
    EXPECT_THAT(jobs(side), ElementsAre(203100402, 103200401, 102300301)) << "Entries beyond the list keep their souls";
    TestBattleManager::OverwriteSouls(side, "");
    EXPECT_EQ(jobs(side)[0], 203100402);

    // A side without entries stays empty whatever list is stored, so a list cannot bring in a side
    // that the scene leaves out.
    std::vector<TestProto> empty;
    TestBattleManager::OverwriteSouls(empty, "104100201");
    EXPECT_TRUE(empty.empty());
}
