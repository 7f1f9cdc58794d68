/*
 * Keeps the open windows as a stack, bottom first, and settles which one has the focus, which are
 * visible and whether input is blocked. When the top changes, the old one gets `OnFocusOut` and
 * the new one `OnFocusIn`, which keeps their lock counts balanced, and visibility is then
 * recomputed. Blocks are a separate list of owners, and windows take no input while it has
 * entries. A scene change empties the stack and later puts the new root panel at its bottom.
 */
#include "ui/window/WindowManager.h"

#include "core/log/Debug.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scenes.h"

REGISTER_COMPONENT(WindowManager);

void WindowManager::OnCreate()
{
    sInstance = this;
}

void WindowManager::OnUpdate()
{
    DropDestroyedWindows();
    // A blocker that was destroyed without releasing its block is dropped here, so it cannot hold
    // up input for good.
    if (std::erase_if(mBlockRequestedObjects, std::logical_not()) > 0)
        RefreshLockStates();

    if (IsBlocked() || !Input::Instance().IsKeyPressed(Key::Back))
        return;
    bool isSuppressed = false;
    // Subscribers answer by setting the flag through the reference.
    BackKeySuppressed()(isSuppressed);
    if (!isSuppressed)
        RemoveUpmost();
}

bool WindowManager::IsTracked(const WindowBase& window) const
{
    return std::ranges::count(mWindows, &window, &Ref<WindowBase>::Get) > 0;
}

void WindowManager::TrackWindow(WindowBase& window)
{
    DropDestroyedWindows();
    window.Owner().SetActive(true);
    if (IsTracked(window))
        return Debug::LogWarning("window is already tracked by manager  : " + window.Owner().Name());

    if (const Ref<WindowBase> covered = Upmost())
        covered->OnFocusOut(true);
    mWindows.push_back(window);
    window.OnAfterAdd();
    window.OnFocusIn(false);
    window.RefreshLockState();
    RefreshVisiblity();
}

void WindowManager::UntrackWindow(WindowBase& window)
{
    DropDestroyedWindows();
    if (!IsUpmostWindow(&window))
        return Debug::LogWarning("Untracked window requested removal : " + window.Owner().Name());

    // Locks the window again before it leaves, so it can be pushed later with the one lock it was
    // created with.
    window.OnFocusOut(false);
    window.OnBeforeRemove();
    std::erase(mWindows, &window);
    if (const Ref<WindowBase> uncovered = Upmost())
    {
        uncovered->OnFocusIn(true);
        uncovered->RefreshLockState();
    }
    RefreshVisiblity();
}

void WindowManager::RemoveWindow(WindowBase& window)
{
    DropDestroyedWindows();
    if (IsUpmostWindow(&window))
        return UntrackWindow(window);
    if (std::erase(mWindows, &window) == 0)
        return;
    // No focus calls here: a window below the top was locked when it was covered.
    window.OnBeforeRemove();
    RefreshVisiblity();
}

void WindowManager::Raise(WindowBase& window)
{
    DropDestroyedWindows();
    if (!IsTracked(window) || IsUpmostWindow(&window))
        return;
    // Not null, since destroyed windows are gone and another window is on top.
    const Ref<WindowBase> covered = Upmost();
    std::erase(mWindows, &window);
    covered->OnFocusOut(true);
    mWindows.push_back(window);
    window.OnFocusIn(true);
    window.RefreshLockState();
    RefreshVisiblity();
}

void WindowManager::GotoRootPanel()
{
    DropDestroyedWindows();
    if (mWindows.size() < 2)
        return;
    const Ref<WindowBase> top = Upmost();
    top->OnFocusOut(false);
    top->OnBeforeRemove();
    // With root, A and B open, B has just lost the focus; A lost it earlier and is merely hidden,
    // without a removal call.
    for (const Ref<WindowBase>& dropped : std::vector(mWindows.begin() + 1, mWindows.end()))
        dropped->SetCanvasVisible(false);
    mWindows.resize(1);
    mWindows.front()->OnFocusIn(true);
    RefreshVisiblity();
}

void WindowManager::RefreshVisiblity()
{
    bool isVisible = true;
    // Goes from the top down until a panel covers the rest. With root, panel A and popup B, both B
    // and A are visible and the root is hidden.
    for (const Ref<WindowBase>& window : std::vector(mWindows.rbegin(), mWindows.rend()))
    {
        if (!window)
            continue;
        if (window->IsCanvasActive() != isVisible)
            window->OnHiddenByPanel(!isVisible);
        isVisible = isVisible && window->WindowType() == WindowBase::Type::Popup;
    }
}

void WindowManager::RemoveUpmost()
{
    if (const Ref<WindowBase> top = Upmost(); top && !top->IsLocked())
        top->OnBackButton();
}

// Windows that outlive the scene, such as the global popup's, leave the stack holding their one lock.
void WindowManager::StartSceneChange()
{
    RegisterBlockControl(*this);
    // The covered windows hold their lock already, so the top alone needs one.
    if (const Ref<WindowBase> top = Upmost())
        top->LockInput();
    mWindows.clear();
    StopAllRoutines();
}

RoutineHandle WindowManager::EndSceneChange()
{
    return Start(CoEndChagneScene());
}

Routine WindowManager::CoEndChagneScene()
{
    // Released before the wait, so that a popup opened meanwhile can be answered.
    ReleaseBlockControl(*this);
    const Ref<RootPanelBase> root = Scenes::Find<RootPanelBase>();
    co_await Until([root] { return !root || root->IsReady(); });
    if (!root || IsTracked(*root))
        co_return;

    // A popup that opened meanwhile, such as a request's error, stays on top.
    const std::vector<Ref<WindowBase>> early = std::exchange(mWindows, {});
    TrackWindow(*root);
    if (early.empty())
        co_return;
    // Tracking gave the root the focus, which it loses again to the early windows; they return
    // with their locks unchanged.
    Upmost()->OnFocusOut(true);
    mWindows.insert(mWindows.end(), early.begin(), early.end());
    RefreshVisiblity();
}

void WindowManager::RegisterBlockControl(const Entity& owner)
{
    // An owner is listed once however often it registers, so a single release ends its block.
    if (std::ranges::count(mBlockRequestedObjects, Ref(&owner)) > 0)
        return;
    mBlockRequestedObjects.push_back(owner);
    RefreshLockStates();
}

void WindowManager::ReleaseBlockControl(const Entity& owner)
{
    if (std::erase(mBlockRequestedObjects, &owner) > 0)
        RefreshLockStates();
}

ScopeGuard WindowManager::ScopedBlock(const Entity& owner)
{
    RegisterBlockControl(owner);
    return ScopeGuard([self = Ref(this), blocker = Ref(&owner)] {
        if (self && std::erase(self->mBlockRequestedObjects, blocker) > 0)
            self->RefreshLockStates();
    });
}

Event<>& WindowManager::Unblocked()
{
    static Event<> event;
    return event;
}

Event<bool&>& WindowManager::BackKeySuppressed()
{
    static Event<bool&> event;
    return event;
}

void WindowManager::RefreshLockStates()
{
    for (const Ref<WindowBase>& window : mWindows)
    {
        if (window)
            window->RefreshLockState();
    }
    // Tells those that are not on the stack, which the loop does not reach.
    if (!IsBlocked())
        Unblocked()();
}

// A window that is destroyed while it is open must not leave the one below it locked.
void WindowManager::DropDestroyedWindows()
{
    // Read before the erasing, which removes the evidence. If a lower window was destroyed, the
    // top kept its focus and must not be unlocked twice.
    const bool lostTop = !mWindows.empty() && !mWindows.back();
    if (std::erase_if(mWindows, std::logical_not()) == 0)
        return;
    if (lostTop && Upmost())
        Upmost()->OnFocusIn(true);
    RefreshVisiblity();
}
