/*
 * Registers a battle mode of its own and plays it end to end, from team formation through a
 * two-second fight to the way back to the lobby. The mode's hooks leave their traces in file-wide
 * state: SaveTeams fills sTeams and sSaves, EndBattle fills sEndings, and the test reads them
 * back. The order matters, since StartBattle looks its team up in sTeams, where the closing of the
 * formation panel has put it.
 */
#include "battle/fighters/SoulController.h"
#include "battle/handoff/BattleInfoBase.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/GameModes.h"
#include "core/state/UserData.h"
#include "engine/scene/Scenes.h"
#include "souls/team/TeamSettingPanel.h"
#include "souls/team/TeamSoulSlot.h"
#include "souls/widgets/SoulScrollView.h"
#include "tests/support/game/BattleSceneFixture.h"

// A mode that no screen of the game knows, described here alone: team formation, the battle scene and its screen
// follow what this file registers.
namespace
{
using Enumerations::StageType;

constexpr auto kMadeUp = static_cast<StageType>(40);
constexpr float kBattleSeconds = 2;

PartyMap sTeams;
std::vector<TeamEdits> sSaves;
std::vector<bool> sEndings;

struct MadeUpBattleInfo : BattleInfoBase
{
    // The 2 is the team to fight with: StartBattle reads it as SelectedTeam and turns it into the
    // key "2", the team that the test fills with Auto.
    MadeUpBattleInfo() : BattleInfoBase(kMadeUp, 2) {}
    void MoveToMainContents() override {}
};

Routine SaveTeams(TeamEdits edits)
{
    for (const auto& [key, team] : edits.Teams)
    {
        sTeams[key] = MakeShared<PartyData>();
        sTeams[key]->SoulIDs = team;
    }
    // The move comes after the loop, which still reads the edits. The kept record lets the test
    // count the saves and see which team was shown.
    sSaves.push_back(std::move(edits));
    co_return;
}

// The team comes by value because the coroutine outlives the StartBattle call that made it.
Routine CoFight(Ref<BattleManager> manager, BattleTeam team)
{
    BattleManager::CommonSetup();
    manager->LoadGround(BattleManager::PvPMapName);
    const Shared<BattleGroup> battle = manager->CreateBattle();
    const BattleManager::SoulFighters souls = manager->LoadTeam(team, *battle, kMadeUp);
    co_await manager->CoEnterGround(BattleManager::PvPMapName);
    manager->RootUIPanel()->Setup(souls, battle, nullptr, kMadeUp, nullptr, {});
    // Waiting out the transition keeps the fight's two seconds from running while the scene still
    // changes.
    co_await While(GameInstance::IsInSceneTransition);
    battle->StartBattle(0);
    co_await Seconds(kBattleSeconds);
    battle->EndBattle(false);
    // The win is not fixed here but read from the player's side: souls still standing make it
    // true, as the test expects.
    manager->RootUIPanel()->OnBattleEnded(battle->GetGroup(true).HasRemainder());
}

void StartBattle(BattleManager& manager, const BattleInfoBase& record)
{
    manager.StartFlow(CoFight(&manager, BattleTeam::Of(*sTeams.at(std::to_string(record.SelectedTeam)))));
}

Routine EndBattle(Ref<BattleRootPanel>, bool isWin)
{
    sEndings.push_back(isWin);
    BattleRootPanel::ReturnToLobby();
    co_return;
}

// The constant is read nowhere; its initialiser is what registers the mode before the test opens a
// panel.
const bool kRegistered = GameModes::Fill(kMadeUp, [](GameMode& mode) {
    mode.TeamCount = 2;
    mode.StoredTeams = [](UserData&) -> PartyMap& { return sTeams; };
    mode.TakesDispatchedSouls = true;
    mode.SoulInOneTeamOnly = true;
    mode.SaveTeams = &SaveTeams;
    mode.StartBattle = &StartBattle;
    mode.TopBar = "TestMode";
    mode.EndBattle = &EndBattle;
});

class MadeUpMode : public BattleSceneFixture
{
protected:
    MadeUpMode() : BattleSceneFixture("veteran") {}

    static std::vector<int> ListedSouls()
    {
        std::vector<int> ids;
        for (const auto& soul : The<SoulScrollView>("Souls").CellData())
            ids.push_back(soul->ProtoID);
        return ids;
    }
};
} // namespace

TEST_F(MadeUpMode, FormsItsOwnTeamsAndFightsWithThem)
{
    const Ref<TeamSettingPanel> panel = Make<TeamSettingPanel>("PanelTeamSetting");
    const WindowResult<int> answer = panel->Open(1, kMadeUp);
    EXPECT_TRUE(Player.IsVisible("Teams/Team2"));
    EXPECT_FALSE(Player.IsVisible("Teams/Team3"));

    Player.Tap("Teams/Team1");
    const int away = ListedSouls().at(0);
    // The soul is marked as dispatched before it is put in the slot, so its arrival there shows
    // the effect of TakesDispatchedSouls.
    DataManager::UserData()->DispatchedSoulList.push_back(away);
    Player.Tap("Formation/Team/Slots/Slot1");
    Player.Tap("Souls/SoulListCell[0]");
    EXPECT_EQ(The<TeamSoulSlot>("Formation/Team/Slots/Slot1").SoulData->ProtoID, away) << "It takes dispatched souls.";

    Player.Tap("Teams/Team2");
    EXPECT_THAT(ListedSouls(), testing::Not(testing::Contains(away))) << "A soul stands in one team.";
    Player.Tap("Auto");
    // Copied before the panel closes, to compare with the save and later with the fighters.
    const std::vector<int> team = panel->TeamBuffer().at("2");
    Player.Back();
    Player.RunSeconds(0.5f);
    ASSERT_EQ(answer.Value(), 1);
    ASSERT_EQ(sSaves.size(), 1u);
    EXPECT_EQ(sSaves[0].ShownKey, "2");
    EXPECT_EQ(sSaves[0].Teams.at("2"), team);
    EXPECT_EQ(LastRequest("/character/new_set_party"), "") << "The shared teams are left alone.";

    StartBattle(MakeShared<MadeUpBattleInfo>());
    EXPECT_TRUE(Player.IsVisible("TestMode"));
    std::vector<int> fighting;
    for (const Ref<SoulController>& soul : Players().SoulControllers)
        fighting.push_back(soul->SoulData()->ProtoID);
    std::vector<int> placed = team;
    // A 0 is an empty slot, for which no fighter appears: a team of 11, 0, 12 must give the
    // fighters 11 and 12, in whatever order.
    std::erase(placed, 0);
    EXPECT_THAT(fighting, testing::UnorderedElementsAreArray(placed));

    Player.WaitUntil([] { return !sEndings.empty(); }, "the mode's ending", 10);
    EXPECT_THAT(sEndings, testing::ElementsAre(true));
    Player.WaitUntil([] { return Scenes::Active().Name() == "MainScene"; }, "the lobby", 10);
}
