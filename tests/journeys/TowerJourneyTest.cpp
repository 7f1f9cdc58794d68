/*
 * Drives the infinity tower by taps on the real windows, against a development server held in the
 * same process. Each journey reaches a floor, either from the account's start or by climbing,
 * opens the tower from the lobby, and then checks the window, the fight and the result. Fights are
 * not played out: once one is under way a side is felled or the mode is told that it ended, and
 * the result window is awaited. Client state is read through the shared DataManager, and several
 * journeys end by comparing it with the server's. A separate small fixture opens the defence tips
 * on their own.
 */
#include "adventure/widgets/StageMonsterViewer.h"
#include "battle/fighters/BattleControllerBase.h"
#include "battle/flows/BattleManager.h"
#include "battle/model/BattleGroup.h"
#include "battle/modes/CharacterDefence.h"
#include "battle/modes/TowerDefence.h"
#include "battle/view/huds/BattleHud.h"
#include "battle/view/screen/BattleDefence_CD.h"
#include "core/app/GameInstance.h"
#include "core/data/GameTables.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/state/DataManager.h"
#include "core/state/OpenStageData.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Sprite.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Format.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleEndMessages.h"
#include "net/messages/BattleStartMessages.h"
#include "souls/panel/SoulCharacterViewer.h"
#include "souls/widgets/SkillSlot.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/ModeSteps.h"
#include "tests/support/game/StateCheck.h"
#include "tower/MainInfinityTowerPanel.h"
#include "tower/PrepareInfinityTowerDialog.h"
#include "tower/TowerOpeners.h"
#include "ui/format/NumberFormats.h"

namespace
{
// The limit for result windows, which come only after the battle has wound itself up; waits for a
// scene or a battle to load use 60 instead.
constexpr float kBattleLimit = 300;

// Starts each test from the "veteran" account, which the first journey expects to stand on floor
// 1. The helpers build on one another: OpenTower needs the lobby, StartFloor needs the tower
// window with an ordinary floor selected, and Decide needs a running fight.
class TowerJourney : public LobbyFixture
{
protected:
    TowerJourney() : LobbyFixture("veteran") {}

    // Looks the state up on each call, so a test that logs in again reads what is current then and
    // not what it saw before.
    static UserData& User() { return *DataManager::UserData(); }
    // Needs the tower window to exist, since the panel is dereferenced unchecked. What it returns
    // follows the selection, so a test that goes on to select another floor has to copy the value
    // first.
    static const TowerFloor& Selected() { return TowerOpeners::MainInfinityTowerPanel()->SelectedFloor(); }

    // By real taps: the lobby's growth menu and its tower.
    void OpenTower()
    {
        Player.Tap("Growth");
        Player.Wait("GrowthSubMenu/Tower");
        Player.Tap("GrowthSubMenu/Tower");
        Player.Wait("MainInfinityTowerPanel/Prepare");
        Player.RunSeconds(0.5f);
    }

    void WaitForBattle()
    {
        // The HUD comes first because at(0) needs a battle group to be there already. The second
        // wait asks for standing enemies as well as a running battle; without them Decide(true)
        // could find nobody to fell.
        Player.Wait("BattleHudCanvas", 60);
        BattleGroup& battle = *BattleManager::Instance()->BattleGroups().at(0);
        Player.WaitUntil([&] { return battle.IsInBattle() && battle.GetGroup(false).HasRemainder(); }, "the fight", 60);
    }

    // By real taps: the selected floor's prepare dialog and its start, up to the fight.
    void StartFloor()
    {
        Player.Tap("FloorTab/Prepare");
        Player.Wait("Prepare/Start");
        Player.Tap("Prepare/Start");
        WaitForBattle();
    }

    // The number is the floor left to fight, not the last one won: after ClimbTo(5) the window
    // opens on floor 5, and floor 3 can be swept.
    void ClimbTo(int floor) { ModeSteps::ClimbTo(Player, floor); }

    // The first defence floor, past its tips, with a team filled by the automatic choice.
    void FillTheFirstDefenceTeam()
    {
        ClimbTo(5);
        EnterLobby();
        OpenTower();
        Player.Tap("FloorTab/Prepare");
        Player.Wait("Tips/TowerDefenceTip");
        Player.Tap("Tips/Close");
        Player.WaitUntilGone("Tips/TowerDefenceTip");
        Player.Tap("PrepareDefence/Auto");
    }

    // Ends the fight one way or the other at once.
    static void Decide(bool win)
    {
        // GetGroup(true) is the player's side and GetGroup(false) the enemy's, so !win picks the
        // losers: Decide(true) fells GetGroup(false), Decide(false) fells the souls. The result
        // still arrives through the game's own end of battle, so callers have to wait for it.
        BattleGroup& battle = *BattleManager::Instance()->BattleGroups().at(0);
        for (const FighterRef& fighter : FighterList(battle.GetGroup(!win).Controllers))
            fighter->ForceDead();
    }
};
} // namespace

// MaxFloor is the floor to be fought next, not the highest one won. It goes from 1 to 2 with the
// win and stays at 2 after the loss, where the result names floor 2 as tried and floor 1 as
// cleared.
TEST_F(TowerJourney, AFloorWonOpensTheNextAndALossKeepsIt)
{
    EnterLobby();
    OpenTower();
    ShotSizes("tower-window");
    ASSERT_EQ(User().MaxFloor, 1);
    EXPECT_EQ(Selected()->Stage, 1);
    EXPECT_FALSE(The<Button>("FloorTab/Footer/Sweep").Interactable) << "nothing is cleared yet";

    Player.Tap("FloorTab/Prepare");
    Player.Wait("Prepare/Start");
    Player.RunSeconds(0.5f);
    const StageMonsterViewer& viewer = *StageMonsterViewer::Instance();
    EXPECT_EQ(viewer.ShownStage(), Selected()) << "the floor panel draws the floor's monsters";
    EXPECT_EQ(viewer.PlacedCount(), std::ssize(Selected()->ShowMonsterIndexes));
    // The monsters stand side by side in the picture, and each one's name below it, in their order (upwards on
    // the screen is up).
    const Rect view = The<UiRect>("FloorInfo/View").ScreenRect();
    const Rect models = The<UiRect>("FloorInfo/View/Models").ScreenRect();
    // The bound that each name tag must not cross to the left. It starts at the view's left edge
    // and moves to each tag's right edge: with a view from 0 to 300 and tags at 10 to 90 and 100
    // to 180 it runs 0, 90, 180. The check after the loop then holds the last tag inside the view.
    float left = view.Min.x;
    for (size_t shown = 1; shown <= Selected()->ShowMonsterIndexes.size(); ++shown)
    {
        const Rect tag = The<UiRect>(Format("FloorInfo/View/Monsters/Monster{0}", shown)).ScreenRect();
        EXPECT_GE(tag.Min.x, left) << shown;
        EXPECT_LT(tag.Max.y, models.Center().y) << shown;
        EXPECT_GE(tag.Min.y, view.Min.y) << shown;
        left = tag.Max.x;
    }
    EXPECT_LE(left, view.Max.x);
    Shot("tower-preparation");
    Player.Back();
    EXPECT_EQ(viewer.ShownStage(), nullptr) << "the monsters go with the dialog";
    Player.Tap("FloorTab/Prepare");
    Player.Wait("Prepare/Start");
    // Read just before the start, so that the check after the win sees this one fight's cost: one
    // play.
    const int plays = User().TowerPlayCount;
    Player.Tap("Prepare/Start");
    WaitForBattle();
    Player.RunSeconds(2);
    Shot("tower-battle");
    Decide(true);
    Player.Wait("PopupInfinityTowerResult/Success/Next", kBattleLimit);
    Player.RunSeconds(1);
    Shot("tower-result-won");
    EXPECT_EQ(User().MaxFloor, 2);
    EXPECT_EQ(User().TowerPlayCount, plays - 1);
    ExpectStateMatchesServer(Player);

    Player.Tap("PopupInfinityTowerResult/Success/Next");
    Player.Wait("MainInfinityTowerPanel/Prepare", 60);
    Player.RunSeconds(0.5f);
    EXPECT_EQ(Selected()->Stage, 2) << "the window opens on the next floor";
    EXPECT_FALSE(The<Button>("FloorTab/Footer/Sweep").Interactable) << "the current floor is fought, not swept";

    StartFloor();
    Decide(false);
    Player.Wait("PopupDefeatedTip", kBattleLimit);
    Player.RunSeconds(1);
    Shot("tower-result-lost");
    EXPECT_EQ(Player.Read("PopupInfinityTowerResult/Fail/Tried"), "Floor 2");
    EXPECT_EQ(Player.Read("PopupInfinityTowerResult/Fail/Cleared"), "Floor 1");
    EXPECT_EQ(User().MaxFloor, 2);
    ExpectStateMatchesServer(Player);
}

// Pieces that a floor drops, reaching what a soul not owned takes, bring the soul; the result shows it once the floor's
// panel stands, as a stage's result does.
TEST_F(TowerJourney, PiecesThatAFloorDropsBringASoulThatTheResultShows)
{
    // 0 stands for "none found". AvailableSouls also lists souls that the account does not own,
    // which is why HasSoul is asked of each entry here and again after the drop.
    int soulId = 0;
    for (const auto& [id, soul] : User().AvailableSouls)
        if (!soul->HasSoul() && soul->Proto())
        {
            soulId = id;
            break;
        }
    ASSERT_NE(soulId, 0) << "the veteran has souls left to collect";
    // The account gets one piece fewer than the soul takes, and the drop row below gives exactly
    // one (rate 1, minimum 1, maximum 1). With a need of 10 that makes 9 + 1 = 10, so the soul
    // arrives and no piece is left over, which the count of 0 at the end relies on.
    const int need = DataManager::Souls()[soulId]->InitialCardPiece();
    // The drop row goes into a copy of the tables, and that copy is handed to the server, which
    // decides the drops.
    auto tables = std::make_shared<GameTables>(GameTables::Current());
    tables->LoadCsv(
        "adventure_item_drop",
        Format("Key,DropID,Main_Type,Reference_ID,Drop_Rate,Drop_NumMin,Drop_NumMax\n1,{0},CARD_PIECE,{1},1,1,1",
               DataManager::Stages()[11000001]->DropGroupID, soulId));
    Game.Server().SetTables(tables);
    const uint64_t me = User().ID;
    Game.Server().EditAccounts([&](DevServer::Account& account) {
        if (account.Id == me)
            account.Pieces[soulId] = need - 1;
    });
    // The login comes after the edits, so that the client's state is filled from the changed
    // account.
    Game.LogIn();
    EnterLobby();
    OpenTower();
    StartFloor();
    Decide(true);
    Player.Wait("PopupInfinityTowerResult/Success/Next", kBattleLimit);
    Player.Wait("PopupSoulCollectComplete/Close");
    Player.RunSeconds(1);
    Shot("tower-result-new-soul");
    EXPECT_TRUE(DrawsOver("PopupSoulCollectComplete", "PopupInfinityTowerResult")) << "the soul stands over the result";
    const Shared<BaseSoulData> brought = User().AvailableSouls.at(soulId);
    EXPECT_TRUE(brought->HasSoul() && brought->IsNewlyAdded());
    EXPECT_EQ(brought->CardPieceCount(), 0) << "the pieces went into the soul";
    Player.Tap("PopupSoulCollectComplete/Close");
    Player.WaitUntilGone("PopupSoulCollectComplete/Close");
    EXPECT_TRUE(Player.IsVisible("PopupInfinityTowerResult/Success/Next")) << "the result stays, with its ways on";
    ExpectStateMatchesServer(Player);
}

// Three parts that lean on one another: a defence team is edited on floor 5, the same account logs
// in again and must find that team, and then the cleared floor 3 is swept once for free.
TEST_F(TowerJourney, SweepsOfClearedFloorsAndADefenceTeamKeptOnTheServer)
{
    ClimbTo(5);
    EnterLobby();
    OpenTower();
    EXPECT_EQ(Selected()->Stage, 5);
    EXPECT_EQ(Selected()->SubStageType, Enumerations::SubStageType::TOWERDEFENSE);

    // The first defence floor explains itself before the team is chosen.
    Player.Tap("FloorTab/Prepare");
    Player.Wait("Tips/TowerDefenceTip");
    Shot("tower-defence-tips");
    Player.Tap("Tips/Close");
    Player.WaitUntilGone("Tips/TowerDefenceTip");
    Player.Tap("PrepareDefence/Auto");
    const auto& dialog = The<PrepareInfinityTowerDialog_DefenseMode>("PrepareDefence");
    // Copied, because the taps below change the dialog's team and this list is compared with it
    // later.
    const std::vector<int> chosen = dialog.Team()->SoulIDs;
    ASSERT_EQ(chosen.size(), 10u);
    // 0 marks an empty place. The automatic choice leaves places empty only when the souls run
    // out: 7 souls leave 3 zeros, 12 souls leave none.
    EXPECT_EQ(std::ranges::count(chosen, 0), std::max<std::ptrdiff_t>(0, 10 - std::ssize(User().AvailableSouls)));
    // Holds the stored team object itself, not a copy. An edit has to store a new object; one that
    // wrote into this object would show in the comparison with the chosen list below.
    const Shared<PartyData> before = User().TowerDefenseParties;
    ASSERT_TRUE(before);
    // Places are named from 1 and the list is indexed from 0, so Place1 is SoulIDs[0].
    Player.Tap("PrepareDefence/Place1");
    EXPECT_EQ(dialog.Team()->SoulIDs[0], 0) << "a tap on a place takes its soul out";
    EXPECT_EQ(User().TowerDefenseParties->SoulIDs, dialog.Team()->SoulIDs);
    EXPECT_EQ(before->SoulIDs, chosen) << "a team already handed out stays as it was";
    Player.Tap("PrepareDefence/Souls/SoulListCell[0]");
    // The soul put back may differ from the one taken out, so the team is read again; this list,
    // not the earlier one, has to survive the login.
    const std::vector<int> kept = dialog.Team()->SoulIDs;
    EXPECT_NE(kept[0], 0);
    const auto& banner = The<Image>("PrepareDefence/Frame/Middle/TeamColumn/Intro/Banner");
    ASSERT_TRUE(banner.GetSprite());
    EXPECT_EQ(banner.GetSprite()->Name, "Defense_1_EN") << "the tower-defence banner, in the game's language";
    Shot("tower-defence-team");
    // The floor is never started here, yet the team is expected back after the login: closing the
    // dialog has to be enough to keep it.
    Player.Tap("PrepareDefence/Close");
    Player.WaitUntilGone("PrepareDefence/Start");
    Player.RunSeconds(0.5f);

    // A new login holds no defence team until the server's custom data is read again.
    Player.Back();
    Player.WaitUntilGone("MainInfinityTowerPanel/Prepare");
    const uint64_t account = User().ID;
    Game.LogIn();
    ASSERT_EQ(User().ID, account);
    EXPECT_EQ(User().TowerDefenseParties, nullptr);
    EnterLobby();
    OpenTower();
    Player.Tap("FloorTab/Prepare");
    Player.Wait("PrepareDefence/Start");
    EXPECT_FALSE(Player.IsVisible("Tips/TowerDefenceTip")) << "the tips come once";
    EXPECT_EQ(The<PrepareInfinityTowerDialog_DefenseMode>("PrepareDefence").Team()->SoulIDs, kept);
    EXPECT_EQ(User().CharacterDefenseParties->SoulIDs, kept) << "both modes start from the one team";
    Player.Tap("PrepareDefence/Close");
    Player.WaitUntilGone("PrepareDefence/Start");

    Player.Tap("Floors/\"Floor 3\"");
    EXPECT_EQ(Selected()->Stage, 3);
    const int sweeps = User().TowerSweepCount;
    // Both counts are preconditions. Only with all 3 sweeps left is the next one free; with 2 left
    // the price is the first entry of InfinityCostGem, so that list starts at the second sweep.
    ASSERT_EQ(sweeps, 3);
    ASSERT_EQ(User().TowerMaxSweepCount, 3);
    EXPECT_EQ(Player.Read("FloorTab/Footer/NextSweep/Price"), "Free") << "the day's first sweep costs nothing";
    EXPECT_FALSE(Player.IsVisible("FloorTab/Footer/NextSweep/Gem"));
    const int gold = User().Gold;
    Player.Tap("FloorTab/Footer/Sweep");
    Player.Tap("GeneralPopup/Yes");
    Player.Wait("RewardPopup/Collect");
    Shot("tower-sweep-reward");
    Player.Tap("RewardPopup/Collect");
    EXPECT_EQ(User().TowerSweepCount, sweeps - 1);
    // The second is paid, and its tag says so at the price that the question will ask.
    EXPECT_TRUE(Player.IsVisible("FloorTab/Footer/NextSweep/Gem"));
    EXPECT_EQ(Player.Read("FloorTab/Footer/NextSweep/Price"),
              InterfaceUtility::FormatCurrency(DataManager::GameSettings().InfinityCostGem.at(0)));
    Shot("tower-second-sweep-paid");
    EXPECT_GT(User().Gold, gold);
    ExpectStateMatchesServer(Player);
}

TEST_F(TowerJourney, ADefenceTeamIsStoredOnlyOnceTheServerHasLetTheFloorBegin)
{
    FillTheFirstDefenceTeam();
    // Gives the paths of the requests received from a given index on. With 12 requests noted and
    // 14 received by now, it returns those at 12 and 13.
    const auto pathsSince = [this](size_t from) {
        std::vector<std::string> paths;
        const auto received = Game.Server().Received();
        for (size_t index = from; index < received.size(); ++index)
            paths.push_back(received[index].Path);
        return paths;
    };

    size_t from = Game.Server().Received().size();
    // The refusal holds for one request: the second start below goes through without anything
    // being reset.
    Game.Server().Stage("/adventure/tower_start", {.What = DevServer::Fault::Refuse, .Text = "NotEnoughTowerTicket"});
    Player.Tap("PrepareDefence/Start");
    Player.Wait("\"OK\"");
    EXPECT_EQ(pathsSince(from), std::vector<std::string>{"/adventure/tower_start"}) << "a refused start stores nothing";
    Player.Tap("\"OK\"");
    EXPECT_TRUE(Player.IsVisible("PrepareDefence/Start"));

    // Noted afresh, since the refused start is already in the server's list and would otherwise
    // come first.
    from = Game.Server().Received().size();
    Player.Tap("PrepareDefence/Start");
    Player.WaitUntil([] { return TowerDefence::Instance() && TowerDefence::Instance()->Battle(); },
                     "the tower-defence battle", 60);
    const std::vector<std::string> sent = pathsSince(from);
    // Guards the two indexed reads below. More requests may follow these; only the order of the
    // first two matters.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], "/adventure/tower_start");
    EXPECT_EQ(sent[1], "/user/setCustomData") << "the team follows the start";
    ExpectStateMatchesServer(Player);
}

TEST_F(TowerJourney, TheFloorPanelMarksTheFirstRewardByTheFloorsClearedRecordAndTakesDownTheSoulModel)
{
    ClimbTo(4);
    EnterLobby();
    const Ref<SoulCharacterViewer> souls = SoulCharacterViewer::Instance();
    ASSERT_TRUE(souls);
    souls->Show(User().AvailableSouls.begin()->second, nullptr, std::make_shared<RenderTarget>(64, 64));
    // Without a soul on show here, the later check that it has gone would pass for nothing.
    ASSERT_NE(souls->ShownSoul(), nullptr);
    OpenTower();
    Player.Tap("Floors/\"Floor 3\"");
    // A copy, because the tap on floor 4 changes what Selected() refers to, while the cases below
    // still need floor 3.
    const TowerFloor floor = Selected();
    ASSERT_EQ(floor->Stage, 3);
    Player.Tap("Floors/\"Floor 4\"");
    Player.Tap("FloorTab/Prepare");
    Player.Wait("Prepare/Start");
    // The saved team index counts from 0 and the parties are keyed by text from "1", so index 0
    // finds party "1".
    const auto team = User().Parties.at(ToText(GameInstance::GameSave().InfinityTowerTeamIndex + 1));
    const auto leader = ValueOr(User().AvailableSouls, team->SoulIDs.at(0));
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(Below<SkillSlot>("Prepare", "LeaderSkill").LeaderProto(), leader->LeaderSkill())
        << "the leader's skill has its slot";
    EXPECT_EQ(souls->ShownSoul(), nullptr) << "the floor's monsters take the soul's place";

    // The mark follows the floor's own record, not the floor the player stands on.
    struct Case
    {
        const char* Name;
        bool HasRecord;
        bool IsCleared;
        bool Marked;
    };
    // Floor 3 lies below the current floor 4 in all three cases, so a mark drawn from the player's
    // progress would show each time. Only the third case may show it.
    const Case cases[] = {
        {"a floor below the current one without a record", false, false, false},
        {"with a record not yet cleared", true, false, false},
        {"with a cleared record", true, true, true},
    };
    auto& panel = Below<InfinityTowerDungeonInfo>("Prepare", "FloorInfo");
    for (const Case& test : cases)
    {
        // Erased first, so that no case inherits the record of the one before; the panel is then
        // opened again to read the new state.
        User().OpenStages.erase(floor->ID);
        if (test.HasRecord)
            User().OpenStages[floor->ID] =
                MakeShared<OpenStageData>(OpenStageData{.ID = floor->ID, .IsCleared = test.IsCleared});
        panel.Open(floor);
        EXPECT_EQ(Player.IsVisible("Prepare/FloorInfo/Received"), test.Marked) << test.Name;
    }
    User().OpenStages.erase(floor->ID);
}

TEST_F(TowerJourney, AFailedReportLeadsBackToTheLobby)
{
    EnterLobby();
    OpenTower();
    StartFloor();
    // Staged once the fight is running, because the report goes out when the battle ends. The win
    // is decided on the client, but MaxFloor stays 1 without the server's consent.
    Game.Server().Stage("/adventure/tower_end", {.What = DevServer::Fault::Refuse, .Text = "NotFoundBattle"});
    Decide(true);
    Player.Wait("\"OK\"", kBattleLimit);
    Player.Tap("\"OK\"");
    Player.WaitUntil([] { return Scenes::Active().Name() == "MainScene"; }, "the lobby", 60);
    EXPECT_EQ(User().MaxFloor, 1);
}

TEST_F(TowerJourney, ADefenceFloorOfEachKind)
{
    FillTheFirstDefenceTeam();
    Player.Tap("PrepareDefence/Start");
    Player.WaitUntil(
        [] {
            return TowerDefence::Instance() && TowerDefence::Instance()->Battle() &&
                   TowerDefence::Instance()->Battle()->IsInBattle();
        },
        "the tower-defence battle", 60);
    TowerDefence& towerDefence = *TowerDefence::Instance();
    Player.Tap("Slots/Slot1");
    const Vec3 spot = BattleManager::BattleCamera()->WorldToScreen(towerDefence.Formations().at(0)->Owner().Position());
    // The projected point counts y from the bottom of the screen and a tap counts it from the top:
    // on a screen 1080 high, 300 becomes 780.
    Player.Tap(Vec2(spot.x, Screen::Instance().Size().y - spot.y));
    EXPECT_TRUE(towerDefence.Formations().at(0)->IsUsedFormation);
    Player.RunSeconds(8);
    Shot("tower-defence-in-motion");
    // Ends the mode directly instead of felling fighters, and the usual result window still has to
    // follow.
    towerDefence.BattleEnded(true);
    Player.Wait("PopupInfinityTowerResult/Success/Next", kBattleLimit);
    EXPECT_EQ(User().MaxFloor, 6);
    Player.Tap("PopupInfinityTowerResult/Success/Next");
    Player.Wait("MainInfinityTowerPanel/Prepare", 60);
    Player.RunSeconds(0.5f);

    // The window is closed before the climb and opened after it, so that it comes up on floor 8.
    Player.Back();
    Player.WaitUntilGone("MainInfinityTowerPanel/Prepare");
    ClimbTo(8);
    OpenTower();
    EXPECT_EQ(Selected()->SubStageType, Enumerations::SubStageType::CHARDEFENSE);
    Player.Tap("FloorTab/Prepare");
    Player.Wait("Tips/CharacterDefenceTip");
    Player.Tap("Tips/Close");
    Player.WaitUntilGone("Tips/CharacterDefenceTip");
    const auto& dialog = The<PrepareInfinityTowerDialog_DefenseMode>("PrepareDefence");
    EXPECT_NE(dialog.Team()->SoulIDs[0], 0) << "the team chosen for tower defence serves here too";
    EXPECT_EQ(The<Image>("PrepareDefence/Frame/Middle/TeamColumn/Intro/Banner").GetSprite()->Name, "Defense_2_EN");
    Shot("character-defence-team");
    Player.Tap("PrepareDefence/Start");
    // The flow's mode lives on the battle manager's object.
    const auto mode = [] {
        // Gives null until the manager exists, so the wait below can ask again on each pass while
        // the battle loads.
        const Ref<BattleManager> manager = BattleManager::Instance();
        return manager ? manager->Owner().Get<CharacterDefence>() : nullptr;
    };
    Player.WaitUntil([&] { return mode() && mode()->Battle() && mode()->Battle()->IsInBattle(); },
                     "the character-defence battle", 60);
    CharacterDefence& characterDefence = *mode();
    // Fills the cost to its maximum, so that the two slots tapped next do not have to wait for it
    // to build up.
    characterDefence.SetCostValue(characterDefence.MaxCost());
    Player.Tap("Slots/Slot1");
    Player.RunSeconds(1.5f);
    Player.Tap("Slots/Slot2");
    Player.RunSeconds(4);
    Shot("character-defence-in-motion");
    int withoutBadge = 0;
    for (const Ref<BattleHud>& hud : Scenes::FindAll<BattleHud>())
    {
        const Object& badge = *hud->Owner().FindDeep("Badge");
        if (!badge.IsActive())
        {
            ++withoutBadge;
            continue;
        }
        EXPECT_NE(badge.FindDeep("Level")->Get<Label>()->Text(), "0") << "a fighter of level 0";
    }
    EXPECT_EQ(withoutBadge, 2) << "both guardians, and only they, stand without a level";
    // Felling the enemy's guardian is enough to win this mode; its other fighters may still be
    // standing.
    for (const FighterRef& fighter : FighterList(characterDefence.Battle()->GetGroup(false).Controllers))
    {
        if (fighter->IsDefenceObj)
            fighter->ForceDead();
    }
    Player.Wait("PopupInfinityTowerResult/Success/Leave", kBattleLimit);
    Shot("tower-result-defence");
    EXPECT_EQ(User().MaxFloor, 9);
    Player.Tap("PopupInfinityTowerResult/Success/Leave");
    Player.WaitUntil([] { return Scenes::Active().Name() == "MainScene"; }, "the lobby", 60);
    Player.RunSeconds(1);
    EXPECT_FALSE(Player.IsVisible("MainInfinityTowerPanel/Prepare")) << "leaving opens no tower window";
    ExpectStateMatchesServer(Player);
}

// Needs neither an account nor the lobby, as the popup is made on its own.
class DefenceTips : public ScreenFixture
{
};

TEST_F(DefenceTips, EachTabShowsItsPageAndTheFirstOpeningOnTheFirstTabShowsItsOwn)
{
    const Ref<PopupDefenseModeTip> tips = Make<PopupDefenseModeTip>("PopupDefenseModeTip");
    struct Case
    {
        int Tab;
        bool CharacterDefence;
    };
    // One popup is reused for all four openings. The order covers the first opening on tab 0, a
    // change to tab 1, the same tab twice running, and the way back, so a page left over from an
    // earlier opening would be noticed.
    for (const Case& test : {Case{0, true}, Case{1, false}, Case{1, false}, Case{0, true}})
    {
        tips->Open(test.Tab);
        Player.RunFrames();
        EXPECT_EQ(Player.IsVisible("CharacterDefenceTip"), test.CharacterDefence) << test.Tab;
        EXPECT_EQ(Player.IsVisible("TowerDefenceTip"), !test.CharacterDefence) << test.Tab;
        tips->Close();
    }
}
