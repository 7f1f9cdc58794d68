#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class Entity;

// The engine's log. Warnings and errors also go to standard error.
namespace Log
{
enum class Level
{
    Info,
    Warning,
    Error
};

struct Line
{
    Level Severity;
    std::string Text;
};

// Starts the log file anew; the previous run's is kept beside it.
void OpenFile(const std::filesystem::path& path);

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
// The latest lines, oldest first.
std::vector<Line> Recent();

// Logs and counts the exception being handled, which escaped from a routine, hook or handler of `source`.
void ReportUncaught(std::string_view activity, const Entity* source = nullptr);
// The uncaught errors since the last call. Any that a test leaves behind fails it.
std::vector<std::string> TakeUncaught();
size_t UncaughtCount();

// Runs `body`; an exception ends only that, and is reported.
template <class Body>
void Guard(std::string_view activity, const Entity* source, Body&& body)
{
    try
    {
        body();
    }
    catch (...)
    {
        ReportUncaught(activity, source);
    }
}
} // namespace Log
