/*
 * Works out which bundle names suit the current illustration style and language. The style is the
 * flag IsToonIllust and the language comes from LocalizationBase. Both are read at the time of the
 * call, so a name built before either changes can be out of date.
 */
#include "core/assets/BundleNames.h"

#include "core/data/LanguageBundles.h"
#include "core/text/LocalizationBase.h"

#include <algorithm>

namespace
{
constexpr std::string_view kFantasySuffix = "_fantasy";
// The cut-ins are not among them: both styles of those are always downloaded.
constexpr std::string_view kOneStyleOnly[] = {"face_box",     "face_round",  "illust",
                                              "illust_stand", "illust_crop", "illust_access"};
} // namespace

std::string BundleNames::GetBundleName(std::string_view bundleName)
{
    return bundleName == "face_box" ? Face_Box() : std::string(bundleName);
}

std::string BundleNames::LanguagePictures()
{
    return LanguageBundles::Of(LocalizationBase::Language());
}

bool BundleNames::IsValidBundleName(std::string_view name)
{
    if (name.starts_with(LanguageBundles::kPrefix))
        return LanguageBundles::Named(name) == LocalizationBase::Language();
    const bool isFantasy = name.ends_with(kFantasySuffix);
    if (isFantasy)
        name.remove_suffix(kFantasySuffix.size());
    // In toon style "illust" passes and "illust_fantasy" fails, while "illust_cut_fantasy" passes
    // because its stem is not in the table.
    return isFantasy != IsToonIllust || std::ranges::count(kOneStyleOnly, name) == 0;
}

std::string BundleNames::InCurrentStyle(std::string_view toonName)
{
    return std::string(toonName).append(IsToonIllust ? "" : kFantasySuffix);
}
