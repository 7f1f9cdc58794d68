#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

class Package;

// A package or an asset that cannot be read. The message begins with the file at fault.
class AssetError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One file of a package, as handed to an asset type's `Decode`. Keep no reference to it or to its package.
struct AssetFile
{
    std::string Name;      // Path inside the package, without the extension.
    std::string Extension; // With its dot.
    std::string Bytes;
    std::string SourcePath; // The authored file it was made from, for error messages.
    Package& Owner;

    [[noreturn]] void Fail(std::string_view problem) const;
};

// A type that packages can load:
//     static constexpr std::string_view kExtensions[] = {".png", ".jpg"};
//     static std::shared_ptr<Texture> Decode(const AssetFile& file); // Throws on corrupt data.
template <class T>
concept AssetType = requires(const AssetFile& file) {
    std::span<const std::string_view>(T::kExtensions);
    std::shared_ptr<T>(T::Decode(file));
};

// A named set of files that decodes each asset once. Loaded assets outlive it.
class Package
{
public:
    // These two throw `AssetError` when the archive or folder cannot be read.
    static std::shared_ptr<Package> OpenZip(std::string name, const std::filesystem::path& file);
    static std::shared_ptr<Package> OpenFolder(std::string name, const std::filesystem::path& folder);
    // `files` maps paths with their extensions to contents.
    static std::shared_ptr<Package> InMemory(std::string name, std::map<std::string, std::string> files);

    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;
    virtual ~Package();

    const std::string& Name() const { return mName; }

    // Null when there is no such asset; throws `AssetError` when it is corrupt.
    template <class T>
    std::shared_ptr<T> Load(std::string_view name)
    {
        static_assert(AssetType<T>);
        const Decoder decode = [](const AssetFile& file) -> std::shared_ptr<void> { return T::Decode(file); };
        return std::static_pointer_cast<T>(LoadErased(typeid(T), name, T::kExtensions, decode));
    }

    template <class T>
    bool Contains(std::string_view name) const
    {
        return PathOf(name, T::kExtensions).has_value();
    }

    // The names of all assets of a type, in path order.
    template <class T>
    std::vector<std::string> Names() const
    {
        return NamesWith(T::kExtensions);
    }

    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll()
    {
        std::vector<std::shared_ptr<T>> assets;
        for (const std::string& name : Names<T>())
            assets.push_back(Load<T>(name));
        return assets;
    }

    // The undecoded contents of a file, by its path with the extension.
    std::optional<std::string> Read(std::string_view path) const;
    std::vector<std::string> Paths() const;

    // An archive stores a file once however many paths share its contents. This entry lists the other paths, a line
    // each: "path<TAB>stored path<TAB>authored file".
    static constexpr std::string_view kAliasList = ".aliases";
    // Files that compress far better together are stored as zstd frames of their contents end to end, each an entry
    // whose name begins with `kGroupPrefix`. This entry lists their files in order, a line each: "group<TAB>path<TAB>
    // size<TAB>authored file".
    static constexpr std::string_view kGroupList = ".groups";
    static constexpr std::string_view kGroupPrefix = ".group-";

protected:
    explicit Package(std::string name);
    void AddEntry(std::string path, std::string sourcePath);
    // Reads `kAliasList`'s text; throws `AssetError` when a line names no stored file.
    void AddAliases(std::string_view list);

private:
    using Decoder = std::shared_ptr<void> (*)(const AssetFile&);
    using Extensions = std::span<const std::string_view>;

    virtual std::string ReadEntry(const std::string& path) const = 0;

    std::shared_ptr<void> LoadErased(std::type_index type, std::string_view name, Extensions extensions,
                                     Decoder decode);
    std::optional<std::string> PathOf(std::string_view name, Extensions extensions) const;
    std::vector<std::string> NamesWith(Extensions extensions) const;

    const std::string& StoredPath(const std::string& path) const;

    std::string mName;
    std::map<std::string, std::string, std::less<>> mSourceByPath;
    std::map<std::string, std::string, std::less<>> mStoredByAlias;
    // By stored path, so that the names of one file share its decoded asset.
    std::map<std::type_index, std::map<std::string, std::shared_ptr<void>, std::less<>>> mLoaded;
    // The same assets by the name and type they were asked for, which spares the search of paths on every later ask.
    struct NameHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using Loaded = std::unordered_map<std::string, std::shared_ptr<void>, NameHash, std::equal_to<>>;
    std::unordered_map<std::type_index, Loaded> mLoadedByName;
};
