/*
 * Joins fixed subfolder names to the build folder, without checking that the resulting folders
 * exist on disk.
 */
#include "engine/platform/BuildPaths.h"

std::filesystem::path BuildPaths::Source()
{
    return SOURCE_DIR;
}

std::filesystem::path BuildPaths::Binaries()
{
    return BINARY_DIR;
}

std::filesystem::path BuildPaths::PackedContent()
{
    return Binaries() / "content";
}

std::filesystem::path BuildPaths::SeededReplays()
{
    return Binaries() / "replays";
}
