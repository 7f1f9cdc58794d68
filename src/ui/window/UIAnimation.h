#pragma once

#include "engine/scene/Object.h"

class Animator;
class WindowBase;

// Playing a window's animation as a routine that ends with it. Blocks and locks are released however it ends.
namespace InterfaceExtensionMethods
{
// Triggers the animator of the behaviour's own object; the handle is empty when there is none.
RoutineHandle PlayUIAnimation(Component& behaviour, std::string triggerName, bool blockUI);
// Enables the animator, plays its default state, and disables it again.
RoutineHandle StartUIAnimation(WindowBase& window, Animator& animator, bool isLock);
// The same with the state of that trigger.
RoutineHandle StartUIAnimationTrigger(WindowBase& window, Animator& animator, bool isLock, std::string aniName);
} // namespace InterfaceExtensionMethods
