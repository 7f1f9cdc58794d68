#include "tools/packer/BundleWriter.h"

#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/Package.h"
#include "engine/io/PackedContent.h"
#include "tools/packer/PackContext.h"

#include <algorithm>
#include <array>
#include <boost/json.hpp>
#include <fmt/format.h>
#include <zip.h>

namespace fs = std::filesystem;

namespace
{
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

constexpr zip_uint16_t kFirstOfJanuary1980 = 0x21;
constexpr zip_uint32_t kDeflateLevel = 9;
// Smaller files are stored again rather than listed as an alias, which would cost about as much.
constexpr size_t kSmallestShared = 256;

// Changes whenever the same files would be laid out otherwise, so that archives are written again.
constexpr std::string_view kArchiveLayout =
    "deflate level 9 but for compressed pictures and sounds, equal files of 256 bytes or more stored once";

std::string DigestOf(const PackedBundle& bundle)
{
    std::string listing(kArchiveLayout);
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

    // Deflating what is compressed already saves nothing, and every read would inflate it for nothing.
    const bool isCompressed = std::ranges::any_of(std::array{".png", ".jpg", ".webp", ".pixels", ".ogg"},
                                                  [&](const char* extension) { return path.ends_with(extension); });
    const std::string& origin = file.Origin.File;
    return zip_set_file_compression(archive, index, isCompressed ? ZIP_CM_STORE : ZIP_CM_DEFLATE, kDeflateLevel) == 0 &&
           zip_file_set_dostime(archive, index, 0, kFirstOfJanuary1980, 0) == 0 &&
           zip_file_set_comment(archive, index, origin.data(), static_cast<zip_uint16_t>(origin.size()),
                                ZIP_FL_ENC_UTF_8) == 0;
}

void WriteArchive(const fs::path& file, const PackedBundle& bundle)
{
    const std::string digest = DigestOf(bundle);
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
    bool isFilled = true;
    for (const auto& [path, packed] : bundle)
    {
        const std::string* stored = nullptr;
        if (packed.Bytes.size() >= kSmallestShared)
            stored = storedByDigest.try_emplace(Crypto::Md5Hex(packed.Bytes), &path).first->second;
        if (stored && stored != &path)
            aliases.Bytes += fmt::format("{}\t{}\t{}\n", path, *stored, packed.Origin.File);
        else
            isFilled = isFilled && AddEntry(archive.get(), path, packed);
    }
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
        WriteArchive(name == kBuiltInBundle ? output.BuiltInFile() : output.CdnFolder() / name,
                     context.Bundles().at(name));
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
