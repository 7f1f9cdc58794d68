#pragma once

#include "engine/scene/Object.h"

class Image;
class ScreenCapture;

// Freezes the picture on the screen, darkens it to a veil and lifts the veil from the new one, so that a change of
// scene neither cuts hard nor shows pieces of both scenes at once.
class ScreenTransitionManager : public Component
{
public:
    static void Describe(Members<ScreenTransitionManager>& m);
    static Ref<ScreenTransitionManager> Instance() { return sInstance; }
    static bool IsRunning() { return sInstance && sInstance->mTransitionRoutine.IsRunning(); }

    // Asked at the start: the power-save overlay sets it to true while it is on, and then nothing is shown.
    static inline Event<bool&> PowerSavePolled;

    // The duration is in game time.
    RoutineHandle ShowTransitionEffect(float duration) { return Begin(duration, mDefaultCaptureImage, mVeil); }
    RoutineHandle ShowTransitionEffectBoss(float duration) { return Begin(duration, mBossCaptureImage, mBossVeil); }
    void Stop();

private:
    void OnCreate() override;
    RoutineHandle Begin(float duration, Ref<ScreenCapture> image, Ref<Image> veil);
    Routine CoShowTransitionEffect(float duration, Ref<ScreenCapture> image, Ref<Image> veil);

    static inline Ref<ScreenTransitionManager> sInstance;

    Ref<ScreenCapture> mDefaultCaptureImage;
    Ref<ScreenCapture> mBossCaptureImage;
    Ref<Image> mVeil;
    Ref<Image> mBossVeil;
    RoutineHandle mTransitionRoutine;
};
