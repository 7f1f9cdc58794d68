#include "raids/TotalRankingParts.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/ArenaData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ClanRaidMessages.h"
#include "net/messages/RaidMessages.h"
#include "shell/MainWindowLinker.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/widgets/ObjectRows.h"

namespace TotalRankingParts
{
UserData& User()
{
    return *DataManager::UserData();
}

// Rank object r - 1 for the top ranks, else the rank text, "-" for none.
void ShowRank(const std::vector<Ref<Object>>& sprites, Label& text, int rank)
{
    InterfaceUtility::ShowRankBadge(sprites, text, rank,
                                    rank == 0 ? "-" : StringTable::GetFormatString(kTextRank, {{"NUMBER", rank}}));
}

std::string PointText(int64_t points)
{
    return StringTable::GetFormatString(kTextPoint, {{"POINT", InterfaceUtility::FormatCurrency(points)}});
}
} // namespace TotalRankingParts
