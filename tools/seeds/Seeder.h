#pragma once

#include <map>
#include <string>

// Fights the seeded battles in the whole game, offline, with its development server, and records them with the
// game's own recorder: invented arena players against each other. Equal content gives equal files.
namespace Seeder
{
// The replay files by name, and their list.
std::map<std::string, std::string> RecordBattles();
} // namespace Seeder
