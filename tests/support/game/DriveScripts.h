#pragma once

#include "engine/drive/Driver.h"

#include <filesystem>

// Plays a driver script of the source tree, such as "tests/journeys/first_minutes.drive". Its pictures go to
// $SCREENSHOTS, or to a folder of their own that does not last.
void PlayScript(Driver& player, const std::filesystem::path& script);
