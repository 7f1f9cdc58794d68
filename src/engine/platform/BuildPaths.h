#pragma once

#include <filesystem>

// Where this build's files are.
namespace BuildPaths
{
// The root of the checkout.
std::filesystem::path Source();
// The build folder, which holds the programs.
std::filesystem::path Binaries();
// What the packer made of content/.
std::filesystem::path PackedContent();
} // namespace BuildPaths
