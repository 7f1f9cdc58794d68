// The arena's lessons. The first leads a player who has just reached the arena's level from wherever that happened to
// the arena and into a first battle; the second follows a won battle, hands out a gift and opens the first reward box
// with it. A third, older walk through the same screens is kept, though nothing starts it.

#include "arena/ArenaOpeners.h"
#include "arena/ArenaRewardBoxes.h"
#include "arena/MainArenaPanel.h"
#include "arena/PopupArenaResult.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AttributionHelper.h"
#include "core/app/GameInstance.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scenes.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "tutorial/TutorialManager.h"
#include "ui/window/Navigation.h"
#include "ui/window/WindowManager.h"

namespace
{
using Direction = TutorialManager::BallonDirection;
using Frame = TutorialManager::Frame;
constexpr auto kFirst = TUTORIAL_TARGET::OPEN_ARENA_1;
constexpr auto kSecond = TUTORIAL_TARGET::OPEN_ARENA_2;
constexpr Vec3 kCentre{0, 0, 0};
constexpr std::string_view kMainScene = "MainScene";
constexpr float kArenaReturnSeconds = 5;

Ref<MainRootPanel> Lobby()
{
    return LobbyOpeners::RootPanel();
}

Ref<MainArenaPanel> Arena()
{
    return ArenaOpeners::ArenaPanel();
}

// Lays out one frame with the lesson's own numbers: from the centre, or from a lower corner of the screen where the
// control it frames stands by that corner. The lobby's menus and the arena's reward boxes stand where these numbers put
// them on every screen shape.
void Point(TutorialManager& tutorial, TUTORIAL_TARGET target, Vec3 textBox, bool click, Frame frame,
           std::optional<Direction> corner = std::nullopt)
{
    tutorial.SetCurrentStepNew(target, textBox, click, std::vector{frame.Position}, std::vector{frame.Size},
                               corner.has_value(), corner.value_or(Direction::Right));
}

// Lays out one frame on a control where the screen shows it: the lobby's menus and the arena's window spread their
// parts with the screen's shape. Else with the lesson's own numbers, from the centre or from the corner given.
void PointAt(TutorialManager& tutorial, TUTORIAL_TARGET target, Vec3 textBox, bool click, const Ref<Component>& screen,
             std::string_view control, Frame fallback, std::optional<Direction> corner = std::nullopt)
{
    if (const std::optional<Frame> frame = tutorial.FrameOf(screen, control))
        Point(tutorial, target, textBox, click, *frame);
    else
        Point(tutorial, target, textBox, click, fallback, corner);
}

void Say(TutorialManager& tutorial, TUTORIAL_TARGET target, Vec3 textBox = kCentre)
{
    tutorial.SetCurrentStepNew(target, textBox, false, std::nullopt, std::nullopt, false, Direction::Right);
}

// Back to the lobby: the sweep result's own way there, or the lobby's scene, with no stage screen to reopen.
Routine ToLobby(Ref<TutorialManager> tutorial)
{
    GameInstance::SetBattleInfo(nullptr);
    if (const std::function<void()> endAction = std::exchange(tutorial->EndAction, nullptr))
    {
        endAction();
        co_return;
    }
    co_await tutorial->WaitForSceneChange(std::string(kMainScene));
}

bool IsArenaUp()
{
    const Ref<MainArenaPanel> arena = Arena();
    return arena && WindowManager::Instance()->IsUpmostWindow(arena.Get());
}

// Waits a little for the arena to come up, as its window loads.
Routine WhileArenaLoads()
{
    const float until = Time::UnscaledNow() + kArenaReturnSeconds;
    co_await Until([until] { return IsArenaUp() || Time::UnscaledNow() > until; });
}

// The lobby opens the arena again from the battle's hand-off as it comes back; should it not, or should the lesson go
// on after a restart, which leaves no hand-off, the lesson opens it.
Routine UntilArenaIsUp()
{
    if (GameInstance::NextBattleInfo())
        co_await WhileArenaLoads();
    if (!IsArenaUp())
    {
        Navigation::Goto(Enumerations::MainPanelType::Arena);
        co_await Until(IsArenaUp);
    }
    co_await NextFrame();
}

// A lesson taken up again after a restart opens the arena from the lobby.
Routine UntilArenaIsOpen()
{
    if (const Ref<MainArenaPanel> arena = Arena(); arena && WindowManager::Instance()->IsTracked(*arena))
        co_return;
    Navigation::Goto(Enumerations::MainPanelType::Arena);
    co_await Until(IsArenaUp);
    co_await NextFrame();
}

// The box that the gift opens, until it is opened: a lesson that goes on after a restart may find it opened already.
bool HasTheFirstBox()
{
    const Ref<Object> box = Arena() ? Arena()->Owner().FindDeep("Boxes/Box1") : nullptr;
    const Ref<ArenaRewardBox> first = box ? box->Get<ArenaRewardBox>() : nullptr;
    return first && first->GetStatus() != EArenaRewardBoxStatus::EMPTY;
}

// Waits a little for the box row, which the arena asks the server for as it opens.
Routine UntilTheFirstBoxShows()
{
    const float until = Time::UnscaledNow() + kArenaReturnSeconds;
    co_await Until([until] { return HasTheFirstBox() || Time::UnscaledNow() > until; });
}

Routine OpenArena_1_Step_0(Ref<TutorialManager> tutorial)
{
    Say(*tutorial, kFirst);
    AnalyticsHelper::LogTutorial("start_arena");
    AttributionHelper::TrackEvent(AttributionHelper::TokenOf("tutorial_arena_step"));
    co_await tutorial->CoTextDisplay({90700, 90701}, true);
    co_await ToLobby(tutorial);
}

Routine OpenArena_1_Step_1(Ref<TutorialManager> tutorial)
{
    tutorial->MoveToMainLobby();
    PointAt(*tutorial, kFirst, kCentre, true, Lobby(), "Contents/PvP", {{289, -274, 0}, {200, 200}}, Direction::Right);
    co_await tutorial->CoTextDisplay({91302}, false);
    co_await tutorial->WaitForNextStep();
    if (tutorial->IsSkipped())
        co_return;
    Lobby()->ShowPVPSubMenu(true);
}

Routine OpenArena_1_Step_2(Ref<TutorialManager> tutorial)
{
    co_await NextFrame(); // The menu lays itself out as it shows.
    PointAt(*tutorial, kFirst, {0, 150, 0}, true, Lobby(), "PVPSubMenu/Arena", {{-194, -15, 0}, {200, 150}});
    // The menu's name and hint, which say where the player is.
    tutorial->KeepBalloonClearOf(Lobby(), {"PVPSubMenu/Band/Caption", "PVPSubMenu/Band/Hint"});
    co_await tutorial->CoTextDisplay({90702}, false);
    co_await tutorial->WaitForNextStep();
    if (tutorial->IsSkipped())
        co_return;
    Lobby()->OnClickArena();
}

Routine OpenArena_1_Step_3(Ref<TutorialManager> tutorial)
{
    co_await WhileArenaLoads();
    Say(*tutorial, kFirst);
    co_await tutorial->CoTextDisplay({90703, 90704}, true);
}

Routine OpenArena_1_Step_4(Ref<TutorialManager> tutorial)
{
    PointAt(*tutorial, kFirst, {285, 84, 0}, true, Arena(), "UserInfo", {{-331, -76, 0}, {600, 150}});
    co_await tutorial->CoTextDisplay({90706}, true);
}

Routine OpenArena_1_Step_5(Ref<TutorialManager> tutorial)
{
    PointAt(*tutorial, kFirst, kCentre, true, Arena(), "Tickets", {{251, 168, 0}, {828, 91}});
    co_await tutorial->CoTextDisplay({90707}, true);
}

Routine OpenArena_1_Step_6(Ref<TutorialManager> tutorial)
{
    PointAt(*tutorial, kFirst, kCentre, true, Arena(), "MainTabs/Nations", {{250, 233, 0}, {216, 115}});
    co_await tutorial->CoTextDisplay({90709}, false);
    co_await tutorial->WaitForNextStep();
}

Routine OpenArena_1_Step_7(Ref<TutorialManager> tutorial)
{
    Arena()->OnclickTuto();
    co_await NextFrame();
    PointAt(*tutorial, kFirst, kCentre, false, Arena(), "UserInfo/Team", {{581, 98, 0}, {120, 96}});
    // The nations of the tab just opened, the player's own among them, from which the opponent will come.
    tutorial->KeepBalloonClearOf(Arena(), {"Main/Rankings"});
    co_await tutorial->CoTextDisplay({90710}, true);
}

Routine OpenArena_1_Step_8(Ref<TutorialManager> tutorial)
{
    PointAt(*tutorial, kFirst, kCentre, true, Arena(), "Start/StartBattle", {{515, -319, 0}, {300, 100}});
    co_await tutorial->CoTextDisplay({90711}, false);
    co_await tutorial->WaitForNextStep();
    if (tutorial->IsSkipped())
        co_return;
    Arena()->OnStartBattleButton();
    tutorial->HideTutorial();
}

Routine OpenArena_2_Step_0(Ref<TutorialManager> tutorial)
{
    // Taken up again after a restart, the lesson finds the lobby where the result was: the words on the first battle
    // are said over the arena, whose record shows it.
    const bool overTheResult = Scenes::Active().Name() != kMainScene;
    if (!overTheResult)
    {
        tutorial->HideTutorial();
        co_await UntilArenaIsOpen();
        tutorial->ShowTutorial();
    }
    Say(*tutorial, kSecond);
    // The result's tier and rank, which the player has just won.
    const Ref<BattleWindowLinker> battle = BattleWindowLinker::Instance();
    if (overTheResult && battle)
        tutorial->KeepBalloonClearOf(battle->ArenaResultPopup(), {"Win"});
    else if (!overTheResult)
        tutorial->KeepBalloonClearOf(Arena(), {"UserInfo"});
    AnalyticsHelper::LogTutorial("battle_arena");
    co_await tutorial->CoTextDisplay({90712, 90713}, true);
    co_await tutorial->GetTutoItem(kSecond);
    // The battle's hand-off stays, so that the lobby opens the arena again as it comes back.
    co_await tutorial->WaitForSceneChange(std::string(kMainScene));
}

Routine OpenArena_2_Step_1(Ref<TutorialManager> tutorial)
{
    co_await UntilArenaIsUp();
    Say(*tutorial, kSecond);
    co_await tutorial->CoTextDisplay({90717, 90718, 90719}, true);
}

Routine OpenArena_2_Step_2(Ref<TutorialManager> tutorial)
{
    co_await UntilTheFirstBoxShows();
    if (!HasTheFirstBox())
        co_return;
    PointAt(*tutorial, kSecond, kCentre, true, Arena(), "Boxes/Box1", {{650, -262, 0}, {200, 200}}, Direction::Left);
    co_await tutorial->CoTextDisplay({90720}, false);
    co_await tutorial->WaitForNextStep();
    if (tutorial->IsSkipped())
        co_return;
    Arena()->RewardBoxGroup()->TutoClickBox();
}

Routine OpenArena_2_Step_3(Ref<TutorialManager> tutorial)
{
    co_await NextFrame(); // The box's details lay themselves out as they open.
    const Ref<Object> details = Arena()->Owner().FindDeep("ArenaRewardBoxInfo");
    if (!details || !details->IsActiveInScene())
        co_return;
    // They grow into place: the frame measures them once they stand still.
    const Ref<Animator> opening = details->Get<Animator>();
    co_await Until([opening] { return !opening || !opening->Owner().IsActiveInScene() || opening->IsFinished(); });
    PointAt(*tutorial, kSecond, kCentre, true, details ? details->Get<UiRect>() : nullptr, "OpenNow",
            {{0, -192, 0}, {300, 100}});
    // The window's title, and the box, its name, its time and what it holds, which the player opens it for.
    tutorial->KeepBalloonClearOf(details ? details->Get<UiRect>() : nullptr,
                                 {"Frame/Header/Title", "Box", "Name", "Time", "Contents"});
    AnalyticsHelper::LogTutorial("box_arena");
    co_await tutorial->CoTextDisplay({91463}, false);
    co_await tutorial->WaitForNextStep();
    if (tutorial->IsSkipped())
        co_return;
    tutorial->HideTutorial();
    co_await Arena()->RewardBoxGroup()->TutoOpenGemBox();
    tutorial->SaveProgressPastThisStep();
    tutorial->ShowTutorial();
}

Routine OpenArena_2_Step_4(Ref<TutorialManager> tutorial)
{
    co_await UntilArenaIsOpen();
    Say(*tutorial, kSecond);
    co_await tutorial->CoTextDisplay({91448, 90721}, true);
    tutorial->HideTutorial();
}

// The older walk, which lays out no frames of its own.

Routine OpenArena_Step_0(Ref<TutorialManager> tutorial)
{
    Say(*tutorial, kFirst);
    co_await tutorial->CoTextDisplay({90700, 90701}, true);
    co_await tutorial->WaitForSceneChange(std::string(kMainScene));
}

Routine OpenArena_Step_1(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({91302}, true);
}

Routine OpenArena_Step_2(Ref<TutorialManager> tutorial)
{
    Lobby()->ShowPVPSubMenu(true);
    co_await tutorial->CoTextDisplay({91302}, false);
    co_await tutorial->WaitForNextStep();
    if (tutorial->IsSkipped())
        co_return;
    Lobby()->OnClickArena();
}

Routine OpenArena_Step_3(Ref<TutorialManager> tutorial)
{
    Arena()->Open(Enumerations::ArenaTabType::Ranking);
    co_await tutorial->CoTextDisplay({90702, 90703}, true);
}

template <int Text>
Routine OpenArena_Text(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({Text}, true);
}

Routine OpenArena_Step_9(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90711}, true);
    co_await tutorial->CoTextDisplay({90712}, false);
    co_await tutorial->WaitForNextStep();
}

Routine OpenArena_Step_10(Ref<TutorialManager> tutorial)
{
    tutorial->StopAfterThisStep();
    co_return;
}

Routine OpenArena_Step_11(Ref<TutorialManager> tutorial)
{
    tutorial->ShowTutorial();
    co_await tutorial->CoTextDisplay({90713}, true);
}

Routine OpenArena_Step_12(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90714, 90715}, true);
}

Routine OpenArena_Step_13(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90716}, false);
    co_await tutorial->WaitForNextStep();
    if (tutorial->IsSkipped())
        co_return;
    co_await tutorial->WaitForSceneChange(std::string(kMainScene));
}

Routine OpenArena_Step_14(Ref<TutorialManager> tutorial)
{
    co_await Seconds(0.5f);
    co_await tutorial->CoTextDisplay({90717}, true);
    co_await tutorial->CoTextDisplay({90718}, false);
    co_await tutorial->WaitForNextStep();
}

Routine OpenArena_Step_15(Ref<TutorialManager> tutorial)
{
    co_await Arena()->RewardBoxGroup()->OpenFirstBoxForTutorial();
    co_await tutorial->CoTextDisplay({90719, 90720, 91448, 90721}, true);
}

const TutorialManager::Steps kSteps = {
    {"OpenArena_1_Step_0", OpenArena_1_Step_0},  {"OpenArena_1_Step_1", OpenArena_1_Step_1},
    {"OpenArena_1_Step_2", OpenArena_1_Step_2},  {"OpenArena_1_Step_3", OpenArena_1_Step_3},
    {"OpenArena_1_Step_4", OpenArena_1_Step_4},  {"OpenArena_1_Step_5", OpenArena_1_Step_5},
    {"OpenArena_1_Step_6", OpenArena_1_Step_6},  {"OpenArena_1_Step_7", OpenArena_1_Step_7},
    {"OpenArena_1_Step_8", OpenArena_1_Step_8},  {"OpenArena_2_Step_0", OpenArena_2_Step_0},
    {"OpenArena_2_Step_1", OpenArena_2_Step_1},  {"OpenArena_2_Step_2", OpenArena_2_Step_2},
    {"OpenArena_2_Step_3", OpenArena_2_Step_3},  {"OpenArena_2_Step_4", OpenArena_2_Step_4},
    {"OpenArena_Step_0", OpenArena_Step_0},      {"OpenArena_Step_1", OpenArena_Step_1},
    {"OpenArena_Step_2", OpenArena_Step_2},      {"OpenArena_Step_3", OpenArena_Step_3},
    {"OpenArena_Step_4", OpenArena_Text<90704>}, {"OpenArena_Step_5", OpenArena_Text<90706>},
    {"OpenArena_Step_6", OpenArena_Text<90707>}, {"OpenArena_Step_7", OpenArena_Text<90709>},
    {"OpenArena_Step_8", OpenArena_Text<90710>}, {"OpenArena_Step_9", OpenArena_Step_9},
    {"OpenArena_Step_10", OpenArena_Step_10},    {"OpenArena_Step_11", OpenArena_Step_11},
    {"OpenArena_Step_12", OpenArena_Step_12},    {"OpenArena_Step_13", OpenArena_Step_13},
    {"OpenArena_Step_14", OpenArena_Step_14},    {"OpenArena_Step_15", OpenArena_Step_15}};
// The first arena lesson goes on from the lobby, where its second step opens the menu that leads to the arena; the
// second, once its gift is given, from the arena, which it opens again, and once the box is opened from its last words.
const TutorialManager::SavePoints kSavePoints = {"OpenArena_1_Step_1", "OpenArena_2_Step_1", "OpenArena_2_Step_4"};
} // namespace
