/*
 * Keeps downloaded archives on disk, one folder per bundle with the file named after the hash.
 * `Open` relies on the bundle's own digest check and evicts what fails it, so a later download
 * starts afresh.
 */
#include "core/assets/BundleCache.h"

#include "core/log/Debug.h"
#include "engine/io/Files.h"
#include "engine/platform/Profile.h"
#include "engine/runtime/Strings.h"

namespace fs = std::filesystem;

namespace
{
fs::path FileOf(const BundleVersion& bundle)
{
    // Lower case makes two spellings of one digest share a file.
    return Profile::BundleCache() / bundle.Name / (Strings::ToLower(bundle.Hash) + ".zip");
}

void Evict(const BundleVersion& bundle)
{
    std::error_code ignored;
    // Clears every version in the bundle's folder, not just this hash. A missing folder gives an
    // empty loop.
    for (const fs::directory_entry& entry : fs::directory_iterator(FileOf(bundle).parent_path(), ignored))
        if (entry.is_regular_file(ignored))
            fs::remove(entry, ignored);
}
} // namespace

std::optional<fs::path> BundleCache::UnwritableFolder()
try
{
    const fs::path probe = Profile::BundleCache() / ".writable";
    Files::WriteAtomically(probe, "");
    std::error_code ignored;
    fs::remove(probe, ignored);
    return std::nullopt;
}
catch (const std::runtime_error&)
{
    return Profile::BundleCache();
}

bool BundleCache::Holds(const BundleVersion& bundle)
{
    std::error_code ignored;
    return fs::is_regular_file(FileOf(bundle), ignored);
}

bool BundleCache::Open(const BundleVersion& bundle)
{
    if (!Holds(bundle))
        return false;
    if (bundle.OpenFrom(FileOf(bundle)))
        return true;
    Evict(bundle);
    return false;
}

bool BundleCache::Store(const BundleVersion& bundle, std::string_view archive)
try
{
    // Older versions go first, so a failed write leaves the bundle with nothing cached.
    Evict(bundle);
    Files::WriteAtomically(FileOf(bundle), archive);
    return true;
}
catch (const std::runtime_error& error)
{
    Debug::Log(error.what());
    return false;
}
