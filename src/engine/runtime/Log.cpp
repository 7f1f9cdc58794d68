/*
 * Sends log lines to a size-limited file and a short in-memory list, and warnings and errors to
 * standard error too. The level functions and the uncaught-exception report all pass through
 * Write, which holds one mutex for the whole line. Until OpenFile has run, lines reach only the
 * other places. Uncaught errors are also queued and counted under that mutex until TakeUncaught
 * collects them. Repeated stands in front of the level functions, with a mutex and counters of its
 * own.
 */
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
    std::filesystem::path Path;
    uintmax_t FileBytes = 0;
    std::deque<Log::Line> Recent;
    std::vector<std::string> Uncaught;
    size_t UncaughtCount = 0;
};

LogState& State()
{
    // Allocated once and not deleted, so code that logs during static destruction still finds a
    // live mutex and file.
    static auto& state = *new LogState;
    return state;
}

// The earlier lines move aside, so that the newest stay whole in the file.
void RollOver(LogState& state)
{
    // The caller holds the mutex. Some platforms refuse to rename an open file, so it is closed
    // first.
    state.File.close();
    std::error_code ignored;
    std::filesystem::rename(state.Path, Log::EarlierFile(state.Path), ignored);
    state.File = std::ofstream(state.Path);
    state.FileBytes = 0;
}

void Write(Log::Level level, std::string_view prefix, std::string_view text)
{
    LogState& state = State();
    const std::scoped_lock lock(state.Mutex);
    if (level != Log::Level::Info)
        fmt::print(stderr, "{}{}\n", prefix, text);
    if (state.File.is_open())
    {
        const uintmax_t bytes = prefix.size() + text.size() + 1;
        // With 4194300 bytes written, a 10-byte line would pass the limit of 4194304 and rolls
        // over first. An empty file takes a line of whatever size, as rolling over would gain no
        // room.
        if (state.FileBytes > 0 && state.FileBytes + bytes > Log::kMostFileBytes)
            RollOver(state);
        state.File << prefix << text << std::endl;
        state.FileBytes += bytes;
    }
    if (state.Recent.size() == kKeptLines)
        state.Recent.pop_front();
    state.Recent.push_back({level, std::string(text)});
}

std::string CurrentExceptionText()
{
    // Rethrowing is how the type of the exception is found, so this must run while one is being
    // handled: a bare throw with none ends the program.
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
    // The earlier lines of the run before are older still.
    std::filesystem::remove(EarlierFile(path), ignored);
    const std::scoped_lock lock(State().Mutex);
    State().File = std::ofstream(path);
    State().Path = path;
    State().FileBytes = 0;
}

std::filesystem::path Log::EarlierFile(const std::filesystem::path& path)
{
    return path.string() + ".earlier";
}

Log::Repeated::Repeated(Level level, std::chrono::milliseconds quiet) : mLevel(level), mQuiet(quiet) {}

void Log::Repeated::operator()(std::string_view text)
{
    std::string counted;
    {
        const std::scoped_lock lock(mMutex);
        const auto now = std::chrono::steady_clock::now();
        // The time runs from the first line of a burst, not the latest, so a steady flood still
        // gets ten lines a period. The count is written only when another line arrives after that.
        if (mWritten > 0 && now - mSince >= mQuiet)
        {
            if (mLeftOut > 0)
                counted = fmt::format("{} more lines like the one before were left out", mLeftOut);
            mWritten = 0;
            mLeftOut = 0;
        }
        if (mWritten == kBurst)
        {
            ++mLeftOut;
            return;
        }
        if (mWritten++ == 0)
            mSince = now;
    }
    const bool cut = text.size() > kLongest;
    if (cut)
    {
        // Where a character begins.
        size_t end = kLongest;
        // UTF-8 continuation bytes look like 10xxxxxx. If a three-byte character starts at byte
        // 199, byte 200 is a continuation, so the cut steps back to 199 and drops the whole
        // character.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        text = text.substr(0, end);
    }
    const auto write = [&](std::string_view line) {
        switch (mLevel)
        {
        case Level::Info: return Info(line);
        case Level::Warning: return Warning(line);
        case Level::Error: return Error(line);
        }
    };
    if (!counted.empty())
        write(counted);
    write(cut ? std::string(text) + "..." : std::string(text));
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
    // Write has released the mutex by now; holding it across that call would deadlock, as it is
    // not recursive. The count runs on past the kept texts: 250 errors leave 200 texts and a count
    // of 250.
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
