#pragma once

#include "engine/io/Http.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where recorded battles are kept: the version answer names the base address, and a recording lies under it as
// "<key>.replay".
namespace ReplayFiles
{
void SetReplayURL(std::string baseUrl);
const std::string& ReplayURL();

// The key of a battle's recording, built from its battle token: one plain segment. Empty for an empty token.
std::string KeyOf(std::string_view battleToken);
// A request that has failed at once when there is no base address or the key is not a plain segment.
HttpRequest Upload(std::string_view key, const std::vector<uint8_t>& recording);
HttpRequest Download(std::string_view key);
} // namespace ReplayFiles
