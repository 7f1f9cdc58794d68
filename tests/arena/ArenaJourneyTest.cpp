/*
 * Plays the arena through its screens as a player would: taps and waits move the client, battles
 * run to their end, and the checks read the client's state, the panel's boxes and the request
 * bodies that the server received. The first test is one long journey whose steps lean on each
 * other: the nation chosen is met again in the rematch, a win fills the box opened next, and the
 * clock only moves forward. The second starts a practice from a friend's profile, without and then
 * with an arena team on the server. Both end by comparing the client's state with the server's.
 */
#include "arena/ArenaBattles.h"
#include "arena/ArenaOpeners.h"
#include "arena/ArenaRewardBoxes.h"
#include "arena/MainArenaPanel.h"
#include "core/data/ArenaRules.h"
#include "core/state/ArenaData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "devserver/http/ReplayHost.h"
#include "devserver/routes/VersusTeams.h"
#include "engine/reflect/Json.h"
#include "engine/ui/Toggle.h"
#include "net/ReplayFiles.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/MailMessages.h"
#include "social/mail/MailListCell.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"

namespace
{
class ArenaJourney : public LobbyFixture
{
protected:
    ArenaJourney() : LobbyFixture("veteran") {}

    // Looked up afresh at each call, because leaving for a battle and coming back gives no promise
    // of the same panel. It dereferences the result, so call it only while the arena panel is
    // open.
    static MainArenaPanel& Window() { return *ArenaOpeners::ArenaPanel(); }

    void OpenFromLobby()
    {
        Player.Tap("PvP");
        Player.Tap("PVPSubMenu/Arena");
        Player.Wait("MainArenaPanel/Players/ArenaRankingListCell");
    }

    // The last request to the path, as sent.
    std::string LastBody(std::string_view path)
    {
        // Searched from the newest request back, so that after a rematch the second start is found
        // and not the first.
        const auto received = Game.Server().Received();
        for (auto query = received.rbegin(); query != received.rend(); ++query)
        {
            if (query->Path == path)
                return query->Body;
        }
        // Empty also means that the path was never asked for, which the tests use to show that a
        // start sent nothing.
        return {};
    }

    // The loading screen must be seen before its going is awaited: waiting only for it to be gone
    // would pass at once, before it had come up.
    void WaitForResult()
    {
        Player.Wait("PopupArenaLoading/Top/VS");
        Player.WaitUntilGone("PopupArenaLoading/Top/VS", 60);
        Player.Wait("PopupArenaResult/Buttons/Rematch", 400);
    }

    // Both kinds of gem are added up, so a check holds whichever of the two a price is taken from.
    static int Gems() { return DataManager::UserData()->CashGem + DataManager::UserData()->BonusGem; }

    // The index counts from 0 while the screen's names count from 1: Box(0) is tapped as
    // "Boxes/Box1".
    const ArenaRewardBox& Box(int index) { return *Window().RewardBoxGroup()->Boxes().at(index); }
};
} // namespace

TEST_F(ArenaJourney, FightsByNationRematchesLosesAndOpensTheBoxesItWon)
{
    // A veteran who has saved its arena team empty.
    Game.Server().EditAccounts(
        [](DevServer::Account& account) { account.State<DevServer::VersusTeams>().Arena[1] = {}; });
    EnterLobby();
    OpenFromLobby();
    Shots("arena-players");
    Player.Tap("RankingTabs/MyNation");
    Player.RunSeconds(0.5f);
    Shots("arena-my-nation");
    Player.Tap("RankingTabs/Friends");
    Player.RunSeconds(0.5f);
    Shots("arena-friends");
    Player.Tap("RankingTabs/World");
    Player.Tap("Rankings/Row/TierInfo");
    Player.Wait("PopupArenaTierInfo/Confirm");
    Shots("arena-tiers");
    Player.Tap("PopupArenaTierInfo/Confirm");

    // Without an arena team, the start ends quietly and sends nothing.
    Player.Tap("Start/StartBattle");
    // Time for a toast or a request to turn up; without it the two checks that nothing happened
    // would pass before anything could.
    Player.RunSeconds(1);
    EXPECT_FALSE(Player.IsVisible("Toast"));
    EXPECT_EQ(LastBody("/arena/start"), "");
    Player.Tap("UserInfo/Team/EditTeam");
    Player.Tap("PanelTeamSetting/Auto");
    Player.Tap("PanelTeamSetting/Back");
    Player.Wait("UserInfo/Team/Slots/Place1/Soul/Card");

    Player.Tap("MainTabs/Nations");
    Player.Wait("NationList/ArenaWorldRankingListCell");
    Player.Tap("NationList/ArenaWorldRankingListCell[1]/Choose");
    // Read back from the window instead of being written down, so the test holds whatever nation
    // the list has in that row. The start request and the rematch are both compared with it.
    const SupportedCountry target = Window().CurrentSelectNation();
    Shots("arena-nations");
    Player.Tap("Start/StartBattle");
    Player.Wait("PopupArenaLoading/Top/VS");
    Player.RunSeconds(0.8f);
    Shots("arena-versus");
    EXPECT_EQ(Json::Read<NetworkMessages::ArenaStartRequest>(LastBody("/arena/start")).TargetCountry, target);
    Player.WaitUntilGone("PopupArenaLoading/Top/VS", 60);
    Player.RunSeconds(3);
    Shots("arena-battle");
    Player.Wait("PopupArenaResult/Buttons/Rematch", 400);
    Player.Wait("PopupArenaResult/Win");
    Shots("arena-win");

    // The recording went up under the key that the result sent.
    const auto won = Json::Read<NetworkMessages::ArenaEndRequest>(LastBody("/arena/end"));
    EXPECT_EQ(won.ResultArena, "win");
    // The key is optional in the request, so it must be both present and not empty before the
    // lines below dereference it.
    ASSERT_TRUE(won.ReplayData && !won.ReplayData->empty());
    EXPECT_TRUE(ReplayFiles::IsValidPrefix(*won.ReplayData)) << *won.ReplayData;
    const std::optional<std::string> recording = Game.Server().Replay(*won.ReplayData);
    ASSERT_TRUE(recording);
    EXPECT_GT(recording->size(), 100u);
    EXPECT_LE(recording->size(), DevServer::ReplayHost::kMaxReplayBytes);

    Player.Tap("PopupArenaResult/Buttons/Details");
    Player.Wait("PopupBattleDetailInfo/Player");
    Shots("arena-details");
    Player.Tap("PopupBattleDetailInfo/Close");
    Player.WaitUntilGone("PopupBattleDetailInfo/Player");

    // A rematch against the same nation, given up at once.
    Player.Tap("PopupArenaResult/Buttons/Rematch");
    Player.Wait("PopupArenaLoading/Top/VS");
    Player.WaitUntilGone("PopupArenaLoading/Top/VS", 60);
    // The last start is now the rematch's own, so this shows that the result screen kept the
    // chosen nation and did not fall back to a random opponent.
    EXPECT_EQ(Json::Read<NetworkMessages::ArenaStartRequest>(LastBody("/arena/start")).TargetCountry, target);
    // The pause button shows only once the battle takes input; the loading screen's going alone
    // does not say so.
    Player.WaitUntil([&] { return Player.IsVisible("Pause"); }, "the battle's start");
    Player.Tap("Pause");
    Player.Tap("PopupBattleOption/Stop");
    Player.Wait("PopupArenaResult/Lose", 60);
    EXPECT_EQ(Json::Read<NetworkMessages::ArenaEndRequest>(LastBody("/arena/end")).ResultArena, "lose");
    Shots("arena-lose");

    // Back to the arena, on the tab the battles started from; the box won is opening.
    Player.Tap("PopupArenaResult/Buttons/Arena");
    Player.Wait("MainArenaPanel/NationList/ArenaWorldRankingListCell", 60);
    // The battles were started from the nations tab, and the panel is a new visit, so the tab's
    // being on shows that the choice outlived the battle scene.
    EXPECT_TRUE(Window().Owner().FindDeep("MainTabs/Nations")->Get<Toggle>()->IsOn());
    EXPECT_EQ(DataManager::UserData()->ArenaInfo->Wins, 1);
    EXPECT_EQ(DataManager::UserData()->ArenaInfo->Loses, 1) << "the battle given up";
    // Fatal, because every step below taps this box and would otherwise fail later with a less
    // telling message.
    ASSERT_EQ(Box(0).GetStatus(), EArenaRewardBoxStatus::PROCESSING);
    Player.RunSeconds(1);
    Shots("arena-box-opening");

    // Finished early for gems.
    const int gems = Gems();
    Player.Tap("Boxes/Box1");
    Player.Wait("ArenaRewardBoxInfo/OpenNow");
    Shots("arena-box-info");
    // Read while the info popup is still open: once the box has been opened it is empty and has no
    // price to compare with.
    const int price = Box(0).RequireGem();
    EXPECT_GT(price, 0);
    Player.Tap("ArenaRewardBoxInfo/OpenNow");
    Player.Wait("RewardPopup/Collect");
    Shots("arena-box-reward");
    Player.Tap("RewardPopup/Collect");
    Player.WaitUntilGone("RewardPopup/Collect");
    EXPECT_EQ(Box(0).GetStatus(), EArenaRewardBoxStatus::EMPTY);
    // One gem either way is allowed between the price read here and the gems that have really
    // gone.
    EXPECT_NEAR(Gems(), gems - price, 1);

    // Another win, whose box opens free once its time is up.
    Player.Tap("Start/StartBattle");
    WaitForResult();
    Player.Wait("PopupArenaResult/Win");
    Player.Tap("PopupArenaResult/Buttons/Arena");
    Player.Wait("MainArenaPanel/NationList/ArenaWorldRankingListCell", 60);
    // The first slot was emptied above, so the new win's box lands in it again and starts opening
    // at once.
    ASSERT_EQ(Box(0).GetStatus(), EArenaRewardBoxStatus::PROCESSING);
    Player.Tap("Boxes/Box1");
    Player.Wait("ArenaRewardBoxInfo/OpenNow");
    Player.Tap("ArenaRewardBoxInfo/Close");
    // Moves the clock past the box's remaining time with two seconds to spare; the run of one
    // second after it lets the window notice that the box is due.
    WallClock::Advance(Box(0).RemainTime() + TimeSpan::FromSeconds(2));
    Player.RunSeconds(1);
    ASSERT_EQ(Box(0).GetStatus(), EArenaRewardBoxStatus::CAN_OPEN);
    Shots("arena-box-due");
    const int gemsBefore = Gems();
    Player.Tap("Boxes/Box1");
    Player.Wait("RewardPopup/Collect");
    Player.Tap("RewardPopup/Collect");
    Player.WaitUntilGone("RewardPopup/Collect");
    EXPECT_EQ(Box(0).GetStatus(), EArenaRewardBoxStatus::EMPTY);
    // The box was due, so the client must offer no gems for it, though the same tap path paid for
    // the one before.
    EXPECT_EQ(Json::Read<NetworkMessages::ArenaRewardBoxEndRequest>(LastBody("/arena/box_end")).UseGem, 0);
    // At least as many and not exactly as many, since the reward itself may hold gems.
    EXPECT_GE(Gems(), gemsBefore);

    // The season ends: the next visit finds its reward sent by mail.
    WallClock::Set(ArenaRules::SeasonEnd(DateTime::UtcNow()) + TimeSpan::FromMinutes(1));
    Player.Tap("MainArenaPanel/Back");
    OpenFromLobby();
    const auto season = Send(NetworkMessages::CheckArenaSeasonRewardRequest{}, {});
    ASSERT_TRUE(season.IsSucceeded());
    EXPECT_TRUE(season.Result().Result);
    // Points and gems are added up, so a reward of either kind will do.
    EXPECT_GT(season.Result().ItemInfo.GetPoint + season.Result().ItemInfo.GetGem, 0);
    const auto mails = Send(NetworkMessages::LoadMailRequest{});
    ASSERT_TRUE(mails.IsSucceeded());
    ASSERT_FALSE(mails.Result().Mails.empty());
    // The string table answers an unknown key with that text, so each mail's title must have a
    // real entry.
    for (const Shared<MailData>& mail : mails.Result().Mails)
        EXPECT_NE(MailListCell::TitleAndText(*mail).first, "Key not Found") << mail->Title;

    Player.Tap("MainArenaPanel/Back");
    ExpectStateMatchesServer(Player);
}

// The load leaves the arena team out, so a practice from a friend's profile before the arena window was opened asks for
// it; without one the player hears so and no battle starts.
TEST_F(ArenaJourney, APracticeFromAFriendsProfileFindsTheArenaTeamFirst)
{
    Game.Server().EditAccounts(
        [](DevServer::Account& account) { account.State<DevServer::VersusTeams>().Arena[1] = {}; });
    EnterLobby();
    // Starts from the lobby's friends button, which is why the first round closes the popup and
    // the friends panel before the second one runs.
    const auto practiceWithSable = [&] {
        Player.Tap("Friends");
        Player.Tap("FriendListCell[2]/Profile");
        Player.Tap("PopupUserInfo/Practice");
    };
    practiceWithSable();
    Player.Wait(Driver::Text(StringTable::GetString(StringConstants::ARENA_NOT_ENOUGH_PARTY)));
    EXPECT_EQ(LastBody("/arena/start"), "");
    Player.Tap(Driver::Text("OK"));
    Player.Tap("PopupUserInfo/Close");
    Player.Tap("MainFriendPanel/Back");

    // Changed on the server only, while the client is already in the lobby and has been told of no
    // team. The practice can start only if it asks the server again.
    Game.Server().EditAccounts(
        [](DevServer::Account& account) { account.State<DevServer::VersusTeams>().Arena[1] = account.Teams[1]; });
    practiceWithSable();
    Player.Wait("PopupArenaLoading/Top/VS");
    ASSERT_NE(LastBody("/arena/start"), "");
    // The client holds the team now, so the answer was kept and not merely used for this one
    // start.
    EXPECT_TRUE(ArenaBattles::HasArenaTeam());
    Player.WaitUntilGone("PopupArenaLoading/Top/VS", 60);
    Player.WaitUntil([&] { return Player.IsVisible("Pause"); }, "the battle's start");
    Player.Tap("Pause");
    Player.Tap("PopupBattleOption/Stop");
    Player.Wait("PopupArenaResult/Buttons/Arena", 60);
    ExpectStateMatchesServer(Player);
}
