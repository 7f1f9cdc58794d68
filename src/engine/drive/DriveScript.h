#pragma once

#include "engine/drive/Driver.h"

#include <iosfwd>

// What follows a command's name on its line, read from left to right. A missing or malformed word throws.
class DriveArguments
{
public:
    DriveArguments(Driver& driver, std::string_view text, std::ostream& output);

    bool IsEmpty() const { return mRest.empty(); }
    // Up to the next blank outside double quotes, which stay part of it.
    std::string Word();
    float Number();
    float NumberOr(float fallback) { return IsEmpty() ? fallback : Number(); }
    // Two numbers, or a target to locate.
    Vec2 Point();
    // The remainder of the line, without quotes around it.
    std::string Rest();

    std::ostream& Output;

private:
    Driver& mDriver;
    std::string mRest;
};

// Adds a command to scripts: `const DriveCommand kBack("back", "", [](Driver& driver, DriveArguments&) {...});`
struct DriveCommand
{
    using Body = void (*)(Driver&, DriveArguments&);

    DriveCommand(std::string name, std::string usage, Body body);
};

// A script has a command on each line; a line that starts with # is a comment.
namespace DriveScript
{
// Throws, naming the line, at the first command that fails or during which an error goes uncaught. The script ends
// where the program quits: a command after that throws. Lines are numbered from `firstLine`.
void Run(Driver& driver, std::istream& script, std::ostream& output, int firstLine = 1);
// Every command with its arguments, one to a line.
std::string Usage();
} // namespace DriveScript
