#pragma once

#include "ui/window/WindowBase.h"

// The stack of the current scene's open windows. Only the top one takes input and the back key, nothing below the
// topmost panel is drawn, and while any block owner is registered no window takes input at all.
class WindowManager : public Component
{
public:
    static Ref<WindowManager> Instance() { return sInstance; }

    int WindowBaseCount() const { return static_cast<int>(mWindows.size()); }
    // Null on an empty stack.
    Ref<WindowBase> Upmost() const { return mWindows.empty() ? nullptr : mWindows.back(); }
    bool IsUpmostWindow(const WindowBase* window) const { return Upmost() == window; }
    bool IsTracked(const WindowBase& window) const;

    void TrackWindow(WindowBase& window);
    // Only the top may leave.
    void UntrackWindow(WindowBase& window);
    // Takes a window off wherever it is: while it was closing, another may have opened over it.
    void RemoveWindow(WindowBase& window);
    // Moves a window that is on the stack to its top, above the ones that opened after it.
    void Raise(WindowBase& window);
    // Pops the top as usual; the windows between it and the root are hidden and dropped without a callback.
    void GotoRootPanel();
    void RefreshVisiblity();
    // What the back key does.
    void RemoveUpmost();

    void StartSceneChange();
    // Ends once the new scene's root panel is ready and pushed.
    RoutineHandle EndSceneChange();

    bool IsBlocked() const { return !mBlockRequestedObjects.empty(); }
    // By owner, not by count. An owner that is destroyed stops blocking.
    void RegisterBlockControl(const Entity& owner);
    void ReleaseBlockControl(const Entity& owner);
    // A block that is released however the scope, or the routine that holds it, ends.
    ScopeGuard ScopedBlock(const Entity& owner);
    // After the last block owner has gone.
    static Event<>& Unblocked();

    // Asked when the back key is pressed: set it to true to keep the key from the windows, as a tutorial does.
    static Event<bool&>& BackKeySuppressed();

private:
    void OnCreate() override;
    void OnUpdate() override;
    Routine CoEndChagneScene();
    void RefreshLockStates();
    void DropDestroyedWindows();

    static inline Ref<WindowManager> sInstance;

    // The bottom first.
    std::vector<Ref<WindowBase>> mWindows;
    std::vector<Ref<const Entity>> mBlockRequestedObjects;
};
