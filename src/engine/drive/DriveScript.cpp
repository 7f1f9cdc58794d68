/*
 * Runs a text script against a driver, one command to a line. The first word picks the command
 * from a table shared by the whole program, which DriveCommand objects fill as they are
 * constructed; the command then takes its arguments off the front of what remains. A line must use
 * up all its words, and a failure is thrown on with the line's number and text.
 */
#include "engine/drive/DriveScript.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"

#include <istream>
#include <optional>

namespace
{
struct Entry
{
    std::string Usage;
    DriveCommand::Body Body;
};

std::map<std::string, Entry>& Commands()
{
    // Built on first use, so that global DriveCommand objects in other source files can register
    // whatever the order in which those files are initialised.
    static std::map<std::string, Entry> commands;
    return commands;
}

void RunLine(Driver& driver, std::string_view line, std::ostream& output)
{
    DriveArguments arguments(driver, line, output);
    if (arguments.IsEmpty() || Strings::TrimStart(line).starts_with('#'))
        return;
    const auto command = Commands().find(arguments.Word());
    if (command == Commands().end())
        throw std::invalid_argument("There is no such command. There are:\n" + DriveScript::Usage());

    command->second.Body(driver, arguments);
    if (!arguments.IsEmpty())
        throw std::invalid_argument(fmt::format("Too many words for: {} {}", command->first, command->second.Usage));
    // A command can return normally although an error went uncaught while it ran; that fails the
    // line as well.
    if (const std::vector<std::string> errors = Log::TakeUncaught(); !errors.empty())
        driver.Fail("Uncaught: " + Strings::Join(errors, "\n"));
}
} // namespace

DriveArguments::DriveArguments(Driver& driver, std::string_view text, std::ostream& output)
    : Output(output), mDriver(driver), mRest(Strings::Trim(text))
{
}

std::string DriveArguments::Word()
{
    if (IsEmpty())
        throw std::invalid_argument("An argument is missing");
    std::size_t end = 0;
    // Quotes switch the meaning of blanks: `"New game"/Icon 5` gives the word `"New game"/Icon`
    // and leaves `5`. An unclosed quote takes in the rest of the line.
    for (bool isQuoted = false; end < mRest.size() && (isQuoted || mRest[end] != ' '); ++end)
        isQuoted ^= mRest[end] == '"';
    // The shortened rest is worked out first, then swapped in, and the word is cut from the old
    // text that the swap returns.
    return std::exchange(mRest, Strings::TrimStart(mRest.substr(end))).substr(0, end);
}

float DriveArguments::Number()
{
    return Strings::Parse<float>(Word());
}

Vec2 DriveArguments::Point()
{
    const std::string word = Word();
    const std::optional<float> x = Strings::TryParse<float>(word);
    // `120 80` is a point because its first word is a number; another word is taken as a target,
    // and looking for it may run frames.
    return x ? Vec2(*x, Number()) : mDriver.Locate(word);
}

std::string DriveArguments::Rest()
{
    const std::string rest = std::exchange(mRest, {});
    // The size test keeps a lone quote mark, which both starts and ends the text, from being
    // treated as a pair.
    return rest.size() >= 2 && rest.starts_with('"') && rest.ends_with('"') ? rest.substr(1, rest.size() - 2) : rest;
}

DriveCommand::DriveCommand(std::string name, std::string usage, Body body)
{
    Commands()[std::move(name)] = {std::move(usage), body};
}

void DriveScript::Run(Driver& driver, std::istream& script, std::ostream& output, int firstLine)
{
    int number = firstLine;
    std::optional<int> quitAt;
    for (std::string line; std::getline(script, line); ++number)
    {
        // After a quit the loop reads on only to make sure that nothing but blank lines and
        // comments follows.
        if (quitAt)
        {
            if (DriveArguments(driver, line, output).IsEmpty() || Strings::TrimStart(line).starts_with('#'))
                continue;
            throw DriveError(
                fmt::format("line {}: {}: the program quit at line {}", number, Strings::Trim(line), *quitAt));
        }
        try
        {
            RunLine(driver, line, output);
        }
        catch (const std::exception& error)
        {
            throw DriveError(fmt::format("line {}: {}: {}", number, Strings::Trim(line), error.what()));
        }
        if (driver.HasQuit())
            quitAt = number;
    }
}

std::string DriveScript::Usage()
{
    std::string usage;
    for (const auto& [name, entry] : Commands())
        usage += fmt::format("  {} {}\n", name, entry.Usage);
    return usage;
}
