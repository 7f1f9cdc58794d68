/*
 * Assignment and destruction both go through the release, which empties the guard before its
 * action runs, so one action runs at most once.
 */
#include "engine/runtime/ScopeGuard.h"

#include "engine/runtime/Log.h"

ScopeGuard& ScopeGuard::operator=(ScopeGuard&& other) noexcept
{
    Release();
    mAction = std::exchange(other.mAction, nullptr);
    return *this;
}

void ScopeGuard::Release() noexcept
{
    if (const auto action = std::exchange(mAction, nullptr))
        Log::Guard("a scope guard", nullptr, action);
}
