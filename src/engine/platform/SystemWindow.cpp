#include "engine/platform/SystemWindow.h"

#include "engine/gfx/Gpu.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

#include <SDL.h>
#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace
{

constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 270;
constexpr int kHiddenSide = 16;
constexpr int kDepthBits = 24;

struct KeyBinding
{
    SDL_Keycode Code;
    Key Meaning;
    bool WithControl = false;
};

constexpr KeyBinding kKeyBindings[] = {
    {SDLK_ESCAPE, Key::Back},   {SDLK_AC_BACK, Key::Back},
    {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
    {SDLK_TAB, Key::Tab},       {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete}, {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},     {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},       {SDLK_SPACE, Key::Space},
    {SDLK_w, Key::W},           {SDLK_a, Key::A},
    {SDLK_s, Key::S},           {SDLK_d, Key::D},
    {SDLK_c, Key::Copy, true},  {SDLK_x, Key::Cut, true},
    {SDLK_v, Key::Paste, true}, {SDLK_a, Key::SelectAll, true},
    {SDLK_F10, Key::F10},
};

void HandleKey(const SDL_KeyboardEvent& event)
{
    const bool control = (event.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    for (const KeyBinding& binding : kKeyBindings)
    {
        if (binding.Code != event.keysym.sym)
            continue;
        if (event.type == SDL_KEYUP)
            Input::Instance().FeedKeyUp(binding.Meaning);
        else if (binding.WithControl == control)
            Input::Instance().FeedKeyDown(binding.Meaning);
    }
}

void HandleWindowChange(const SDL_WindowEvent& event)
{
    Application& application = Application::Instance();
    switch (event.event)
    {
    case SDL_WINDOWEVENT_FOCUS_GAINED: application.SetFocused(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: application.SetFocused(false); break;
    case SDL_WINDOWEVENT_MINIMIZED: application.SetPaused(true); break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: application.SetPaused(false); break;
    default: break;
    }
}

ScreenOrientation ToOrientation(int orientation)
{
    switch (orientation)
    {
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return ScreenOrientation::LandscapeFlipped;
    case SDL_ORIENTATION_PORTRAIT: return ScreenOrientation::Portrait;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return ScreenOrientation::PortraitFlipped;
    default: return ScreenOrientation::Landscape;
    }
}

bool IsOffscreenDriver()
{
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return driver == "offscreen" || driver == "dummy";
}

} // namespace

SystemWindow::SystemWindow()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(fmt::format("Cannot draw without a display: {}", SDL_GetError()));
    Create("", kHiddenSide, kHiddenSide);
}

SystemWindow::SystemWindow(const std::string& title, int width, int height) : mVisible(true)
{
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || (IsOffscreenDriver() && !SDL_GetHint(SDL_HINT_VIDEODRIVER)))
        throw std::runtime_error("There is no display to open a window on. Start the game from a desktop session.");
    Create(title, width, height);
    SDL_SetWindowMinimumSize(mWindow, kMinimumWidth, kMinimumHeight);
    SDL_GL_SetSwapInterval(1);
    FollowSettings();
}

SystemWindow::~SystemWindow()
{
    // The context is left to the end of the process: unloading the driver now would strand its own static data.
    Gpu::SetHasContext(false);
}

void SystemWindow::Create(const std::string& title, int width, int height)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
    const Uint32 flags = mVisible ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | flags);
    if (!mWindow || !SDL_GL_CreateContext(mWindow))
        throw std::runtime_error(fmt::format("Cannot start OpenGL ES 3.0: {}", SDL_GetError()));
    Gpu::SetHasContext(true);
}

void SystemWindow::PumpEvents()
{
    for (SDL_Event event; SDL_PollEvent(&event);)
        Handle(event);
    FollowSettings();
}

void SystemWindow::Present()
{
    SDL_GL_SwapWindow(mWindow);
}

void SystemWindow::FollowSettings()
{
    Screen& screen = Screen::Instance();
    int width = 0;
    int height = 0;
    int points = 0;
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
    SDL_GetWindowSize(mWindow, &points, nullptr);
    screen.SetSize(width, height);
    mPixelsPerPoint = screen.Size().x / static_cast<float>(std::max(points, 1));

    if (screen.NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();

    const Input& input = Input::Instance();
    if (input.IsTextInputActive() == (SDL_IsTextInputActive() == SDL_TRUE))
        return;
    if (!input.IsTextInputActive())
        return SDL_StopTextInput();
    const Vec2 corner = Vec2(input.TextInputPosition().x, screen.Size().y - input.TextInputPosition().y);
    SDL_Rect field{static_cast<int>(corner.x / mPixelsPerPoint), static_cast<int>(corner.y / mPixelsPerPoint), 1, 1};
    SDL_SetTextInputRect(&field);
    SDL_StartTextInput();
}

void SystemWindow::Handle(const SDL_Event& event)
{
    Input& input = Input::Instance();
    switch (event.type)
    {
    case SDL_QUIT: Application::Instance().Quit(); break;
    case SDL_APP_WILLENTERBACKGROUND: Application::Instance().SetPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: Application::Instance().SetPaused(false); break;
    case SDL_WINDOWEVENT: HandleWindowChange(event.window); break;
    case SDL_DISPLAYEVENT:
        if (event.display.event == SDL_DISPLAYEVENT_ORIENTATION)
            Screen::Instance().Orientation = ToOrientation(event.display.data1);
        break;
    case SDL_MOUSEMOTION: input.FeedPointerMove(ToScreen(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: HandleMouseButton(event); break;
    case SDL_MOUSEWHEEL: input.FeedWheel({event.wheel.preciseX, event.wheel.preciseY}); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(event); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event.key); break;
    case SDL_TEXTINPUT: input.FeedText(event.text.text); break;
    case SDL_TEXTEDITING: input.FeedComposition(event.edit.text); break;
    default: break;
    }
}

void SystemWindow::HandleMouseButton(const SDL_Event& event)
{
    Input& input = Input::Instance();
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button.button == SDL_BUTTON_LEFT)
    {
        const Vec2 position = ToScreen(event.button.x, event.button.y);
        down ? input.FeedPointerDown(position) : input.FeedPointerUp(position);
    }
    else if (event.button.button == SDL_BUTTON_RIGHT || event.button.button == SDL_BUTTON_MIDDLE)
    {
        const Key key = event.button.button == SDL_BUTTON_RIGHT ? Key::MouseRight : Key::MouseMiddle;
        down ? input.FeedKeyDown(key) : input.FeedKeyUp(key);
    }
}

void SystemWindow::HandleFinger(const SDL_Event& event)
{
    const bool down = event.type == SDL_FINGERDOWN;
    const std::optional<std::int64_t> finger = event.tfinger.fingerId;
    const auto slot = std::ranges::find(mFingers, down ? std::nullopt : finger);
    if (slot == mFingers.end())
        return;

    Input& input = Input::Instance();
    const auto id = static_cast<int>(slot - mFingers.begin());
    const Vec2 position = Vec2(event.tfinger.x, 1 - event.tfinger.y) * Screen::Instance().Size();
    *slot = event.type == SDL_FINGERUP ? std::nullopt : finger;
    if (down)
        input.FeedPointerDown(position, id);
    else if (event.type == SDL_FINGERUP)
        input.FeedPointerUp(position, id);
    else
        input.FeedPointerMove(position, id);
}

Vec2 SystemWindow::ToScreen(int x, int y) const
{
    const Vec2 fromTop = Vec2(x, y) * mPixelsPerPoint;
    return {fromTop.x, Screen::Instance().Size().y - fromTop.y};
}
