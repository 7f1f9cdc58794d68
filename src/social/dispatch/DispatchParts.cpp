/*
 * Supplies the lookups and widget filling shared by the dispatch windows. A row is found by type
 * and level in the loaded dispatch table, its title is built from string ids, and its rewards are
 * put into slots the caller owns. Nothing is kept between calls; the state lives in the table, the
 * user data and the widgets passed in.
 */
#include "social/dispatch/DispatchParts.h"

#include "adventure/widgets/StageResultSoulSlot.h"
#include "core/analytics/AppTracker.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/NoticeManager.h"
#include "ui/widgets/ItemSlot.h"
#include <cmath>

using Enumerations::DispatchType;
using namespace OptionalParts;

namespace DispatchParts
{
UserData& User()
{
    return *DataManager::UserData();
}

std::string TitleOf(const ProtoData::DispatchProto& row)
{
    if (row.Type == DispatchType::Training)
        return StringTable::GetFormatString(kTextTrainingTitle, {{"Floor", row.Level}});
    // Levels count from 1 and the array from 0, so level 1 gives 3012 and level 5 gives 3016. A
    // level outside 1 to 5 asks for string id 0 instead of reading past the array.
    if (row.Type == DispatchType::Jewel)
        return StringTable::GetString(
            row.Level >= 1 && row.Level <= std::ssize(kJewelTitles) ? kJewelTitles[row.Level - 1] : 0);
    return {};
}

// The rewards of a row whose count is not 0, in order, into the slots, each with its chance below it; the rest are
// hidden, or all of them when nothing is shown.
void ShowRewards(const ProtoData::DispatchProto& row, const std::vector<Ref<ItemSlot>>& slots,
                 const std::vector<Ref<Label>>& percents, bool shown)
{
    for (const auto& slot : slots)
        slot->Owner().SetActive(false);
    for (const auto& percent : percents)
        percent->Owner().SetActive(false);
    // Advances only for a reward that is shown, so there are no gaps: counts 5, 0, 2 fill slots 0
    // and 1. Rewards beyond the last slot are dropped.
    size_t next = 0;
    for (const auto& reward : row.ItemInfos)
    {
        if (!shown || reward.Count == 0 || next >= slots.size())
            continue;
        slots[next]->Owner().SetActive(true);
        slots[next]->SetupProtoItem(reward.ItemProtoID, reward.Count);
        // There may be fewer labels than slots, or none at all, as the default argument allows.
        if (next < percents.size())
        {
            percents[next]->Owner().SetActive(true);
            percents[next]->SetText(Format("{0}%", reward.Percent));
        }
        ++next;
    }
}

DispatchRow RowAt(DispatchType type, int level)
{
    // A linear search that gives null when no row has this type and level, for instance one level
    // past the last; callers test for that.
    for (const auto& row : DataManager::Dispatchs().Values())
        if (row->Type == type && row->Level == level)
            return row;
    return nullptr;
}
} // namespace DispatchParts
