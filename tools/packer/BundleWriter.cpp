#include "tools/packer/BundleWriter.h"

#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/Package.h"
#include "engine/io/PackedContent.h"
#include "tools/packer/PackContext.h"

#include <algorithm>
#include <array>
#include <bit>
#include <boost/json.hpp>
#include <fmt/format.h>
#include <tuple>
#include <zip.h>
#include <zstd.h>

namespace fs = std::filesystem;

namespace
{
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

constexpr zip_uint16_t kFirstOfJanuary1980 = 0x21;
constexpr zip_uint32_t kDeflateLevel = 9;
// Smaller files are stored again rather than listed as an alias, which would cost about as much.
constexpr size_t kSmallestShared = 256;

constexpr int kGroupLevel = 19;
// A group is unpacked whole when one of its files is read, so it holds this much at most, but for a larger file alone.
// It takes in the souls' models (5.5 MiB) whole: split in two, they came out half as large again.
constexpr size_t kLargestGroup = size_t{6} << 20;
// The window covers the whole group, so that a file finds what it shares with any before it.
constexpr int kSmallestWindowLog = 10;
constexpr int kLargestWindowLog = 27;

// Changes whenever the same files would be laid out otherwise, so that archives are written again.
constexpr std::string_view kArchiveLayout =
    "compressed pictures and sounds stored, the rest deflated at level 9 or, in downloaded bundles, in zstd groups "
    "of one kind at level 19 of up to 6 MiB with a window over each, in the order of their authored files, each "
    "authored file's beginning a group where the rest of one cannot take them, equal files of 256 bytes or more stored "
    "once";

// Deflating what is compressed already saves nothing, and every read would inflate it for nothing.
bool IsCompressed(std::string_view path)
{
    return std::ranges::any_of(std::array{".png", ".jpg", ".webp", ".pixels", ".ogg"},
                               [&](const char* extension) { return path.ends_with(extension); });
}

std::string Compressed(std::string_view bytes)
{
    const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
    const int windowLog =
        std::clamp(static_cast<int>(std::bit_width(bytes.size())), kSmallestWindowLog, kLargestWindowLog);
    std::string packed(ZSTD_compressBound(bytes.size()), '\0');
    const bool isSet = context &&
                       !ZSTD_isError(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, kGroupLevel)) &&
                       !ZSTD_isError(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_windowLog, windowLog)) &&
                       !ZSTD_isError(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1));
    const size_t size =
        isSet ? ZSTD_compress2(context.get(), packed.data(), packed.size(), bytes.data(), bytes.size()) : 0;
    if (!isSet || ZSTD_isError(size))
        throw std::runtime_error("cannot compress a group of files");
    packed.resize(size);
    return packed;
}

std::string DigestOf(const PackedBundle& bundle, bool isGrouped)
{
    std::string listing = fmt::format("{}{}\n", kArchiveLayout, isGrouped ? "" : ", not grouped");
    for (const auto& [path, file] : bundle)
        listing += fmt::format("{}\n{}\n{}\n", path, file.Origin.File, Crypto::Md5Hex(file.Bytes));
    return Crypto::Md5Hex(listing);
}

// An archive's comment is the digest of what went into it.
bool IsUpToDate(const fs::path& file, std::string_view digest)
{
    const Archive archive(zip_open(file.c_str(), ZIP_RDONLY, nullptr), zip_discard);
    const char* comment = archive ? zip_get_archive_comment(archive.get(), nullptr, 0) : nullptr;
    return comment && comment == digest;
}

bool AddEntry(zip_t* archive, const std::string& path, const PackedFile& file)
{
    zip_source_t* source = zip_source_buffer(archive, file.Bytes.data(), file.Bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0)
    {
        zip_source_free(source);
        return false;
    }

    const bool isCompressed = IsCompressed(path) || path.starts_with(Package::kGroupPrefix);
    const std::string& origin = file.Origin.File;
    return zip_set_file_compression(archive, index, isCompressed ? ZIP_CM_STORE : ZIP_CM_DEFLATE, kDeflateLevel) == 0 &&
           zip_file_set_dostime(archive, index, 0, kFirstOfJanuary1980, 0) == 0 &&
           zip_file_set_comment(archive, index, origin.data(), static_cast<zip_uint16_t>(origin.size()),
                                ZIP_FL_ENC_UTF_8) == 0;
}

// Files of one kind in groups of up to `kLargestGroup`, with the list of them. They go in the order of their authored
// files, so that those alike sit together (the models of one list share rigs and motions), and the files of one
// authored file begin a group where the rest of the current one cannot take them all. In path order and filled to the
// brim, the models' groups came out a twentieth larger.
struct Groups
{
    std::vector<PackedFile> Frames;
    PackedFile List;
};

Groups GroupsOf(const fs::path& file, const std::vector<std::pair<const std::string*, const PackedFile*>>& members)
{
    std::map<std::string, std::vector<std::pair<const std::string*, const PackedFile*>>> byKind;
    for (const auto& member : members)
        byKind[fs::path(*member.first).extension().string()].push_back(member);

    Groups groups{.List = {.Origin = {file.string()}}};
    std::string bytes;
    const auto close = [&] {
        if (bytes.empty())
            return;
        groups.Frames.push_back({.Bytes = Compressed(bytes), .Origin = {file.string()}});
        bytes.clear();
    };
    for (auto& [kind, files] : byKind)
    {
        std::ranges::sort(files, {},
                          [](const auto& member) { return std::tie(member.second->Origin.File, *member.first); });
        std::map<std::string_view, size_t> sizeByOrigin;
        for (const auto& [path, packed] : files)
            sizeByOrigin[packed->Origin.File] += packed->Bytes.size();
        close();
        const std::string* origin = nullptr;
        for (const auto& [path, packed] : files)
        {
            const bool isNewOrigin = !origin || *origin != packed->Origin.File;
            origin = &packed->Origin.File;
            const size_t wanted = isNewOrigin ? sizeByOrigin[*origin] : packed->Bytes.size();
            if (!bytes.empty() && bytes.size() + wanted > kLargestGroup)
                close();
            bytes += packed->Bytes;
            groups.List.Bytes += fmt::format("{}{}\t{}\t{}\t{}\n", Package::kGroupPrefix, groups.Frames.size(), *path,
                                             packed->Bytes.size(), packed->Origin.File);
        }
    }
    close();
    return groups;
}

// Only what is downloaded is grouped: a bundle inside the application is read at every start, where unpacking a
// group whole for one file would cost time for nothing.
void WriteArchive(const fs::path& file, const PackedBundle& bundle, bool isGrouped)
{
    const std::string digest = DigestOf(bundle, isGrouped);
    if (IsUpToDate(file, digest))
        return;

    fs::create_directories(file.parent_path());
    Archive archive(zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr), zip_discard);
    if (!archive)
        throw ContentError({file.string()}, "cannot be written");

    zip_set_archive_comment(archive.get(), digest.data(), static_cast<zip_uint16_t>(digest.size()));
    // Files of equal contents are stored once, under the first of their paths.
    std::map<std::string, const std::string*> storedByDigest;
    PackedFile aliases{.Origin = {file.string()}};
    std::vector<std::pair<const std::string*, const PackedFile*>> grouped;
    bool isFilled = true;
    for (const auto& [path, packed] : bundle)
    {
        const std::string* stored = nullptr;
        if (packed.Bytes.size() >= kSmallestShared)
            stored = storedByDigest.try_emplace(Crypto::Md5Hex(packed.Bytes), &path).first->second;
        if (stored && stored != &path)
            aliases.Bytes += fmt::format("{}\t{}\t{}\n", path, *stored, packed.Origin.File);
        else if (isGrouped && !IsCompressed(path))
            grouped.emplace_back(&path, &packed);
        else
            isFilled = isFilled && AddEntry(archive.get(), path, packed);
    }
    // The archive keeps pointers to the groups' bytes until it is closed.
    const Groups groups = GroupsOf(file, grouped);
    for (size_t index = 0; index < groups.Frames.size(); ++index)
        isFilled = isFilled &&
                   AddEntry(archive.get(), fmt::format("{}{}", Package::kGroupPrefix, index), groups.Frames[index]);
    if (!groups.List.Bytes.empty())
        isFilled = isFilled && AddEntry(archive.get(), std::string(Package::kGroupList), groups.List);
    if (!aliases.Bytes.empty())
        isFilled = isFilled && AddEntry(archive.get(), std::string(Package::kAliasList), aliases);
    if (!isFilled || zip_close(archive.get()) != 0)
        throw ContentError({file.string()}, zip_strerror(archive.get()));
    std::ignore = archive.release();
}

void WriteIfChanged(const fs::path& file, const std::string& bytes)
{
    if (Files::TryRead(file) != bytes)
        Files::WriteAtomically(file, bytes);
}

// Makes `list` the folder's list, writes the loose files beside it, and removes whatever is neither.
void Publish(const fs::path& folder, const boost::json::object& list, const PackedBundle& loose = {})
{
    for (const auto& [path, file] : loose)
        WriteIfChanged(folder / path, file.Bytes);
    WriteIfChanged(folder / PackedContent::kListName, boost::json::serialize(list));

    const std::vector<fs::path> files(fs::recursive_directory_iterator(folder), {});
    for (const fs::path& file : files)
    {
        const std::string name = file.lexically_relative(folder).generic_string();
        if (fs::is_regular_file(file) && name != PackedContent::kListName && !list.contains(name) &&
            !loose.contains(name))
            fs::remove(file);
    }
}
} // namespace

void BundleWriter::Write(PackContext& context)
{
    const PackedContent output(context.Options().Output);
    std::vector<std::string> names;
    for (const auto& [name, bundle] : context.Bundles())
        names.push_back(name);
    const bool hasWebFiles = std::erase(names, kWebBundle) > 0;

    context.InParallel(names.size(), [&](size_t index) {
        const std::string& name = names[index];
        const bool isBuiltIn = name == kBuiltInBundle;
        WriteArchive(isBuiltIn ? output.BuiltInFile() : output.CdnFolder() / name, context.Bundles().at(name),
                     !isBuiltIn && !context.IsPackaged(name));
    });
    if (!context.Errors().empty())
        return;

    if (std::erase(names, kBuiltInBundle) == 0)
        fs::remove(output.BuiltInFile());

    boost::json::object cdnList;
    boost::json::object packageList;
    for (const std::string& name : names)
    {
        const std::string archive = Files::Read(output.CdnFolder() / name);
        cdnList[name] = {{"Item1", Crypto::Md5Hex(archive)}, {"Item2", archive.size()}};
        if (context.IsPackaged(name))
        {
            packageList[name] = cdnList[name];
            WriteIfChanged(output.PackageFolder() / name, archive);
        }
    }
    Publish(output.CdnFolder(), cdnList, hasWebFiles ? context.Bundles().at(std::string(kWebBundle)) : PackedBundle());
    Publish(output.PackageFolder(), packageList);
}
