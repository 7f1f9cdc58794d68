#pragma once

#include "engine/scene/Scenes.h"
#include "ui/window/LoadingBase.h"

// Shows one loading screen at a time.
class LoadingCanvas : public Component
{
public:
    static void Describe(Members<LoadingCanvas>& m);
    static Ref<LoadingCanvas> Instance() { return sInstance; }

    // The default screen when `canvas` is null.
    void ShowLoadingCanvas(Ref<LoadingBase> canvas = nullptr);
    void HideLoadingCavnas();
    // These two ask the screen that was shown last.
    bool IsReady() const { return mCurrentCanvas && mCurrentCanvas->IsReady(); }
    RoutineHandle WaitAsyncOperation(Shared<SceneLoad> operation, float min, float max);

    bool IsActive = false;

private:
    void OnCreate() override;

    static inline Ref<LoadingCanvas> sInstance;

    Ref<LoadingBase> mDefaultCanvas;
    Ref<LoadingBase> mCurrentCanvas;
};

// Turns a busy indicator clockwise, whatever the time scale.
class LoadingCircle : public Component
{
private:
    void OnUpdate() override;
};
