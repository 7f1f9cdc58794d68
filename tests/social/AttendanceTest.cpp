#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Time.h"
#include "social/events/DailyAttendRewardPopup.h"
#include "tests/support/game/LobbyFixture.h"

namespace
{
class Attendance : public ScreenFixture
{
protected:
    Attendance() : ScreenFixture("veteran") {}

    struct Day
    {
        bool Received;
        bool Animated;
    };

    // Each day's cell after an opening whose cells had all been left animating.
    std::vector<Day> Open(int attended, int lastStamped)
    {
        const Ref<DailyAttendRewardPopup> popup = Make<DailyAttendRewardPopup>("PopupDailyReward");
        popup->Open();
        popup->Close();
        Player.RunSeconds(1);
        Object& days = *popup->Owner().FindDeep("Days");
        for (const Ref<Object>& cell : days.Children())
            cell->Get<Animator>()->SetEnabled(true);

        DataManager::UserData()->AttendCount = attended;
        StoredRecords::Instance().GameSave.LastDailyAttendRewarded = lastStamped;
        popup->Open();
        std::vector<Day> shown;
        for (const Ref<Object>& cell : days.Children())
            shown.push_back({cell->FindDeep("Received")->IsActive(), cell->Get<Animator>()->IsEnabled()});
        return shown;
    }
};
} // namespace

// Only the day newly attended keeps its animator on; every other day's is turned off, also one still playing.
TEST_F(Attendance, OnlyTheNewDayAnimatesAndTheDaysAttendedAreMarked)
{
    struct Case
    {
        const char* What;
        int Attended;
        int LastStamped;
        int AnimatedDay;
    };
    for (const Case& test : {Case{"the third day, new", 3, 2, 3}, Case{"the third day again", 3, 3, 0},
                             Case{"no day attended", 0, 0, 0}, Case{"the fourth day, new", 4, 3, 4}})
    {
        const std::vector<Day> days = Open(test.Attended, test.LastStamped);
        ASSERT_EQ(std::ssize(days), DataManager::DailyRewards().Count()) << test.What;
        for (int day = 1; day <= std::ssize(days); ++day)
        {
            EXPECT_EQ(days[day - 1].Animated, day == test.AnimatedDay) << test.What << ", day " << day;
            if (day <= test.Attended)
                EXPECT_TRUE(days[day - 1].Received) << test.What << ", day " << day;
        }
        EXPECT_EQ(StoredRecords::Instance().GameSave.LastDailyAttendRewarded, test.Attended) << test.What;
    }
}

namespace
{
using AttendanceDays = LobbyFixture;
} // namespace

// A new player's third day: coming back completes the achievement of three days, whose banner waits while the
// calendar and the week of welcome show, so that it lands on neither title, and slides in once they have closed.
TEST_F(AttendanceDays, AnAchievementsBannerWaitsUntilTheDaysGiftsHaveBeenSeen)
{
    SeeEveryLesson();
    const std::string banner = Driver::Text("Achievement complete: Faithful Flame I");
    for (int day = 2; day <= 3; ++day)
    {
        WallClock::Advance(TimeSpan::FromDays(1));
        EnterLobby();
        for (const char* popup : {"PopupDailyReward", "PopupSpecialAccessRewards"})
        {
            SCOPED_TRACE(Format("day {0}, {1}", day, popup));
            Player.Wait(std::string(popup) + "/Confirm", 10);
            Player.RunSeconds(3);
            Shot(Format("attendance-day{0}-{1}", day, popup));
            EXPECT_FALSE(Player.IsVisible(banner));
            Player.Tap(std::string(popup) + "/Confirm");
        }
    }
    Player.Wait(banner, 3);
    Shot("attendance-banner-after");
}
