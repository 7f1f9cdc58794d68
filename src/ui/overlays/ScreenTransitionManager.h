#pragma once

#include "engine/scene/Object.h"

class ScreenCapture;

// Freezes the picture on the screen and dissolves it, so that a change of scene does not cut hard.
class ScreenTransitionManager : public Component
{
public:
    static void Describe(Members<ScreenTransitionManager>& m);
    static Ref<ScreenTransitionManager> Instance() { return sInstance; }
    static bool IsRunning() { return sInstance && sInstance->mTransitionRoutine.IsRunning(); }

    // Asked at the start: the power-save overlay sets it to true while it is on, and then nothing is shown.
    static inline Event<bool&> PowerSavePolled;

    // The duration is in game time.
    RoutineHandle ShowTransitionEffect(float duration) { return Begin(duration, mDefaultCaptureImage); }
    RoutineHandle ShowTransitionEffectBoss(float duration) { return Begin(duration, mBossCaptureImage); }
    void Stop();

private:
    void OnCreate() override;
    RoutineHandle Begin(float duration, Ref<ScreenCapture> image);
    Routine CoShowTransitionEffect(float duration, Ref<ScreenCapture> image);

    static inline Ref<ScreenTransitionManager> sInstance;

    Ref<ScreenCapture> mDefaultCaptureImage;
    Ref<ScreenCapture> mBossCaptureImage;
    RoutineHandle mTransitionRoutine;
};
