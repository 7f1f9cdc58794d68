// The infinity tower's lesson: once the player reaches the tower's level, from wherever that happened, through the
// lobby's growth menu to the tower.

#include "core/analytics/AnalyticsHelper.h"
#include "core/app/GameInstance.h"
#include "engine/runtime/Time.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "tower/MainInfinityTowerPanel.h"
#include "tower/TowerOpeners.h"
#include "tutorial/TutorialManager.h"
#include "ui/window/WindowManager.h"

namespace
{
using Direction = TutorialManager::BallonDirection;
using Frame = TutorialManager::Frame;
constexpr auto kTower = TUTORIAL_TARGET::OPEN_INFINITY_TOWER;
constexpr Vec3 kCentre{0, 0, 0};
constexpr float kOpeningSeconds = 3;

Ref<MainRootPanel> Lobby()
{
    return LobbyOpeners::RootPanel();
}

// One frame with its marker, with the lesson's own numbers: from the centre, or from the lower right corner of the
// screen where the control it frames stands by that corner.
void Point(TutorialManager& tutorial, Vec3 textBox, Frame frame, bool corner = false)
{
    tutorial.SetCurrentStepNew(kTower, textBox, true, std::vector{frame.Position}, std::vector{frame.Size}, corner,
                               Direction::Right);
    tutorial.KeepSkipClearOfLobbyCorner();
}

// One frame on a control of the lobby, whose menus spread with the screen's shape: where the lobby shows it, else with
// the lesson's own numbers.
void PointInLobby(TutorialManager& tutorial, Vec3 textBox, std::string_view control, Frame fallback,
                  bool corner = false)
{
    if (const std::optional<Frame> frame = tutorial.FrameOf(Lobby(), control))
        Point(tutorial, textBox, *frame);
    else
        Point(tutorial, textBox, fallback, corner);
}

Routine OpenInfinityTower_Step_0(Ref<TutorialManager> tutorial)
{
    tutorial->SetCurrentStepNew(kTower, kCentre, false, std::nullopt, std::nullopt, false, Direction::Right);
    tutorial->KeepSkipClearOfLobbyCorner();
    AnalyticsHelper::LogTutorial("start_tower");
    co_await tutorial->CoTextDisplay({91430, 91431}, true);
    GameInstance::SetBattleInfo(nullptr);
    if (const std::function<void()> endAction = std::exchange(tutorial->EndAction, nullptr))
    {
        endAction();
        co_return;
    }
    co_await tutorial->WaitForSceneChange("MainScene");
}

Routine OpenInfinityTower_Step_1(Ref<TutorialManager> tutorial)
{
    tutorial->MoveToMainLobby();
    PointInLobby(*tutorial, kCentre, "Contents/Growth", {{423, -274, 0}, {150, 200}}, true);
    co_await tutorial->CoTextDisplay({90816}, false);
    co_await tutorial->WaitForNextStep();
    Lobby()->ShowGrowthSubMenu(true);
}

Routine OpenInfinityTower_Step_2(Ref<TutorialManager> tutorial)
{
    co_await NextFrame(); // The menu lays itself out as it shows.
    PointInLobby(*tutorial, {0, 150, 0}, "GrowthSubMenu/Tower", {{-99, -15, 0}, {150, 150}});
    // The menu's name and hint, which say where the player is.
    tutorial->KeepBalloonClearOf(Lobby(), {"GrowthSubMenu/Band/Caption", "GrowthSubMenu/Band/Hint"});
    co_await tutorial->CoTextDisplay({91433}, false);
    co_await tutorial->WaitForNextStep();
    Lobby()->OnClickInfinityTower();
}

Routine OpenInfinityTower_Step_3(Ref<TutorialManager> tutorial)
{
    // The tower opens once its window has loaded; below its level the lobby's notice shows instead.
    const float until = Time::UnscaledNow() + kOpeningSeconds;
    co_await Until([until] {
        const Ref<MainInfinityTowerPanel> tower = TowerOpeners::MainInfinityTowerPanel();
        return (tower && WindowManager::Instance()->IsUpmostWindow(tower.Get())) || Time::UnscaledNow() > until;
    });
    tutorial->SetCurrentStepNew(kTower, kCentre, false, std::nullopt, std::nullopt, false, Direction::Right);
    tutorial->KeepSkipInTopBarOf(TowerOpeners::MainInfinityTowerPanel());
    // The floor's rewards and the floors themselves, which the texts speak of.
    tutorial->KeepBalloonClearOf(TowerOpeners::MainInfinityTowerPanel(), {"Rewards", "Floors"});
    co_await tutorial->CoTextDisplay({91434, 91435, 91436}, true);
    tutorial->HideTutorial();
}

const TutorialManager::Steps kSteps = {{"OpenInfinityTower_Step_0", OpenInfinityTower_Step_0},
                                       {"OpenInfinityTower_Step_1", OpenInfinityTower_Step_1},
                                       {"OpenInfinityTower_Step_2", OpenInfinityTower_Step_2},
                                       {"OpenInfinityTower_Step_3", OpenInfinityTower_Step_3}};
// The lesson goes on from the lobby, where its second step opens the menu that leads to the tower.
const TutorialManager::SavePoints kSavePoints = {"OpenInfinityTower_Step_1"};
} // namespace
