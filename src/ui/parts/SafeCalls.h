#pragma once

#include "engine/runtime/Routine.h"
#include "engine/ui/Label.h"
#include "ui/window/WindowResult.h"

// Calls that do nothing when their subject is missing.
namespace InterfaceExtensionMethods
{
inline void SafeStopRoutine(const RoutineHandle& routine)
{
    routine.Stop();
}

// The action is copied, so it may replace itself.
template <class Signature, class... Arguments>
void SafeInvoke(std::function<Signature> action, Arguments&&... arguments)
{
    if (action)
        action(std::forward<Arguments>(arguments)...);
}

template <class T>
void SafeDone(const WindowResult<T>& result, std::type_identity_t<T> value)
{
    result.Done(std::move(value));
}

inline void Text(const Ref<Label>& label, std::string text)
{
    if (label)
        label->SetText(std::move(text));
}
} // namespace InterfaceExtensionMethods
