/*
 * Reads the bundle list and checks archives against it. `Parse` takes each name from the JSON key,
 * and the hash and size from the entry's value. The digest then decides whether an archive is the
 * listed version, both on arrival and when it is opened from disk.
 */
#include "core/assets/BundleList.h"

#include "core/assets/BundleNames.h"
#include "core/log/Debug.h"
#include "engine/io/Assets.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/PackedContent.h"
#include "engine/reflect/Json.h"
#include "engine/runtime/Strings.h"

namespace
{
constexpr size_t kHashDigits = 32;
}

void BundleVersion::Describe(Members<BundleVersion>& m)
{
    m.Json("Item1", &BundleVersion::Hash).Json("Item2", &BundleVersion::Size);
}

bool BundleVersion::IsWellFormed() const
{
    // The cast to unsigned char matters: `isxdigit` is undefined for negative values.
    return PackedContent::IsSafeBundleName(Name) && Size >= 0 && Hash.size() == kHashDigits &&
           std::ranges::all_of(Hash, [](unsigned char digit) { return std::isxdigit(digit); });
}

bool BundleVersion::Matches(std::string_view archive) const
{
    return Crypto::Md5Hex(archive) == Strings::ToLower(Hash);
}

bool BundleVersion::OpenFrom(const std::filesystem::path& file) const
try
{
    const std::optional<std::string> archive = Files::TryRead(file);
    // The whole file is read and hashed at each opening, so a truncated or altered archive is
    // refused before it becomes a package.
    if (!archive || !Matches(*archive))
        return false;
    Assets::Open(Package::OpenZip(Name, file));
    return true;
}
catch (const AssetError& error)
{
    Debug::Log(error.what());
    return false;
}

std::optional<BundleList> BundleLists::Parse(std::string_view json)
try
{
    const JsonValue document = JsonValue::Parse(json);
    if (!document.IsObject())
        throw JsonError("the list is no object");

    BundleList list;
    for (const auto& [name, entry] : document.Entries())
    {
        auto bundle = Json::FromValue<BundleVersion>(entry);
        bundle.Name = name;
        // The check comes before the filter, so one malformed entry rejects the whole list, even
        // if the filter would have skipped it. An empty object still gives an empty list, distinct
        // from none.
        if (!bundle.IsWellFormed())
            throw std::invalid_argument("bad bundle name, hash or size: " + bundle.Name);
        if (BundleNames::IsValidBundleName(bundle.Name))
            list.push_back(bundle);
    }
    return list;
}
catch (const std::exception& error)
{
    Debug::Log(error.what());
    return std::nullopt;
}
