/*
 * Gives the clan raid's ranking windows one shared way to write a tier, a point total and a clan
 * emblem.
 */
#include "clans/raid/ClanRaidRankingParts.h"

#include "core/assets/BundleNames.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/format/NumberFormats.h"
#include "ui/format/TimeFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"

namespace ClanRaidRankingParts
{
void ShowTier(int grade, Image& icon, Label& level, const Ref<Label>& name, bool appendLevel)
{
    const int gradeLevel = InterfaceUtility::GetArenaGradeLevel(grade);
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(grade), gradeLevel, icon, level, name);
    // The name is read back from the label, so this must come after SetArenaGradeInfo. A label
    // reading "Gold" at level 3 becomes "Gold 3"; level 0 or a missing label adds nothing.
    if (appendLevel && name && gradeLevel != 0)
        name->SetText(name->Text() + " " + ToText(gradeLevel));
}

std::string Points(int points)
{
    return StringTable::GetFormatString(kTextPoints, {{"POINT", InterfaceUtility::FormatCurrency(points)}});
}

void LoadEmblem(Component* owner, const Ref<Image>& image, int emblem)
{
    InterfaceExtensionMethods::LoadImageAsync(owner, image, BundleNames::Clan, "", emblem, true);
}
} // namespace ClanRaidRankingParts
