/*
 * Reads packages from a zip archive, a folder or a map in memory. Each constructor lists its files
 * in the base class, which from then on answers lookups from that list and asks the subclass only
 * for bytes, through `ReadEntry`. A load searches the extensions, resolves an alias to the stored
 * path, decodes the bytes and keeps the asset both by stored path and by the name asked for.
 * Archives may also hold groups, which are unpacked whole and tracked in a global list so that the
 * end of a frame can free them.
 */
#include "engine/io/Package.h"

#include "engine/runtime/Frame.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <mutex>
#include <ranges>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <zip.h>
#include <zstd.h>

namespace
{
// A group larger than this is refused rather than allocated.
constexpr size_t kLargestGroup = size_t{1} << 28;

// Empty fields count, so "a", two tabs and "b" give three. The views point into `line`, whose text
// must outlive them.
std::vector<std::string_view> FieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (const auto field : std::views::split(line, '\t'))
        fields.emplace_back(field.begin(), field.end());
    return fields;
}

// What a package keeps of the group it read last, for the reads of its other files that come in the same frame.
struct UnpackedGroup
{
    std::string Name;
    std::string Bytes;
};

// The packages' groups unpacked this frame, each with the thread that reads that package. The game's are given back at
// the end of each frame; a package that another thread reads (the development server's tables) keeps its last group
// until it is closed.
struct HeldGroup
{
    // Points at the package's own `mUnpacked`, so the package takes the entry out before it is
    // destroyed.
    std::optional<UnpackedGroup>* Group;
    std::thread::id Reader;
};

struct HeldGroups
{
    // Guards the list only. The groups themselves are read without it, by the thread named in
    // `Reader`.
    std::mutex Lock;
    std::vector<HeldGroup> Groups;
};

HeldGroups& UnpackedGroups()
{
    // Never destroyed: packages held by other statics outlive it at exit.
    static auto* sGroups = new HeldGroups();
    return *sGroups;
}

const Frame::Hook kForgetGroups(Frame::Phase::EndOfFrame, [] {
    HeldGroups& held = UnpackedGroups();
    const std::scoped_lock lock(held.Lock);
    std::erase_if(held.Groups, [](const HeldGroup& group) {
        // Another thread may be copying from its group at this moment, and `Unpacked` takes no
        // lock for that, so its group is left alone.
        if (group.Reader != std::this_thread::get_id())
            return false;
        group.Group->reset();
        return true;
    });
});

// An archive whose entry comments hold the paths of the authored files.
class ZipPackage : public Package
{
public:
    ZipPackage(std::string name, const std::filesystem::path& file)
        : Package(std::move(name)), mArchive(zip_open(file.c_str(), ZIP_RDONLY, nullptr), zip_discard)
    {
        if (!mArchive)
            throw AssetError(fmt::format("{}: not a readable archive", file.string()));

        // The lists are only noted in this pass: entries may come in any order, and `AddGroups`
        // needs every group's name in `mGroupSizes` first.
        bool hasAliases = false;
        bool hasGroups = false;
        const zip_int64_t count = zip_get_num_entries(mArchive.get(), 0);
        for (zip_int64_t index = 0; index < count; ++index)
        {
            const char* path = zip_get_name(mArchive.get(), index, 0);
            if (!path)
                throw AssetError(fmt::format("{}: {}", file.string(), zip_strerror(mArchive.get())));
            // An entry without a comment is named after the package and its path: "a.png" in
            // package "ui" gets the source "ui/a.png".
            const char* source = zip_file_get_comment(mArchive.get(), index, nullptr, 0);
            if (path == kAliasList)
                hasAliases = true;
            else if (path == kGroupList)
                hasGroups = true;
            else if (std::string_view(path).starts_with(kGroupPrefix))
                mGroupSizes.emplace(path, 0);
            else
                AddEntry(path, source && *source ? source : Name() + '/' + path);
        }
        // Groups come before aliases because an alias may name a file inside a group, and
        // `AddAliases` accepts only paths that are already listed.
        if (hasGroups)
            AddGroups(ReadStored(std::string(kGroupList)));
        if (hasAliases)
            AddAliases(ReadEntry(std::string(kAliasList)));
    }

    ~ZipPackage() override
    {
        // Without this the hook at the end of the frame would reset a group through a dangling
        // pointer.
        HeldGroups& held = UnpackedGroups();
        const std::scoped_lock lock(held.Lock);
        std::erase_if(held.Groups, [&](const HeldGroup& group) { return group.Group == &mUnpacked; });
    }

private:
    struct Part
    {
        // Points at a key of `mGroupSizes`. Map nodes do not move, so it stays valid while other
        // groups are added.
        const std::string* Group = nullptr;
        size_t Offset = 0;
        size_t Size = 0;
    };

    // Places each file behind the ones listed before it. The running size in `mGroupSizes` is the
    // next file's offset: files of 100 and 50 bytes get offsets 0 and 100 and leave 150, which is
    // the size the whole group must unpack to. The order of the lines therefore matters.
    void AddGroups(std::string_view list)
    {
        for (const auto line : std::views::split(list, '\n'))
        {
            const std::string_view text(line.begin(), line.end());
            if (text.empty())
                continue;
            const std::vector<std::string_view> fields = FieldsOf(text);
            // A line with the wrong number of fields is treated like an unknown group. Both give
            // the end iterator, which is tested before any field is used.
            const auto group = fields.size() == 4 ? mGroupSizes.find(fields[0]) : mGroupSizes.end();
            size_t size = 0;
            const auto [end, error] = group == mGroupSizes.end()
                                          ? std::from_chars_result{}
                                          : std::from_chars(fields[2].begin(), fields[2].end(), size);
            // The size must be a number to its last character, so "12x" fails. The limit is tested
            // by subtraction because a sum could wrap: with 200 MiB already in a group, 56 MiB
            // still fit. The insertion stands last, so a path enters `mParts` only when all else
            // holds, and a path listed twice is refused. A leading dot is refused too, which keeps
            // the alias list out of groups.
            const bool isPart =
                group != mGroupSizes.end() && !fields[1].empty() && !fields[1].starts_with('.') && !fields[2].empty() &&
                error == std::errc() && end == fields[2].end() && size <= kLargestGroup - group->second &&
                mParts.try_emplace(std::string(fields[1]), Part{&group->first, group->second, size}).second;
            if (!isPart)
                throw AssetError(fmt::format("{}/{}: \"{}\" is no part of a group", Name(), kGroupList, text));
            group->second += size;
            AddEntry(std::string(fields[1]), std::string(fields[3]));
        }
    }

    // A group is unpacked whole on the first read of one of its files and kept to the end of the frame.
    const std::string& Unpacked(const std::string& group) const
    {
        // The reference lasts until another group is unpacked or the frame ends, so `ReadEntry`
        // copies its piece out at once.
        if (mUnpacked && mUnpacked->Name == group)
            return mUnpacked->Bytes;
        const size_t size = mGroupSizes.find(group)->second;
        const std::string frame = ReadStored(group);
        // The size in the frame's header must match the list before anything is allocated for it.
        // An unknown size or an error comes back as a huge number and so matches neither test. The
        // second test also refuses bytes that follow the first frame.
        const bool isWhole = ZSTD_getFrameContentSize(frame.data(), frame.size()) == size &&
                             ZSTD_findFrameCompressedSize(frame.data(), frame.size()) == frame.size();
        // Given back first, so that two groups are never held at once.
        if (!mUnpacked)
        {
            // A package that still holds a group is already in the list, so only an empty one is
            // added.
            HeldGroups& held = UnpackedGroups();
            const std::scoped_lock lock(held.Lock);
            held.Groups.push_back({&mUnpacked, std::this_thread::get_id()});
        }
        mUnpacked.reset();
        // A frame that failed the tests gets an empty buffer and is not decompressed, so one throw
        // below serves both kinds of failure. By then the previous group is gone, and the next
        // read unpacks anew.
        std::string bytes(isWhole ? size : 0, '\0');
        const size_t written = isWhole ? ZSTD_decompress(bytes.data(), bytes.size(), frame.data(), frame.size()) : 0;
        if (!isWhole || ZSTD_isError(written) || written != size)
            throw AssetError(fmt::format("{}/{}: not a readable group", Name(), group));
        return mUnpacked.emplace(UnpackedGroup{group, std::move(bytes)}).Bytes;
    }

    std::string ReadEntry(const std::string& path) const override
    {
        // The piece lies within the bytes, because the unpacked size was checked against the sum
        // of all the parts.
        if (const auto part = mParts.find(path); part != mParts.end())
            return Unpacked(*part->second.Group).substr(part->second.Offset, part->second.Size);
        return ReadStored(path);
    }

    // Reads an archive entry by its own name, without regard to groups. The group list and the
    // compressed groups come through here as well.
    std::string ReadStored(const std::string& path) const
    {
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen(mArchive.get(), path.c_str(), 0),
                                                                       zip_fclose);
        if (!entry)
            throw AssetError(fmt::format("{}/{}: {}", Name(), path, zip_strerror(mArchive.get())));

        // Reading to the end, rather than to the declared size, is what has the checksum verified.
        std::string bytes;
        char chunk[32 * 1024];
        // The count is 0 at the end and negative on failure. A negative one is not zero, so it
        // enters the loop and throws there.
        while (const zip_int64_t count = zip_fread(entry.get(), chunk, sizeof chunk))
        {
            if (count < 0)
                throw AssetError(fmt::format("{}/{}: {}", Name(), path, zip_file_strerror(entry.get())));
            bytes.append(chunk, static_cast<size_t>(count));
        }
        return bytes;
    }

    std::unique_ptr<zip_t, decltype(&zip_discard)> mArchive;
    std::map<std::string, size_t, std::less<>> mGroupSizes;
    std::map<std::string, Part, std::less<>> mParts;
    // Mutable because const reads fill it.
    mutable std::optional<UnpackedGroup> mUnpacked;
};

// Lists the folder once, when opened, so a file added later is not found. Contents are read from
// disk at each `ReadEntry`.
class FolderPackage : public Package
{
public:
    FolderPackage(std::string name, const std::filesystem::path& folder) : Package(std::move(name)), mFolder(folder)
    {
        if (!std::filesystem::is_directory(folder))
            throw AssetError(fmt::format("{}: no such folder", folder.string()));
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                AddEntry(entry.path().lexically_relative(folder).generic_string(), entry.path().string());
    }

private:
    std::string ReadEntry(const std::string& path) const override
    {
        std::ifstream stream(mFolder / path, std::ios::binary);
        if (!stream)
            throw AssetError(fmt::format("{}: cannot be read", (mFolder / path).string()));
        return {std::istreambuf_iterator<char>(stream), {}};
    }

    std::filesystem::path mFolder;
};

// Files double as their own source paths. The alias list is consumed rather than listed as a file.
class MemoryPackage : public Package
{
public:
    MemoryPackage(std::string name, std::map<std::string, std::string> files)
        : Package(std::move(name)), mFiles(std::move(files))
    {
        for (const auto& [path, bytes] : mFiles)
            if (path != kAliasList)
                AddEntry(path, path);
        if (const auto aliases = mFiles.find(std::string(kAliasList)); aliases != mFiles.end())
            AddAliases(aliases->second);
    }

private:
    // The path is never missing: `ReadEntry` receives resolved paths, and each of those is a key
    // of `mFiles`.
    std::string ReadEntry(const std::string& path) const override { return mFiles.at(path); }

    std::map<std::string, std::string> mFiles;
};
} // namespace

void AssetFile::Fail(std::string_view problem) const
{
    throw AssetError(fmt::format("{}: {}", SourcePath, problem));
}

std::shared_ptr<Package> Package::OpenZip(std::string name, const std::filesystem::path& file)
{
    return std::make_shared<ZipPackage>(std::move(name), file);
}

std::shared_ptr<Package> Package::OpenFolder(std::string name, const std::filesystem::path& folder)
{
    return std::make_shared<FolderPackage>(std::move(name), folder);
}

std::shared_ptr<Package> Package::InMemory(std::string name, std::map<std::string, std::string> files)
{
    return std::make_shared<MemoryPackage>(std::move(name), std::move(files));
}

Package::Package(std::string name) : mName(std::move(name)) {}

Package::~Package() = default;

void Package::AddEntry(std::string path, std::string sourcePath)
{
    // A path entered twice keeps its first source.
    mSourceByPath.emplace(std::move(path), std::move(sourcePath));
}

void Package::AddAliases(std::string_view list)
{
    for (const auto line : std::views::split(list, '\n'))
    {
        const std::string_view text(line.begin(), line.end());
        if (text.empty())
            continue;
        std::vector<std::string> fields;
        for (const auto field : std::views::split(text, '\t'))
            fields.emplace_back(field.begin(), field.end());

        // The target must be a real file and not another alias, so `StoredPath` needs only one
        // step. Aliases are also in `mSourceByPath`, hence the separate test. For the fields
        // "b.png", "a.png" and "art/b.png", reading b.png gives the bytes of a.png, while errors
        // name art/b.png.
        const bool isStored = fields.size() == 3 && mSourceByPath.contains(fields[1]) &&
                              !mStoredByAlias.contains(fields[1]) && !mSourceByPath.contains(fields[0]);
        if (!isStored || fields[0].empty())
            throw AssetError(fmt::format("{}/{}: \"{}\" names no stored file", mName, kAliasList, text));
        mStoredByAlias.emplace(fields[0], fields[1]);
        mSourceByPath.emplace(fields[0], fields[2]);
    }
}

// May return the argument itself, so the argument must outlive the result.
const std::string& Package::StoredPath(const std::string& path) const
{
    const auto alias = mStoredByAlias.find(path);
    return alias == mStoredByAlias.end() ? path : alias->second;
}

// Nothing is cached here. Only an unlisted path gives no value; a listed one that cannot be read
// throws.
std::optional<std::string> Package::Read(std::string_view path) const
{
    const auto entry = mSourceByPath.find(path);
    if (entry == mSourceByPath.end())
        return std::nullopt;
    return ReadEntry(StoredPath(entry->first));
}

std::vector<std::string> Package::Paths() const
{
    std::vector<std::string> paths;
    for (const auto& [path, source] : mSourceByPath)
        paths.push_back(path);
    return paths;
}

std::shared_ptr<void> Package::LoadErased(std::type_index type, std::string_view name, Extensions extensions,
                                          Decoder decode)
{
    // Decoding may load further assets through `Owner` and so add to these maps. References to
    // their elements survive insertion, which keeps `byName` and `loaded` valid across it.
    Loaded& byName = mLoadedByName[type];
    if (const auto known = byName.find(name); known != byName.end())
        return known->second;
    // A miss is not remembered, so each ask for an absent asset searches again.
    const std::optional<std::string> path = PathOf(name, extensions);
    if (!path)
        return nullptr;

    auto& loaded = mLoaded[type];
    const std::string& stored = StoredPath(*path);
    // Another name of the same file was loaded before: its asset is shared and now also found
    // under this name.
    if (const auto known = loaded.find(stored); known != loaded.end())
        return byName.emplace(name, known->second).first->second;

    // The extension is what `PathOf` appended to the name. The bytes come from the stored path,
    // but the source is that of the path asked for.
    const AssetFile file{std::string(name), path->substr(name.size()), ReadEntry(stored), mSourceByPath.at(*path),
                         *this};
    try
    {
        std::shared_ptr<void> asset = decode(file);
        // Kept only after decoding has succeeded, so a corrupt asset is tried again at the next
        // ask.
        loaded.emplace(stored, asset);
        return byName.emplace(name, std::move(asset)).first->second;
    }
    catch (const AssetError&)
    {
        // The message already names the file at fault, which may be another asset loaded during
        // decoding.
        throw;
    }
    catch (const std::exception& error)
    {
        // A message that already begins with the source path is not given it a second time.
        if (std::string_view(error.what()).starts_with(file.SourcePath))
            throw AssetError(error.what());
        file.Fail(error.what());
    }
}

std::optional<std::string> Package::PathOf(std::string_view name, Extensions extensions) const
{
    // The order of the extensions decides: with ".png" before ".jpg", the name "logo" means
    // logo.png when both exist.
    for (const std::string_view extension : extensions)
        if (std::string path = std::string(name).append(extension); mSourceByPath.contains(path))
            return path;
    return std::nullopt;
}

std::vector<std::string> Package::NamesWith(Extensions extensions) const
{
    std::vector<std::string> names;
    for (const auto& [path, source] : mSourceByPath)
    {
        // A name comes once for each matching path, so a.jpg and a.png together give "a" twice.
        const auto extension = std::ranges::find_if(extensions, [&](auto ending) { return path.ends_with(ending); });
        if (extension != extensions.end())
            names.push_back(path.substr(0, path.size() - extension->size()));
    }
    return names;
}
