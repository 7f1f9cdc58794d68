/*
 * Decides whether a canvas takes input, from its own lock count and the window manager's block
 * together. A change of the count recomputes the result and writes it to the input group.
 */
#include "ui/window/LockableCanvas.h"

#include "core/sound/InterfaceSounds.h"
#include "engine/ui/DrawLayer.h"
#include "engine/ui/InputGroup.h"
#include "ui/window/WindowManager.h"

void LockableCanvas::Describe(Members<LockableCanvas>& m)
{
    m.Requires<DrawLayer>().Requires<InputGroup>();
}

DrawLayer& LockableCanvas::canvas() const
{
    return *Owner().GetOrAdd<DrawLayer>();
}

bool LockableCanvas::IsCanvasActive() const
{
    return canvas().IsEnabled();
}

void LockableCanvas::LockInput()
{
    ++mLockCount;
    RefreshLockState();
}

void LockableCanvas::UnlockInput()
{
    --mLockCount;
    RefreshLockState();
}

ScopeGuard LockableCanvas::ScopedLock()
{
    LockInput();
    // Holds a reference that is checked, so the guard may outlive the canvas.
    return ScopeGuard([self = Ref(this)] {
        if (self)
            self->UnlockInput();
    });
}

void LockableCanvas::DelayLock(float time)
{
    Start(CoDelayLock(time));
}

Routine LockableCanvas::CoDelayLock(float time)
{
    const ScopeGuard lock = ScopedLock();
    co_await Seconds(time);
}

void LockableCanvas::RefreshLockState()
{
    const Ref<WindowManager> manager = WindowManager::Instance();
    // With two locks, the first unlock leaves 1 and input stays off; the second reaches 0 and
    // turns it on, unless a block is active.
    Group().Interactable = Group().BlocksTouches = mLockCount == 0 && !(manager && manager->IsBlocked());
}

InputGroup& LockableCanvas::Group() const
{
    return *Owner().GetOrAdd<InputGroup>();
}

void LockableCanvas::PlayOpenOrCloseSound(bool isOpening) const
{
    if (const Ref<WindowSound> sound = Get<WindowSound>())
        isOpening ? sound->PlayOpenSound() : sound->PlayCloseSound();
}
