#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "tutorial/TutorialManager.h"

namespace
{
class LessonSkip : public LobbyFixture
{
protected:
    LessonSkip() : LobbyFixture("new") {}
};
} // namespace

// A lesson does not go on while the question whether to skip it shows.
TEST_F(LessonSkip, ATapOnTheFrameWhileTheSkipQuestionShowsLeavesTheLessonWhereItIs)
{
    // The summoning lesson seen, the lobby offers the first one.
    (*DataManager::UserData()->TutorialComplete)[TUTORIAL_TARGET::OPEN_GACHASOUL] = 1;
    EnterLobby();
    Player.WaitUntil([] { return TutorialManager::Instance()->CurrentTutorial() == TUTORIAL_TARGET::FIRST_LOGIN; },
                     "the lesson", 10);
    constexpr std::string_view kLobbyFrame = "Tutorials/FIRST_LOGIN/1/click";
    // The first step's words go on at any touch.
    for (int touch = 0; touch < 20 && !Player.IsVisible(kLobbyFrame); ++touch)
    {
        Player.Tap(Vec2{640, 40});
        Player.RunSeconds(1);
    }
    Player.Wait(kLobbyFrame);
    // Its words shown, the step waits for the tap.
    Player.RunSeconds(5);
    Player.Tap("TutorialOverlay/SkipButton");
    Player.Wait("GeneralPopup/No");
    // While the question opens, a tap can still reach the frame, which then tells the lesson to go on; the step waits
    // for the answer rather than open its window over the question.
    TutorialManager::Instance()->ToNextStep();
    Player.RunSeconds(1);
    EXPECT_EQ(TutorialManager::Instance()->CurrentStep(), 1);
    EXPECT_FALSE(Player.IsVisible("MainWorldMapPanel"));

    // Kept, the lesson goes on from the tap, and its next step's words show.
    Player.Tap("GeneralPopup/No");
    Player.WaitUntilGone("GeneralPopup/No");
    Player.Wait("Tutorials/FIRST_LOGIN/2/click");
    Player.WaitUntil([&] { return !Player.Read("Tutorials/FIRST_LOGIN/2/TextBox/Row/Text").empty(); },
                     "the step's words");
    EXPECT_TRUE(Player.IsVisible("MainWorldMapPanel"));
    ExpectStateMatchesServer(Player);
}
