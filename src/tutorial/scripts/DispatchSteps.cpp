// The dispatch lesson: once the player reaches the dispatch level, from wherever that happened, through the lobby's
// growth menu to the dispatch board, one jewel development upgrade made for the player, and the board's parts.
// A skip ends the lesson once the running step has done what follows its wait.

#include "core/analytics/AnalyticsHelper.h"
#include "core/app/GameInstance.h"
#include "engine/runtime/Time.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "social/SocialOpeners.h"
#include "social/dispatch/MainDispatchDevelopPanel.h"
#include "social/dispatch/MainDispatchPanel.h"
#include "tutorial/TutorialManager.h"
#include "ui/window/WindowManager.h"

namespace
{
using Direction = TutorialManager::BallonDirection;
using Frame = TutorialManager::Frame;
constexpr auto kDispatch = TUTORIAL_TARGET::OPEN_DISPATCH;
constexpr Vec3 kCentre{0, 0, 0};
constexpr Vec3 kBesideRow{254, -9, 0};
constexpr float kOpeningSeconds = 3;

Ref<MainRootPanel> Lobby()
{
    return LobbyOpeners::RootPanel();
}

Ref<MainDispatchPanel> Board()
{
    return SocialOpeners::MainDispatchPanel();
}

Ref<MainDispatchDevelopPanel> Develop()
{
    return SocialOpeners::MainDispatchDevelopPanel();
}

// One frame with its marker, on a screen's control where it shows, else where it stands on a screen of the reference
// shape.
void Point(TutorialManager& tutorial, const Ref<Component>& screen, Vec3 textBox, std::string_view control,
           Frame fallback)
{
    const Frame frame = tutorial.FrameOf(screen, control).value_or(fallback);
    tutorial.SetCurrentStepNew(kDispatch, textBox, true, std::vector{frame.Position}, std::vector{frame.Size}, false,
                               Direction::Right);
}

// Over the lobby the skip button leaves its corner in sight, and over the board and the development window their top
// bars.
void PointInLobby(TutorialManager& tutorial, Vec3 textBox, std::string_view control, Frame fallback)
{
    Point(tutorial, Lobby(), textBox, control, fallback);
    tutorial.KeepSkipClearOfLobbyCorner();
}

void PointInWindow(TutorialManager& tutorial, const Ref<Component>& window, Vec3 textBox, std::string_view control,
                   Frame fallback)
{
    Point(tutorial, window, textBox, control, fallback);
    tutorial.KeepSkipInTopBarOf(window);
}

void SayInWindow(TutorialManager& tutorial, const Ref<Component>& window)
{
    tutorial.SetCurrentStepNew(kDispatch, kCentre, false, std::nullopt, std::nullopt, false, Direction::Right);
    tutorial.KeepSkipInTopBarOf(window);
}

// Until the window is the upmost one, or a little while has passed (below its level a notice shows instead).
template <typename Window>
Routine UntilUpmost(Window window)
{
    const float until = Time::UnscaledNow() + kOpeningSeconds;
    co_await Until([window, until] {
        const auto shown = window();
        return (shown && WindowManager::Instance()->IsUpmostWindow(shown.Get())) || Time::UnscaledNow() > until;
    });
}

Routine OpenDispatch_Step_0(Ref<TutorialManager> tutorial)
{
    tutorial->SetCurrentStepNew(kDispatch, kCentre, false, std::nullopt, std::nullopt, false, Direction::Right);
    tutorial->KeepSkipClearOfLobbyCorner();
    AnalyticsHelper::LogTutorial("start_dispatch");
    co_await tutorial->CoTextDisplay({91437, 91438}, true);
    co_await tutorial->GetTutoItem(kDispatch);
    GameInstance::SetBattleInfo(nullptr);
    if (const std::function<void()> endAction = std::exchange(tutorial->EndAction, nullptr))
    {
        endAction();
        co_return;
    }
    co_await tutorial->WaitForSceneChange("MainScene");
}

Routine OpenDispatch_Step_1(Ref<TutorialManager> tutorial)
{
    tutorial->MoveToMainLobby();
    PointInLobby(*tutorial, kCentre, "Contents/Growth", {{423, -274, 0}, {150, 200}});
    co_await tutorial->CoTextDisplay({90816}, false);
    co_await tutorial->WaitForNextStep();
    Lobby()->ShowGrowthSubMenu(true);
}

Routine OpenDispatch_Step_2(Ref<TutorialManager> tutorial)
{
    co_await NextFrame(); // The menu lays itself out as it shows.
    PointInLobby(*tutorial, {0, 150, 0}, "GrowthSubMenu/Dispatch", {{96, -15, 0}, {150, 150}});
    // The menu's name and hint, which say where the player is.
    tutorial->KeepBalloonClearOf(Lobby(), {"GrowthSubMenu/Band/Caption", "GrowthSubMenu/Band/Hint"});
    co_await tutorial->CoTextDisplay({91440}, false);
    co_await tutorial->WaitForNextStep();
    Lobby()->OnClickDispatch();
}

Routine OpenDispatch_Step_3(Ref<TutorialManager> tutorial)
{
    co_await UntilUpmost(Board);
    PointInWindow(*tutorial, Board(), kCentre, "Develop", {{-518, -304, 0}, {250, 100}});
    co_await tutorial->CoTextDisplay({91441}, false);
    co_await tutorial->WaitForNextStep();
    if (const Ref<MainDispatchPanel> board = Board())
        board->OnClickOpenDevelopArea();
}

Routine OpenDispatch_Step_4(Ref<TutorialManager> tutorial)
{
    co_await UntilUpmost(Develop);
    SayInWindow(*tutorial, Develop());
    co_await tutorial->CoTextDisplay({91442}, true);
}

// The development window's first row is the jewel's.
Routine OpenDispatch_Step_5(Ref<TutorialManager> tutorial)
{
    PointInWindow(*tutorial, Develop(), kCentre, "Upgrade", {{-418, -300, 0}, {400, 120}});
    co_await tutorial->CoTextDisplay({91464}, false);
    co_await tutorial->WaitForNextStep();
}

Routine OpenDispatch_Step_6(Ref<TutorialManager> tutorial)
{
    tutorial->HideTutorial();
    // Once: a lesson taken up again after a restart may find the mine built already.
    const Ref<MainDispatchDevelopPanel> develop = Develop();
    if (develop && MainDispatchDevelopPanel::GetLevel(Enumerations::DispatchType::Jewel) == 0)
        co_await develop->TutoJewelUpgrade();
    tutorial->SaveProgressPastThisStep();
    tutorial->ShowTutorial();
    PointInWindow(*tutorial, Develop(), {-144, 160, 0}, "Back", {{-588, 325, 0}, {150, 120}});
    co_await tutorial->CoTextDisplay({91443}, false);
    co_await tutorial->WaitForNextStep();
    if (const Ref<MainDispatchDevelopPanel> develop = Develop())
        develop->OnBackButton();
}

// The parts of the board's first row, which the texts speak of. A lesson taken up again after a restart opens the
// board from the lobby.
template <int... Texts>
Routine OpenDispatch_OnRow(Ref<TutorialManager> tutorial, std::string_view part, Frame fallback)
{
    if (const Ref<MainDispatchPanel> board = Board(); !board || !WindowManager::Instance()->IsTracked(*board))
    {
        tutorial->MoveToMainLobby();
        Lobby()->OnClickDispatch();
    }
    co_await UntilUpmost(Board);
    co_await NextFrame(); // The board refreshes its rows as the development window closes.
    PointInWindow(*tutorial, Board(), kBesideRow, part, fallback);
    co_await tutorial->CoTextDisplay({Texts...}, true);
}

Routine OpenDispatch_Step_7(Ref<TutorialManager> tutorial)
{
    co_await OpenDispatch_OnRow<91444, 91445>(tutorial, "Team", {{-266, -99, 0}, {250, 145}});
}

Routine OpenDispatch_Step_8(Ref<TutorialManager> tutorial)
{
    co_await OpenDispatch_OnRow<91446>(tutorial, "Rewards", {{-315, -204, 0}, {185, 145}});
}

Routine OpenDispatch_Step_9(Ref<TutorialManager> tutorial)
{
    SayInWindow(*tutorial, Board());
    co_await tutorial->CoTextDisplay({91447}, true);
}

const TutorialManager::Steps kSteps = {
    {"OpenDispatch_Step_0", OpenDispatch_Step_0}, {"OpenDispatch_Step_1", OpenDispatch_Step_1},
    {"OpenDispatch_Step_2", OpenDispatch_Step_2}, {"OpenDispatch_Step_3", OpenDispatch_Step_3},
    {"OpenDispatch_Step_4", OpenDispatch_Step_4}, {"OpenDispatch_Step_5", OpenDispatch_Step_5},
    {"OpenDispatch_Step_6", OpenDispatch_Step_6}, {"OpenDispatch_Step_7", OpenDispatch_Step_7},
    {"OpenDispatch_Step_8", OpenDispatch_Step_8}, {"OpenDispatch_Step_9", OpenDispatch_Step_9}};
// The lesson goes on from the lobby, once its gift is given, and from the board once the mine is built.
const TutorialManager::SavePoints kSavePoints = {"OpenDispatch_Step_1", "OpenDispatch_Step_7"};
} // namespace
