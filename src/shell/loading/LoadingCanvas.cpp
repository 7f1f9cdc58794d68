/*
 * Forwards show, hide and wait calls to one current loading screen, and tells the sliding canvas
 * whether loading is under way. ShowLoadingCanvas picks the screen that later calls reach, so it
 * has to come first. A second component spins an indicator.
 */
#include "shell/loading/LoadingCanvas.h"

#include "engine/runtime/Time.h"
#include "engine/ui/DrawLayer.h"
#include "ui/overlays/GlobalSlidingCanvas.h"

REGISTER_COMPONENT(LoadingCanvas);
REGISTER_COMPONENT(LoadingCircle);

void LoadingCanvas::Describe(Members<LoadingCanvas>& m)
{
    m.Field(NAMED(mDefaultCanvas));
}

void LoadingCanvas::OnCreate()
{
    sInstance = this;
    LoadingBase::SetHost(&Owner());
    // The flag is or-ed in, so a true set by another subscriber survives.
    GlobalSlidingCanvas::LoadingPolled.Subscribe(this, [this](bool& isLoading) { isLoading |= IsActive; });
}

void LoadingCanvas::ShowLoadingCanvas(Ref<LoadingBase> canvas)
{
    mCurrentCanvas = canvas ? canvas : mDefaultCanvas;
    mCurrentCanvas->ShowLoadingCanvas();
    IsActive = true;
}

void LoadingCanvas::HideLoadingCavnas()
{
    if (mCurrentCanvas)
        mCurrentCanvas->HideLoadingCavnas();
    // mCurrentCanvas stays set, so IsReady and WaitAsyncOperation still reach this screen after it
    // hides.
    IsActive = false;
}

RoutineHandle LoadingCanvas::WaitAsyncOperation(Shared<SceneLoad> operation, float min, float max)
{
    // A caller's screen may have gone with the scene that it stood in.
    return mCurrentCanvas ? mCurrentCanvas->WaitAsyncOperation(std::move(operation), min, max) : nullptr;
}

void LoadingCircle::OnUpdate()
{
    constexpr float kDegreesPerSecond = -40;
    const Quat turn = glm::angleAxis(glm::radians(kDegreesPerSecond * Time::UnscaledDelta()), Vec3(0, 0, 1));
    Owner().SetLocalRotation(Owner().LocalRotation() * turn);
}
