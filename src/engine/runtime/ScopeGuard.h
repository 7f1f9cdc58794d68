#pragma once

#include <functional>
#include <utility>

// Runs an action when it goes out of scope, which includes its routine being stopped. Locks and blocks are these.
class [[nodiscard]] ScopeGuard
{
public:
    ScopeGuard() = default;
    explicit ScopeGuard(std::function<void()> action) : mAction(std::move(action)) {}
    ScopeGuard(ScopeGuard&& other) noexcept : mAction(std::exchange(other.mAction, nullptr)) {}
    ScopeGuard& operator=(ScopeGuard&& other) noexcept;
    ~ScopeGuard() { Release(); }

    // Runs the action now.
    void Release() noexcept;
    void Dismiss() { mAction = nullptr; }

private:
    std::function<void()> mAction;
};
