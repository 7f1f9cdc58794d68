// A game that ends abruptly at any step of a lesson that gives a gift takes the lesson up again at its next start, and
// the lesson comes to its end with its gift given once and what the gift pays for done once.

#include "arena/ArenaOpeners.h"
#include "arena/ArenaRewardBoxes.h"
#include "arena/MainArenaPanel.h"
#include "core/app/GameInstance.h"
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "dungeons/DailyDungeonPanels.h"
#include "dungeons/DungeonOpeners.h"
#include "net/NetworkError.h"
#include "net/NetworkManager.h"
#include "net/messages/RewardMessages.h"
#include "social/SocialOpeners.h"
#include "social/dispatch/MainDispatchDevelopPanel.h"
#include "social/dispatch/MainDispatchPanel.h"
#include "souls/SoulOpeners.h"
#include "souls/panel/MainSoulPanel.h"
#include "tests/support/game/LessonFixture.h"
#include "tests/support/game/ModeSteps.h"
#include "tests/support/game/StateCheck.h"
#include "tutorial/TutorialManager.h"
#include "ui/window/WindowManager.h"

namespace
{
using Target = TUTORIAL_TARGET;
constexpr float kFrameSeconds = 1.0f / 30;
// How long the lesson may take to come to the step, or to its end.
constexpr float kLessonLimit = 240;
// A player reads for a moment before touching.
constexpr int kFramesBetweenTouches = 9;
// What shows once the server has given what a step asks for.
constexpr const char* kReward = "RewardPopup/Collect";
constexpr const char* kDevelopment = "PopupDispatchDevelopResult/Confirm";
// The souls on which the job and the attribute temples show their skill.
constexpr int kJobTempleSoul = 104100201;
constexpr int kAttributeTempleSoul = 403100401;

struct Ending
{
    TUTORIAL_TARGET Lesson;
    // The step that the game ends in, as it begins, or once the server has given what the step asks for, while that
    // shows: the gift, the box's rewards, the development's result.
    int Step;
    const char* While = nullptr;
    // The temple's soul has had its skill raised already, so that the lesson ends on the result with its gift.
    bool IsRaised = false;
};

class GiftLessonResume : public LessonFixture, public testing::WithParamInterface<Ending>
{
protected:
    GiftLessonResume() : LessonFixture(IsTemple() ? "veteran" : "new") {}

    static bool IsTemple()
    {
        const TUTORIAL_TARGET lesson = GetParam().Lesson;
        return lesson == Target::OPEN_JOB_TEMPLE_2 || lesson == Target::OPEN_ATTRIBUTE_TEMPLE_2;
    }

    // The lesson, unseen, starts where the game starts it: after a won arena battle, after the first won battle in
    // its temple, or at login for the dispatch lesson of an account at its level.
    void StartTheLesson()
    {
        const TUTORIAL_TARGET lesson = GetParam().Lesson;
        const auto& settings = DataManager::GameSettings();
        if (IsTemple())
        {
            Game.Server().EditAccounts([&](DevServer::Account& account) {
                account.TutorialsDone.erase(static_cast<int>(lesson));
                if (GetParam().IsRaised && account.Souls.contains(kJobTempleSoul))
                    account.Souls.at(kJobTempleSoul).Passive = RaisedPassive();
            });
            Game.LogIn();
            EnterLobby();
            ModeSteps::WinTodaysTemple(Player, lesson == Target::OPEN_JOB_TEMPLE_2 ? "Class" : "Attribute");
        }
        else if (lesson == Target::OPEN_ARENA_2)
        {
            Arrange(settings.ContentsUnlockLevel_Arena, 10, {lesson});
            EnterLobby();
            Player.Tap("Contents/PvP");
            Player.Wait("PVPSubMenu/Arena");
            Player.Tap("PVPSubMenu/Arena");
            ModeSteps::StartRandomArenaBattle(Player);
            ModeSteps::FellTheEnemies(Player);
        }
        else
        {
            Arrange(settings.ContentsUnlockLevel_Dispatch, 10, {lesson});
            EnterLobby();
        }
        WaitFor(lesson);
    }

    // Plays the lesson as a player does, frame by frame, until `done`: reads each text to its end and touches on,
    // follows each marker, takes the gift and the development's result. No error may show on the way.
    void PlayUntil(const std::function<bool()>& done, std::string_view what)
    {
        const std::string lesson(EnumName(GetParam().Lesson));
        for (int frame = 0; !done(); ++frame)
        {
            ASSERT_LT(frame * kFrameSeconds, kLessonLimit) << "until " << what;
            ASSERT_FALSE(NetworkManager::Instance().IsAskingPlayer()) << "an error shows before " << what;
            if (frame % kFramesBetweenTouches == 0)
                MoveOn(lesson);
            Player.RunFrames(1);
        }
    }

    // One touch, where one is due. A touch on the marker while the words are typed is taken once they are, so the
    // marker is touched once.
    void MoveOn(const std::string& lesson)
    {
        const std::string marker = lesson + "_new/click";
        for (const std::string& control : {std::string(kReward), std::string(kDevelopment), marker})
        {
            if ((control != marker || !Lessons().IsNextStepDue()) && Player.IsVisible(control))
                return Player.Tap(control);
        }
        if (Player.IsVisible(lesson + "_new/Next"))
            Player.Tap(kAside);
    }

    // The gift has been given: the server refuses to give it again.
    void ExpectTheGiftGiven()
    {
        const auto again = Send(NetworkMessages::TutorialGetRewardRequest{GetParam().Lesson});
        EXPECT_FALSE(again.IsSucceeded());
        EXPECT_EQ(again.GameError().Type, NetworkError::AlreadyRecvReward);
    }

    template <class Window>
    static bool IsUp(const Ref<Window>& window)
    {
        return window && WindowManager::Instance()->IsUpmostWindow(window.Get());
    }

    // The gold that the temple lesson's gift pays: the first level of the skill that its temple raises.
    static int TempleGift()
    {
        const GameTables& tables = GameTables::Current();
        if (GetParam().Lesson == Target::OPEN_JOB_TEMPLE_2)
            return tables.Passives[tables.Souls[kJobTempleSoul]->iPassive]->iGold;
        return tables.Skills[tables.Souls[kAttributeTempleSoul]->iSkillID01]->iGold;
    }

    // The job temple's soul's passive at its second level.
    static int RaisedPassive()
    {
        const GameTables& tables = GameTables::Current();
        return tables.Passives[tables.Souls[kJobTempleSoul]->iPassive]->iUpgradeID;
    }

    // The first words of a lesson that a won battle starts, which speak of that battle.
    static std::string_view FirstWords()
    {
        switch (GetParam().Lesson)
        {
        case Target::OPEN_ARENA_2: return "That was your first arena battle!";
        case Target::OPEN_JOB_TEMPLE_2: return "You earned class tokens!";
        case Target::OPEN_ATTRIBUTE_TEMPLE_2: return "You earned elemental materials!";
        default: return {};
        }
    }

    // Taken up again in the lobby, those words stand over what they speak of: the arena's record, the temple's drops.
    void ExpectOverWhatTheyNameAgain()
    {
        if (GetParam().Lesson == Target::OPEN_ARENA_2)
        {
            EXPECT_TRUE(IsUp(ArenaOpeners::ArenaPanel())) << "the words are said over the arena's record";
            return;
        }
        EXPECT_TRUE(IsUp(DungeonOpeners::BaseDailyDungeonPanel())) << "the words are said over the temple";
        EXPECT_TRUE(Player.IsVisible("Prepare/Drops")) << "with its drops in sight";
    }

    // What the lesson leaves once it has come to its end.
    void ExpectTheLessonsEnd(int goldAtStart, int gemsAtStart)
    {
        const UserData& user = *DataManager::UserData();
        switch (GetParam().Lesson)
        {
        case Target::OPEN_ARENA_2: {
            EXPECT_TRUE(IsUp(ArenaOpeners::ArenaPanel())) << "the lesson ends in the arena";
            const Ref<Object> box = ArenaOpeners::ArenaPanel()->Owner().FindDeep("Boxes/Box1");
            EXPECT_EQ(box->Get<ArenaRewardBox>()->GetStatus(), EArenaRewardBoxStatus::EMPTY) << "the box opened";
            EXPECT_GE(user.BonusGem, gemsAtStart) << "the gift paid for the box";
            break;
        }
        case Target::OPEN_DISPATCH:
            EXPECT_TRUE(IsUp(SocialOpeners::MainDispatchPanel())) << "the lesson ends on the board";
            EXPECT_EQ(MainDispatchDevelopPanel::GetLevel(Enumerations::DispatchType::Jewel), 1) << "built once";
            EXPECT_EQ(user.Gold, goldAtStart) << "the gift paid for the development, and no more";
            break;
        case Target::OPEN_JOB_TEMPLE_2:
            if (GetParam().IsRaised)
                EXPECT_FALSE(IsUp(SoulOpeners::SoulPanel())) << "a raised skill is not shown again";
            else
                EXPECT_TRUE(Player.IsVisible("PopupSkillEnchant/Enchant")) << "the lesson ends on the Enchant";
            EXPECT_EQ(user.Gold, goldAtStart + TempleGift()) << "the gift came once";
            break;
        default:
            EXPECT_TRUE(Player.IsVisible("PopupSkillEnchant/Enchant")) << "the lesson ends on the Enchant";
            EXPECT_EQ(user.Gold, goldAtStart + TempleGift()) << "the gift came once";
            break;
        }
    }
};
} // namespace

TEST_P(GiftLessonResume, TheLessonComesToItsEndWithItsGiftGivenOnce)
{
    const Ending& ending = GetParam();
    StartTheLesson();
    const int gold = DataManager::UserData()->Gold;
    const int gems = DataManager::UserData()->BonusGem;
    if (ending.While)
        PlayUntil([&] { return Lessons().CurrentStep() == ending.Step && Player.IsVisible(ending.While); },
                  ending.While);
    else
        PlayUntil([&] { return Lessons().CurrentStep() >= ending.Step || !Lessons().IsTutorialRunning(); }, "the step");
    ASSERT_EQ(Lessons().CurrentTutorial(), ending.Lesson);
    ASSERT_EQ(Lessons().CurrentStep(), ending.Step);

    EndTheGameAndStartAgain();
    // A lesson that ends with its gift has nothing left to take up once the gift is given.
    if (!(ending.IsRaised && ending.While))
    {
        WaitFor(ending.Lesson);
        // The words on the battle that started the lesson, said again where the player now stands.
        if (const std::string_view words = FirstWords(); ending.Step == 0 && !ending.While && !words.empty())
        {
            PlayUntil([&] { return Player.IsVisible(Format("\"{0}\"", words)); }, "the first words");
            ExpectOverWhatTheyNameAgain();
        }
        PlayUntil([] { return !Lessons().IsTutorialRunning(); }, "the lesson's end");
    }

    ExpectTheGiftGiven();
    ExpectTheLessonsEnd(gold, gems);
    EXPECT_EQ(GameInstance::TutorialSave().LessonInProgress, 0) << "nothing left to take up";
    ExpectStateMatchesServer(Player);
    ExpectNoLessonOnAnotherLogin();
}

// Each step of each lesson that gives a gift, and the moments at which what a step has had from the server shows. The
// temples' last steps, which hide the overlay a frame after the step before has ended, leave no moment to end in.
INSTANTIATE_TEST_SUITE_P(
    Steps, GiftLessonResume,
    testing::Values(
        Ending{Target::OPEN_ARENA_2, 0}, Ending{Target::OPEN_ARENA_2, 0, kReward}, Ending{Target::OPEN_ARENA_2, 1},
        Ending{Target::OPEN_ARENA_2, 2}, Ending{Target::OPEN_ARENA_2, 3}, Ending{Target::OPEN_ARENA_2, 3, kReward},
        Ending{Target::OPEN_ARENA_2, 4}, Ending{Target::OPEN_JOB_TEMPLE_2, 0},
        Ending{Target::OPEN_JOB_TEMPLE_2, 0, kReward}, Ending{Target::OPEN_JOB_TEMPLE_2, 0, nullptr, true},
        Ending{Target::OPEN_JOB_TEMPLE_2, 0, kReward, true}, Ending{Target::OPEN_JOB_TEMPLE_2, 1},
        Ending{Target::OPEN_JOB_TEMPLE_2, 2}, Ending{Target::OPEN_ATTRIBUTE_TEMPLE_2, 0},
        Ending{Target::OPEN_ATTRIBUTE_TEMPLE_2, 0, kReward}, Ending{Target::OPEN_ATTRIBUTE_TEMPLE_2, 1},
        Ending{Target::OPEN_ATTRIBUTE_TEMPLE_2, 2}, Ending{Target::OPEN_DISPATCH, 0},
        Ending{Target::OPEN_DISPATCH, 0, kReward}, Ending{Target::OPEN_DISPATCH, 1}, Ending{Target::OPEN_DISPATCH, 2},
        Ending{Target::OPEN_DISPATCH, 3}, Ending{Target::OPEN_DISPATCH, 4}, Ending{Target::OPEN_DISPATCH, 5},
        Ending{Target::OPEN_DISPATCH, 6}, Ending{Target::OPEN_DISPATCH, 6, kDevelopment},
        Ending{Target::OPEN_DISPATCH, 7}, Ending{Target::OPEN_DISPATCH, 8}, Ending{Target::OPEN_DISPATCH, 9}),
    [](const testing::TestParamInfo<Ending>& row) {
        return Format("{0}_{1}{2}{3}", EnumName(row.param.Lesson), row.param.Step, row.param.While ? "_Shown" : "",
                      row.param.IsRaised ? "_Raised" : "");
    });
