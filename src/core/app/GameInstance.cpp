#include "core/app/GameInstance.h"

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scenes.h"

REGISTER_COMPONENT(GameMessages);

namespace
{
constexpr int kFrameRate = 30;
} // namespace

void GameInstance::Describe(Members<GameInstance>& m)
{
    m.Optional(NAMED(mConsole));
}

void GameInstance::OnCreate()
{
    Screen::Instance().TargetFrameRate = kFrameRate;
    Scenes::MakeLasting(Owner());
    if (sInstance)
        sInstance->Owner().DestroyNow();
    sInstance = this;
    sIsInitialized = false;
    sIsInSceneTransition = false;
}

Ref<ZidAvezedizAver> GameInstance::Platform()
{
    return sInstance ? sInstance->mPlatform : nullptr;
}

void GameInstance::OnUpdate()
{
    if (std::exchange(mPrevOrientation, Screen::Instance().Orientation) != Screen::Instance().Orientation)
        OnOrientationChange();
}

void GameInstance::SaveLocalSaveGames()
{
    // Before they are loaded the records hold their defaults, which must not replace what is stored.
    if (sInstance && sInstance->mAreRecordsLoaded)
        StoredRecords::Instance().Save();
}

void GameInstance::EnableConsoleGUI(bool enable)
{
    if (sInstance && sInstance->mConsole)
        sInstance->mConsole->SetActive(enable);
}

void GameInstance::QuitGame()
{
    Application::Instance().Quit();
}

void GameInstance::StartPlaytimeChecker()
{
    mIsStartedPlaytimeChecker = true;
    if (mPlaytimeChecker.IsDone())
        mPlaytimeChecker = Start(CoCountPlaytime());
}

Routine GameInstance::CoCountPlaytime()
{
    for (;;)
    {
        ++GameSave().LastPlayTimeInSecs;
        co_await RealSeconds(1);
    }
}
