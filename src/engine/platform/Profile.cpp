/*
 * Derives every profile path from one directory, shared by the whole process and settled at the
 * first query unless `SetDirectory` has run before.
 */
#include "engine/platform/Profile.h"

#include <cstdlib>

namespace
{
std::filesystem::path sDirectory;

std::filesystem::path UserDataDirectory()
{
    // A relative value is ignored, as the XDG specification asks.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return data;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share";
}
} // namespace

std::filesystem::path Profile::Directory()
{
    if (sDirectory.empty())
        SetDirectory(UserDataDirectory() / "lanternfall");
    return sDirectory;
}

void Profile::SetDirectory(const std::filesystem::path& directory)
{
    // A failure here throws and leaves the previous directory in force.
    std::filesystem::create_directories(directory);
    // Absolute, so that a later change of the working directory does not move the profile.
    sDirectory = std::filesystem::absolute(directory);
}

std::filesystem::path Profile::StoreFile()
{
    return Directory() / "store.db";
}
std::filesystem::path Profile::BundleCache()
{
    return Directory() / "bundles";
}
std::filesystem::path Profile::ProgramCache()
{
    return Directory() / "programs";
}
std::filesystem::path Profile::LogFile()
{
    return Directory() / "log.txt";
}
std::filesystem::path Profile::ServerDatabase()
{
    return Directory() / "server.db";
}
std::filesystem::path Profile::SettingsFile()
{
    return Directory() / "settings.ini";
}

namespace
{
std::vector<std::filesystem::path>& Unwritable()
{
    static std::vector<std::filesystem::path> sFiles;
    return sFiles;
}
} // namespace

void Profile::ReportUnwritable(const std::filesystem::path& file)
{
    // Lists a file once, however often it is reported; two spellings of one path count as two.
    if (std::ranges::find(Unwritable(), file) == Unwritable().end())
        Unwritable().push_back(file);
}

const std::vector<std::filesystem::path>& Profile::UnwritableFiles()
{
    return Unwritable();
}
