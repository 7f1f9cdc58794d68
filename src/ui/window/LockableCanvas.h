#pragma once

#include "engine/runtime/ScopeGuard.h"
#include "ui/window/CanvasBehaviour.h"

class DrawLayer;
class InputGroup;

// What windows and dialogs share: a drawing layer of their own, and input that is locked by counting.
class LockableCanvas : public CanvasBehaviour
{
public:
    static void Describe(Members<LockableCanvas>& m);

    DrawLayer& canvas() const;
    bool IsCanvasActive() const;

    // It takes input only while the count is exactly 0 and nothing blocks the window manager.
    int LockCount() const { return mLockCount; }
    bool IsLocked() const { return mLockCount > 0; }
    void LockInput();
    void UnlockInput();
    // A lock that is given back however the scope, or the routine that holds it, ends.
    ScopeGuard ScopedLock();
    // Locks for that many seconds of game time.
    void DelayLock(float time);
    void RefreshLockState();

protected:
    InputGroup& Group() const;
    void PlayOpenOrCloseSound(bool isOpening) const;

private:
    Routine CoDelayLock(float time);

    int mLockCount = 0;
};
