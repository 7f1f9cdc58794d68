/*
 * Shows what a dispatch paid. Open hides the slots, then fills them from the front: gems first,
 * then the items, then the souls in their own row of slots. BonusOf compares the payout with the
 * base row to decide whether the bonus line appears. Payouts beyond the number of slots are left
 * out of the display.
 */
#include "social/dispatch/PopupDispatchResult.h"

#include "adventure/widgets/StageResultSoulSlot.h"
#include "core/analytics/AppTracker.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/NoticeManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/window/UIAnimation.h"
#include <cmath>

REGISTER_COMPONENT(PopupDispatchResult);

using namespace OptionalParts;

namespace
{
constexpr int kTextBonus = 3304;
constexpr int kGemItem = 302001;
} // namespace

void PopupDispatchResult::Describe(Members<PopupDispatchResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mItems)).Field(NAMED(mResultSoulSlots)).Field(NAMED(mText_ContentsText));
    m.Action(NAMED(Close));
}

// Answers only when exactly one item was paid, since the bonus line has room for one number. The
// item is matched to the base row by its id: 12 received against a base count of 10 gives 2. No
// base row, no listed rewards or no match gives 0, and a count below the base gives a negative
// number, which Open treats as no bonus.
int PopupDispatchResult::BonusOf(const ItemMap& items, const DispatchRow& baseRow)
{
    if (!baseRow || items.size() != 1 || baseRow->ItemInfos.empty())
        return 0;
    const ItemData& item = *items.begin()->second;
    const auto entry =
        std::ranges::find(baseRow->ItemInfos, item.ProtoID, &ProtoData::DispatchProto::ItemInfo::ItemProtoID);
    return entry != baseRow->ItemInfos.end() ? item.GetCount - entry->Count : 0;
}

WindowResult<> PopupDispatchResult::Open(const ItemMap& items, const std::vector<Shared<BaseSoulData>>& souls, int exp,
                                         const DispatchRow& baseRow, int gems)
{
    const WindowResult<> result = OpenWindow();
    // Slots are switched off first so that those not filled below don't keep an earlier payout on
    // screen.
    for (const auto& slot : mItems)
        slot->Owner().SetActive(false);
    for (const auto& slot : mResultSoulSlots)
        slot->Owner().SetActive(false);
    size_t next = 0;
    // Gems take the first slot and push the items back by one: with three slots, gems leave room
    // for two items.
    if (gems > 0 && !mItems.empty())
    {
        mItems[next]->Owner().SetActive(true);
        mItems[next++]->SetupProtoItem(kGemItem, gems);
    }
    for (const auto& [id, item] : items)
        if (next < mItems.size())
        {
            mItems[next]->Owner().SetActive(true);
            mItems[next++]->SetupProtoItem(item->ProtoID, item->GetCount);
        }
    const int bonus = BonusOf(items, baseRow);
    Show(mText_ContentsText, bonus >= 1);
    if (bonus >= 1)
        mText_ContentsText->SetText(StringTable::GetFormatString(kTextBonus, std::vector<FormatArgument>{bonus}));
    // The souls are the player's own records, not yet updated: the bars fill from where they stood.
    for (size_t index = 0; index < souls.size() && index < mResultSoulSlots.size(); ++index)
    {
        mResultSoulSlots[index]->Owner().SetActive(true);
        mResultSoulSlots[index]->Setup(souls[index], exp, false);
    }
    // The animation starts last, once the slots it runs over are filled, and is skipped when the
    // popup has no Animator.
    if (const auto animator = Get<Animator>())
        InterfaceExtensionMethods::StartUIAnimation(*this, *animator, false);
    return result;
}
