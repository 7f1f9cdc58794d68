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
// The battles that the seeder recorded from the packed content, beside it.
std::filesystem::path SeededReplays();
} // namespace BuildPaths
