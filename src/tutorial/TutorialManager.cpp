#include "tutorial/TutorialManager.h"

#include "engine/runtime/Unfinished.h"

TutorialManager* TutorialManager::Instance()
{
    static TutorialManager sInstance;
    return &sInstance;
}

void TutorialManager::StartTutorial(TUTORIAL_TARGET)
{
    Unfinished("the tutorial");
}

Routine TutorialManager::SaveToServer(TUTORIAL_TARGET)
{
    Unfinished("recording a lesson on the server");
    co_return;
}
