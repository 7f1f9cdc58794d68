#include "core/app/GameInstance.h"

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scenes.h"

REGISTER_COMPONENT(GameMessages);

namespace
{
constexpr int kFrameRate = 30;
// A change to a stored record is written this long after it, in real time, together with the changes that follow it.
constexpr float kRecordWriteDelay = 0.5f;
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
    // The records are kept as they change, so that a game that ends without its quit loses none of them.
    mSinceRecordsWritten += Time::UnscaledDelta();
    if (mAreRecordsLoaded && mSinceRecordsWritten >= kRecordWriteDelay)
    {
        mSinceRecordsWritten = 0;
        StoredRecords::Instance().SaveChanges();
    }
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
