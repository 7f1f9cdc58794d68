#pragma once

#include <filesystem>
#include <vector>

// The folder that holds everything one installation writes.
namespace Profile
{
// By default "lanternfall" in the user's data directory. Created when missing.
std::filesystem::path Directory();
void SetDirectory(const std::filesystem::path& directory);

std::filesystem::path StoreFile();
std::filesystem::path BundleCache();
// The graphics driver's linked programs.
std::filesystem::path ProgramCache();
std::filesystem::path LogFile();
std::filesystem::path ServerDatabase();
// Optional; overrides the deployment settings.
std::filesystem::path SettingsFile();

// A file of the profile that cannot be written, so that what it should keep lasts only until the game quits. The
// title tells the player.
void ReportUnwritable(const std::filesystem::path& file);
const std::vector<std::filesystem::path>& UnwritableFiles();
} // namespace Profile
