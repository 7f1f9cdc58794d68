/*
 * Shows the outcome of crafting in two popups, one for a single result and one for a batch. The
 * single popup picks a presentation by the kind of item made, fills the slot and info widget at
 * the same index, and starts the success or failure animation; each way out goes through Finish,
 * which resets the display and answers whether it was skipped. The batch popup hides its places,
 * then a coroutine walks the records, updating the running counts and waiting for each place's
 * animation before the next. In both, Open hands back the window's result at once and does not
 * wait for the player.
 */
#include "items/crafting/PopupMakeItemResult.h"

#include "core/data/records/ItemDropProto.h"
#include "core/state/ItemStacks.h"
#include "core/state/UserData.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "items/crafting/MakeItemParts.h"
#include "items/inventory/MainInventoryPanel.h"
#include "items/widgets/EquipSlot.h"
#include "items/widgets/InfoItemBase.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/parts/OptionalParts.h"
#include "ui/widgets/ItemSlot.h"
#include <charconv>

REGISTER_COMPONENT(PopupMakeItemResultSingle);
REGISTER_COMPONENT(PopupMakeItemResultMultiple);

using Enumerations::ItemType;
using Enumerations::MakeItemType;
using namespace OptionalParts;
using namespace MakeItemParts;

namespace
{
constexpr int kTextSuccess = 1831;
constexpr int kTextFailure = 1833;
constexpr int kTextReceived = 700020;
constexpr float kSkipSeconds = 0.1f;
// These values are positions in mItemKind, mItemSlot and mItemInfo, so they must agree with the
// order in which those lists are filled.
constexpr int kWeaponPresentation = 0;
constexpr int kAccessoryPresentation = 1;
constexpr int kRunePresentation = 2;
constexpr int kCostumePresentation = 4;
constexpr int kOtherPresentation = 3;
constexpr int kCardPiecePresentation = 5;

// The result's form follows what was made, not the tab: the rune tab also makes rune bags, which are usable items.
int PresentationOf(MakeItemType tab, const ProtoData::ItemProto& made)
{
    // Only equipment looks at the tab: made on the Accessory tab it gives 1, on any other tab 0. A
    // usable bag from the rune tab falls to the default and gives 3, while a real rune gives 2.
    switch (made.eType)
    {
    case ItemType::EQUIPMENT: return tab == MakeItemType::Accessory ? kAccessoryPresentation : kWeaponPresentation;
    case ItemType::RUNE: return kRunePresentation;
    case ItemType::COSTUME: return kCostumePresentation;
    default: return kOtherPresentation;
    }
}
} // namespace

void PopupMakeItemResultSingle::Describe(Members<PopupMakeItemResultSingle>& m)
{
    m.Base<WindowBase>().Field(NAMED(mItemKind)).Field(NAMED(mItemSlot)).Field(NAMED(mItemInfo));
    m.Field(NAMED(mText_Title)).Field(NAMED(mText_Success)).Field(NAMED(mText_Fail)).Field(NAMED(mText_TryCount));
    m.Field(NAMED(mText_SuccessCount)).Field(NAMED(mObj_Skip)).Field(NAMED(mText_EtcInfo));
    m.Field(NAMED(mObj_MakeFail)).Field(NAMED(mAnimator_Success)).Field(NAMED(mAnimator_Fail));
    m.Action(NAMED(OnClickSkip)).Action(NAMED(Close));
}

// Both animators start disabled, so neither plays before Open has chosen one; Finish returns them
// to this state.
void PopupMakeItemResultSingle::OnCreate()
{
    PopupWindow<bool>::OnCreate();
    mAnimator_Success->SetEnabled(false);
    mAnimator_Fail->SetEnabled(false);
}

// Activates one presentation and hides the rest. An index that matches none, such as -1, hides
// them all. The index is also kept, because Open uses it right afterwards to reach the matching
// slot and info widget.
void PopupMakeItemResultSingle::ShowPresentation(int index)
{
    mCurrentIndex = index;
    for (int kind = 0; kind < std::ssize(mItemKind); ++kind)
        mItemKind[kind]->SetActive(kind == index);
}

WindowResult<bool> PopupMakeItemResultSingle::Open(MakeItemType tab, const Shared<ItemData>& item, bool success,
                                                   int successCount, int failCount, int recordCount)
{
    const WindowResult<bool> result = OpenWindow();
    // With more than one record nothing is drawn here: the window answers true by itself after
    // kSkipSeconds, the same answer a click on skip gives. The code below therefore runs only for
    // a count of one or less.
    if (recordCount > 1)
    {
        Start(CoSkipSoon());
        return result;
    }
    const auto proto = item ? item->Proto() : nullptr;
    // A success whose item or prototype is absent is drawn as a failure, since there would be
    // nothing to put in the slot.
    if (success && proto)
    {
        Show(mObj_MakeFail, false);
        Show(mObj_Skip, recordCount != 1);
        // The clamp lets a window with fewer presentations fall back to its last one: with four
        // kinds, the costume index 4 becomes 3. ShowPresentation must come before the slot and
        // info lines, which read mCurrentIndex.
        ShowPresentation(std::min(PresentationOf(tab, *proto), static_cast<int>(mItemKind.size()) - 1));
        InterfaceExtensionMethods::StartUIAnimation(*this, *mAnimator_Success, false);
        mItemSlot[mCurrentIndex]->SetupItemData(item);
        mItemInfo[mCurrentIndex]->SetItemInfo(item, false);
        mText_Title->SetTextId(kTextSuccess);
    }
    else
    {
        Show(mObj_MakeFail, true);
        Show(mObj_Skip, false);
        ShowPresentation(-1);
        InterfaceExtensionMethods::StartUIAnimation(*this, *mAnimator_Fail, false);
        mText_Title->SetTextId(kTextFailure);
    }
    // For these tabs an extra line gives the made item's name and count; the other tabs hide it.
    const bool namesItem = tab == MakeItemType::Rune || tab == MakeItemType::SkillBook || tab == MakeItemType::Event ||
                           tab == MakeItemType::Etc;
    Show(mText_EtcInfo, namesItem && success && proto);
    if (namesItem && success && proto)
        mText_EtcInfo->SetText(
            DescriptionStringHelper::GetRegexStringFormat({NameOf(*proto), ToText(item->GetCount)}, kTextReceived));
    // A failure reads "X 0" even when an item was passed.
    mText_SuccessCount->SetText(Format("X {0}", item && success ? item->GetCount : 0));
    mText_Success->SetText(ToText(successCount));
    mText_Fail->SetText(ToText(failCount));
    mText_TryCount->SetText(Format("{0} / {1}", successCount + failCount, recordCount));
    return result;
}

// Card pieces come without an ItemData and without counts, so the slot and info widget are filled
// from the CardData, and the tally is fixed at one success in one try. A window with fewer than
// six presentations shows the pieces in its last one.
WindowResult<bool> PopupMakeItemResultSingle::Open(MakeItemType, const CardData& pieces)
{
    const WindowResult<bool> result = OpenWindow();
    Show(mObj_MakeFail, false);
    Show(mObj_Skip, false);
    mText_EtcInfo->SetText({});
    Show(mText_EtcInfo, true);
    ShowPresentation(std::min(kCardPiecePresentation, static_cast<int>(mItemKind.size()) - 1));
    InterfaceExtensionMethods::StartUIAnimation(*this, *mAnimator_Success, false);
    mItemSlot[mCurrentIndex]->SetupCardPiece(pieces.SkinID, pieces.GetCount);
    mItemInfo[mCurrentIndex]->SetCardPieceInfo(pieces);
    mText_Title->SetTextId(kTextSuccess);
    mText_SuccessCount->SetText(Format("X {0}", pieces.GetCount));
    mText_Success->SetText("1");
    mText_Fail->SetText("0");
    mText_TryCount->SetText("1 / 1");
    return result;
}

Routine PopupMakeItemResultSingle::CoSkipSoon()
{
    co_await RealSeconds(kSkipSeconds);
    Finish(true);
}

// The one way to close this popup: skip passes true, while close and the back button pass false.
// The display is reset before the window closes, so the next Open does not start with the old
// presentation or a running animation.
void PopupMakeItemResultSingle::Finish(bool skipped)
{
    mAnimator_Success->SetEnabled(false);
    mAnimator_Fail->SetEnabled(false);
    ShowPresentation(-1);
    CloseWindow(skipped);
}

void PopupMakeItemResultMultiple::Describe(Members<PopupMakeItemResultMultiple>& m)
{
    m.Base<WindowBase>().Field(NAMED(mEquipSlot)).Field(NAMED(mObj_Success)).Field(NAMED(mObj_Fail));
    m.Field(NAMED(mText_Success)).Field(NAMED(mText_Fail)).Field(NAMED(mText_Try)).Field(NAMED(mText_More));
    m.Action(NAMED(Close));
}

WindowResult<> PopupMakeItemResultMultiple::Open(const NetworkMessages::MakeItemResponse& answer, MakeItemType)
{
    const WindowResult<> result = OpenWindow();
    // The whole place, which is the slot's parent object, is switched off, not just the slot.
    // CoOpenItems switches the places back on one at a time.
    for (const auto& slot : mEquipSlot)
        slot->Owner().Parent()->SetActive(false);
    mText_More->SetText({});
    Start(CoOpenItems(answer.ResultItems));
    return result;
}

// Adds one record to the tally and redraws it. Places past the end of mObj_Success have no marks
// to switch but still count. After a success, a failure and a success out of five records, the
// labels read 2, 1 and "3 / 5".
void PopupMakeItemResultMultiple::SetProductionResultCount(int place, bool success, int records)
{
    if (place < std::ssize(mObj_Success))
    {
        mObj_Success[place]->SetActive(success);
        mObj_Fail[place]->SetActive(!success);
    }
    ++(success ? mSuccesses : mFailures);
    mText_Success->SetText(ToText(mSuccesses));
    mText_Fail->SetText(ToText(mFailures));
    mText_Try->SetText(Format("{0} / {1}", mSuccesses + mFailures, records));
}

// The records are taken by value because the routine outlives the call that started it: its own
// copy keeps the reference to the current record valid across each co_await.
Routine PopupMakeItemResultMultiple::CoOpenItems(std::vector<NetworkMessages::MakeItemResponse::MakeResultItem> records)
{
    mSuccesses = mFailures = 0;
    mRevealed = false;
    const int count = static_cast<int>(records.size());
    const int places = static_cast<int>(mEquipSlot.size());
    for (int index = 0; index < count; ++index)
    {
        const auto& record = records[index];
        // A record counts as a success only if it is flagged so and also carries an item.
        const bool success = record.Result && record.Item;
        SetProductionResultCount(index, success, count);
        // Records beyond the places are counted, not shown.
        if (index >= places)
            continue;
        const Ref<EquipSlot> slot = mEquipSlot[index];
        slot->Owner().Parent()->SetActive(true);
        if (success)
        {
            // Equipment is shown as the very item made, with its own data; other kinds need only
            // the prototype and the count. A failed record that still names an item shows its
            // prototype with a count of 0.
            if (record.Item->Proto() && record.Item->Proto()->eType == ItemType::EQUIPMENT)
                slot->SetupItemData(record.Item);
            else
                slot->SetupItemProto(record.Item->Proto(), record.Item->GetCount);
        }
        else if (const auto proto = record.Item ? record.Item->Proto() : nullptr)
            slot->SetupItemProto(proto, 0);
        // Waiting for the mark's animation is what makes the places appear one after another. Both
        // mark lists are read at the slot's index, so they must be at least as long as mEquipSlot.
        const auto animator = (success ? mObj_Success : mObj_Fail)[index]->Get<Animator>();
        if (animator)
            co_await InterfaceExtensionMethods::StartUIAnimation(*this, *animator, true);
    }
    // With 12 records and 10 places this reads "+2".
    if (count > places)
        mText_More->SetText(Format("+{0}", count - places));
    // Set only once the last record has been handled; an empty list gets here without any wait.
    mRevealed = true;
}

void PopupMakeItemResultMultiple::Close()
{
    for (const auto& slot : mEquipSlot)
        slot->Owner().Parent()->SetActive(false);
    CloseWindow();
}
