/*
 * Starts the game from its command line and turns the outcome into an exit code. `main` parses the
 * options and hands them to `Play`, which prepares the profile and log, starts the slow work on
 * other threads, opens the window and then collects the results before the first scene begins. The
 * address of the version server reaches the network code through the `servers.version` setting.
 * Teardown relies on the order of the locals in `Play`: scenes go first, then the embedded server.
 */
#include "core/app/GameInstance.h"
#include "devserver/Server.h"
#include "engine/io/Database.h"
#include "engine/io/PackedContent.h"
#include "engine/platform/Application.h"
#include "engine/platform/Profile.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/scene/Scenes.h"
#include "engine/text/FontFace.h"

#include <CLI/CLI.hpp>
#include <future>
#include <iostream>
#include <thread>

namespace
{
constexpr const char* kFirstScene = "ManagerScene";
constexpr int kSmallestSide = 200;
constexpr int kLargestSide = 8192;

struct Options
{
    std::string Profile;
    std::string Server;
    std::string Account = "new";
    std::vector<int> Size{1280, 720};
    std::optional<int> Frames;
};

// Accounts that cannot be kept in the profile are kept in memory until the game quits.
DevServer::ServerOptions EmbeddedServer(const std::string& account, bool developerRoutes)
{
    DevServer::ServerOptions server{.Database = Profile::ServerDatabase(),
                                    .Accounts = DevServer::ParsePreset(account),
                                    .DeveloperRoutes = developerRoutes};
    try
    {
        // Opening a transaction shows now, before the server depends on it, whether the file can
        // be used. Both objects are gone at the end of the block, so the probe is closed when the
        // server opens the same path.
        Database probe(server.Database);
        const Database::Transaction write(probe);
    }
    catch (const Database::Damaged&)
    {
        // The server sets it aside.
    }
    catch (const std::exception& error)
    {
        Log::Error(std::string("The accounts cannot be kept: ") + error.what());
        Profile::ReportUnwritable(server.Database);
        // Cleared last, because the report above still needs the path.
        server.Database.clear();
    }
    return server;
}

void Play(const Options& options)
{
    // Comes first because the log file and the server's database are both asked of `Profile`
    // afterwards.
    if (!options.Profile.empty())
        Profile::SetDirectory(options.Profile);
    Log::OpenFile(Profile::LogFile());
    // What needs no window is made while the window opens: the embedded server with its accounts, the built-in
    // content and the list of installed fonts.
    std::future<std::unique_ptr<DevServer::Server>> starting;
    if (options.Server.empty())
    {
        // The setting is read in the capture, on the calling thread; the worker gets its own
        // copies of both values.
        starting =
            std::async(std::launch::async, [account = options.Account,
                                            developer = Settings::Find("developer.test_battle_teams") == "true"] {
                return std::make_unique<DevServer::Server>(EmbeddedServer(account, developer));
            });
    }
    std::future<void> content = std::async(std::launch::async, [] { PackedContent::Installed().OpenBuiltIn(); });
    const std::jthread fonts(FontFace::ReadInstalled);

    Application& application = Application::Instance();
    application.OpenWindow(std::string(GameInstance::ProductName), options.Size[0], options.Size[1]);
    // `get` waits for the server and rethrows here whatever its thread threw. With `--server` no
    // future was made, so `valid` is false and the pointer stays null.
    const std::unique_ptr<DevServer::Server> embedded = starting.valid() ? starting.get() : nullptr;
    Settings::Set("servers.version", embedded ? embedded->Url() : options.Server);
    content.get();

    // Declared after `embedded`, so it runs first on the way out, also after an exception: the
    // scenes are destroyed while the server still exists.
    const ScopeGuard scenes(Scenes::DestroyAll);
    Scenes::Begin(kFirstScene);
    application.Run(options.Frames);
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    CLI::App command("Lanternfall: collect souls, raise them and send them into battle.", "./play");
    command.add_option("--profile", options.Profile, "Keep settings, downloads and accounts in this folder")
        ->option_text("DIR");
    command.add_option("--server", options.Server, "Use this version server in place of the embedded one")
        ->option_text("URL");
    command.add_option("--account", options.Account, "Play as this account of the embedded server: new or veteran")
        ->check(CLI::IsMember({"new", "veteran"}))
        ->excludes("--server")
        ->option_text("NAME");
    // "1280x720" is split at the x into 1280 and 720. Exactly two values are accepted, which
    // `Play` relies on when it indexes them.
    command.add_option("--size", options.Size, "The size of the window, 1280x720 by default")
        ->delimiter('x')
        ->expected(2)
        ->check(CLI::Range(kSmallestSide, kLargestSide))
        ->option_text("WxH");
    command.add_option("--frames", options.Frames, "Quit after this many frames; fail if any raised an error")
        ->check(CLI::PositiveNumber)
        ->option_text("N");
    CLI11_PARSE(command, argc, argv);

    try
    {
        Play(options);
    }
    catch (const std::exception& error)
    {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
    // Logged uncaught errors change the exit code only with `--frames`: a run of 100 frames with
    // one such error fails, while a normal session still exits with success.
    return options.Frames && Log::UncaughtCount() > 0 ? EXIT_FAILURE : EXIT_SUCCESS;
}
