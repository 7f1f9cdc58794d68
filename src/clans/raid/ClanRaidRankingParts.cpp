#include "clans/raid/ClanRaidRankingParts.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/state/DataManager.h"
#include "core/state/RaidData.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/text/NumberSigns.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "net/messages/ClanRaidMessages.h"
#include "shell/MainWindowLinker.h"
#include "souls/widgets/LeaderSoulSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/format/TimeFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/popups/PopupLayer.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/widgets/OptionalParts.h"

namespace ClanRaidRankingParts
{
void ShowTier(int grade, Image& icon, Label& level, const Ref<Label>& name, bool appendLevel)
{
    const int gradeLevel = InterfaceUtility::GetArenaGradeLevel(grade);
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(grade), gradeLevel, icon, level, name);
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
