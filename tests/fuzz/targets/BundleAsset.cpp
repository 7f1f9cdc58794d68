#include "tests/fuzz/BundleAssets.h"
#include "tests/fuzz/FuzzTarget.h"

// One file of a bundle: a byte that picks its kind, its name up to a line break, and its contents.
FUZZ_TARGET(BundleAsset)
{
    const size_t nameEnd = input.find('\n');
    if (input.empty() || nameEnd == std::string_view::npos)
        return;
    const std::span<const std::string_view> extensions = BundleExtensions();
    const std::string_view extension = extensions[static_cast<uint8_t>(input[0]) % extensions.size()];
    const std::string path = std::string(input.substr(1, nameEnd - 1)) + std::string(extension);
    try
    {
        LoadEveryAsset(*Package::InMemory("fuzz", {{path, std::string(input.substr(nameEnd + 1))}}));
    }
    catch (const AssetError&)
    {
    }
}
