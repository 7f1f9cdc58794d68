#pragma once

#include <optional>
#include <string>
#include <string_view>

// The deployment's values, by "section.name": settings.ini, overridden by the profile's file of that name.
// "${section.name}" inside a value stands for that other setting.
namespace Settings
{
// Throws std::out_of_range when no file has the key.
std::string Get(std::string_view key);
std::optional<std::string> Find(std::string_view key);
// Overrides both files for this run.
void Set(std::string_view key, std::string value);
} // namespace Settings
