#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string_view>

class Driver;

// A look at every window: the script command `windows FOLDER` opens each one that the lobby leads to, taking a
// numbered picture of it, and `sheet FOLDER FILE.png` lays the pictures of a folder side by side in one.
namespace WindowTour
{
// Opens each window in turn, as a member of a clan, and calls `look` once it has settled, with the tap or the place
// that opened it. A way that leads to no window is told to `told`, and the tour goes on.
void Visit(Driver& player, const std::function<void(std::string_view what)>& look, std::ostream& told);

// In the order of the files' names, six to a row.
void SaveContactSheet(const std::filesystem::path& folder, const std::filesystem::path& sheet);
} // namespace WindowTour
