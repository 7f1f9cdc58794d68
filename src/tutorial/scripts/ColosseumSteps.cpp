// The colosseum's lesson: once the player reaches the colosseum's level, from wherever that happened, through the
// lobby's versus menu into the colosseum, and its teams, its points and its opponents explained there. It starts no
// battle; the player is left in the colosseum.

#include "arena/ArenaOpeners.h"
#include "arena/ColosseumPanel.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AttributionHelper.h"
#include "core/app/GameInstance.h"
#include "engine/runtime/Time.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "tutorial/TutorialManager.h"
#include "ui/window/WindowManager.h"

namespace
{
using Direction = TutorialManager::BallonDirection;
using Frame = TutorialManager::Frame;
constexpr auto kColosseum = TUTORIAL_TARGET::OPEN_COLOSSEUM;
constexpr Vec3 kCentre{0, 0, 0};
constexpr std::string_view kMainScene = "MainScene";
constexpr float kOpeningSeconds = 5;

Ref<MainRootPanel> Lobby()
{
    return LobbyOpeners::RootPanel();
}

Ref<ColosseumPanel> Colosseum()
{
    return ArenaOpeners::ColosseumPanel();
}

// One frame with its marker, from the centre or from the screen's lower right corner where the control it frames
// stands by that corner.
void Point(TutorialManager& tutorial, Vec3 textBox, Frame frame, bool corner = false)
{
    tutorial.SetCurrentStepNew(kColosseum, textBox, true, std::vector{frame.Position}, std::vector{frame.Size}, corner,
                               Direction::Right);
}

// One frame on a control of the lobby, whose menus spread with the screen's shape: where the lobby shows it, else with
// the lesson's own numbers. The skip button leaves the lobby's corner in sight.
void PointInLobby(TutorialManager& tutorial, Vec3 textBox, std::string_view control, Frame fallback,
                  bool corner = false)
{
    if (const std::optional<Frame> frame = tutorial.FrameOf(Lobby(), control))
        Point(tutorial, textBox, *frame);
    else
        Point(tutorial, textBox, fallback, corner);
    tutorial.KeepSkipClearOfLobbyCorner();
}

// One frame on a part of the colosseum's window, which spreads its parts with the screen's shape: where the window
// shows the part, else with the lesson's own numbers. The skip button leaves the window's top bar in sight.
void PointAt(TutorialManager& tutorial, Vec3 textBox, std::string_view control, Frame fallback)
{
    Point(tutorial, textBox, tutorial.FrameOf(Colosseum(), control).value_or(fallback));
    tutorial.KeepSkipInTopBarOf(Colosseum());
}

void Say(TutorialManager& tutorial)
{
    tutorial.SetCurrentStepNew(kColosseum, kCentre, false, std::nullopt, std::nullopt, false, Direction::Right);
}

void SayInColosseum(TutorialManager& tutorial)
{
    Say(tutorial);
    tutorial.KeepSkipInTopBarOf(Colosseum());
}

// Waits a little for the colosseum to come up, as its window loads.
Routine WhileColosseumLoads()
{
    const float until = Time::UnscaledNow() + kOpeningSeconds;
    co_await Until([until] {
        const Ref<ColosseumPanel> colosseum = Colosseum();
        return (colosseum && WindowManager::Instance()->IsUpmostWindow(colosseum.Get())) || Time::UnscaledNow() > until;
    });
    co_await NextFrame(); // The window lays its parts out as it shows.
}

Routine OpenColosseum_Step_0(Ref<TutorialManager> tutorial)
{
    Say(*tutorial);
    tutorial->KeepSkipClearOfLobbyCorner();
    AnalyticsHelper::LogTutorial("start_collo");
    AttributionHelper::TrackEvent(AttributionHelper::TokenOf("tutorial_colosseum_step"));
    co_await tutorial->CoTextDisplay({91452}, true);
    // Back to the lobby: the sweep result's own way there, or the lobby's scene, with no stage screen to reopen.
    GameInstance::SetBattleInfo(nullptr);
    if (const std::function<void()> endAction = std::exchange(tutorial->EndAction, nullptr))
    {
        endAction();
        co_return;
    }
    co_await tutorial->WaitForSceneChange(std::string(kMainScene));
}

Routine OpenColosseum_Step_1(Ref<TutorialManager> tutorial)
{
    tutorial->MoveToMainLobby();
    PointInLobby(*tutorial, kCentre, "Contents/PvP", {{296, -274, 0}, {150, 200}}, true);
    co_await tutorial->CoTextDisplay({91302}, false);
    co_await tutorial->WaitForNextStep();
    if (tutorial->IsSkipped()) // A skip leaves the player where the lesson has led them so far.
        co_return;
    Lobby()->ShowPVPSubMenu(true);
}

Routine OpenColosseum_Step_2(Ref<TutorialManager> tutorial)
{
    co_await NextFrame(); // The menu lays itself out as it shows.
    PointInLobby(*tutorial, {0, 150, 0}, "PVPSubMenu/Colosseum", {{6, -15, 0}, {150, 150}});
    // The menu's name and hint, which say where the player is.
    tutorial->KeepBalloonClearOf(Lobby(), {"PVPSubMenu/Band/Caption", "PVPSubMenu/Band/Hint"});
    co_await tutorial->CoTextDisplay({91465}, false);
    co_await tutorial->WaitForNextStep();
    if (tutorial->IsSkipped())
        co_return;
    Lobby()->OnClickColosseum();
}

Routine OpenColosseum_Step_3(Ref<TutorialManager> tutorial)
{
    co_await WhileColosseumLoads();
    SayInColosseum(*tutorial);
    co_await tutorial->CoTextDisplay({91454}, true);
}

Routine OpenColosseum_Step_4(Ref<TutorialManager> tutorial)
{
    PointAt(*tutorial, {242, 0, 0}, "Teams", {{-320, -34, 0}, {558, 430}});
    co_await tutorial->CoTextDisplay({91455, 91456}, true);
}

Routine OpenColosseum_Step_5(Ref<TutorialManager> tutorial)
{
    PointAt(*tutorial, {-244, 0, 0}, "Rankings", {{312, -7, 0}, {600, 550}});
    co_await tutorial->CoTextDisplay({91457, 91458}, true);
}

Routine OpenColosseum_Step_6(Ref<TutorialManager> tutorial)
{
    PointAt(*tutorial, {-308, -9, 0}, "Start/StartBattle", {{222, -41, 0}, {250, 145}});
    co_await tutorial->CoTextDisplay({91459}, true);
}

Routine OpenColosseum_Step_7(Ref<TutorialManager> tutorial)
{
    SayInColosseum(*tutorial);
    co_await tutorial->CoTextDisplay({91460, 91461}, true);
}

const TutorialManager::Steps kSteps = {
    {"OpenColosseum_Step_0", OpenColosseum_Step_0}, {"OpenColosseum_Step_1", OpenColosseum_Step_1},
    {"OpenColosseum_Step_2", OpenColosseum_Step_2}, {"OpenColosseum_Step_3", OpenColosseum_Step_3},
    {"OpenColosseum_Step_4", OpenColosseum_Step_4}, {"OpenColosseum_Step_5", OpenColosseum_Step_5},
    {"OpenColosseum_Step_6", OpenColosseum_Step_6}, {"OpenColosseum_Step_7", OpenColosseum_Step_7}};
// The lesson goes on from the lobby, where its second step opens the menu that leads to the colosseum.
const TutorialManager::SavePoints kSavePoints = {"OpenColosseum_Step_1"};
} // namespace
