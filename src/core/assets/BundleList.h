#pragma once

#include "engine/reflect/Members.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// One version of one bundle, as "list.json" names it.
struct BundleVersion
{
    std::string Name;
    // The MD5 digest of the archive, in hexadecimal.
    std::string Hash;
    int Size = 0;

    static void Describe(Members<BundleVersion>& m);

    // Whether the name and the hash are safe to put into an address and a path.
    bool IsWellFormed() const;
    bool Matches(std::string_view archive) const;
    // Makes the bundle's assets loadable. False when the file is missing, is not this version, or is no archive.
    bool OpenFrom(const std::filesystem::path& file) const;
};

using BundleList = std::vector<BundleVersion>;

namespace BundleLists
{
// The entries of the current illustration style, in order. None when the text or any entry is not well-formed.
std::optional<BundleList> Parse(std::string_view json);
} // namespace BundleLists
