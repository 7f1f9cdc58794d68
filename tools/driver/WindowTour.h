#pragma once

#include <filesystem>

// A look at every window: the script command `windows FOLDER` opens each one that the lobby leads to, taking a
// numbered picture of it, and `sheet FOLDER FILE.png` lays the pictures of a folder side by side in one.
namespace WindowTour
{
// In the order of the files' names, six to a row.
void SaveContactSheet(const std::filesystem::path& folder, const std::filesystem::path& sheet);
} // namespace WindowTour
