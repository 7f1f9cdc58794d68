#pragma once

#include "ui/window/WindowResult.h"

#include <string>

namespace LocationHelper
{
// The device's country in two letters: by its public address, or else by its language.
WindowResult<std::string> GetNationCode(bool skipWebRequest);
} // namespace LocationHelper
