#pragma once

#include <filesystem>
#include <string_view>

// The folder that the packer writes: the built-in resources, the bundles as a CDN serves them, and the copies of some
// bundles that ship inside the application.
class PackedContent
{
public:
    static constexpr std::string_view kListName = "list.json";

    explicit PackedContent(std::filesystem::path root) : mRoot(std::move(root)) {}
    // This build's own content.
    static PackedContent Installed();

    std::filesystem::path BuiltInFile() const { return mRoot / "builtin.zip"; }
    std::filesystem::path CdnFolder() const { return mRoot / "cdn"; }
    std::filesystem::path PackageFolder() const { return mRoot / "package"; }

    // Sets the built-in package of `Assets`.
    void OpenBuiltIn() const;
    // Also opens every bundle where it lies, as if all had been downloaded. For tests and tools.
    void OpenAll() const;

    // Whether a name can go into an address and a path as it stands, and stays inside the folder it is joined to.
    static bool IsSafeBundleName(std::string_view name);

private:
    std::filesystem::path mRoot;
};
