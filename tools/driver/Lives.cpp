/*
 * Cuts a script at its restart lines and plays each piece in a forked child process. The child
 * launches the game, runs its lines, reports the clock through a pipe and then quits, is killed or
 * ends with the script. The parent waits for each child in turn, compares how it ended with what
 * the script planned, and hands the clock to the next one. The first run that goes wrong ends the
 * play.
 */
#include "tools/driver/Lives.h"

#include "engine/drive/DriveScript.h"
#include "engine/platform/Application.h"
#include "engine/platform/Profile.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"

#include <csignal>
#include <iostream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
enum class Ending
{
    // The last run: it ends with the script.
    Script,
    Quit,
    Kill,
};

// One piece of the script between restarts. FirstLine counts from 1 in the whole script, so that
// messages about a later run name the line its writer sees.
struct Run
{
    std::string Lines;
    int FirstLine = 1;
    Ending End = Ending::Script;
};

// The program quits as it does when its window closes: the frame ends, and the components hear of it.
void Quit(Driver& player)
{
    Application::Instance().Quit();
    player.RunFrames();
}

const DriveCommand kQuit("quit", "", [](Driver& player, DriveArguments&) { Quit(player); });
// The drive program ends a run at this line before it comes to it; a script that reaches it is played in one process.
const DriveCommand kRestart("restart", "[killed]", [](Driver&, DriveArguments&) {
    throw std::logic_error("Only the drive program, given a script file, starts the game again");
});

// Gives nothing for an ordinary line, an ending for a restart, and throws for a restart with other
// words after it, such as "restart now".
std::optional<Ending> RestartOf(std::string_view line)
{
    const std::vector<std::string> words = Strings::SplitNonEmpty(line, " ");
    if (words.empty() || words.front() != "restart")
        return std::nullopt;
    if (words.size() == 1)
        return Ending::Quit;
    if (words.size() == 2 && words[1] == "killed")
        return Ending::Kill;
    throw std::invalid_argument(fmt::format("A restart is \"restart\" or \"restart killed\", not \"{}\"", line));
}

std::vector<Run> Split(std::string_view script)
{
    std::vector<Run> runs(1);
    int number = 1;
    std::istringstream lines{std::string(script)};
    for (std::string line; std::getline(lines, line); ++number)
    {
        if (const std::optional<Ending> ending = RestartOf(line))
        {
            runs.back().End = *ending;
            runs.push_back({.FirstLine = number + 1});
        }
        else
            runs.back().Lines += line + '\n';
    }
    return runs;
}

// Plays one run in this process, and ends it. Tells `reportFd` where the clock stood at the end.
[[noreturn]] void Live(const Lives::Plan& plan, const Run& run, int index, int reportFd, std::ostream& output,
                       std::ostream& errors)
{
    // Failure stands until the run has come through to its end, so an exception on the way leaves
    // it in place.
    int status = EXIT_FAILURE;
    try
    {
        LaunchOptions options = plan.Options;
        // Each run gets its own seed, and still the same one when the script is repeated: 7 gives
        // 7, 8, 9.
        options.Drive.Seed += index;
        Launch game(options);
        Log::OpenFile(Profile::LogFile());
        if (index == 0)
            plan.FirstStart(game);
        else
            game.Play();
        std::istringstream lines(run.Lines);
        DriveScript::Run(game.Player(), lines, output, run.FirstLine);

        // The clock must be reported before the ending, since a killed process can no longer
        // write. The parent also takes it as the sign that the lines were played through.
        const std::string clock = DateTime::UtcNow().ToString();
        if (write(reportFd, clock.data(), clock.size()) != std::ssize(clock))
            throw std::runtime_error("Cannot tell the next run the time");
        // SIGKILL discards whatever is still buffered, so the output is written out first.
        output.flush();
        if (run.End == Ending::Kill)
            raise(SIGKILL);
        // The script may have quit the game itself, and then it must not quit twice.
        if (run.End == Ending::Quit && !game.Player().HasQuit())
            Quit(game.Player());
        status = Log::UncaughtCount() > 0 ? EXIT_FAILURE : EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        errors << error.what() << '\n';
    }
    output.flush();
    errors.flush();
    // The rest of the process, such as a test framework, belongs to the parent.
    _exit(status);
}

// Reads until the end of the stream, which comes only when no process holds the pipe's write end
// open.
std::string ReadAll(int fd)
{
    std::string text;
    char buffer[256];
    for (ssize_t count; (count = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, count);
    return text;
}
} // namespace

bool Lives::Restarts(std::string_view script)
{
    return Split(script).size() > 1;
}

bool Lives::Play(const Plan& plan, std::string_view script, std::ostream& output, std::ostream& errors)
{
    if (plan.Options.Profile.empty())
        throw std::invalid_argument("The runs of a game must share a profile");
    const std::vector<Run> runs = Split(script);
    // A copy, because its clock moves on from run to run while the caller's plan stays as it was.
    Plan next = plan;
    for (size_t index = 0; index < runs.size(); ++index)
    {
        const Run& run = runs[index];
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("No pipe for a run of the game");
        // Text still buffered at the fork would exist in both processes and come out twice.
        output.flush();
        const pid_t pid = fork();
        if (pid == 0)
        {
            close(ends[0]);
            Live(next, run, static_cast<int>(index), ends[1], output, errors);
        }
        // Without this the parent would hold a write end itself, and ReadAll would wait forever.
        close(ends[1]);
        const std::string clock = ReadAll(ends[0]);
        close(ends[0]);
        int status = 0;
        waitpid(pid, &status, 0);

        // A planned kill needs both the signal and a clock: a child killed before its lines were
        // done sent none, and counts as failed. The other endings need a normal exit with success.
        const bool isKilled = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        const bool isAsPlanned = run.End == Ending::Kill ? isKilled && !clock.empty()
                                                         : WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
        if (!isAsPlanned)
        {
            errors << fmt::format("The run of the game from line {} failed{}\n", run.FirstLine,
                                  isKilled ? ", killed" : "");
            return false;
        }
        if (!clock.empty())
            next.Options.Drive.Clock = DateTime::Parse(clock);
    }
    return true;
}
