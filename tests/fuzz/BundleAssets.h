#pragma once

#include "engine/io/Package.h"

// Decodes every asset of the package that the game can load from a bundle, and builds its templates. Corrupt ones
// are skipped, as an asset error is what a bundle's reader promises.
void LoadEveryAsset(Package& package);

// The extensions that `LoadEveryAsset` reads.
std::span<const std::string_view> BundleExtensions();
