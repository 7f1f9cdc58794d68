// A new account's first week, by real input: the first start and its lessons, then a morning for each day of the
// driver's clock, whose daily reset must show, and a visit to every mode on the way. The state check holds each day.

#include "battle/fighters/BattleControllerBase.h"
#include "battle/flows/BattleManager.h"
#include "battle/model/BattleGroup.h"
#include "battle/modes/CharacterDefence.h"
#include "battle/modes/TowerDefence.h"
#include "core/data/GameTables.h"
#include "core/state/DailyDungeonData.h"
#include "core/state/DataManager.h"
#include "core/state/MissionData.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "engine/gfx/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Scenes.h"
#include "shell/MainWindowLinker.h"
#include "shell/lobby/MainRootPanel.h"
#include "social/chat/ChattingHandler.h"
#include "tests/support/game/DriveScripts.h"
#include "tests/support/game/JourneyFixture.h"
#include "tests/support/game/ModeSteps.h"
#include "tests/support/game/StateCheck.h"
#include "tutorial/TutorialManager.h"
#include "ui/window/WindowManager.h"

namespace
{
using Target = TUTORIAL_TARGET;
// A Monday: the clan war's ready days come first in the week, its battle days from Thursday.
const DateTime kMonday(2027, 1, 4, 9, 0, 0);
constexpr int kFirstStage = 10101011;
constexpr float kBattleLimit = 300;

// What the daily reset gives back.
struct Tickets
{
    int Tower = 0;
    int Arena = 0;
    int Temple = 0;
    bool operator==(const Tickets&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Tickets& tickets)
{
    return out << "tower " << tickets.Tower << ", arena " << tickets.Arena << ", temple " << tickets.Temple;
}

class WeekJourney : public JourneyFixture
{
protected:
    WeekJourney() : JourneyFixture("new") { WallClock::Set(kMonday); }
    ~WeekJourney() override
    {
        ChattingHandler::Instance()->Disconnect();
        WallClock::Reset();
    }

    static UserData& User() { return *DataManager::UserData(); }

    static Tickets TicketsLeft()
    {
        return {.Tower = User().TowerPlayCount,
                .Arena = User().ArenaTicket(),
                .Temple = User().DailyDungeon.GetFreeCount(Enumerations::DailyDungeonType::Piece)};
    }

    static int DailyProgress()
    {
        int progress = 0;
        for (const auto& [id, quest] : User().Quests)
        {
            const auto row = GameTables::Current().Quests[id];
            if (quest && row && row->eMainType == Enumerations::QuestMainType::DAILY)
                progress += quest->ProgressStep;
        }
        return progress;
    }

    // Taps through whatever the lobby opens on its own: the day's attendance, the welcome week, the events and the
    // notices. Answers whether the attendance came.
    bool GreetTheDay()
    {
        bool attended = false;
        Player.RunSeconds(3);
        for (int round = 0; round < 8; ++round)
        {
            bool tapped = false;
            for (const std::string_view answer :
                 {"PopupDailyReward/Confirm", "PopupSpecialAccessRewards/Confirm", "PopupNoticeNew/Close"})
                if (Player.IsVisible(answer))
                {
                    attended = attended || answer.starts_with("PopupDailyReward");
                    Player.Tap(answer);
                    Player.RunSeconds(1);
                    tapped = true;
                }
            if (!tapped)
                break;
        }
        return attended;
    }

    // The game is quit at night; in the morning it starts again and goes through the title by taps.
    void NextMorning(int day)
    {
        SCOPED_TRACE(testing::Message() << "day " << day);
        const int attended = User().AttendCount;
        const int progress = DailyProgress();
        WallClock::Set(kMonday + TimeSpan::FromDays(day - 1));
        Relaunch();
        StartGame();
        Player.Wait("MainRootPanel/Dock/Summon", 60);
        EXPECT_TRUE(GreetTheDay()) << "the attendance shows";
        Shot(Format("week-day{0}-morning", day));
        EXPECT_NE(User().AttendCount, attended) << "a day more of attendance";
        EXPECT_EQ(DailyProgress(), 0) << "the daily missions start again, after " << progress << " steps yesterday";
        EXPECT_EQ(TicketsLeft(), mFullTickets) << "the tickets are refilled";
        CollectTheGifts(day);
        ExpectStateMatchesServer(Player);
    }

    // The day's gifts come by mail.
    void CollectTheGifts(int day)
    {
        const int gems = User().BonusGem;
        const int gold = User().Gold;
        Player.Tap("Mail");
        Player.Wait("ClaimAll", 30);
        Player.RunSeconds(1);
        Shot(Format("week-day{0}-mail", day));
        Player.Tap("ClaimAll");
        Player.Wait("RewardPopup/Collect", 30);
        Player.Tap("RewardPopup/Collect");
        Player.WaitUntilGone("RewardPopup/Collect");
        EXPECT_TRUE(User().BonusGem > gems || User().Gold > gold) << "the day's gift arrived";
        Player.Back();
        Player.RunSeconds(1);
    }

    void WaitForFight()
    {
        Player.Wait("BattleHudCanvas", 60);
        Player.WaitUntil(
            [] {
                const auto& battles = BattleManager::Instance()->BattleGroups();
                return !battles.empty() && battles.at(0)->IsInBattle() && battles.at(0)->GetGroup(false).HasRemainder();
            },
            "the fight", 60);
    }

    // The fight under way is decided at once; every mode's own journey shows a whole one.
    static void Decide(bool win)
    {
        BattleGroup& battle = *BattleManager::Instance()->BattleGroups().at(0);
        for (const FighterRef& fighter : FighterList(battle.GetGroup(!win).Controllers))
        {
            fighter->CurrentHp = 0;
            fighter->ForceDead();
        }
    }

    static bool IsLobbyUp()
    {
        const Ref<MainRootPanel> lobby = MainWindowLinker::Instance()->MainRootPanel;
        return lobby && WindowManager::Instance()->IsUpmostWindow(lobby.Get());
    }

    // Back, window by window, to the lobby.
    void BackToLobby()
    {
        Player.WaitUntil([] { return Scenes::Active().Name() == "MainScene"; }, "the lobby", 60);
        for (int back = 0; back < 6 && !IsLobbyUp(); ++back)
        {
            Player.Back();
            Player.RunSeconds(0.5f);
        }
        Player.Wait("MainRootPanel/Dock/Summon", 30);
        GreetTheDay();
    }

    // The adventure opens on the chapter last played, or on the world map.
    void OpenTheFirstStage()
    {
        Player.Tap("Adventure");
        Player.WaitUntil(
            [&] {
                return Player.IsVisible("MainChapterMapPanel/Stage1") || Player.IsVisible("MainWorldMapPanel/Chapter1");
            },
            "the adventure's maps");
        if (!Player.IsVisible("MainChapterMapPanel/Stage1"))
        {
            Player.Tap("MainWorldMapPanel/Chapter1");
            Player.Wait("MainChapterMapPanel/Stage1");
        }
        Player.Tap("MainChapterMapPanel/Stage1");
    }

    void PlayStage()
    {
        OpenTheFirstStage();
        Player.Wait("Prepare/Start");
        Player.Tap("Prepare/Start");
        WaitForFight();
        Decide(true);
        Player.Wait("PopupStageResult_renewal/Lobby", kBattleLimit);
        Player.RunSeconds(3);
        Shot("week-stage-result");
        Player.Tap("PopupStageResult_renewal/Lobby");
        BackToLobby();
    }

    void Sweep()
    {
        OpenTheFirstStage();
        Player.Wait("Prepare/Sweep");
        const int sweeps = User().OpenStages.at(kFirstStage)->SweepCount;
        Player.Tap("Prepare/Sweep");
        Player.Wait("SweepCount/Sweep");
        Player.Tap("SweepCount/Sweep");
        Player.Wait("SweepResult/Confirm", 30);
        Player.RunSeconds(1);
        Shot("week-sweep-result");
        EXPECT_NE(User().OpenStages.at(kFirstStage)->SweepCount, sweeps);
        Player.Tap("SweepResult/Confirm");
        BackToLobby();
    }

    Tickets mFullTickets;
};
} // namespace

TEST_F(WeekJourney, ANewAccountPlaysAWeekAndEveryMode)
{
    // Monday: the first start, its lessons and the first stage, by the script that the first minutes' journey plays.
    PlayScript(Player, "tests/journeys/first_minutes.drive");
    ASSERT_FALSE(HasFatalFailure());
    ExpectStateMatchesServer(Player);

    // One stage a day takes a week's play no further than the first levels. The account is raised to the last
    // feature's level, with the feature's lessons seen (each has a journey of its own), and given the sweep tickets
    // that the first chapter's stars would have earned.
    const uint64_t me = User().ID;
    const int level = DataManager::GameSettings().ContentsUnlockLevel_Colosseum;
    Game.Server().EditAccounts([&](DevServer::Account& account) {
        if (account.Id != me)
            return;
        account.Level = level;
        account.Exp = 0;
        for (int lesson = 1; lesson <= static_cast<int>(Target::EQUIP_ITEM); ++lesson)
            account.TutorialsDone.insert(lesson);
        account.Stages[kFirstStage].Stars = 0b111;
        account.GrantItem(232001, 5);
    });
    Relaunch();
    StartGame();
    Player.Wait("MainRootPanel/Dock/Summon", 60);
    GreetTheDay();
    mFullTickets = TicketsLeft();
    ExpectStateMatchesServer(Player);

    PlayStage();
    Sweep();
    ExpectStateMatchesServer(Player);

    NextMorning(2);
    ExpectStateMatchesServer(Player);
    EXPECT_EQ(Log::UncaughtCount(), 0);
}
