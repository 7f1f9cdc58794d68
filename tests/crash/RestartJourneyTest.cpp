#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/TutorialTarget.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "engine/drive/DriveScript.h"
#include "engine/platform/BuildPaths.h"
#include "engine/platform/Profile.h"
#include "tests/support/game/StateCheck.h"
#include "tools/driver/Launch.h"
#include "tools/driver/Lives.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <iostream>

// A player's game ends without its quit, as when the system kills it, and starts again: what the player answered and
// was given before stays answered and given.
namespace
{
constexpr float kTitleSeconds = 300;
// What the title may ask, and how each is answered.
constexpr std::string_view kAnswers[] = {"AgreementPopup/Accept", "LoginTypeSelectPopup/Guest",
                                         "GeneralPopup/\"Download\"", "PopupNoticeNew/Close"};

// Answers the title until the target shows, and fails should it ask what the earlier runs have answered.
void StartUntil(Driver& player, const std::string& target, const std::vector<std::string>& answered)
{
    for (int frame = 0; !player.IsVisible(target); ++frame)
    {
        if (frame * Driver::kFrameSeconds > kTitleSeconds)
            player.Fail("The title never showed " + target);
        for (const std::string& again : answered)
        {
            if (player.IsVisible(again))
                player.Fail(fmt::format("The start asked again with {}", again));
        }
        for (const std::string_view answer : kAnswers)
        {
            if (target != answer && player.IsVisible(answer))
            {
                player.Tap(answer);
                player.WaitUntilGone(answer);
            }
        }
        player.RunFrames();
    }
}

const DriveCommand kStartUntil("start-until", "TARGET [ANSWERED...]", [](Driver& player, DriveArguments& arguments) {
    const std::string target = arguments.Word();
    std::vector<std::string> answered;
    while (!arguments.IsEmpty())
        answered.push_back(arguments.Word());
    StartUntil(player, target, answered);
});
const DriveCommand kStateCheck("state-check", "", [](Driver& player, DriveArguments&) {
    ExpectStateMatchesServer(player);
    if (testing::Test::HasFailure())
        throw std::runtime_error("The player's state differs from a fresh load");
});
const DriveCommand kLessonDone("lesson-done", "NUMBER", [](Driver& player, DriveArguments& arguments) {
    const int lesson = static_cast<int>(arguments.Number());
    const auto& done = DataManager::UserData()->TutorialComplete;
    const bool isDone = done && std::ranges::any_of(*done, [&](const auto& entry) {
                            return entry.first == static_cast<TUTORIAL_TARGET>(lesson) && entry.second == 1;
                        });
    if (!isDone)
        player.Fail(fmt::format("The lesson {} is not recorded as done", lesson));
});

// What the player holds, counted: "holdings remember" notes it in the profile, as each run is a process of its own, and
// "holdings same" fails should it have changed since, as a lesson taken up again that gave something a second time
// would change it.
std::string Held()
{
    const auto& user = *DataManager::UserData();
    return fmt::format("{} gold, {} gems, {} souls and {} items", user.Gold, user.CashGem + user.BonusGem,
                       user.AvailableSouls.size(), user.Items.size());
}
const DriveCommand kHoldings("holdings", "remember | same", [](Driver& player, DriveArguments& arguments) {
    const std::filesystem::path file = Profile::Directory() / "holdings.txt";
    if (arguments.Word() == "remember")
    {
        std::ofstream(file) << Held();
        return;
    }
    std::ifstream remembered(file);
    const std::string before(std::istreambuf_iterator<char>(remembered), {});
    if (before != Held())
        player.Fail(fmt::format("The player holds {}, not {} as before", Held(), before));
});

// On the server only: the next run's login brings it to the game.
const DriveCommand kAccountLevel("account-level", "LEVEL", [](Driver&, DriveArguments& arguments) {
    const int level = static_cast<int>(arguments.Number());
    Launch::Current().Server().EditAccounts([&](DevServer::Account& account) {
        account.Level = level;
        account.Exp = GameTables::Current().AccountStats[level]->Exp - 1;
    });
});

const DriveCommand kPastDayPopups("past-day-popups", "", [](Driver& player, DriveArguments&) {
    player.RunSeconds(2);
    for (bool closed = true; closed;)
    {
        closed = false;
        for (const std::string_view close :
             {"PopupDailyReward/Confirm", "PopupSpecialAccessRewards/Confirm", "PopupNoticeNew/Close"})
        {
            if (player.IsVisible(close))
            {
                player.Tap(close);
                closed = true;
            }
        }
        player.RunSeconds(1);
    }
});

bool Play(std::string_view script)
{
    return Lives::Play({.Options = {.Profile = Profile::Directory()}}, script, std::cout, std::cerr);
}
} // namespace

TEST(Restarts, AKillKeepsTheTermsAndTheLanguage)
{
    EXPECT_TRUE(Play(R"(
start-until GameLanguageSelectPopup/Confirm
tap "한국어"
tap GameLanguageSelectPopup/Confirm
gone GameLanguageSelectPopup
# The records are written within a second of a change.
seconds 1
restart killed
start-until TitleRootPanel/TouchToStart AgreementPopup GameLanguageSelectPopup
wait "화면을 터치하세요"
)"));
}

// The lobby's own quit ends the program, as in the real window, and the next start asks nothing again.
TEST(Restarts, TheLobbysQuitEndsTheGame)
{
    EXPECT_TRUE(Lives::Play({.Options = {.Profile = Profile::Directory(), .Account = "veteran"}}, R"(
start-game
past-day-popups
tap MainRootPanel/Exit
tap GeneralPopup/Yes
restart
start-until TitleRootPanel/TouchToStart AgreementPopup GameLanguageSelectPopup
quit
)",
                            std::cout, std::cerr));
}

TEST(Restarts, ANewPlayerKilledThreeTimesReachesTheFirstStageAskedAndGivenEverythingOnce)
{
    std::ifstream file(BuildPaths::Source() / "tests/crash/first_stage_in_four_runs.drive");
    ASSERT_TRUE(file);
    EXPECT_TRUE(Play(std::string(std::istreambuf_iterator<char>(file), {})));
}

// The game ends inside each lesson of the first half hour, and each start after it takes the lesson up again.
TEST(Restarts, ANewPlayerKilledInsideEachFirstLessonIsLedOnFromWhereTheLessonStood)
{
    std::ifstream file(BuildPaths::Source() / "tests/crash/lessons_killed.drive");
    ASSERT_TRUE(file);
    EXPECT_TRUE(Play(std::string(std::istreambuf_iterator<char>(file), {})));
}
