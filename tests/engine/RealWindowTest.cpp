#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"

#include <chrono>
#include <csignal>
#include <gmock/gmock.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
using namespace std::chrono_literals;

constexpr auto kPatience = 60s;
constexpr const char* kTitle = "Lanternfall window test";

// A program that this test starts, and ends when it is done with it.
class Child
{
public:
    // `inheritedPipe`, when given, becomes the child's descriptor 3.
    explicit Child(std::vector<std::string> arguments, int inheritedPipe = -1)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (inheritedPipe >= 0)
            posix_spawn_file_actions_adddup2(&actions, inheritedPipe, 3);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int failed = posix_spawnp(&mPid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0)
            throw std::runtime_error(fmt::format("Cannot start {}: {}", arguments[0], std::strerror(failed)));
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child()
    {
        if (!mStatus)
        {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
        }
    }

    // Its exit status, once it has ended.
    std::optional<int> Status()
    {
        int status = 0;
        if (!mStatus && waitpid(mPid, &status, WNOHANG) == mPid)
            mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return mStatus;
    }

private:
    pid_t mPid = 0;
    std::optional<int> mStatus;
};

// A display of its own, which lasts as long as this object.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("Cannot make a pipe");
        mServer.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten",
                                                 "tcp", "-noreset"},
                        ends[1]);
        close(ends[1]);
        std::string number;
        pollfd ready{ends[0], POLLIN, 0};
        for (char digit = 0; poll(&ready, 1, std::chrono::milliseconds(kPatience).count()) > 0 &&
                             read(ends[0], &digit, 1) == 1 && digit != '\n';)
            number += digit;
        close(ends[0]);
        if (number.empty())
            throw std::runtime_error("The virtual display did not start");
        setenv("DISPLAY", (":" + number).c_str(), true);
        setenv("SDL_VIDEODRIVER", "x11", true);
    }

private:
    std::optional<Child> mServer;
};

// Runs the game's own loop, as a player's window would, while a command acts on the window from outside. On a busy
// machine the display now and then drops an event sent as the window changes, so a command whose effect has not come
// within a few seconds of its end is sent once more.
void RunWhile(const std::vector<std::string>& command, const std::function<bool()>& until = {})
{
    constexpr auto kEffectPatience = 5s;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        Child acting(command);
        while (!acting.Status())
        {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "Waited too long for " << command.back();
            Application::Instance().RunFrame();
        }
        ASSERT_EQ(acting.Status(), 0);
        const auto effectDeadline = std::min(deadline, std::chrono::steady_clock::now() + kEffectPatience);
        while (until && !until() && std::chrono::steady_clock::now() < effectDeadline)
            Application::Instance().RunFrame();
        if (!until || until())
            break;
    }
    ASSERT_TRUE(!until || until()) << "Nothing came of " << command.back();
    for (int frame = 0; frame < 3; ++frame)
        Application::Instance().RunFrame();
}

std::vector<std::string> OnWindow(std::vector<std::string> actions)
{
    std::vector<std::string> command{"xdotool", "search", "--sync", "--name", fmt::format("^{}$", kTitle)};
    command.insert(command.end(), actions.begin(), actions.end());
    return command;
}

std::vector<std::string> ClickAt(Vec2 point)
{
    return OnWindow({"mousemove", "--window", "%1", "--sync", std::to_string(std::lround(point.x)),
                     std::to_string(std::lround(point.y)), "click", "1"});
}
} // namespace

TEST(RealWindow, AMouseClickPressesTheButtonUnderItTheLayoutFollowsAResizeAndEscapeGoesBack)
{
    const VirtualDisplay display;
    Application::Instance().OpenWindow(kTitle, 640, 360);
    const Ref<Object> root = Template::FromText("Stage", R"(
        <DrawLayer>
          <Button name="Left" size="200 100" at="-300 0"><Image touchable="true"/></Button>
          <Button name="Right" size="200 100" at="300 0"><Image touchable="true"/></Button>
        </DrawLayer>)")
                                 ->Instantiate();
    std::vector<std::string> clicks;
    for (const char* name : {"Left", "Right"})
        root->Find(name)->Get<Button>()->Clicked.Subscribe([&clicks, name] { clicks.emplace_back(name); });
    const auto pointFromTop = [&](std::string_view name) {
        const Vec2 centre = root->Find(name)->Get<UiRect>()->ScreenRect().Center();
        return Vec2(centre.x, static_cast<float>(Screen::Instance().Height()) - centre.y);
    };

    // At half the reference size, the right button's middle is 150 pixels right of the window's.
    EXPECT_EQ(pointFromTop("Right"), Vec2(470, 180));
    RunWhile(ClickAt(pointFromTop("Right")), [&] { return !clicks.empty(); });
    EXPECT_THAT(clicks, testing::ElementsAre("Right"));

    RunWhile(OnWindow({"windowsize", "--sync", "%1", "800", "600"}),
             [] { return Screen::Instance().Size() == Vec2(800, 600); });
    // At 4:3 the reference width fills the window: 800 / 1280 of a unit to the pixel.
    EXPECT_EQ(pointFromTop("Left"), Vec2(212.5f, 300));
    EXPECT_FLOAT_EQ(root->Find("Left")->Get<UiRect>()->ScreenRect().Width(), 125);
    RunWhile(ClickAt(pointFromTop("Left")), [&] { return clicks.size() == 2; });
    EXPECT_THAT(clicks, testing::ElementsAre("Right", "Left"));

    bool wentBack = false;
    RunWhile(OnWindow({"key", "--window", "%1", "Escape"}), [&] {
        wentBack |= Input::Instance().IsKeyPressed(Key::Back);
        return wentBack;
    });
}
