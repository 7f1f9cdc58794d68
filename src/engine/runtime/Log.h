#pragma once

#include <chrono>
#include <filesystem>
#include <mutex>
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

// What the log file holds at most: beyond it the file starts again, and what it held is kept beside it in place of
// what that kept.
inline constexpr uintmax_t kMostFileBytes = 4 << 20;

// Starts the log file anew; the previous run's is kept beside it.
void OpenFile(const std::filesystem::path& path);
// The file beside the log that keeps its earlier lines of this run, once it has reached `kMostFileBytes`.
std::filesystem::path EarlierFile(const std::filesystem::path& path);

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

// Lines that outside input can raise at will, such as a request for a route that does not exist: each is cut to
// `kLongest` bytes, and once `kBurst` have been written within `quiet` of one another, the rest are left out until
// `quiet` has passed, when one line counts those left out. Safe to call from any thread.
class Repeated
{
public:
    static constexpr size_t kLongest = 200;
    static constexpr int kBurst = 10;

    explicit Repeated(Level level, std::chrono::milliseconds quiet = std::chrono::minutes(1));
    void operator()(std::string_view text);

private:
    std::mutex mMutex;
    Level mLevel;
    std::chrono::milliseconds mQuiet;
    std::chrono::steady_clock::time_point mSince;
    int mWritten = 0;
    size_t mLeftOut = 0;
};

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
