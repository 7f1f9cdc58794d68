#pragma once

#include "engine/runtime/Math.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct SDL_Window;
union SDL_Event;

// The system's window with its OpenGL ES context. It turns system events into Input, Screen and Application calls.
class SystemWindow
{
public:
    // A hidden window that needs no display and only serves as a context.
    SystemWindow();
    SystemWindow(const std::string& title, int width, int height);
    SystemWindow(const SystemWindow&) = delete;
    SystemWindow& operator=(const SystemWindow&) = delete;
    ~SystemWindow();

    bool IsVisible() const { return mVisible; }
    void PumpEvents();
    void Present();

private:
    static constexpr std::size_t kMaxFingers = 10;

    void Create(const std::string& title, int width, int height);
    void FollowSettings();
    void Handle(const SDL_Event& event);
    void HandleMouseButton(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    Vec2 ToScreen(int x, int y) const;

    SDL_Window* mWindow = nullptr;
    bool mVisible = false;
    float mPixelsPerPoint = 1;
    // The system's id of each finger that is down, at the index that is its pointer id.
    std::array<std::optional<std::int64_t>, kMaxFingers> mFingers;
};
