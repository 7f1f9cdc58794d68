#pragma once

#include <filesystem>

// The folder that holds everything one installation writes.
namespace Profile
{
// By default "lanternfall" in the user's data directory. Created when missing.
std::filesystem::path Directory();
void SetDirectory(const std::filesystem::path& directory);

std::filesystem::path StoreFile();
std::filesystem::path BundleCache();
std::filesystem::path LogFile();
std::filesystem::path ServerDatabase();
// Optional; overrides the deployment settings.
std::filesystem::path SettingsFile();
} // namespace Profile
