/*
 * Plays animations as routines that end when the animator has finished, is gone or is inactive.
 * One path fires a trigger and can block the input of all windows through the manager. The other
 * rewinds the animator, can lock just its own window, and switches the animator off afterwards.
 */
#include "ui/window/UIAnimation.h"

#include "core/log/Debug.h"
#include "engine/anim/Animator.h"
#include "ui/window/WindowManager.h"

namespace
{
constexpr float kTriggerDelay = 0.01f;

// An animator that was destroyed or deactivated will never get to its end.
Wait UntilEnded(Ref<Animator> animator)
{
    return Until([animator] { return !animator || !animator->Owner().IsActiveInScene() || animator->IsFinished(); });
}

Routine CoPlayTrigger(Ref<Animator> animator, std::string triggerName, bool blockUI)
{
    const ScopeGuard block = blockUI ? WindowManager::Instance()->ScopedBlock(*animator) : ScopeGuard();
    animator->SetEnabled(true); // A disabled one would never end, and the block would stay.
    animator->SetTrigger(std::move(triggerName));
    // Evaluates the animator without moving time, so that the trigger is taken up before the wait
    // first asks whether it has finished.
    animator->Advance(0);
    co_await UntilEnded(animator);
}

Routine CoPlayOnWindow(Ref<WindowBase> window, Ref<Animator> animator, bool isLock, std::optional<std::string> aniName)
{
    const ScopeGuard lock = isLock ? window->ScopedLock() : ScopeGuard();
    animator->SetEnabled(true);
    // Starts from the default state again, even if the animator has played before.
    animator->Rebind();
    if (aniName)
    {
        co_await Seconds(kTriggerDelay);
        animator->SetTrigger(*aniName);
        Debug::Log("aniName" + *aniName);
    }
    co_await UntilEnded(animator);
    // The wait also ends when the animator is destroyed, hence the check.
    if (animator)
        animator->SetEnabled(false);
}
} // namespace

RoutineHandle InterfaceExtensionMethods::PlayUIAnimation(Component& behaviour, std::string triggerName, bool blockUI)
{
    const Ref<Animator> animator = behaviour.Get<Animator>();
    return animator ? behaviour.Start(CoPlayTrigger(animator, std::move(triggerName), blockUI)) : RoutineHandle();
}

RoutineHandle InterfaceExtensionMethods::StartUIAnimation(WindowBase& window, Animator& animator, bool isLock)
{
    return window.Start(CoPlayOnWindow(window, animator, isLock, std::nullopt));
}

RoutineHandle InterfaceExtensionMethods::StartUIAnimationTrigger(WindowBase& window, Animator& animator, bool isLock,
                                                                 std::string aniName)
{
    return window.Start(CoPlayOnWindow(window, animator, isLock, std::move(aniName)));
}
