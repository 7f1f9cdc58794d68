#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "engine/runtime/DateTime.h"
#include "social/events/DailyAttendRewardPopup.h"
#include "tests/support/game/LobbyFixture.h"

namespace
{
class Lobbies : public LobbyFixture
{
protected:
    Lobbies() : LobbyFixture("veteran") {}

    int RequestsTo(std::string_view path)
    {
        return static_cast<int>(std::ranges::count(Game.Server().Received(), path, &DevServer::HttpQuery::Path));
    }

    // Answers the popups that the pipeline or the day has opened.
    void CloseWhatOpened()
    {
        for (int round = 0; round < kMostPopups; ++round)
            for (const std::string_view answer : {"GlobalPopup/Yes", "GeneralPopup/Yes", "PopupDailyReward/Confirm",
                                                  "PopupSpecialAccessRewards/Confirm", "PopupNoticeNew/Close"})
                if (Player.IsVisible(answer))
                {
                    Player.Tap(answer);
                    Player.RunSeconds(1);
                }
    }

    static constexpr int kMostPopups = 4;

    // Opens the calendar and closes it again, checking that the lobby is locked only while it is covered.
    void OpenAndCloseTheCalendar()
    {
        EXPECT_EQ(Lobby().LockCount(), 0);
        Player.Tap("Calendar");
        Player.RunSeconds(0.5f);
        ASSERT_TRUE(Player.IsVisible("PopupDailyReward/Days"));
        EXPECT_EQ(Lobby().LockCount(), 1);
        Player.Tap("PopupDailyReward/Confirm");
        Player.RunSeconds(0.5f);
        EXPECT_FALSE(Player.IsVisible("PopupDailyReward/Days"));
        EXPECT_EQ(Lobby().LockCount(), 0);
    }
};
} // namespace

TEST_F(Lobbies, TakeTapsAfterEntryAndAfterAWindowHasClosed)
{
    EnterLobby();
    Shot("lobby");
    OpenAndCloseTheCalendar();
    OpenAndCloseTheCalendar();
    // Each opening adds only the days that are missing.
    Player.Tap("Calendar");
    Player.RunSeconds(0.5f);
    EXPECT_EQ(MainWindowLinker::Instance()->DailyRewardPopup()->Owner().FindDeep("Days")->ChildCount(),
              DataManager::DailyRewards().Count());
}

TEST_F(Lobbies, StartWithALeaderThatNoSoulMatches)
{
    auto& leaders = DataManager::UserData()->LeaderSoulInfos;
    for (auto entry = leaders.begin(); entry != leaders.end(); ++entry)
        entry.value() = MakeShared<SimpleSoulData>();
    EnterLobby();
    OpenAndCloseTheCalendar();
}

TEST_F(Lobbies, TakeTapsWhenASideRequestFails)
{
    // A lost connection asks whether to try again; a refusal is told and ends the request.
    Game.Server().Stage("/raid/list", {.What = DevServer::Fault::Drop});
    Game.Server().Stage("/dispatch/dispatchList", {.What = DevServer::Fault::Refuse, .Text = "NotEnoughGold"});
    EnterLobby();
    Shot("lobby-after-a-failed-request");
    CloseWhatOpened();
    OpenAndCloseTheCalendar();
}

TEST_F(Lobbies, MailSentMeanwhileLightsItsBadgeAtTheNextSync)
{
    EnterLobby();
    Lobby().OnNewMailAllCleared();
    // The day's gift goes by mail.
    WallClock::Advance(TimeSpan::FromDays(1));
    Player.RunSeconds(61);
    EXPECT_TRUE(Lobby().IsNoticeShown(ENoticeType::NewMail));
}

TEST_F(Lobbies, EnteringAfterTheDailyResetSendsOneInitRequest)
{
    WallClock::Advance(TimeSpan::FromDays(1));
    EnterLobby();
    Player.RunSeconds(2);
    CloseWhatOpened();
    EXPECT_EQ(RequestsTo("/user/initUser"), 1);
    EXPECT_GT(DataManager::UserData()->DailyRefreshTime, DateTime::UtcNow());
    OpenAndCloseTheCalendar();
}
