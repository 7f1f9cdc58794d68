/*
 * Sets up an account on the server for one lesson, logs in with it, and plays the lesson through
 * its texts, frames and markers. `Arrange` comes first, then the lobby, then the steps in the
 * order in which the lesson shows them. The steps that point at a control go through
 * `ExpectFramed`, which compares screen rectangles of the overlay and the control.
 */
#include "tests/support/game/LessonFixture.h"

#include "core/app/GameInstance.h"
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "engine/ui/UiRect.h"
#include "net/NetworkManager.h"
#include "tests/support/Rects.h"
#include "tutorial/TutorialManager.h"

namespace
{
constexpr int kFirstStage = 10101011;
constexpr int kSweepTicket = 232001;
} // namespace

TutorialManager& LessonFixture::Lessons()
{
    return *TutorialManager::Instance();
}

void LessonFixture::Arrange(int level, int missing, std::initializer_list<Target> unseen, bool sweepable)
{
    // The level's table entry less the missing part: an entry of 500 with 20 missing puts the
    // account at 480.
    const int exp = GameTables::Current().AccountStats[level]->Exp - missing;
    Game.Server().EditAccounts([&](DevServer::Account& account) {
        account.Level = level;
        account.Exp = exp;
        account.ReadStory = true;
        // Everything from 1 up to EQUIP_ITEM is marked seen first and the unseen lessons are taken
        // out afterwards, so the two loops can't be swapped. A lesson numbered above EQUIP_ITEM is
        // not marked here.
        for (int lesson = 1; lesson <= static_cast<int>(Target::EQUIP_ITEM); ++lesson)
            account.TutorialsDone.insert(lesson);
        for (const Target lesson : unseen)
            account.TutorialsDone.erase(static_cast<int>(lesson));
        if (sweepable)
        {
            account.Stages[kFirstStage] = {.Cleared = true, .Stars = 0b111};
            account.GrantItem(kSweepTicket, 5);
        }
    });
    // The edits touch the server's account only; the login is what brings them into the game.
    Game.LogIn();
}

void LessonFixture::WaitFor(Target lesson)
{
    Player.WaitUntil([&] { return Lessons().CurrentTutorial() == lesson; }, EnumName(lesson), kBattleLimit);
}

void LessonFixture::WaitForTheEnd()
{
    Player.WaitUntil([] { return !Lessons().IsTutorialRunning(); }, "the lesson's end", 10);
}

void LessonFixture::Read(std::string_view text, std::string_view shot)
{
    Player.Wait(Format("\"{0}\"", text), 30);
    Player.RunSeconds(0.3f);
    if (!shot.empty())
        Shot(shot);
    Player.Tap(kAside);
}

void LessonFixture::ReadOn(std::string_view text, const Ref<Component>& window, std::string_view control,
                           std::string_view shot)
{
    Player.Wait(Format("\"{0}\"", text), 30);
    // The frame is checked before `Read`, whose touch moves the text on. `Read` waits for the same
    // text, which is already up.
    ExpectFramed(window, control);
    Read(text, shot);
}

void LessonFixture::Follow(Target lesson, std::string_view text, const Ref<Component>& window, std::string_view control,
                           std::string_view shot)
{
    // The text shows that the step has come, and the second after it lets the frame be measured
    // later than its first appearance. The tap goes last, as it moves the lesson on.
    Player.Wait(Format("\"{0}\"", text), 30);
    Player.RunSeconds(1);
    Shot(shot);
    ExpectFramed(window, control);
    // The marker's path is built from the lesson's name, so a wrong `lesson` fails here even when
    // the text and the frame were right.
    Player.Tap(Format("{0}_new/click", EnumName(lesson)));
}

void LessonFixture::EndTheGameAndStartAgain()
{
    Lessons().CleanUp();
    NetworkManager::Instance().Restart();
    GameInstance::SetBattleInfo(nullptr);
    Game.LogIn();
    EnterLobby();
}

void LessonFixture::TakeTheGift(std::string_view shot)
{
    Player.Wait("RewardPopup/Collect", 30);
    Player.RunSeconds(0.5f);
    Shot(shot);
    Player.Tap("RewardPopup/Collect");
    // Returns only once the popup is gone, so the next tap can't meet it.
    Player.WaitUntilGone("RewardPopup/Collect");
}

void LessonFixture::ExpectFramed(const Ref<Component>& window, std::string_view control)
{
    // A null window ends in the assertion below with the control's name, not in a crash. The
    // assertion leaves only this function, so a caller such as `Follow` still goes on to its tap.
    const Ref<Object> part = window ? window->Owner().FindDeep(control) : nullptr;
    ASSERT_TRUE(part) << control;
    ExpectFramed(*part->Get<UiRect>(), control);
}

void LessonFixture::ExpectFramed(UiRect& part, std::string_view control)
{
    // The frames of the overlay's own layout, or else of a step laid out beforehand.
    const Ref<Object> frames = Lessons().Owner().FindDeep("Highlights");
    ASSERT_TRUE(frames);
    std::optional<Rect> frame;
    // There is no break, so with several active frames the last child wins.
    for (const Ref<Object>& child : frames->Children())
        if (child->IsActiveInScene())
            frame = child->Get<UiRect>()->ScreenRect();
    // Searched only when the overlay's own layout gave no frame. The tree has two levels, lessons
    // and then their steps, and again the last active frame wins.
    if (const Ref<Object> steps = Lessons().Owner().FindDeep("TutorialHighlighter"); !frame && steps)
        for (const Ref<Object>& lesson : steps->Children())
            for (const Ref<Object>& step : lesson->Children())
                if (const Ref<Object> authored = step->Find("highlight"); authored && authored->IsActiveInScene())
                    frame = authored->Get<UiRect>()->ScreenRect();
    ASSERT_TRUE(frame) << "no frame for " << control;
    // The frame takes in the whole of the control and little beside it, and lies on the screen.
    const Rect held = part.ScreenRect();
    UiRect& overlay = *Lessons().Owner().Get<UiRect>();
    const Rect screen = overlay.ScreenRect();
    // Turns canvas units into screen units: an overlay 1280 units wide that covers 2560 on the
    // screen doubles the reach of 24 to 48.
    const float reach = kFrameReach * screen.Width() / overlay.LocalRect().Width();
    const auto describe = [](const Rect& rect) {
        return Format("{0} {1} {2} {3}", rect.Min.x, rect.Min.y, rect.Max.x, rect.Max.y);
    };
    EXPECT_TRUE(Inside(held, *frame)) << Format("the frame at {0} holds {1} at {2}", describe(*frame), control,
                                                describe(held));
    // The control's rectangle is widened by the reach on all four sides. Together with the check
    // before it, this bounds the frame from within and from without, so a frame over the whole
    // screen fails for a small control.
    EXPECT_TRUE(Inside(*frame, {held.Min - Vec2(reach), held.Max + Vec2(reach)}))
        << Format("the frame at {0} reaches past {1} at {2}", describe(*frame), control, describe(held));
    EXPECT_TRUE(Inside(*frame, screen)) << Format("the frame at {0} runs off the screen", describe(*frame));
    const Vec2 centre = held.Center();
    const Ref<Object> skip = Lessons().Owner().FindDeep("Skip");
    // Only the control's centre must be clear; the skip button may overlap its edges.
    if (skip && skip->IsActiveInScene())
        EXPECT_FALSE(skip->Get<UiRect>()->ScreenRect().Contains(centre)) << "the skip covers " << control;
}

void LessonFixture::OpenTheFirstStage()
{
    Player.Tap("Adventure");
    Player.Wait("MainWorldMapPanel/Chapter1");
    Player.Tap("MainWorldMapPanel/Chapter1");
    Player.Wait("MainChapterMapPanel/Stage1");
    Player.Tap("MainChapterMapPanel/Stage1");
}

void LessonFixture::WinTheFirstStage(std::string_view shot)
{
    OpenTheFirstStage();
    Player.Wait("Prepare/Start");
    Player.Tap("Prepare/Start");
    Player.Wait("BattleHudCanvas", 60);
    // The win has to raise the account's level, so `Arrange` must leave little enough exp missing.
    // Without a level-up this wait runs into its limit.
    Player.Wait("PopupAccountLevelUp/Frame", kBattleLimit);
    Player.RunSeconds(1);
    // The level is read after the win, so reaching level 5 names the picture lesson-level-up-5.
    Shot(shot.empty() ? Format("lesson-level-up-{0}", DataManager::UserData()->AccountLevel) : std::string(shot));
    Player.Tap(kAside);
}

void LessonFixture::SweepTheFirstStage()
{
    OpenTheFirstStage();
    Player.Wait("Prepare/Sweep");
    Player.Tap("Prepare/Sweep");
    Player.Wait("SweepCount/Sweep");
    // Returns at the tap without waiting for the outcome, so the caller waits for whatever it
    // needs next.
    Player.Tap("SweepCount/Sweep");
}

void LessonFixture::ExpectNoLessonOnAnotherLogin()
{
    Lessons().CleanUp(); // As a restart does.
    Game.LogIn();
    EnterLobby();
    // Gives a lesson time to start; checked straight away, the expectations could pass before one
    // had its chance.
    Player.RunSeconds(3);
    EXPECT_FALSE(Lessons().IsTutorialRunning()) << EnumName(Lessons().CurrentTutorial());
    EXPECT_FALSE(Player.IsVisible("TutorialOverlay/New/Dimmer"));
}
