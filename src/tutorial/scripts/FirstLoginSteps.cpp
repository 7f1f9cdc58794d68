// The lobby's first lesson: from the lobby over the world map and the first chapter to the first stage's start.

#include "core/analytics/AnalyticsHelper.h"
#include "engine/runtime/Unfinished.h"
#include "shell/MainWindowLinker.h"
#include "tutorial/TutorialManager.h"

// The maps arrive with the adventure screens; until then the lesson says where it stops.
#if __has_include("adventure/stages/MainChapterMapPanel.h")
#include "adventure/stages/MainChapterMapPanel.h"
#include "adventure/stages/MainWorldMapPanel.h"
#include "adventure/stages/PrepareBattleDialog.h"
#define LANTERNFALL_HAS_MAPS 1
#endif

namespace
{
// Step 4 shows the frame of step 5, on the first stage.
constexpr int kFirstStageObject = 5;

#ifdef LANTERNFALL_HAS_MAPS
constexpr int kFirstChapter = 1;
constexpr int kFirstStage = 10101011;
// The chapter map of the first chapter opens on the highest of its open difficulties.
constexpr Enumerations::StageDifficulty kHighestOpen = Enumerations::StageDifficulty::Hell;

Ref<MainChapterMapPanel> ChapterMap()
{
    return MainWindowLinker::Instance()->ChapterMapPanel();
}
#endif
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
#ifdef LANTERNFALL_HAS_MAPS
    MainWindowLinker::Instance()->MainWorldMapPanel()->Open();
#else
    Unfinished("the world map");
#endif
    co_await CoTextDisplay({90104}, false);
    co_await WaitForNextStep();
}

Routine TutorialManager::FirstLogin_Step_3()
{
#ifdef LANTERNFALL_HAS_MAPS
    ChapterMap()->OpenChapter(kFirstChapter, kHighestOpen);
#else
    Unfinished("the chapter map");
#endif
    co_return;
}

Routine TutorialManager::FirstLogin_Step_4()
{
    SetCurrentStep(kFirstStageObject);
    co_await CoTextDisplay({90108}, false);
    co_await WaitForNextStep();
}

Routine TutorialManager::FirstLogin_Step_5()
{
#ifdef LANTERNFALL_HAS_MAPS
    ChapterMap()->OpenPrepareBattle(kFirstStage);
#else
    Unfinished("the battle preparation");
#endif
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
#ifdef LANTERNFALL_HAS_MAPS
    ChapterMap()->PrepareBattleDialog()->StartBattle();
#else
    Unfinished("the battle preparation");
#endif
    co_return;
}
