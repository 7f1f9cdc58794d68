#include "ui/overlays/ScreenTransitionManager.h"

#include "engine/runtime/Time.h"
#include "engine/ui/RawImage.h"

REGISTER_COMPONENT(ScreenTransitionManager);

void ScreenTransitionManager::Describe(Members<ScreenTransitionManager>& m)
{
    m.Field(NAMED(mDefaultCaptureImage)).Field(NAMED(mBossCaptureImage));
}

void ScreenTransitionManager::OnCreate()
{
    sInstance = this;
    Stop();
}

void ScreenTransitionManager::Stop()
{
    mTransitionRoutine.Stop();
    mDefaultCaptureImage->Owner().SetActive(false);
    mBossCaptureImage->Owner().SetActive(false);
}

RoutineHandle ScreenTransitionManager::Begin(float duration, Ref<ScreenCapture> image)
{
    Stop();
    return mTransitionRoutine = Start(CoShowTransitionEffect(duration, image));
}

Routine ScreenTransitionManager::CoShowTransitionEffect(float duration, Ref<ScreenCapture> image)
{
    bool isPowerSaving = false;
    PowerSavePolled(isPowerSaving);
    if (!isPowerSaving)
    {
        image->Capture();
        co_await NextFrame();
        image->Owner().SetActive(true);
    }
    for (float factor = 1; factor > 0; factor -= duration > 0 ? Time::Delta() / duration : 1)
    {
        image->Dissolve = 1 - factor;
        co_await NextFrame();
    }
    image->Dissolve = 1;
    co_await NextFrame();
    image->Owner().SetActive(false);
}
