/*
 * Brings the game into the state that a journey needs, by two routes. Some steps send start and
 * end requests directly and apply the answers to the user's data, while others tap through the
 * windows as a player would. The tapping steps wait for a control of the next window before they
 * touch it, and expect to begin on the screen that the header names for them.
 */
#include "tests/support/game/ModeSteps.h"

#include "battle/fighters/BattleControllerBase.h"
#include "battle/flows/BattleManager.h"
#include "battle/model/BattleGroup.h"
#include "core/state/DailyDungeonData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/runtime/Format.h"
#include "engine/scene/Scenes.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleEndMessages.h"
#include "net/messages/BattleStartMessages.h"
#include "social/dispatch/DispatchList.h"
#include "social/dispatch/PopupDispatchSoulSetting.h"
#include "souls/widgets/SoulScrollView.h"
#include "tests/support/game/Requests.h"
#include "tools/driver/Launch.h"

using TestRequests::Send;

Shared<RaidData> ModeSteps::FindRaid(Driver& player, int stageId)
{
    for (int tries = 0; tries < 60; ++tries)
    {
        // Each try is a full round: the start's answer supplies the battle token, and the end
        // request must send that same token back with the win.
        const auto started =
            Send(player, NetworkMessages::AdventureStartRequest{.StageID = stageId, .TeamNumber = 1}).Result();
        TestRequests::LetBattleRun();
        const NetworkMessages::BattleEndResponse won =
            Send(player, NetworkMessages::AdventureEndRequest{.BattleToken = started.BattleToken,
                                                              .Result = Enumerations::WinResult::Win})
                .Result();
        // Both answers are applied, the start before the end, ahead of the look at the raid. The
        // game's state therefore holds the win that uncovered the raid when it is returned.
        started.Apply();
        won.Apply()->ApplyPartySouls();
        if (won.FindRaidInfo)
            return won.FindRaidInfo;
    }
    return nullptr;
}

void ModeSteps::ClimbTo(Driver& player, int floor)
{
    UserData& user = *DataManager::UserData();
    // With `MaxFloor` at 3 and a target of 5, and each win raising it by one, the requests carry
    // floors 3 and 4. At or above the target nothing is sent.
    while (user.MaxFloor < floor)
    {
        auto start = NetworkManager::Instance().SendRequest(
            NetworkMessages::InfinityTowerStartRequest{.TeamIndex = 1, .CurrentFloor = user.MaxFloor});
        player.WaitUntil([&] { return start.IsDone(); }, "the start");
        TestRequests::LetBattleRun();
        auto end = NetworkManager::Instance().SendRequest(NetworkMessages::InfinityTowerEndRequest{
            .BattleToken = start.Result().BattleToken, .Result = Enumerations::WinResult::Win});
        player.WaitUntil([&] { return end.IsDone(); }, "the end");
        end.Result().ApplyInfinityTower();
        // The loop's condition reads this value, so progress rests on the floor that the server
        // answers with.
        user.MaxFloor = *end.Result().MaxFloor;
    }
}

void ModeSteps::JoinFoundedClan(Launch& game, OtherPlayer::Session& founder, const std::string& name)
{
    Driver& player = game.Player();
    // The clan must exist on the server before the player searches for its name.
    OtherPlayer::Send(game, founder, "/n_clan/create",
                      JsonValue::Parse(R"({"emblemId":3,"introduce":"","notice":"","joinRank":0,"joinType":1,
                                           "teamCP":0})")
                          .Set("clanName", name));
    player.Tap("Clan");
    player.Tap("OtherTabs/Search");
    player.Tap("Filters/Name");
    player.ClearText();
    player.Type(name);
    player.Tap("Filters/Search");
    // Takes the first result, so the name should be one that no other clan in the search matches
    // ahead of it.
    player.Tap("ListArea/List/ClanSearchListCell[0]/Join");
    player.Tap("GeneralPopup/Yes");
    player.Tap("\"OK\"");
    // The member tabs show that the player has joined; only then can the founder hand the clan to
    // the player's id.
    player.Wait("MainClanPanel/Bars/MemberTabs");
    OtherPlayer::Send(game, founder, "/n_clan/master_transfer",
                      JsonValue::Parse("{}").Set("targetUserId", DataManager::UserData()->ID));
}

int ModeSteps::PickDispatchTeam(Driver& player)
{
    player.Tap("List/DispatchListCell[0]/Team/Slot1");
    player.Wait("PopupDispatchSoulSetting/Start");
    player.RunSeconds(0.3f);
    // The popup's own data, read in place: it stays valid because the popup remains open, and its
    // index is also the number of the cell to tap.
    const auto& listed = Scenes::FindAll<PopupDispatchSoulSetting>()
                             .front()
                             ->Owner()
                             .FindDeep("List")
                             ->Get<SoulScrollView>()
                             ->CellData();
    int chosen = 0;
    // Looks at the first ten souls at most and stops after three taps. If souls 0 and 2 are taken,
    // it taps 1, 3 and 4 and answers 3; if all ten are taken, it answers 0.
    for (int index = 0; index < std::ssize(listed) && index < 10 && chosen < 3; ++index)
        if (!listed[index]->IsAdventure() && !listed[index]->IsDispatched())
        {
            player.Tap(Format("PopupDispatchSoulSetting/List/SoulListCell[{0}]", index));
            ++chosen;
        }
    return chosen;
}

void ModeSteps::StartRandomArenaBattle(Driver& player)
{
    player.Wait("UserInfo/Team/Slots/Place1/Soul/Card");
    player.Tap("Start/Random");
    // The versus screen has to be seen first, or the wait for its end could succeed before it had
    // come up.
    player.Wait("PopupArenaLoading/Top/VS");
    player.WaitUntilGone("PopupArenaLoading/Top/VS", 60);
}

void ModeSteps::WinTodaysTemple(Driver& player, const std::string& kind)
{
    player.Tap("Growth");
    player.Wait("GrowthSubMenu/Temples");
    player.Tap("GrowthSubMenu/Temples");
    player.Wait("MainDailyDungeonPanel/Cards/Piece");
    player.RunSeconds(0.5f);
    player.Tap("MainDailyDungeonPanel/Cards/" + kind);
    // The button follows the day in the user's data, not the machine's clock: a day of value 3
    // gives "Week/Day3/Button".
    const std::string today =
        Format("Week/Day{0}/Button", static_cast<int>(DataManager::UserData()->DailyDungeon.DayOfWeek));
    player.Wait(today);
    player.RunSeconds(0.5f);
    player.Tap(today);
    player.Wait("Prepare/Frame/Footer/Start");
    player.Tap("Prepare/Frame/Footer/Start");
    FellTheEnemies(player);
}

void ModeSteps::FellTheEnemies(Driver& player)
{
    player.Wait("BattleHudCanvas", 60);
    BattleGroup& battle = *BattleManager::Instance()->BattleGroups().at(0);
    // Being in battle is not enough: the enemy group must also have someone left, or the loop
    // below could find nobody to fell.
    player.WaitUntil([&] { return battle.IsInBattle() && battle.GetGroup(false).HasRemainder(); }, "the fight", 60);
    // Goes through the enemies once, so fighters that join in a later wave are left standing.
    for (const FighterRef& fighter : FighterList(battle.GetGroup(false).Controllers))
        fighter->ForceDead();
}
