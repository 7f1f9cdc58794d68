#include "ui/overlays/ScreenTransitionManager.h"

#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

REGISTER_COMPONENT(ScreenTransitionManager);

void ScreenTransitionManager::Describe(Members<ScreenTransitionManager>& m)
{
    m.Field(NAMED(mDefaultCaptureImage)).Field(NAMED(mBossCaptureImage)).Field(NAMED(mVeil)).Field(NAMED(mBossVeil));
}

void ScreenTransitionManager::OnCreate()
{
    sInstance = this;
    Stop();
}

void ScreenTransitionManager::Stop()
{
    mTransitionRoutine.Stop();
    for (Object* shown :
         {&mDefaultCaptureImage->Owner(), &mBossCaptureImage->Owner(), &mVeil->Owner(), &mBossVeil->Owner()})
        shown->SetActive(false);
    for (const Ref<ScreenCapture>& capture : {mDefaultCaptureImage, mBossCaptureImage})
        capture->SetTexture(nullptr);
}

RoutineHandle ScreenTransitionManager::Begin(float duration, Ref<ScreenCapture> image, Ref<Image> veil)
{
    Stop();
    return mTransitionRoutine = Start(CoShowTransitionEffect(duration, image, veil));
}

Routine ScreenTransitionManager::CoShowTransitionEffect(float duration, Ref<ScreenCapture> image, Ref<Image> veil)
{
    bool isPowerSaving = false;
    PowerSavePolled(isPowerSaving);
    if (isPowerSaving)
    {
        co_await Seconds(duration);
        co_return;
    }

    // The still covers the new scene while the veil comes down over it; the veil alone lifts off the new scene. So each
    // frame shows one scene, or neither.
    image->Capture();
    co_await NextFrame();
    image->Owner().SetActive(true);
    veil->SetAlpha(0);
    veil->Owner().SetActive(true);
    const float half = duration / 2;
    for (float elapsed = 0; elapsed < half; elapsed += Time::Delta())
    {
        veil->SetAlpha(elapsed / half);
        co_await NextFrame();
    }
    veil->SetAlpha(1);
    image->Owner().SetActive(false);
    // A still of the whole screen, which would otherwise stay for the rest of the scene.
    image->SetTexture(nullptr);
    for (float elapsed = 0; elapsed < half; elapsed += Time::Delta())
    {
        veil->SetAlpha(1 - elapsed / half);
        co_await NextFrame();
    }
    veil->Owner().SetActive(false);
}
