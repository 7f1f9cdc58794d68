#include "items/inventory/MainInventoryPanel.h"

#include "battle/story/StoryScreens.h"
#include "core/app/GameInstance.h"
#include "core/text/StringConstants.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "items/ItemOpeners.h"
#include "items/widgets/ItemInfoPanels.h"
#include "net/NetworkManager.h"
#include "net/messages/ItemMessages.h"
#include "shell/ShellOpeners.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ItemDataExtensions.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/rules/StoreProtoExtensions.h"
#include "ui/widgets/ItemSlot.h"

using Enumerations::CharacterType;
using Enumerations::EquipmentItemType;
using Enumerations::InventoryAutoEnchantBelowType;
using Enumerations::ItemGradeType;
using Enumerations::ItemSortOrder;
using Enumerations::ItemType;
using Enumerations::SortOrder;
using TabType = InventoryScrollView::ItemTabType;
using namespace OptionalParts;

REGISTER_COMPONENT(InventoryAutoSellFilter);
REGISTER_COMPONENT(InventoryDetailDialog);
REGISTER_COMPONENT(InventoryTabItems);
REGISTER_COMPONENT(MainInventoryPanel);

namespace
{
constexpr int kTextSelectAll = 3295;
constexpr int kTextSelectNone = 3296;
constexpr int kTextEnchantBelow = 1996;
constexpr int kTextSell = 184;
constexpr int kTextDismantle = 596;
constexpr int kTextSellTitle = 108;
constexpr int kTextSellQuestion = 700015;
constexpr int kTextExpansion = 700169;
constexpr int kTextEquipmentTitle = 883;
constexpr int kTextItemTitle = 15;
constexpr int kTextBoosterTitle = 342;
constexpr int kTextBoosterUsed = 700181;
constexpr int kFirstLevelTicket = 213001;
constexpr int kMagicPowder = 219017;
constexpr int kWeaponMaterial = 600130;
constexpr int kArmourMaterial = 600131;
constexpr int kAccessoryMaterial = 600132;
constexpr std::array kSortTexts{1180140, 1180141, 1180142, 1180143};

} // namespace

namespace
{
UserData& User()
{
    return *DataManager::UserData();
}

GameSaveData& Save()
{
    return StoredRecords::Instance().GameSave;
}

bool WorldData()
{
    return DataManager::ProtoDataMode == PROTO_DATA_MODE::WORLD;
}

void SetInteractable(const Ref<Button>& button, bool interactable)
{
    if (button)
        button->Interactable = interactable;
}
} // namespace

// The automatic selection filter.

void InventoryAutoSellFilter::Describe(Members<InventoryAutoSellFilter>& m)
{
    m.Base<WindowBase>().Field(NAMED(mToggleList_Job)).Field(NAMED(mToggleList_Grade));
    m.Field(NAMED(mToggleList_Enchant)).Field(NAMED(mToggleList_Tier)).Field(NAMED(mText_Enchants));
    m.Field(NAMED(mText_SelectAllButton)).Field(NAMED(mToggleSelectAll));
    m.Action(NAMED(OnClickSelectAll)).Action(NAMED(OnValueChangedJobToggle)).Action(NAMED(OnValueChangedGradeToggle));
    m.Action(NAMED(OnValueChangedEnchantToggle)).Action(NAMED(OnValueChangedTierToggle));
    m.Action(NAMED(OnClickConfirm)).Action(NAMED(OnClickCancel)).Action(NAMED(OnBackButton));
}

WindowResult<InventoryAutoSellFilter::ResultFilter> InventoryAutoSellFilter::Open()
{
    const auto result = OpenWindow();
    const auto& limits = DataManager::GameSettings().AutoFillterEnchants;
    for (size_t index = 0; index < mText_Enchants.size(); ++index)
        mText_Enchants[index]->SetText(
            StringTable::GetFormatString(kTextEnchantBelow, {{"Enchant", index < limits.size() ? limits[index] : 0}}));
    mFilter = {};
    mSelectAll = false;
    mToggleSelectAll->SetOnSilently(false);
    UpdateButtonSelectDec();
    // The stored limit is none by now.
    for (const Ref<Toggle>& toggle : mToggleList_Enchant)
        toggle->SetOnSilently(false);
    // What is left on is what the sets hold.
    for (size_t index = 0; index < mToggleList_Grade.size(); ++index)
        if (mToggleList_Grade[index]->IsOn())
            mFilter.Hash_SelectGradeType.insert(static_cast<ItemGradeType>(index));
    return result;
}

void InventoryAutoSellFilter::UpdateButtonSelectDec()
{
    mText_SelectAllButton->SetTextId(mSelectAll ? kTextSelectAll : kTextSelectNone);
    mMuted = true;
    for (size_t index = 0; index < mToggleList_Job.size(); ++index)
    {
        Save().InvenJobToggles[static_cast<CharacterType>(index + 1)] = mSelectAll;
        mToggleList_Job[index]->SetOnSilently(mSelectAll);
    }
    for (size_t index = 1; index < mToggleList_Grade.size(); ++index)
    {
        Save().InvenGradeToggles[static_cast<ItemGradeType>(index)] = mSelectAll;
        mToggleList_Grade[index]->SetOnSilently(mSelectAll);
    }
    Save().InvenEnchantToggles = InventoryAutoEnchantBelowType::NONE;
    for (size_t index = 0; index < mToggleList_Tier.size(); ++index)
    {
        Save().InvenTierToggle[static_cast<int>(index) + 1] = mSelectAll;
        mToggleList_Tier[index]->SetOnSilently(mSelectAll);
    }
    mMuted = false;
    mFilter.Hash_SelectCharacterType.clear();
    mFilter.Hash_SelectTier.clear();
    // The enchant switches keep their state, and the set with them.
    for (size_t index = 1; index < mToggleList_Grade.size(); ++index)
        mFilter.Hash_SelectGradeType.erase(static_cast<ItemGradeType>(index));
    if (!mSelectAll)
        return;
    for (size_t index = 0; index < mToggleList_Job.size(); ++index)
        mFilter.Hash_SelectCharacterType.insert(static_cast<CharacterType>(index + 1));
    for (size_t index = 1; index < mToggleList_Grade.size(); ++index)
        mFilter.Hash_SelectGradeType.insert(static_cast<ItemGradeType>(index));
    for (size_t index = 0; index < mToggleList_Tier.size(); ++index)
        mFilter.Hash_SelectTier.insert(static_cast<int>(index) + 1);
}

void InventoryAutoSellFilter::OnClickSelectAll(bool isOn)
{
    mSelectAll = isOn;
    UpdateButtonSelectDec();
}

template <class Set, class Value>
void AddOrRemove(Set& set, Value value, bool isOn)
{
    if (isOn)
        set.insert(value);
    else
        set.erase(value);
}

void InventoryAutoSellFilter::OnValueChangedJobToggle(int index)
{
    const bool isOn = mToggleList_Job.at(index - 1)->IsOn();
    if (mMuted)
        return;
    Save().InvenJobToggles[static_cast<CharacterType>(index)] = isOn;
    AddOrRemove(mFilter.Hash_SelectCharacterType, static_cast<CharacterType>(index), isOn);
}

void InventoryAutoSellFilter::OnValueChangedGradeToggle(int index)
{
    const bool isOn = mToggleList_Grade.at(index)->IsOn();
    if (mMuted)
        return;
    Save().InvenGradeToggles[static_cast<ItemGradeType>(index)] = isOn;
    AddOrRemove(mFilter.Hash_SelectGradeType, static_cast<ItemGradeType>(index), isOn);
}

void InventoryAutoSellFilter::OnValueChangedEnchantToggle(int index)
{
    const bool isOn = mToggleList_Enchant.at(index)->IsOn();
    if (mMuted)
        return;
    const auto limit = static_cast<InventoryAutoEnchantBelowType>(index);
    Save().InvenEnchantToggles = isOn ? limit : InventoryAutoEnchantBelowType::NONE;
    // The limits are exclusive.
    mFilter.Hash_SelectEnchantType.clear();
    if (isOn)
        mFilter.Hash_SelectEnchantType.insert(limit);
}

void InventoryAutoSellFilter::OnValueChangedTierToggle(int index)
{
    const bool isOn = mToggleList_Tier.at(index - 1)->IsOn();
    if (mMuted)
        return;
    Save().InvenTierToggle[index] = isOn;
    AddOrRemove(mFilter.Hash_SelectTier, index, isOn);
}

void InventoryAutoSellFilter::OnClickCancel()
{
    mFilter.IsCanceled = true;
    mFilter.Hash_SelectCharacterType.clear();
    mFilter.Hash_SelectGradeType.clear();
    mFilter.Hash_SelectEnchantType.clear();
    Close();
}

void InventoryAutoSellFilter::OnBackButton()
{
    mFilter.IsCanceled = true;
    Close();
}

void InventoryAutoSellFilter::Close()
{
    StoredRecords::Instance().Save();
    CloseWindow(mFilter);
}

// The detail dialog.

void InventoryDetailDialog::Describe(Members<InventoryDetailDialog>& m)
{
    m.Base<DialogBase>().Field(NAMED(mObj_ItemInfo)).Field(NAMED(mObj_ExistItemInfo)).Field(NAMED(mText_ItemName));
    m.Optional(NAMED(mText_InfoTitle)).Field(NAMED(mBaseItemSlot)).Field(NAMED(mConsumablesInfo));
    m.Field(NAMED(mEquipInfo)).Optional(NAMED(mRuneInfo)).Optional(NAMED(mInventoryPanel)).Field(NAMED(mObj_EquipInfo));
    m.Field(NAMED(mEquippedSoulInfo)).Optional(NAMED(mSoulSlot)).Field(NAMED(mSoulNameText)).Field(NAMED(mBtn_Enchant));
    m.Field(NAMED(mBtn_OptionChange)).Optional(NAMED(mBtn_Upgrade)).Field(NAMED(mObj_UseItem));
    m.Field(NAMED(mUseCountText)).Field(NAMED(mSlider_Count)).Field(NAMED(mBtn_Use));
    m.Action(NAMED(OnClickEnchant)).Action(NAMED(OnClickUpgradeT4Equipment)).Action(NAMED(OnClickOptionChange));
    m.Action(NAMED(OnClickUse)).Action(NAMED(OnClickPlus)).Action(NAMED(OnClickMinus));
    m.Action(NAMED(OnValueChangeCount)).Optional(NAMED(mObjItemOption)).Optional(NAMED(mObjItemOption2));
    m.Optional(NAMED(mObjTab)).Optional(NAMED(mTabGroup)).Action(NAMED(OnValueChangeEquipOption));
}

void InventoryDetailDialog::ResetOptionPages()
{
    if (mTabGroup)
        mTabGroup->SelectTabWithoutCallback(0);
    OnValueChangeEquipOption(0);
    Show(mObjTab, false);
}

void InventoryDetailDialog::OnValueChangeEquipOption(int index)
{
    Show(mObjItemOption, index == 0);
    Show(mObjItemOption2, index != 0);
}

void InventoryDetailDialog::Open()
{
    if (!mInventoryPanel)
        mInventoryPanel = GetInParents<MainInventoryPanel>();
    SetActiveCanvas(true);
    ResetOptionPages();
    OnItemObjects(false);
    // Once per save, as soon as the player holds a piece that could reach the fourth tier.
    const bool ready = std::ranges::any_of(User().Items, [](const auto& entry) {
        const auto& item = *entry.second;
        return item.Proto() && item.Tier() >= 3 && item.Grade > 1;
    });
    if (!Save().ShowT4Guide && ready)
    {
        Save().ShowT4Guide = true;
        StoredRecords::Instance().Save();
        ItemOpeners::OpenT4Guide();
    }
}

void InventoryDetailDialog::Close()
{
    SetActiveCanvas(false);
}

void InventoryDetailDialog::OnItemObjects(bool show)
{
    mObj_ItemInfo->SetActive(show);
    mObj_ExistItemInfo->SetActive(!show);
    if (!show)
        mCurrentItemData = nullptr;
}

void InventoryDetailDialog::OnItemInfo(const Shared<ItemData>& item)
{
    ResetOptionPages();
    OnItemObjects(true);
    mCurrentItemData = item;
    item->GetCount = 0;
    mBaseItemSlot->SetupItemData(item);
    const auto proto = item->Proto();
    mText_ItemName->SetText(StringTable::GetString(proto->iName));
    const ItemType type = proto->eType;
    const bool equipment = type == ItemType::EQUIPMENT;
    const bool rune = type == ItemType::RUNE;
    const bool usable = type == ItemType::USABLE;
    mEquipInfo->Owner().SetActive(equipment);
    Show(mObjTab, equipment);
    mConsumablesInfo->Owner().SetActive(!equipment && !rune);
    Show(mRuneInfo, rune);
    if (equipment)
        mEquipInfo->SetItemInfo(item);
    else if (rune && mRuneInfo)
        mRuneInfo->SetItemInfo(item);
    else if (!rune)
        mConsumablesInfo->SetItemInfo(item);
    if (mText_InfoTitle)
        mText_InfoTitle->SetTextId(equipment || rune ? kTextEquipmentTitle : kTextItemTitle);

    mObj_EquipInfo->SetActive(equipment || rune);
    mObj_UseItem->SetActive(usable);
    if (usable)
    {
        mUseItemCount = item->ProtoID == kFirstLevelTicket ? 1 : item->Count;
        mSlider_Count->SetRange(item->Count == 1 ? 0.f : 1.f, static_cast<float>(item->Count));
        mSlider_Count->SetValueSilently(static_cast<float>(mUseItemCount));
        ShowUseCount();
    }

    const auto soul = item->EquippedSoulID != 0 ? ValueOr(User().AvailableSouls, item->EquippedSoulID) : nullptr;
    mEquippedSoulInfo->SetActive(soul != nullptr);
    if (soul)
    {
        if (mSoulSlot)
            mSoulSlot->Setup(soul);
        mSoulNameText->SetText(StringTable::GetString(soul->Proto()->iName));
    }

    mBtn_Enchant->Owner().SetActive(equipment);
    mBtn_OptionChange->Owner().SetActive(equipment);
    mBtn_Use->Owner().SetActive(usable);
    Show(mBtn_Upgrade, false);
    if (equipment && WorldData())
    {
        const int tier = item->Tier();
        const auto& levels = DataManager::GameSettings().MaxEnchantLevel;
        const int cap = tier >= 1 && tier <= static_cast<int>(levels.size()) ? levels[tier - 1] : 0;
        // The upgrade is offered only for a piece that has an upgrade row.
        if (mBtn_Upgrade && tier == 3 && item->Grade >= 2 && item->EnchantLevel == cap &&
            ItemOpeners::HasUpgradeRow(*item))
        {
            mBtn_Upgrade->Interactable = true;
            Show(mBtn_Upgrade, DataManager::ItemT4 == 1);
        }
        mBtn_Enchant->Interactable = tier > 1 && item->EnchantLevel < cap;
        mBtn_OptionChange->Interactable = tier > 2;
    }
}

void InventoryDetailDialog::ShowUseCount()
{
    mUseCountText->SetText(Format("{0}/{1}", mUseItemCount, static_cast<int>(mSlider_Count->MaxValue())));
}

void InventoryDetailDialog::OnClickPlus()
{
    if (mUseItemCount < mSlider_Count->MaxValue())
    {
        ++mUseItemCount;
        mSlider_Count->SetValueSilently(static_cast<float>(mUseItemCount));
        ShowUseCount();
    }
}

void InventoryDetailDialog::OnClickMinus()
{
    if (mUseItemCount > mSlider_Count->MinValue() && mUseItemCount != 1)
    {
        --mUseItemCount;
        mSlider_Count->SetValueSilently(static_cast<float>(mUseItemCount));
        ShowUseCount();
    }
}

void InventoryDetailDialog::OnValueChangeCount(float value)
{
    mUseItemCount = static_cast<int>(value);
    ShowUseCount();
}

Routine InventoryDetailDialog::CoGrowth(int action)
{
    const Shared<ItemData> item = mCurrentItemData;
    if (!item)
        co_return;
    switch (action)
    {
    case 0: co_await ItemOpeners::OpenEnchant(item); break;
    case 1: co_await ItemOpeners::OpenT4Upgrade(item); break;
    default: co_await ItemOpeners::OpenOptionChange(item); break;
    }
    mInventoryPanel->RefreshItems();
    if (const auto now = User().GetItemData(item->ID))
        OnItemInfo(now);
    else
    {
        ResetOptionPages();
        OnItemObjects(false);
    }
}

// A count below 1 is never sent.
Routine InventoryDetailDialog::CoUseItem(int useCount)
{
    const Shared<ItemData> item = mCurrentItemData;
    if (!item || useCount < 1)
        co_return;
    const auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ItemUseRequest{.ItemID = item->ID, .UseCount = useCount});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const auto applied = request.Result().Apply();
    mInventoryPanel->RefreshItems();
    const auto now = User().GetItemData(item->ID);
    if (now && now->Count >= 1)
        OnItemInfo(now);
    else
        OnItemObjects(false);
    const auto rewards = StoreProtoExtensions::MergeItems(applied.Items);
    if (!rewards.empty())
        PopupManager::Instance()->OpenReward().SetRewardItem(rewards);
    else if (applied.IsBoosterItem)
        PopupManager::Instance()->Open().SetSample(
            kTextBoosterTitle, StringTable::GetFormatString(
                                   kTextBoosterUsed, {{"ItemName", StringTable::GetString(item->Proto()->iName)}}));
}

// The item tab.

void InventoryTabItems::Describe(Members<InventoryTabItems>& m)
{
    m.Base<DialogBase>().Field(NAMED(mScrollView)).Field(NAMED(mSelectItemDialog)).Field(NAMED(mText_ItemCount));
    m.Field(NAMED(mJobTabGroup)).Optional(NAMED(mRuneTab)).Field(NAMED(mText_Empty)).Optional(NAMED(mRuneMixBtn));
    m.Optional(NAMED(mAutoRuneButton)).Optional(NAMED(mAutoRuneButtonText));
}

void InventoryTabItems::SetAutoMixButton()
{
    if (mAutoRuneButton)
        ItemDataExtensions::SetupAutoRuneButton(*mAutoRuneButton, mAutoRuneButtonText.Get());
}

int InventoryTabItems::GetUsedRuneCount(uint64_t runeId)
{
    int used = 0;
    for (const auto& [id, soul] : User().AvailableSouls)
        if (soul->HasSoul())
            used += static_cast<int>(std::ranges::count(soul->Runes, runeId));
    return runeId == 0 ? 0 : used;
}

void InventoryTabItems::CheckMaxRune(int index)
{
    const auto& cells = mScrollView->CellData();
    const auto rune = index >= 0 && index < static_cast<int>(cells.size())
                          ? cells[index]->ProtoAs<ProtoData::RuneItemProto>()
                          : nullptr;
    if (!mRuneMixBtn || !rune)
        return;
    mRuneMixBtn->Owner().SetActive(rune->Level < DataManager::GameSettings().RuneUpGradeMaxLv);
    mRuneMixBtn->Interactable =
        LastSelectedData && LastSelectedData->Count - GetUsedRuneCount(LastSelectedData->ID) > 0;
}

void InventoryTabItems::OnOffRuneMixBtn(bool on)
{
    Show(mRuneMixBtn, on);
}

Shared<ItemData> InventoryTabItems::GetFirstCellData() const
{
    const auto& cells = mScrollView->CellData();
    return cells.empty() ? nullptr : cells.front();
}

void InventoryTabItems::OnCreate()
{
    DialogBase::OnCreate();
    mScrollView->IsSelectedFunc = [this](const Shared<ItemData>& item) { return IsSelected(item) ? 1 : 0; };
}

bool InventoryTabItems::IsSelected(const Shared<ItemData>& item) const
{
    return std::ranges::find(mHash_Item, item) != mHash_Item.end();
}

void InventoryTabItems::Unselect(const Shared<ItemData>& item)
{
    std::erase(mHash_Item, item);
}

void InventoryTabItems::Open(std::function<void()> callBack)
{
    SetActiveCanvas(true);
    ClearItems();
    mSelectItemDialog->Open();
    mCancelCallback = std::move(callBack);
    mJobTabGroup->SelectTabWithoutCallback(0);
    mLastJobIndex = 0;
}

void InventoryTabItems::Close()
{
    SetActiveCanvas(false);
    mSelectItemDialog->Close();
    LastSelectedData = nullptr;
}

void InventoryTabItems::ShowFilters(bool classes, bool runeGroups)
{
    Show(mJobTabGroup, classes);
    Show(mRuneTab, runeGroups);
    if (mAutoRuneButton && mAutoRuneButton->Owner().Parent())
        mAutoRuneButton->Owner().Parent()->SetActive(runeGroups);
}

void InventoryTabItems::ClearItems()
{
    mSelectItemDialog->OnItemObjects(false);
    mHash_Item.clear();
    LastSelectedData = nullptr;
    mScrollView->UpdateSelection();
}

void InventoryTabItems::RefreshItems(int currentItemIndex, int currentJobIndex, int currentRuneIndex)
{
    LastSelectedData = nullptr;
    mHash_Item.clear();
    mLastItemIndex = currentItemIndex;
    if (currentJobIndex != -1)
        mLastJobIndex = currentJobIndex;
    if (currentRuneIndex != -1)
        mLastRuneIndex = currentRuneIndex;
    mScrollView->SetCellData(InventoryScrollView::GetItemData(User().Items, static_cast<TabType>(mLastItemIndex),
                                                              mLastJobIndex, ShowEquip, mLastRuneIndex));
    mText_Empty->Owner().SetActive(mScrollView->CellData().empty());
    mText_ItemCount->SetText(
        InterfaceUtility::CountOfCap(User().GetCurrentInventoryCount(), User().MaxInventoryCount(), false));
    ClearItems();
    if (static_cast<TabType>(mLastItemIndex) == TabType::Runes)
        SetAutoMixButton();
}

void InventoryTabItems::SortByDropdown(ItemSortOrder sortType, bool isDescending)
{
    mLastSortType = sortType;
    mLastDescending = isDescending;
    mScrollView->SortByDropdown(sortType, isDescending);
}

int InventoryTabItems::CheckCellData(int index, bool buttonSelectType)
{
    const auto& cells = mScrollView->CellData();
    if (index < 0 || index >= static_cast<int>(cells.size()))
        return static_cast<int>(mHash_Item.size());
    const Shared<ItemData> item = cells[index];
    mSelectItemDialog->OnItemInfo(item);
    if (!buttonSelectType)
    {
        LastSelectedData = item;
        mHash_Item = {item};
    }
    else if (item->EquippedSoulID != 0)
    {
        // A worn item is never taken into a sale or a dismantling, nor left as the last touched one.
        mSelectItemDialog->OnItemObjects(false);
        return static_cast<int>(mHash_Item.size());
    }
    else if (IsSelected(item))
    {
        Unselect(item);
        LastSelectedData = nullptr;
        mSelectItemDialog->OnItemObjects(false);
    }
    else if (static_cast<int>(mHash_Item.size()) >= MAX_SELECT_COUNT)
        return MAX_SELECT_COUNT;
    else
    {
        LastSelectedData = item;
        mHash_Item.push_back(item);
    }
    mScrollView->UpdateSelection();
    return static_cast<int>(mHash_Item.size());
}

bool InventoryTabItems::IsClassFilter(const std::set<CharacterType>& classes, const ItemData& item)
{
    const auto equipment = item.ProtoAs<ProtoData::EquipmentItemProto>();
    return equipment && (equipment->eClassType == CharacterType::ALL || classes.contains(equipment->eClassType));
}

bool InventoryTabItems::IsEnchantFilter(const std::set<InventoryAutoEnchantBelowType>& limits, const ItemData& item)
{
    const auto& settings = DataManager::GameSettings().AutoFillterEnchants;
    for (const InventoryAutoEnchantBelowType limit : limits)
    {
        const int index = static_cast<int>(limit);
        if (index >= 0 && index < static_cast<int>(settings.size()) && settings[index] >= item.EnchantLevel)
            return true;
    }
    return false;
}

int InventoryTabItems::CheckCellData(const AutoSellChoice& filter)
{
    mHash_Item.clear();
    const bool anything = !filter.Hash_SelectCharacterType.empty() || !filter.Hash_SelectGradeType.empty() ||
                          !filter.Hash_SelectEnchantType.empty() || !filter.Hash_SelectTier.empty();
    for (const Shared<ItemData>& item : mScrollView->CellData())
    {
        if (!anything || static_cast<int>(mHash_Item.size()) >= MAX_SELECT_COUNT)
            break;
        if (item->EquippedSoulID != 0 || !item->ProtoIs<ProtoData::EquipmentItemProto>())
            continue;
        if (!filter.Hash_SelectCharacterType.empty() && !IsClassFilter(filter.Hash_SelectCharacterType, *item))
            continue;
        if (!filter.Hash_SelectGradeType.empty() && !filter.Hash_SelectGradeType.contains(item->GradeType()))
            continue;
        if (!filter.Hash_SelectEnchantType.empty() && !IsEnchantFilter(filter.Hash_SelectEnchantType, *item))
            continue;
        if (!filter.Hash_SelectTier.empty() && !filter.Hash_SelectTier.contains(item->Tier()))
            continue;
        mHash_Item.push_back(item);
    }
    mScrollView->UpdateSelection();
    return static_cast<int>(mHash_Item.size());
}

int InventoryTabItems::CheckCellData(const Shared<ItemData>& itemData)
{
    const auto& cells = mScrollView->CellData();
    if (itemData && std::ranges::find(cells, itemData) != cells.end() && !IsSelected(itemData))
    {
        mHash_Item.push_back(itemData);
        LastSelectedData = itemData;
        mSelectItemDialog->OnItemInfo(itemData);
        mScrollView->UpdateSelection();
    }
    return static_cast<int>(mHash_Item.size());
}

void InventoryTabItems::RequestDismantleMessages()
{
    if (!mHash_Item.empty())
        Start(CoReceiveDismantle());
}

// Worn items never go out; an answer whose "result" is false changes nothing.
Routine InventoryTabItems::CoReceiveSell()
{
    std::vector<uint64_t> ids;
    for (const auto& item : mHash_Item)
        if (item->EquippedSoulID == 0)
            ids.push_back(item->ID);
    if (ids.empty())
        co_return;
    const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::SellItemRequest{.List_ItemIds = ids});
    co_await request;
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return;
    const auto& answer = request.Result();
    if (answer.Gold)
        User().SetGoldCount(*answer.Gold);
    for (const uint64_t id : ids)
        User().RemoveItem(id);
    PopupManager::Instance()->OpenReward().SetRewardItem(
        ItemRepresentation::Prototype(ProtoData::SystemItemProto::GOLD, answer.GetGold));
    FinishedDismantleOrSell();
}

Routine InventoryTabItems::CoReceiveDismantle()
{
    std::vector<uint64_t> ids;
    for (const auto& item : mHash_Item)
        if (item->EquippedSoulID == 0)
            ids.push_back(item->ID);
    if (ids.empty())
        co_return;
    const auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::DismantleItemRequest{.List_ItemIds = ids});
    co_await request;
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return;
    const auto& answer = request.Result();
    std::vector<ItemRepresentation> rows;
    std::vector<Shared<ItemData>> produced;
    for (const auto& info : answer.List_ShowItemInfos)
    {
        rows.push_back(ItemRepresentation::Prototype(info.ProtoId, info.GetCount));
        auto stack = MakeShared<ItemData>();
        stack->ID = info.Id;
        stack->ProtoID = info.ProtoId;
        stack->Count = info.TotalCount;
        stack->GetCount = info.GetCount;
        produced.push_back(stack);
    }
    PopupManager::Instance()->OpenReward().SetRewardItem(std::move(rows));
    for (const uint64_t id : ids)
        User().RemoveItem(id);
    for (const auto& stack : produced)
        User().UpdateItem(stack->ID, stack);
    if (ShellOpeners::HasHub())
        ItemOpeners::RefreshMakeItem();
    answer.Apply();
    FinishedDismantleOrSell();
    AnalyticsHelper::LogCustomEvent("Nitem_dismantle_user", "Count", static_cast<int>(ids.size()));
}

void InventoryTabItems::FinishedDismantleOrSell()
{
    RefreshItems(mLastItemIndex, mLastJobIndex, mLastRuneIndex);
    SortByDropdown(mLastSortType, mLastDescending);
    if (mCancelCallback)
        mCancelCallback();
    mSelectItemDialog->OnItemObjects(false);
}

// The window.

void MainInventoryPanel::Describe(Members<MainInventoryPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mObjStandard)).Field(NAMED(mObjSelect)).Field(NAMED(mBtnStandardSell));
    m.Field(NAMED(mBtnStandardDismantle)).Field(NAMED(mBtnSell)).Field(NAMED(mBtnDismantle));
    m.Field(NAMED(mObj_EquipSort)).Field(NAMED(mObj_EtcSort)).Field(NAMED(mToggle_Equip)).Field(NAMED(mToggle_Etc));
    m.Field(NAMED(mDropdown_Equip)).Field(NAMED(mDropdown_Etc)).Field(NAMED(mText_SellSelectCount));
    m.Field(NAMED(mText_DismantleSelectCount)).Field(NAMED(mToggle_ShowEquip)).Field(NAMED(mObj_ShowEquip));
    m.Field(NAMED(mAutoSellFilter)).Field(NAMED(mInventoryItems)).Field(NAMED(mItemTabGroup));
    m.Field(NAMED(mButton_Expansion)).Field(NAMED(mObj_TutorialInfo));
    m.Action(NAMED(OnClickActionSelect)).Action(NAMED(OnClickTutorial)).Action(NAMED(OpenPopupMix));
    m.Action(NAMED(OpenAutoMix))
        .Action(NAMED(OnValueChangeItemTab))
        .Action(NAMED(OnValueChangeJobTab))
        .Action(NAMED(OnSortButton));
    m.Action(NAMED(OnValueChangedSortOrder)).Action(NAMED(OnValueChangedDropdown));
    m.Action(NAMED(OnValueChangedShowItmes)).Action(NAMED(OnClickCell)).Action(NAMED(OnClickStandardSell));
    m.Action(NAMED(OnClickStandardDismantle)).Action(NAMED(OnClickCancel)).Action(NAMED(OnClickSell));
    m.Action(NAMED(OnClickDismantle)).Action(NAMED(OnClickAutoSelect)).Action(NAMED(OnClickExpansionInventory));
    m.Action(NAMED(OnBackButton));
}

WindowResult<> MainInventoryPanel::Open(Shared<ItemData> item)
{
    const WindowResult<> result = OpenWindow();
    OnToRoot = [this] { return Close(); };
    mCurrentItemIndex = 0;
    mCurrentItemData = item;
    mInventoryItems->Open([this] { ItemsCancellCallbackFunc(); });
    mItemTabGroup->SelectTabWithoutCallback(0);
    SetExpansionButton();
    std::vector<std::string> keys;
    for (const int text : kSortTexts)
        keys.push_back(StringTable::GetString(text));
    mDropdown_Equip->SetOptions(keys);
    mDropdown_Etc->SetOptions(keys);
    SetButtonInfo();
    mInventoryItems->ShowEquip = mToggle_ShowEquip->IsOn();
    OnValueChangeItemTab(0);
    if (item)
    {
        const int count = mInventoryItems->CheckCellData(item);
        OnOffInteractable(count);
        OnOffSelectObjects(count < 1);
        OnOffStandardObjects(false, false);
        ButtonType = ButtonTabType::Select;
    }
    return result;
}

void MainInventoryPanel::SetExpansionButton()
{
    mButton_Expansion->Interactable =
        User().InventoryExpansionCount < DataManager::GameSettings().MaxInventoryExpansionCount;
}

void MainInventoryPanel::SetButtonInfo()
{
    ButtonType = ButtonTabType::Standard;
    mIgnoreSortingButtons = true;
    mToggle_Equip->SetOnSilently(Save().InventoryEquipSortOrder == SortOrder::Descending);
    mToggle_Etc->SetOnSilently(Save().InventoryEtcSortOrder == SortOrder::Descending);
    mDropdown_Equip->SetValueSilently(static_cast<int>(Save().InventoryEquipItemSort));
    mSortOrder = Save().InventoryEquipItemSort;
    mDropdown_Etc->SetValueSilently(static_cast<int>(Save().InventoryEtcItemSort));
    mIgnoreSortingButtons = false;
    mMainSortOrder = mToggle_Equip->IsOn() ? SortOrder::Descending : SortOrder::Ascending;
    OnOffInteractable(0);
    OnOffStandardObjects(true, false);
    SortItems(true);
}

void MainInventoryPanel::RefreshItems()
{
    mInventoryItems->RefreshItems(mCurrentItemIndex, -1, -1);
    SortItems();
    if (ButtonType == ButtonTabType::Select)
        OnClickCancel();
}

bool MainInventoryPanel::Close()
{
    SetCanvasVisible(false);
    mInventoryItems->Close();
    mResult.Finish();
    return true;
}

void MainInventoryPanel::OnBackButton()
{
    if (ButtonType == ButtonTabType::Select)
        return OnClickCancel();
    mInventoryItems->Close();
    CloseWindow();
}

void MainInventoryPanel::OnOffInteractable(int selectCount)
{
    SetInteractable(mBtnSell, selectCount > 0);
    SetInteractable(mBtnDismantle, selectCount > 0);
    mText_SellSelectCount->SetText(
        Format("{0} ({1}/{2})", StringTable::GetString(kTextSell), selectCount, MAX_SELECT_COUNT));
    mText_DismantleSelectCount->SetText(
        Format("{0} ({1}/{2})", StringTable::GetString(kTextDismantle), selectCount, MAX_SELECT_COUNT));
}

void MainInventoryPanel::OnOffStandardObjects(bool value, bool both)
{
    mObjStandard->SetActive(value);
    mObj_ShowEquip->SetActive(value);
    mObjSelect->SetActive(both ? value : !value);
}

void MainInventoryPanel::OnOffSelectObjects(bool value)
{
    mBtnSell->Owner().SetActive(value);
    mBtnDismantle->Owner().SetActive(!value);
    OnOffInteractable(static_cast<int>(mInventoryItems->SelectedItems().size()));
}

void MainInventoryPanel::OnOffDropdown(bool isOnEquip)
{
    mObj_EquipSort->SetActive(isOnEquip);
    mObj_EtcSort->SetActive(!isOnEquip);
}

void MainInventoryPanel::AllOffBottomMenu()
{
    mObjStandard->SetActive(false);
    mObjSelect->SetActive(false);
    mObj_ShowEquip->SetActive(false);
    mObj_EtcSort->SetActive(false);
}

void MainInventoryPanel::OnValueChangeItemTab(int index)
{
    mCurrentItemIndex = index + 1;
    const auto tab = static_cast<TabType>(mCurrentItemIndex);
    mInventoryItems->RefreshItems(mCurrentItemIndex, -1, -1);
    SortItems(tab != TabType::Consumables);
    OnOffDropdown(tab == TabType::Equipments);
    // A switch that changes reloads the list through its own handler.
    const auto& options = StoredRecords::Instance().OptionSave;
    if (tab == TabType::Equipments)
        mToggle_ShowEquip->SetOn(options.IsShowEquip);
    else if (tab == TabType::Runes)
    {
        mToggle_ShowEquip->SetOn(options.IsShowEquipRune);
        mInventoryItems->SetAutoMixButton();
    }
    mInventoryItems->ShowFilters(tab == TabType::Equipments, tab == TabType::Runes);
    // The row of filters and sorting takes no room on the tabs that have neither.
    ShowParent(mObj_EquipSort, tab == TabType::Equipments || tab == TabType::Runes);
    mInventoryItems->OnOffRuneMixBtn(false);
    ButtonType = ButtonTabType::Standard;
    if (tab == TabType::Equipments)
        OnOffStandardObjects(true, false);
    else
        AllOffBottomMenu();
    SetInteractable(mBtnStandardSell, true);
    SetInteractable(mBtnStandardDismantle, true);
}

void MainInventoryPanel::SortItems(bool isEquip)
{
    const SortOrder order = isEquip ? Save().InventoryEquipSortOrder : Save().InventoryEtcSortOrder;
    mInventoryItems->SortByDropdown(mSortOrder, order == SortOrder::Descending);
}

void MainInventoryPanel::SortItems()
{
    mInventoryItems->SortByDropdown(mSortOrder, mMainSortOrder == SortOrder::Descending);
}

void MainInventoryPanel::OnValueChangedSortOrder(bool isOn)
{
    if (mIgnoreSortingButtons)
        return;
    mMainSortOrder = isOn ? SortOrder::Descending : SortOrder::Ascending;
    (mObj_EquipSort->IsActive() ? Save().InventoryEquipSortOrder : Save().InventoryEtcSortOrder) = mMainSortOrder;
    StoredRecords::Instance().Save();
    SortItems();
}

void MainInventoryPanel::OnValueChangedDropdown(int index)
{
    if (mIgnoreSortingButtons)
        return;
    mSortOrder = static_cast<ItemSortOrder>(index);
    (mObj_EquipSort->IsActive() ? Save().InventoryEquipItemSort : Save().InventoryEtcItemSort) = mSortOrder;
    StoredRecords::Instance().Save();
    SortItems();
}

void MainInventoryPanel::OnValueChangeJobTab(int index)
{
    OnClickCancel();
    mInventoryItems->RefreshItems(mCurrentItemIndex, index, -1);
    SortItems();
}

void MainInventoryPanel::OnSortButton(int typeIndex)
{
    mInventoryItems->RefreshItems(mCurrentItemIndex, -1, typeIndex);
}

void MainInventoryPanel::OnValueChangedShowItmes(bool isOn)
{
    auto& options = StoredRecords::Instance().OptionSave;
    if (mCurrentItemIndex == static_cast<int>(TabType::Runes))
        options.IsShowEquipRune = isOn;
    else if (mCurrentItemIndex == static_cast<int>(TabType::Equipments))
        options.IsShowEquip = isOn;
    StoredRecords::Instance().Save();
    mInventoryItems->ShowEquip = isOn;
    mInventoryItems->RefreshItems(mCurrentItemIndex, -1, -1);
    SortItems();
}

void MainInventoryPanel::OnClickCell(int index)
{
    const int count = mInventoryItems->CheckCellData(index, ButtonType == ButtonTabType::Select);
    OnOffInteractable(count);
    if (static_cast<TabType>(mCurrentItemIndex) == TabType::Runes)
        mInventoryItems->CheckMaxRune(index);
    if (ButtonType != ButtonTabType::Standard)
        return;
    const auto& cells = mInventoryItems->List()->CellData();
    const bool free = index >= 0 && index < static_cast<int>(cells.size()) && cells[index]->EquippedSoulID == 0;
    SetInteractable(mBtnStandardSell, free);
    SetInteractable(mBtnStandardDismantle, free);
}

void MainInventoryPanel::OnClickStandard(bool isSell)
{
    OnOffSelectObjects(isSell);
    OnOffStandardObjects(false, false);
    ButtonType = ButtonTabType::Select;
}

void MainInventoryPanel::OnClickCancel()
{
    OnOffStandardObjects(true, false);
    ButtonType = ButtonTabType::Standard;
    mInventoryItems->ClearItems();
    OnOffInteractable(0);
}

int MainInventoryPanel::GetSellGold(const ItemData& item)
{
    const auto proto = item.ProtoAs<ProtoData::EquipmentItemProto>();
    if (!proto)
        return 0;
    if (WorldData())
        return GetMagicPowder(item) * DataManager::GameSettings().ItemSellGoldPerPowder;
    return proto->iSellGold;
}

int MainInventoryPanel::GetMagicPowder(const ItemData& item)
{
    const auto proto = item.ProtoAs<ProtoData::EquipmentItemProto>();
    if (!proto)
        return 0;
    // The bag's preview groups the sum its own way, which rounds a little differently from the soul window's.
    const auto& settings = DataManager::GameSettings();
    const auto at = []<class T>(const std::vector<T>& values, int index) {
        return index >= 0 && index < std::ssize(values) ? values[index] : T{};
    };
    const int base = at(settings.DismantleCountByTier, proto->Tier - 1);
    const int per = at(settings.DismantleEnchantByTier, proto->Tier - 1);
    const float factor = item.Grade >= 1 ? at(settings.DismantleFactorByGrade, item.Grade - 1) : 0.f;
    const int enchant = item.EnchantLevel;
    if (WorldData())
    {
        const float level = static_cast<float>(enchant);
        return static_cast<int>(factor * (static_cast<float>(per) * (level * level / 6.0f)) + static_cast<float>(base));
    }
    return static_cast<int>(factor * (0.2f * static_cast<float>(enchant * per)) + static_cast<float>(base));
}

void MainInventoryPanel::OnClickActionSelect()
{
    if (mCurrentActionType == ButtonActionType::Dismantle)
        OnClickDismantle();
    else if (mCurrentActionType == ButtonActionType::Sell)
        OnClickSell();
}

void MainInventoryPanel::OnClickSell()
{
    Start(CoConfirm(true));
}

void MainInventoryPanel::OnClickDismantle()
{
    Start(CoConfirm(false));
}

Routine MainInventoryPanel::CoConfirm(bool isSell)
{
    const auto& selected = mInventoryItems->SelectedItems();
    std::vector<ItemRepresentation> rows;
    if (isSell)
    {
        int gold = 0;
        for (const auto& item : selected)
            gold += GetSellGold(*item);
        rows.push_back(ItemRepresentation::Prototype(ProtoData::SystemItemProto::GOLD, gold));
    }
    else
    {
        std::array<int, 4> totals{};
        for (const auto& item : selected)
        {
            const auto proto = item->ProtoAs<ProtoData::EquipmentItemProto>();
            if (!proto)
                continue;
            const int powder = GetMagicPowder(*item);
            if (!WorldData())
                totals[0] += powder;
            else if (proto->eSubType == EquipmentItemType::WEAPON)
                totals[1] += powder;
            else if (proto->eSubType >= EquipmentItemType::HELM && proto->eSubType <= EquipmentItemType::BOOTS)
                totals[2] += powder;
            else if (proto->eSubType >= EquipmentItemType::EARRING && proto->eSubType <= EquipmentItemType::RING)
                totals[3] += powder;
        }
        const std::array ids{kMagicPowder, kWeaponMaterial, kArmourMaterial, kAccessoryMaterial};
        for (size_t index = 0; index < totals.size(); ++index)
            if (totals[index] > 0)
                rows.push_back(ItemRepresentation::Prototype(ids[index], totals[index]));
    }
    const int count = static_cast<int>(selected.size());
    const WindowResult<bool> answer =
        PopupManager::Instance()
            ->Open()
            .SetSampleYesNo(
                isSell ? kTextSellTitle : kTextDismantle,
                StringTable::GetFormatString(isSell ? kTextSellQuestion : StringConstants::POPUP_DISMANTLE_DESCRIPTION,
                                             {{"Count", count}}))
            .SetItem(std::move(rows))
            .AsyncResult();
    co_await answer;
    if (!answer.Value())
        co_return;
    if (isSell)
        mInventoryItems->RequestSellMessage();
    else
        mInventoryItems->RequestDismantleMessages();
}

Routine MainInventoryPanel::CoClickAutoSelect()
{
    const auto result = mAutoSellFilter->Open();
    co_await result;
    const AutoSellChoice choice = result.Value();
    if (choice.IsCanceled)
        co_return;
    OnOffInteractable(mInventoryItems->CheckCellData(choice));
}

void MainInventoryPanel::OnClickExpansionInventory()
{
    if (User().InventoryExpansionCount < DataManager::GameSettings().MaxInventoryExpansionCount)
        Start(CoWaitExpansionInventory());
}

Routine MainInventoryPanel::CoWaitExpansionInventory()
{
    const auto& settings = DataManager::GameSettings();
    const size_t done = static_cast<size_t>(User().InventoryExpansionCount);
    if (done >= settings.InventoryExpansionGemCost.size() || done >= settings.InventoryExpansionSlot.size())
        co_return;
    const int cost = settings.InventoryExpansionGemCost[done];
    const std::string contents = DescriptionStringHelper::GetRegexStringFormat(
        {std::to_string(settings.InventoryExpansionSlot[done]),
         InterfaceUtility::FormatCurrency(User().CashGem + User().BonusGem)},
        kTextExpansion);
    const WindowResult<bool> answer =
        PopupManager::Instance()
            ->Open()
            .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE, contents)
            .SetPrice(Enumerations::StorePaymentType::Gem, InterfaceUtility::FormatCurrency(cost))
            .AsyncResult();
    co_await answer;
    if (!answer.Value())
        co_return;
    if (InterfaceUtility::IsNotEnoughGem(cost))
    {
        PopupManager::Instance()->OpenLackGem();
        co_return;
    }
    const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ExpansionInventoryRequest{});
    co_await request;
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return;
    request.Result().Apply();
    if (mCurrentItemIndex == static_cast<int>(TabType::Equipments))
        OnClickCancel();
    mInventoryItems->RefreshItems(mCurrentItemIndex, -1, -1);
    SetExpansionButton();
    OnValueChangeItemTab(0);
}

void MainInventoryPanel::OpenPopupMix()
{
    Shared<ItemData> rune = mInventoryItems->LastSelectedData;
    if (!rune)
        rune = mInventoryItems->GetFirstCellData();
    if (rune)
        ItemOpeners::OpenRuneMix(rune);
}

void MainInventoryPanel::OpenAutoMix()
{
    ItemOpeners::OpenRuneAutomatic();
}

void MainInventoryPanel::OnClickTutorial()
{
    mObj_TutorialInfo->SetActive(false);
    StoryScreens::HelpOpener(Enumerations::HelpTutorialType::FirstOpenDismantle);
}

Routine MainInventoryPanel::CoWaitForTutorial()
{
    co_await StoryScreens::HelpOpener(Enumerations::HelpTutorialType::FirstOpenDismantle);
    mObj_TutorialInfo->SetActive(true);
    GameInstance::TutorialSave().IsOpenFirstDismantle = false;
    GameInstance::SaveLocalSaveGames();
}

void MainInventoryPanel::ItemsCancellCallbackFunc()
{
    mItemTabGroup->InteractableTab(true);
    OnClickCancel();
}
