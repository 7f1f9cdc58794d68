#pragma once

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

    // Runs frames in real time until Quit, or until `frameLimit` of them have run.
    void Run(std::optional<int> frameLimit = {});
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

    std::unique_ptr<SystemWindow> mWindow;
    bool mQuitRequested = false;
    bool mPaused = false;
    bool mFocused = true;
};
