#include "engine/io/Files.h"
#include "engine/platform/Profile.h"
#include "tests/fuzz/BundleAssets.h"
#include "tests/fuzz/FuzzTarget.h"

// A downloaded bundle whose digest matched: the archive and all that it holds.
FUZZ_TARGET(Bundle)
{
    const std::filesystem::path file = Profile::Directory() / "fuzz.zip";
    Files::WriteAtomically(file, input);
    try
    {
        LoadEveryAsset(*Package::OpenZip("fuzz", file));
    }
    catch (const AssetError&)
    {
    }
}
