// The lobby's first lesson: from the lobby over the world map and the first chapter to the first stage's start.

#include "core/analytics/AnalyticsHelper.h"
#include "engine/ui/UiRect.h"
#include "tutorial/TutorialManager.h"

#include "adventure/AdventureOpeners.h"
#include "adventure/stages/MainChapterMapPanel.h"
#include "adventure/stages/MainWorldMapPanel.h"
#include "adventure/stages/PrepareBattleDialog.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"

namespace
{
// Step 2 shows its own frame, on the first chapter; step 4 shows the frame of step 5, on the first stage.
constexpr int kFirstChapterObject = 2;
constexpr int kFirstStageObject = 5;

constexpr int kFirstChapter = 1;
constexpr int kFirstStage = 10101011;
// The chapter map of the first chapter opens on the highest of its open difficulties.
constexpr Enumerations::StageDifficulty kHighestOpen = Enumerations::StageDifficulty::Hell;

Ref<MainChapterMapPanel> ChapterMap()
{
    return AdventureOpeners::ChapterMapPanel();
}

// The maps grow with a wide screen, so the frames on them measure their buttons.
Ref<UiRect> Control(Component& window, std::string_view name)
{
    const Ref<Object> control = window.Owner().FindDeep(name);
    return control ? control->Get<UiRect>() : nullptr;
}

// The lobby's hero, which its balloons stay off.
constexpr std::string_view kHero = "Leader";

Routine FirstLogin_Step_0(Ref<TutorialManager> tutorial)
{
    tutorial->KeepBalloonClearOf(LobbyOpeners::RootPanel(), {kHero});
    co_await tutorial->CoTextDisplay({90100, 90101, 90102}, true);
    AnalyticsHelper::LogTutorial("worldmap");
}

Routine FirstLogin_Step_1(Ref<TutorialManager> tutorial)
{
    tutorial->KeepBalloonClearOf(LobbyOpeners::RootPanel(), {kHero});
    co_await tutorial->CoTextDisplay({91404}, false);
    co_await tutorial->WaitForNextStep();
}

Routine FirstLogin_Step_2(Ref<TutorialManager> tutorial)
{
    const Ref<MainWorldMapPanel> worldMap = AdventureOpeners::MainWorldMapPanel();
    worldMap->Open();
    // The frame lies around the chapter's name plate, which the words ask for, rather than its whole button.
    if (const auto plate = tutorial->FrameOf(worldMap, "Chapter1/Plate"))
        tutorial->SetCurrentStep(kFirstChapterObject, plate->Position, plate->Size);
    else if (const Ref<UiRect> chapter = Control(*worldMap, "Chapter1"))
        tutorial->SetCurrentStep(kFirstChapterObject, tutorial->HighlightPositionOf(*chapter));
    co_await tutorial->CoTextDisplay({90104}, false);
    co_await tutorial->WaitForNextStep();
}

Routine FirstLogin_Step_3(Ref<TutorialManager>)
{
    ChapterMap()->OpenChapter(kFirstChapter, kHighestOpen);
    co_return;
}

Routine FirstLogin_Step_4(Ref<TutorialManager> tutorial)
{
    const Ref<UiRect> stage = Control(*ChapterMap(), "Stage1");
    tutorial->SetCurrentStep(kFirstStageObject, stage ? tutorial->HighlightPositionOf(*stage) : Vec3());
    co_await tutorial->CoTextDisplay({90108}, false);
    co_await tutorial->WaitForNextStep();
}

Routine FirstLogin_Step_5(Ref<TutorialManager>)
{
    ChapterMap()->OpenPrepareBattle(kFirstStage);
    co_return;
}

Routine FirstLogin_Step_6(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90109}, true);
    AnalyticsHelper::LogTutorial("enter_101");
}

Routine FirstLogin_Step_7(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90111}, true);
}

Routine FirstLogin_Step_8(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90113}, false);
    co_await tutorial->WaitForNextStep();
}

Routine FirstLogin_Step_9(Ref<TutorialManager>)
{
    AnalyticsHelper::LogTutorial("start_101");
    ChapterMap()->PrepareBattleDialog()->StartBattle();
    co_return;
}

const TutorialManager::Steps kSteps = {
    {"FirstLogin_Step_0", FirstLogin_Step_0}, {"FirstLogin_Step_1", FirstLogin_Step_1},
    {"FirstLogin_Step_2", FirstLogin_Step_2}, {"FirstLogin_Step_3", FirstLogin_Step_3},
    {"FirstLogin_Step_4", FirstLogin_Step_4}, {"FirstLogin_Step_5", FirstLogin_Step_5},
    {"FirstLogin_Step_6", FirstLogin_Step_6}, {"FirstLogin_Step_7", FirstLogin_Step_7},
    {"FirstLogin_Step_8", FirstLogin_Step_8}, {"FirstLogin_Step_9", FirstLogin_Step_9}};
// The lobby's button and the world map, which the second step opens itself; the chapter and the stage are opened by
// the steps that come before their words.
const TutorialManager::SavePoints kSavePoints = {"FirstLogin_Step_1", "FirstLogin_Step_2"};
} // namespace
