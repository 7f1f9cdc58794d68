#pragma once

#include "core/assets/BundleList.h"

#include <filesystem>
#include <optional>

// The downloaded bundles in the profile, by name and hash. It keeps one version of each.
namespace BundleCache
{
bool Holds(const BundleVersion& bundle);
// False when the bundle is not cached, or will not open; then it is evicted.
bool Open(const BundleVersion& bundle);
// All or nothing; false when the device cannot keep it.
bool Store(const BundleVersion& bundle, std::string_view archive);
// The cache's folder when nothing can be written there, which tells that apart from a device that is full.
std::optional<std::filesystem::path> UnwritableFolder();
} // namespace BundleCache
