#include "battle/fighters/BattleControllerBase.h"
#include "battle/flows/BattleManager.h"
#include "battle/model/BattleGroup.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "tower/MainInfinityTowerPanel.h"

namespace
{
constexpr float kBattleLimit = 300;

class TowerJourney : public LobbyFixture
{
protected:
    TowerJourney() : LobbyFixture("veteran") {}

    static UserData& User() { return *DataManager::UserData(); }
    static const TowerFloor& Selected()
    {
        return MainWindowLinker::Instance()->MainInfinityTowerPanel()->SelectedFloor();
    }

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
        Player.Wait("BattleHudCanvas", 60);
        BattleGroup& battle = *BattleManager::Instance()->BattleGroups().at(0);
        Player.WaitUntil([&] { return battle.IsInBattle() && battle.GetGroup(false).HasRemainder(); }, "the fight", 60);
    }

    // Ends the fight one way or the other at once.
    static void Decide(bool win)
    {
        BattleGroup& battle = *BattleManager::Instance()->BattleGroups().at(0);
        for (const FighterRef& fighter : FighterList(battle.GetGroup(!win).Controllers))
            fighter->ForceDead();
    }
};
} // namespace

TEST_F(TowerJourney, AFloorWonOpensTheNextAndALossKeepsIt)
{
    EnterLobby();
    OpenTower();
    Shot("tower-window");
    ASSERT_EQ(User().MaxFloor, 1);
    EXPECT_EQ(Selected()->Stage, 1);
    EXPECT_FALSE(The<Button>("FloorTab/Footer/Sweep").Interactable) << "nothing is cleared yet";

    Player.Tap("FloorTab/Prepare");
    Player.Wait("Prepare/Start");
    Shot("tower-preparation");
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

    Player.Tap("FloorTab/Prepare");
    Player.Wait("Prepare/Start");
    Player.Tap("Prepare/Start");
    WaitForBattle();
    Decide(false);
    Player.Wait("PopupDefeatedTip", kBattleLimit);
    Player.RunSeconds(1);
    Shot("tower-result-lost");
    EXPECT_EQ(Player.Read("PopupInfinityTowerResult/Fail/Tried"), "Floor 2");
    EXPECT_EQ(Player.Read("PopupInfinityTowerResult/Fail/Cleared"), "Floor 1");
    EXPECT_EQ(User().MaxFloor, 2);
    ExpectStateMatchesServer(Player);
}
