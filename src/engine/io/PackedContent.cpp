/*
 * Opens the packed content on disk into `Assets`: the built-in archive alone, or with it each
 * bundle archive below the CDN folder. It also judges whether a bundle name may be joined to a
 * path.
 */
#include "engine/io/PackedContent.h"

#include "engine/io/Assets.h"
#include "engine/platform/BuildPaths.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace fs = std::filesystem;

PackedContent PackedContent::Installed()
{
    return PackedContent(BuildPaths::PackedContent());
}

void PackedContent::OpenBuiltIn() const
{
    // Without the file, an empty package takes its place.
    Assets::SetBuiltIn(fs::exists(BuiltInFile()) ? Package::OpenZip("built-in", BuiltInFile())
                                                 : Package::InMemory("built-in", {}));
}

void PackedContent::OpenAll() const
{
    // The set sorts the paths, since a directory is walked in no fixed order.
    OpenBuiltIn();
    // Only the list and the loose web files have extensions.
    for (const fs::path& file : std::set<fs::path>(fs::recursive_directory_iterator(CdnFolder()), {}))
        if (fs::is_regular_file(file) && !file.has_extension())
            Assets::Open(Package::OpenZip(file.lexically_relative(CdnFolder()).generic_string(), file));
}

bool PackedContent::IsSafeBundleName(std::string_view name)
{
    const auto isPlain = [](unsigned char letter) {
        return std::isalnum(letter) ||
               std::string_view("_-./").find(static_cast<char>(letter)) != std::string_view::npos;
    };
    // The added slashes let one search cover both ends: "/a" becomes "//a/" and "./a" becomes
    // "/./a/", and both are refused, as is an empty name.
    const std::string enclosed = '/' + std::string(name) + '/';
    const auto has = [&](std::string_view part) { return enclosed.find(part) != enclosed.npos; };
    return std::ranges::all_of(name, isPlain) && !has("..") && !has("//") && !has("/./");
}
