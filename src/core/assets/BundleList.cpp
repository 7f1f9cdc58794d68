#include "core/assets/BundleList.h"

#include "core/assets/BundleNames.h"
#include "core/log/Debug.h"
#include "engine/io/Assets.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/PackedContent.h"
#include "engine/runtime/Strings.h"

#include <boost/json.hpp>

namespace
{
constexpr size_t kHashDigits = 32;
}

bool BundleVersion::IsWellFormed() const
{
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
    BundleList list;
    const boost::json::value document = boost::json::parse(json);
    for (const auto& [name, entry] : document.as_object())
    {
        const BundleVersion bundle{std::string(name), std::string(entry.at("Item1").as_string()),
                                   entry.at("Item2").to_number<int32_t>()};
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
