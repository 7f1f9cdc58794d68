#pragma once

#include "engine/scene/Scenes.h"

// A screen that covers a change of scene.
class LoadingBase : public Component
{
public:
    // What the screens that a feature makes for one scene change are placed under; it lasts across scenes.
    static Ref<Object> Host() { return sHost; }
    static void SetHost(Ref<Object> host) { sHost = std::move(host); }

    virtual bool IsReady() const { return true; }
    virtual void ShowLoadingCanvas() = 0;
    virtual void HideLoadingCavnas() { Owner().SetActive(false); }
    // Ends with the load, whose progress it shows between `min` and `max`.
    virtual RoutineHandle WaitAsyncOperation(Shared<SceneLoad> operation, float min, float max);

protected:
    void OnCreate() override;
    virtual Routine CoWaitAsyncOperation(Shared<SceneLoad> operation, float min, float max) = 0;

private:
    static inline Ref<Object> sHost;
};
