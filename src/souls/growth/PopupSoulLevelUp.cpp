/*
 * Spends one kind of experience token on a soul, previewing the outcome before the server is
 * asked. Opening fills the window from the soul and the player's items. A picked token and a count
 * then go through one calculation, Reach, which feeds the level text, the bar and the largest
 * useful count. Confirming starts a coroutine that sends the request, merges the answer, waits for
 * the result popup and then closes the window. The picked index is shared by the token list, the
 * held counts and the slots, so a token must be picked before a count can be applied or sent.
 */
#include "souls/growth/PopupSoulLevelUp.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "core/state/ItemStacks.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "items/widgets/EquipSlot.h"
#include "net/NetworkManager.h"
#include "net/messages/SoulMessages.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/panel/SoulPageTabs.h"
#include "souls/panel/SoulTabInfo.h"
#include "souls/team/TeamSoulSlot.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/GlobalSlidingCanvas.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/widgets/ProgressBar.h"

#include <charconv>

REGISTER_COMPONENT(PopupSoulLevelUp);
REGISTER_COMPONENT(PopupSoulLevelUpResult);

using namespace OptionalParts;
using Enumerations::ConsumableItemType;

namespace
{
constexpr int kTextLevelTooLow = 700107;
constexpr float kPercent = 100;
constexpr float kUnlockSeconds = 2;
// The level-up guide plays as a soul passes one of these.
constexpr std::array kGuideLevels{20, 30, 60};

// The cast gives null for an item that is not a consumable, so the subtype is read only where it
// exists.
bool IsExpToken(const ProtoData::ItemProto& proto)
{
    const auto* token = dynamic_cast<const ProtoData::ConsumableItemProto*>(&proto);
    return token && token->SubType == ConsumableItemType::EXPTOKEN;
}

// A level without a row in the table needs 0. Reach takes that as the end of the table, and Ratio
// as an empty bar.
int64_t LevelNeed(int level)
{
    const auto row = DataManager::Stats().Find(level);
    return row ? row->Exp : 0;
}

// 50 of 200 gives 0.25. A need of 0 or less gives 0 instead of a division by zero.
float Ratio(int64_t exp, int64_t need)
{
    return exp <= 0 || need <= 0 ? 0.f : static_cast<float>(exp) / static_cast<float>(need);
}
} // namespace

void PopupSoulLevelUp::IconSlotData::Describe(Members<IconSlotData>& m)
{
    m.Field(NAMED(mObj_Disable)).Field(NAMED(Text_ItemCount)).Field(NAMED(mObj_Select)).Optional(NAMED(Icon));
}

void PopupSoulLevelUp::Describe(Members<PopupSoulLevelUp>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSlotDatas)).Field(NAMED(mImage_SoulIcon)).Field(NAMED(mImage_FrameIcon));
    m.Field(NAMED(mText_SoulName)).Field(NAMED(mText_SoulLevel)).Field(NAMED(mRect_CurrentProgress));
    m.Field(NAMED(mProgress_Apply)).Field(NAMED(mText_Percent)).Field(NAMED(mInputField_Count));
    m.Field(NAMED(mObj_DisableButtons)).Field(NAMED(mButton_Use)).Optional(NAMED(mSoulStat));
    m.Optional(NAMED(mLevelUpResult)).Optional(NAMED(mTabInfo)).Field(NAMED(mObj_Dim)).Field(NAMED(mObj_Contents));
    m.Action(NAMED(OnClickIcon)).Action(NAMED(OnClickMin)).Action(NAMED(OnClickMax)).Action(NAMED(OnClickMinus));
    m.Action(NAMED(OnClickPlus)).Action(NAMED(OnValueEndEditText)).Action(NAMED(OnClickLevelUp));
    m.Action(NAMED(Close));
}

void PopupSoulLevelUp::OnCreate()
{
    PopupWindow<>::OnCreate();
    // Null when the popup does not sit under a soul panel; CoWaitForLevelUp then refreshes the
    // stats page directly.
    mSoulPanel = GetInParents<MainSoulPanel>();
    // The unlock effects sit on the info tab's rune slots.
    mObj_UnLockEffects.clear();
    for (const auto& slot : mTabInfo->RuneSlots())
        if (const auto effect = slot->Owner().FindDeep("Unlock"))
            mObj_UnLockEffects.push_back(effect);
}

WindowResult<> PopupSoulLevelUp::Open(Shared<BaseSoulData> soul)
{
    const WindowResult<> result = OpenWindowAnimated();
    mSoulData = std::move(soul);
    const BaseSoulData& shown = *mSoulData;
    const auto& proto = *shown.Proto();
    InterfaceExtensionMethods::LoadImageAsync(this, mImage_SoulIcon, BundleNames::Face_Box(), proto.sResourceName);
    SetSprite(mImage_FrameIcon, StaticResourceManager::Instance()->GetSoulFrame(proto.iDefaultGrade));
    mText_SoulName->SetText(StringTable::GetString(proto.iName));
    mText_SoulLevel->SetText(InterfaceUtility::FormatLevel(shown.Level));

    // Both bars start at the same ratio. Later only mProgress_Apply moves with the preview, while
    // mRect_CurrentProgress keeps marking what the soul already has.
    const float present = Ratio(shown.Exp, shown.NextLevelExp());
    mRect_CurrentProgress->Owner().SetActive(true);
    mRect_CurrentProgress->SetWidth(present * mProgress_Apply->MaskSizeX());
    mProgress_Apply->SetFillAmount(present);
    currentPercent = static_cast<int>(present * kPercent);
    mText_Percent->SetText(Format("{0}%", currentPercent));

    mList_Proto.clear();
    for (const auto& token : DataManager::Items().consumable.Values())
        if (token->SubType == ConsumableItemType::EXPTOKEN)
            mList_Proto.push_back(token);
    mList_CurrentData.clear();
    for (const auto& [id, item] : DataManager::UserData()->Items)
        if (item->Count != 0 && item->Proto() && IsExpToken(*item->Proto()))
            mList_CurrentData.push_back(item);
    // Counts stand in the order of mList_Proto, so one index serves the token, its count and its
    // slot. A kind that the player does not hold stays at 0.
    mItemCounts = {};
    for (size_t kind = 0; kind < std::min(mList_Proto.size(), mItemCounts.size()); ++kind)
        for (const auto& item : mList_CurrentData)
            if (item->ProtoID == mList_Proto[kind]->ID)
                mItemCounts[kind] = item->Count;

    // A slot past the counts reads as none held and is marked disabled; one past the token kinds
    // also hides its icon.
    for (size_t slot = 0; slot < mSlotDatas.size(); ++slot)
    {
        const int held = slot < mItemCounts.size() ? mItemCounts[slot] : 0;
        mSlotDatas[slot].Text_ItemCount->SetText(InterfaceUtility::FormatCurrency(held));
        Show(mSlotDatas[slot].mObj_Disable, held < 1);
        Show(mSlotDatas[slot].mObj_Select, false);
        if (const auto& icon = mSlotDatas[slot].Icon)
        {
            Show(icon, slot < mList_Proto.size());
            if (slot < mList_Proto.size())
            {
                icon->SetupProtoItem(mList_Proto[slot]->ID, held);
                icon->SetCountVisible(false);
                icon->SetTootipAvailable(false);
            }
        }
    }
    for (const auto& effect : mObj_UnLockEffects)
        Show(effect, false);
    mItemCount = MIN_ITEM_COUNT;
    mInputField_Count->SetTextSilently(std::to_string(mItemCount));
    // Using and changing the count stay blocked until OnClickIcon has a token to work with.
    Show(mObj_DisableButtons, true);
    mButton_Use->Interactable = false;
    return result;
}

void PopupSoulLevelUp::Close()
{
    // Without an open result there is nothing to close, so a second call does no harm to the lists
    // or the window.
    if (!mResult)
        return;
    // With the list empty, ApplyItemCount and GetCurrentItem turn back at their range checks, even
    // though the last picked index is kept.
    mList_Proto.clear();
    mList_CurrentData.clear();
    mItemCounts = {};
    CloseWindow();
}

void PopupSoulLevelUp::OnClickIcon(int index)
{
    if (index < 0 || index >= std::ssize(mList_Proto) || index >= std::ssize(mSlotDatas))
        return;
    // A soul below the token's minimum level gets a toast, and the earlier pick stays as it was.
    if (mSoulData->Level < mList_Proto[index]->MinLevel)
    {
        ToastManager::Show(kTextLevelTooLow, 1);
        return;
    }
    // Set before SetupExp and SetMaxItemCount, since both go through Reach, which reads the token
    // at this index.
    mLastSelectedIndex = index;
    for (int slot = 0; slot < std::ssize(mSlotDatas); ++slot)
        Show(mSlotDatas[slot].mObj_Select, slot == index);
    mItemCount = MIN_ITEM_COUNT;
    mInputField_Count->SetTextSilently(std::to_string(mItemCount));
    SetupExp(mItemCount);
    SetMaxItemCount();
    Show(mObj_DisableButtons, false);
    mButton_Use->Interactable = true;
}

bool PopupSoulLevelUp::CheckMaxLevelAndExp(int& level, int64_t& exp) const
{
    // The cap comes from the soul's present record, not from the level passed in, so a preview is
    // held to what the soul may reach now.
    const int cap = DataManager::GameSettings().GetSoulMaxLevel(*mSoulData);
    if (level < cap)
        return false;
    level = cap;
    exp = 0;
    return true;
}

// Spends the pooled experience level by level. With 40 experience, two tokens worth 100 and needs
// of 100 and then 150, the pool is 240: one level is paid for, and 140 is left, too little for the
// next.
std::pair<int, int64_t> PopupSoulLevelUp::Reach(int count) const
{
    // Widened before multiplying, so that a large token value times the count is not worked out in
    // int.
    int64_t exp = mSoulData->Exp + static_cast<int64_t>(count) * mList_Proto[mLastSelectedIndex]->MainPropertyValue;
    int level = mSoulData->Level;
    // Stops at the cap, and where the level table ends.
    for (int64_t need = LevelNeed(level); !CheckMaxLevelAndExp(level, exp) && need > 0 && exp >= need;
         need = LevelNeed(level))
    {
        exp -= need;
        ++level;
    }
    return {level, exp};
}

void PopupSoulLevelUp::SetupExp(int count)
{
    const auto [level, exp] = Reach(count);
    // The present bar belongs to the soul's own level, so it is hidden once the preview passes
    // into another.
    Show(&mRect_CurrentProgress->Owner(), level == mSoulData->Level);
    mText_SoulLevel->SetText(InterfaceUtility::FormatLevel(level));
    // At the cap Reach leaves 0 experience, so the bar is empty and the text reads 0%.
    const float ratio = Ratio(exp, LevelNeed(level));
    mProgress_Apply->SetFillAmount(ratio);
    mText_Percent->SetText(Format("{0}%", static_cast<int>(ratio * kPercent)));
}

// Finds the smallest count that reaches the cap, so that no more tokens are offered than can
// matter. If six fall short and seven reach it, the limit is 7; if even 99 fall short, it is 99. A
// soul already at the cap keeps 1. What the player holds is not looked at here, but in
// ApplyItemCount.
void PopupSoulLevelUp::SetMaxItemCount()
{
    mMaxItemCount = MIN_ITEM_COUNT;
    int level = mSoulData->Level;
    int64_t exp = mSoulData->Exp;
    if (CheckMaxLevelAndExp(level, exp))
        return;
    for (int count = MIN_ITEM_COUNT; count <= MAX_ITEM_COUNT; ++count)
    {
        mMaxItemCount = count;
        auto [reached, left] = Reach(count);
        if (CheckMaxLevelAndExp(reached, left))
            return;
    }
}

void PopupSoulLevelUp::ApplyItemCount(int count)
{
    if (mLastSelectedIndex < 0 || mLastSelectedIndex >= std::ssize(mList_Proto))
        return;
    const int held = mItemCounts[mLastSelectedIndex];
    // The smallest of the wish, the stock and the useful limit wins: 50 asked with 12 held and a
    // limit of 7 gives 7. The outer max keeps the count at 1 even when none are held. The buttons
    // rely on this, as minus may pass 0 and the max button passes the largest int.
    mItemCount = std::max(std::min({std::max(MIN_ITEM_COUNT, count), held, mMaxItemCount}), MIN_ITEM_COUNT);
    mInputField_Count->SetTextSilently(std::to_string(mItemCount));
    SetupExp(mItemCount);
}

void PopupSoulLevelUp::OnValueEndEditText(std::string text)
{
    int count = 0;
    // The whole text must be a number: "12a" stops early and keeps the old count, as does "+5",
    // since from_chars takes no plus sign. Digits too large for int count as the largest int, or
    // as 1 with a minus sign, and are then clamped.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size())
        count = mItemCount;
    else if (error == std::errc::result_out_of_range)
        count = text.front() == '-' ? MIN_ITEM_COUNT : std::numeric_limits<int>::max();
    ApplyItemCount(count);
}

Shared<ItemData> PopupSoulLevelUp::GetCurrentItem() const
{
    // Null when nothing is picked, when Close has emptied the lists, or when the player holds none
    // of the picked kind.
    if (mLastSelectedIndex < 0 || mLastSelectedIndex >= std::ssize(mList_Proto))
        return nullptr;
    for (const auto& item : mList_CurrentData)
        if (item->ProtoID == mList_Proto[mLastSelectedIndex]->ID)
            return item;
    return nullptr;
}

void PopupSoulLevelUp::OnClickLevelUp()
{
    // One request at a time: further presses are ignored until the running coroutine ends.
    if (!mUsing.IsRunning() && GetCurrentItem())
        mUsing = Start(CoWaitForLevelUp());
}

Routine PopupSoulLevelUp::CoWaitForLevelUp()
{
    // The soul and the token are held here because Close empties the lists and Open may set
    // another soul while this waits.
    const Shared<BaseSoulData> soul = mSoulData;
    const Shared<ItemData> token = GetCurrentItem();
    std::vector<bool> wasOpen;
    // Noted before the answer is merged, so that slots opened by the new level can be told from
    // those open already.
    for (int slot = 0; slot < std::ssize(mObj_UnLockEffects); ++slot)
        wasOpen.push_back(soul->IsRuneSlotAvailable(slot));

    // The request names the stack by the low 32 bits of its id.
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::SoulExpTokenRequest{
        .SkinID = soul->ProtoID, .ItemID = static_cast<uint32_t>(token->ID), .Count = mItemCount});
    co_await request;
    // On failure the window stays open with the pick and count unchanged.
    if (!request.IsSucceeded())
        co_return;

    // Read before Apply, as the result popup and the guide check below both need the old level.
    const int before = soul->Level;
    request.Result().Apply();
    // Takes off the count that the server says it used, not the count that was asked for.
    ItemStacks::UseUp(*token, request.Result().UseCount);
    const Shared<BaseSoulData> raised = ValueOr(DataManager::UserData()->AvailableSouls, soul->ProtoID);
    mSoulData = raised ? raised : soul;

    // The merge replaced the soul's record: the window and its tabs take up the new one.
    if (mSoulPanel)
    {
        mSoulPanel->RefreshSoulSorting();
        mSoulPanel->SelectSoul(mSoulData);
    }
    else
        mSoulStat->Open(mSoulData);
    // The preview has served: the result stands alone over the soul window.
    Show(mObj_Contents, false);
    // Goes on only once the player has closed the result.
    co_await mLevelUpResult->Open(mSoulData, before);
    mTabInfo->RefreshItems(false);

    if (DataManager::ProtoDataMode == PROTO_DATA_MODE::WORLD)
    {
        bool shown = false;
        for (int slot = 0; slot < std::ssize(mObj_UnLockEffects); ++slot)
            if (!wasOpen[slot] && mSoulData->IsRuneSlotAvailable(slot))
            {
                Show(mObj_UnLockEffects[slot], true);
                shown = true;
            }
        if (shown)
        {
            Show(mObj_Dim, false);
            Show(mObj_Contents, false);
            // The effects sit outside this window's contents, so they get their two seconds with
            // the dim and the contents hidden.
            co_await Seconds(kUnlockSeconds);
        }
    }
    Close();
    // Open does not turn these back on, so they are restored here, after the window has closed.
    Show(mObj_Dim, true);
    Show(mObj_Contents, true);

    const int after = mSoulData->Level;
    // The guide plays once even if several marks are passed: from 19 to 31 it stops at 20.
    // Reaching 20 exactly does not count, but going from 20 to 21 does.
    for (const int mark : kGuideLevels)
        if (before <= mark && after > mark)
        {
            if (const auto banner = GlobalSlidingCanvas::Instance())
                banner->PlayGuideSoulLevelup();
            break;
        }
}

void PopupSoulLevelUpResult::Describe(Members<PopupSoulLevelUpResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSoulSlot)).Field(NAMED(mText_SoulName)).Field(NAMED(mText_BeforeLevel));
    m.Field(NAMED(mText_AfterLevel)).Action(NAMED(Close));
}

// The old level has to be passed in, because the soul given here already stands at the new one.
WindowResult<> PopupSoulLevelUpResult::Open(Shared<BaseSoulData> soul, int levelBefore)
{
    const WindowResult<> result = OpenWindow();
    mSoulSlot->Setup(soul, Enumerations::StageType::NONE);
    mText_SoulName->SetText(StringTable::GetString(soul->Proto()->iName));
    mText_BeforeLevel->SetText(InterfaceUtility::FormatLevel(levelBefore));
    mText_AfterLevel->SetText(InterfaceUtility::FormatLevel(soul->Level));
    InterfaceExtensionMethods::PlayUIAnimation(*this, "In", false);
    return result;
}
