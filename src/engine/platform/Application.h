#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class SystemWindow;

// The running program: its window, if it has one, and the loop that feeds input, runs frames and shows them.
class Application
{
public:
    static Application& Instance();
    ~Application();

    // Throws std::runtime_error with a message for the player when there is no display to open it on.
    void OpenWindow(const std::string& title, int width, int height);
    bool HasWindow() const;
    // Makes sure that there is a graphics context; without a window it is an offscreen one.
    void RequireGraphics();

    // Runs frames in real time until Quit, or until `frameLimit` of them have run, and then tells the components.
    void Run(std::optional<int> frameLimit = {});
    // One frame of that loop: the window's events, the frame, the picture and the wait for the next.
    void RunFrame();
    // Ends the loop after this frame.
    void Quit() { mQuitRequested = true; }
    bool IsQuitRequested() const { return mQuitRequested; }

    // Called by the window, or by a driver; a change reaches the components' hooks.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    bool IsPaused() const { return mPaused; }
    bool IsFocused() const { return mFocused; }

private:
    Application();
    void ShowFrame();
    void WaitForNextFrame();

    std::unique_ptr<SystemWindow> mWindow;
    std::chrono::steady_clock::time_point mFrameStart = std::chrono::steady_clock::now();
    bool mQuitRequested = false;
    bool mPaused = false;
    bool mFocused = true;
    // The window's speakers open in the wait after its first frame, so that the mixer is not loaded before that frame.
    bool mOpensAudio = false;
};
