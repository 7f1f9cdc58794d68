// The lobby's first lesson: from the lobby over the world map and the first chapter to the first stage's start.

#include "core/analytics/AnalyticsHelper.h"
#include "engine/ui/UiRect.h"
#include "shell/MainWindowLinker.h"
#include "tutorial/TutorialManager.h"

#include "adventure/stages/MainChapterMapPanel.h"
#include "adventure/stages/MainWorldMapPanel.h"
#include "adventure/stages/PrepareBattleDialog.h"

namespace
{
constexpr int kFirstChapterObject = 2;
// Step 4 shows the frame of step 5, on the first stage.
constexpr int kFirstStageObject = 5;

constexpr int kFirstChapter = 1;
constexpr int kFirstStage = 10101011;
// The chapter map of the first chapter opens on the highest of its open difficulties.
constexpr Enumerations::StageDifficulty kHighestOpen = Enumerations::StageDifficulty::Hell;

Ref<MainChapterMapPanel> ChapterMap()
{
    return MainWindowLinker::Instance()->ChapterMapPanel();
}

// The maps grow with a wide screen, so the frames on them measure their buttons.
Ref<UiRect> Control(Component& window, std::string_view name)
{
    const Ref<Object> control = window.Owner().FindDeep(name);
    return control ? control->Get<UiRect>() : nullptr;
}
} // namespace

const TutorialManager::Steps TutorialManager::sFirstLoginSteps = {
    {"FirstLogin_Step_0", &TutorialManager::FirstLogin_Step_0},
    {"FirstLogin_Step_1", &TutorialManager::FirstLogin_Step_1},
    {"FirstLogin_Step_2", &TutorialManager::FirstLogin_Step_2},
    {"FirstLogin_Step_3", &TutorialManager::FirstLogin_Step_3},
    {"FirstLogin_Step_4", &TutorialManager::FirstLogin_Step_4},
    {"FirstLogin_Step_5", &TutorialManager::FirstLogin_Step_5},
    {"FirstLogin_Step_6", &TutorialManager::FirstLogin_Step_6},
    {"FirstLogin_Step_7", &TutorialManager::FirstLogin_Step_7},
    {"FirstLogin_Step_8", &TutorialManager::FirstLogin_Step_8},
    {"FirstLogin_Step_9", &TutorialManager::FirstLogin_Step_9}};

Routine TutorialManager::FirstLogin_Step_0()
{
    co_await CoTextDisplay({90100, 90101, 90102}, true);
    AnalyticsHelper::LogTutorial("worldmap");
}

Routine TutorialManager::FirstLogin_Step_1()
{
    co_await CoTextDisplay({91404}, false);
    co_await WaitForNextStep();
}

Routine TutorialManager::FirstLogin_Step_2()
{
    const Ref<MainWorldMapPanel> worldMap = MainWindowLinker::Instance()->MainWorldMapPanel();
    worldMap->Open();
    if (const Ref<UiRect> chapter = Control(*worldMap, "Chapter1"))
        SetCurrentStep(kFirstChapterObject, HighlightPositionOf(*chapter));
    co_await CoTextDisplay({90104}, false);
    co_await WaitForNextStep();
}

Routine TutorialManager::FirstLogin_Step_3()
{
    ChapterMap()->OpenChapter(kFirstChapter, kHighestOpen);
    co_return;
}

Routine TutorialManager::FirstLogin_Step_4()
{
    const Ref<UiRect> stage = Control(*ChapterMap(), "Stage1");
    SetCurrentStep(kFirstStageObject, stage ? HighlightPositionOf(*stage) : Vec3());
    co_await CoTextDisplay({90108}, false);
    co_await WaitForNextStep();
}

Routine TutorialManager::FirstLogin_Step_5()
{
    ChapterMap()->OpenPrepareBattle(kFirstStage);
    co_return;
}

Routine TutorialManager::FirstLogin_Step_6()
{
    co_await CoTextDisplay({90109}, true);
    AnalyticsHelper::LogTutorial("enter_101");
}

Routine TutorialManager::FirstLogin_Step_7()
{
    co_await CoTextDisplay({90111}, true);
}

Routine TutorialManager::FirstLogin_Step_8()
{
    co_await CoTextDisplay({90113}, false);
    co_await WaitForNextStep();
}

Routine TutorialManager::FirstLogin_Step_9()
{
    AnalyticsHelper::LogTutorial("start_101");
    ChapterMap()->PrepareBattleDialog()->StartBattle();
    co_return;
}
