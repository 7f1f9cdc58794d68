#include "engine/runtime/Log.h"

#include "engine/runtime/Ref.h"

#include <fstream>
#include <mutex>

namespace
{
constexpr size_t kKeptLines = 200;

// The embedded server logs from its own thread.
struct LogState
{
    std::mutex Mutex;
    std::ofstream File;
    std::deque<Log::Line> Recent;
    std::vector<std::string> Uncaught;
    size_t UncaughtCount = 0;
};

LogState& State()
{
    static auto& state = *new LogState;
    return state;
}

void Write(Log::Level level, std::string_view prefix, std::string_view text)
{
    LogState& state = State();
    const std::scoped_lock lock(state.Mutex);
    if (level != Log::Level::Info)
        fmt::print(stderr, "{}{}\n", prefix, text);
    if (state.File.is_open())
        state.File << prefix << text << std::endl;
    if (state.Recent.size() == kKeptLines)
        state.Recent.pop_front();
    state.Recent.push_back({level, std::string(text)});
}

std::string CurrentExceptionText()
{
    try
    {
        throw;
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return "unknown exception";
    }
}
} // namespace

void Log::OpenFile(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::filesystem::rename(path, path.string() + ".previous", ignored);
    const std::scoped_lock lock(State().Mutex);
    State().File = std::ofstream(path);
}

void Log::Info(std::string_view text)
{
    Write(Level::Info, "", text);
}

void Log::Warning(std::string_view text)
{
    Write(Level::Warning, "warning: ", text);
}

void Log::Error(std::string_view text)
{
    Write(Level::Error, "error: ", text);
}

std::vector<Log::Line> Log::Recent()
{
    const std::scoped_lock lock(State().Mutex);
    return {State().Recent.begin(), State().Recent.end()};
}

void Log::ReportUncaught(std::string_view activity, const Entity* source)
{
    const std::string text =
        fmt::format("{} (in {}{})", CurrentExceptionText(), activity, source ? " of " + source->Path() : "");
    Write(Level::Error, "uncaught: ", text);
    const std::scoped_lock lock(State().Mutex);
    ++State().UncaughtCount;
    if (State().Uncaught.size() < kKeptLines)
        State().Uncaught.push_back(text);
}

std::vector<std::string> Log::TakeUncaught()
{
    const std::scoped_lock lock(State().Mutex);
    State().UncaughtCount = 0;
    return std::exchange(State().Uncaught, {});
}

size_t Log::UncaughtCount()
{
    const std::scoped_lock lock(State().Mutex);
    return State().UncaughtCount;
}
