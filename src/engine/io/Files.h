#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole files as bytes.
namespace Files
{
// None when there is no such regular file or it cannot be read.
std::optional<std::string> TryRead(const std::filesystem::path& path);
// Throws std::runtime_error naming the file.
std::string Read(const std::filesystem::path& path);
// Creates missing folders. A reader finds the old contents or the new, even if the process dies half-way.
// Throws std::runtime_error naming the file.
void WriteAtomically(const std::filesystem::path& path, std::string_view bytes);
} // namespace Files
