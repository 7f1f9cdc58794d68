/*
 * Reads the command line, starts the game in the state asked for and plays a script in it. `main`
 * binds the options to one `Arguments`, and `Drive` turns the texts among them into
 * `LaunchOptions`. `Drive` then either runs the script itself or leaves it to `Lives`, and in both
 * cases `StartAsAsked` does the first start. What is thrown on the way is caught and printed in
 * `main`.
 */
#include "engine/drive/DriveScript.h"
#include "engine/platform/Profile.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/runtime/Strings.h"
#include "tools/driver/Launch.h"
#include "tools/driver/Lives.h"
#include "tools/driver/LobbyLaunch.h"
#include "tools/driver/StageLaunch.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace
{
constexpr int kSmallestSide = 200;
constexpr int kLargestSide = 8192;

struct Arguments
{
    LaunchOptions Options;
    std::vector<int> Size{1280, 720};
    std::string Clock;
    std::string Scene;
    std::string Template;
    int Stage = 0;
    bool Lobby = false;
    std::string Language;
    std::string Script;
};

std::string ReadScript(const std::string& name)
{
    // The picture need not exist yet: `title.png` becomes the script `shot title.png`, and no file
    // is read.
    if (name.ends_with(".png"))
        return "shot " + name;
    std::ifstream file(name);
    if (!file)
        throw std::runtime_error("Cannot read " + name);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void StartAsAsked(const Arguments& arguments, Launch& launch)
{
    // The first choice that is set wins, so `--template` together with `--stage` shows only the
    // template. With none of them the game starts by `Play`.
    if (!arguments.Template.empty())
        launch.ShowTemplate(arguments.Template);
    else if (arguments.Lobby)
    {
        launch.ShowStage();
        launch.LogIn();
        LobbyLaunch::Enter(launch);
    }
    else if (arguments.Stage != 0)
        StageLaunch::Start(launch, arguments.Stage);
    else if (!arguments.Scene.empty())
        launch.ShowScene(arguments.Scene);
    else
        launch.Play();
}

// False when a run of a script with restarts failed.
bool Drive(const Arguments& arguments)
{
    LaunchOptions options = arguments.Options;
    options.Drive.Width = arguments.Size[0];
    options.Drive.Height = arguments.Size[1];
    if (!arguments.Clock.empty())
        options.Drive.Clock = DateTime::Parse(arguments.Clock);
    if (!arguments.Language.empty())
    {
        // Upper case first, so that `kr` finds `KR`; a name that is no language gives an empty
        // result and is refused.
        options.Language = ParseEnum<SupportedLanguage>(Strings::ToUpper(arguments.Language));
        if (!options.Language)
            throw std::runtime_error("There is no language " + arguments.Language);
    }

    // Declared ahead of `launch`, so it is destroyed after it: the game has shut down before its
    // profile is removed, also when an exception leaves this function.
    ScopeGuard removeProfile;
    if (options.Profile.empty())
    {
        // The process number keeps runs at the same time in folders of their own. Only this folder
        // is removed at the end; one given by `--profile` stays.
        options.Profile = std::filesystem::temp_directory_path() / fmt::format("lanternfall-drive-{}", getpid());
        removeProfile = ScopeGuard([path = options.Profile] { std::filesystem::remove_all(path); });
    }

    // Standard input is played as it comes, in one run.
    std::unique_ptr<std::istream> script;
    // The new stream borrows the buffer of `std::cin` without owning it, so destroying it leaves
    // standard input intact.
    if (arguments.Script == "-")
        script = std::make_unique<std::istream>(std::cin.rdbuf());
    else
    {
        std::string text = ReadScript(arguments.Script);
        // Decided before `launch` is built, as `Lives` makes its own launches from `options`. The
        // callback repeats the asked start for the first of them.
        if (Lives::Restarts(text))
            return Lives::Play(
                {.Options = options, .FirstStart = [&](Launch& launch) { StartAsAsked(arguments, launch); }}, text,
                std::cout, std::cerr);
        script = std::make_unique<std::istringstream>(std::move(text));
    }

    Launch launch(options);
    Log::OpenFile(Profile::LogFile());
    StartAsAsked(arguments, launch);
    DriveScript::Run(launch.Player(), *script, std::cout);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    // A reference into `arguments`, so what the parser writes through it is what `Drive` reads.
    // The parser keeps references to these variables, which therefore have to outlive the parsing.
    LaunchOptions& options = arguments.Options;
    CLI::App command("Plays the game from a script, without a display.", "tools/drive");
    command.footer("Commands:\n" + DriveScript::Usage());
    command
        .add_option("script", arguments.Script,
                    "A script, - for standard input, or a .png to take just that picture. In a file, \"restart\" or "
                    "\"restart killed\" starts the game again on the same profile")
        ->required();
    command
        .add_option("--profile", options.Profile, "Keep settings, downloads and accounts here; temporary by default")
        ->option_text("DIR");
    command.add_option("--seed", options.Drive.Seed, "For the client's and the server's draws")->option_text("N");
    // `800x600` is split at the `x`, and the range holds for each side by itself. Exactly two
    // values are taken, which lets `Drive` read both without a check.
    command.add_option("--size", arguments.Size, "The size of the screen, 1280x720 by default")
        ->delimiter('x')
        ->expected(2)
        ->check(CLI::Range(kSmallestSide, kLargestSide))
        ->option_text("WxH");
    command.add_option("--server", options.Server, "Use this version server in place of the embedded one")
        ->option_text("URL");
    command.add_option("--account", options.Account, "How the account starts out: new or veteran")->option_text("KIND");
    command
        .add_option("--language", arguments.Language,
                    "Play in this language, by its code in the string tables (EN, AR, TH, KR, ...); EN by default")
        ->option_text("NAME");
    command.add_option("--clock", arguments.Clock, "Start at this UTC time, such as \"2030-01-31 12:00:00\"")
        ->option_text("TIME");
    command.add_option("--scene", arguments.Scene, "Start in this scene, with every bundle open")->option_text("NAME");
    command.add_option("--template", arguments.Template, "Show only this template")->option_text("NAME");
    command.add_option("--stage", arguments.Stage, "Log in and start this row of the stage table")->option_text("ID");
    command.add_flag("--lobby", arguments.Lobby, "Log in and go to the lobby, without the popups of the day");
    // This macro returns from `main` by itself, for `--help` as for a wrong argument, so nothing
    // below runs then.
    CLI11_PARSE(command, argc, argv);

    try
    {
        if (!Drive(arguments))
            return EXIT_FAILURE;
    }
    catch (const std::exception& error)
    {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
    // A script played to its end still fails the run if an error went uncaught. The count is read
    // after `Drive` has returned, so errors during the game's shutdown are in it.
    return Log::UncaughtCount() > 0 ? EXIT_FAILURE : EXIT_SUCCESS;
}
