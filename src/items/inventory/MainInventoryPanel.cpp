/*
 * Runs the inventory window: it switches tabs, keeps the sort order and the show-worn switches in
 * the saved records, and leads sale, dismantling and expansion through a question to the request.
 * In Standard mode a touch shows one item, and in Select mode touches gather items. ButtonType,
 * the visible button areas and the choice held by mInventoryItems have to change together, or the
 * buttons no longer match what is chosen. The totals in the question are worked out here, while
 * the rewards shown afterwards come from the answer.
 */
#include "items/inventory/MainInventoryPanel.h"

#include "battle/story/StoryScreens.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "items/ItemOpeners.h"
#include "items/inventory/InventoryAutoSellFilter.h"
#include "net/NetworkManager.h"
#include "net/messages/ItemMessages.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"

using Enumerations::EquipmentItemType;
using Enumerations::ItemSortOrder;
using Enumerations::SortOrder;
using TabType = InventoryScrollView::ItemTabType;
using namespace OptionalParts;

REGISTER_COMPONENT(MainInventoryPanel);

namespace
{
constexpr int kTextSell = 184;
constexpr int kTextDismantle = 596;
constexpr int kTextSellTitle = 108;
constexpr int kTextSellQuestion = 700015;
constexpr int kTextExpansion = 700169;
constexpr int kMagicPowder = 219017;
constexpr int kWeaponMaterial = 600130;
constexpr int kArmourMaterial = 600131;
constexpr int kAccessoryMaterial = 600132;
// The position in this row is the ItemSortOrder value that OnValueChangedDropdown casts from the
// index. InventoryScrollView::Sort orders by the values 0 to 3, so a further text needs a key
// there as well.
constexpr std::array kSortTexts{1180140, 1180141, 1180142, 1180143};

UserData& User()
{
    return *DataManager::UserData();
}

GameSaveData& Save()
{
    return StoredRecords::Instance().GameSave;
}

// Decides between two formulas for gold and powder, and whether the powder is shown as one sum or
// by kind of equipment.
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
    // Set without its callback, because OnValueChangeItemTab(0) is called by hand further down,
    // once SetButtonInfo has read the saved sort order that it needs.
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
    // Has to come after the tab is loaded, since loading empties the choice and goes back to
    // Standard. If the item is in the list, the count is 1 and the dismantle button shows; if it
    // is not, the count is 0 and the sell button shows.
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
    // While the flag is set, the sort handlers return at once. Without it, a handler set off by
    // putting the saved values into the controls would write the records and sort again.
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
    // The reload has emptied the choice, so Select mode is left too and the counts on the buttons
    // go back to 0.
    if (ButtonType == ButtonTabType::Select)
        OnClickCancel();
}

// OnToRoot leads here, and the window closes from either mode. OnBackButton differs: in Select
// mode it just leaves that mode, and it takes a second press to close.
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

// With both false the select area is the opposite of the standard one: (true, false) shows
// Standard and (false, false) shows Select. With both true the areas go the same way.
void MainInventoryPanel::OnOffStandardObjects(bool value, bool both)
{
    mObjStandard->SetActive(value);
    mObj_ShowEquip->SetActive(value);
    mObjSelect->SetActive(both ? value : !value);
}

// True means a sale and shows the sell button alone; false shows the dismantle button alone. The
// count is read from the present choice, which may already hold an item.
void MainInventoryPanel::OnOffSelectObjects(bool value)
{
    mBtnSell->Owner().SetActive(value);
    mBtnDismantle->Owner().SetActive(!value);
    OnOffInteractable(static_cast<int>(mInventoryItems->SelectedItems().size()));
}

// The sort handlers look at mObj_EquipSort to find which saved order to write, so this call also
// decides where the next change of sorting is stored.
void MainInventoryPanel::OnOffDropdown(bool isOnEquip)
{
    mObj_EquipSort->SetActive(isOnEquip);
    mObj_EtcSort->SetActive(!isOnEquip);
}

// Has to run after OnOffDropdown, which switches mObj_EtcSort on for tabs other than equipment.
void MainInventoryPanel::AllOffBottomMenu()
{
    mObjStandard->SetActive(false);
    mObjSelect->SetActive(false);
    mObj_ShowEquip->SetActive(false);
    mObj_EtcSort->SetActive(false);
}

void MainInventoryPanel::OnValueChangeItemTab(int index)
{
    // The tab bar has no entry for TabType::All, so bar index 0 is Equipments (1) and bar index 1
    // is Runes (2). The member is set before the rest because the show-worn handler, which may run
    // below, reads it to find its option.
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
    // A touch on a worn item may have switched these off, and the new list starts with no item
    // touched.
    SetInteractable(mBtnStandardSell, true);
    SetInteractable(mBtnStandardDismantle, true);
}

// Takes the direction from the saved records, while the overload without a parameter takes
// mMainSortOrder. Both use mSortOrder as the key.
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

// Index 0 lists all classes and 1 to 6 a single one. Select mode is left first, because the reload
// empties the choice.
void MainInventoryPanel::OnValueChangeJobTab(int index)
{
    OnClickCancel();
    mInventoryItems->RefreshItems(mCurrentItemIndex, index, -1);
    SortItems();
}

// The index is a rune group, 0 for all. No sort follows, so the runes stand as GetItemData leaves
// them, from the highest level down.
void MainInventoryPanel::OnSortButton(int typeIndex)
{
    mInventoryItems->RefreshItems(mCurrentItemIndex, -1, typeIndex);
}

// Equipment and runes each have their own option. On another tab neither changes, though the list
// still reloads.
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
    // Has to run before CheckMaxRune, which reads the LastSelectedData that this call sets.
    const int count = mInventoryItems->CheckCellData(index, ButtonType == ButtonTabType::Select);
    OnOffInteractable(count);
    if (static_cast<TabType>(mCurrentItemIndex) == TabType::Runes)
        mInventoryItems->CheckMaxRune(index);
    if (ButtonType != ButtonTabType::Standard)
        return;
    const auto& cells = mInventoryItems->List()->CellData();
    // The cells are read after CheckCellData, which may have put another record at this index. A
    // worn item turns both Standard buttons off, so that a sale or dismantling does not start from
    // it.
    const bool free = index >= 0 && index < static_cast<int>(cells.size()) && cells[index]->EquippedSoulID == 0;
    SetInteractable(mBtnStandardSell, free);
    SetInteractable(mBtnStandardDismantle, free);
}

// The choice is not cleared: an item touched in Standard mode is carried over, and Select mode
// then begins with a count of 1.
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

// With World data the gold follows from the powder, so a change to GetMagicPowder also moves the
// price shown: 37 powder at 20 gold each would give 740. An item that is no equipment gives 0.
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
    // An index outside the table reads as 0 instead of running past the end. Tier and grade count
    // from 1, hence the - 1 in the calls.
    const auto at = []<class T>(const std::vector<T>& values, int index) {
        return index >= 0 && index < std::ssize(values) ? values[index] : T{};
    };
    const int base = at(settings.DismantleCountByTier, proto->Tier - 1);
    const int per = at(settings.DismantleEnchantByTier, proto->Tier - 1);
    // A grade below 1 gives factor 0, which leaves the base alone, since the factor applies to the
    // enchant part and not to the base.
    const float factor = item.Grade >= 1 ? at(settings.DismantleFactorByGrade, item.Grade - 1) : 0.f;
    const int enchant = item.EnchantLevel;
    // With base 10, per 3, factor 1.5 and enchant 6, World data gives 1.5 * (3 * 36 / 6) + 10 =
    // 37. The other formula gives 1.5 * (0.2 * 18) + 10 = 15.4, cut to 15. The enchant level
    // counts squared in the first and plainly in the second.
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
    // Refers to the live choice. The totals and the count are taken before the wait, while the
    // request afterwards gathers its ids from the choice anew and leaves out worn items.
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
            // Without World data all powder goes into totals[0]. With it the kind decides, by
            // ranges that rely on the order of EquipmentItemType from HELM to BOOTS and from
            // EARRING to RING; a kind outside them adds nothing. Two weapons of 37 and 15 give one
            // row of 52.
            if (!WorldData())
                totals[0] += powder;
            else if (proto->eSubType == EquipmentItemType::WEAPON)
                totals[1] += powder;
            else if (proto->eSubType >= EquipmentItemType::HELM && proto->eSubType <= EquipmentItemType::BOOTS)
                totals[2] += powder;
            else if (proto->eSubType >= EquipmentItemType::EARRING && proto->eSubType <= EquipmentItemType::RING)
                totals[3] += powder;
        }
        // The positions match those in totals, so both arrays have to change together. A sum of 0
        // gets no row.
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
    // Cancelling keeps the present choice. A confirmed filter replaces it, even when no item
    // matches.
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
    // The number of expansions done is the index of the next one: after 2 expansions, entry 2
    // holds the third price and slot figure. Both tables are tested, as either may end before the
    // allowed maximum.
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
    // Comes before SetExpansionButton, which compares the user's expansion count with the maximum
    // again.
    request.Result().Apply();
    if (mCurrentItemIndex == static_cast<int>(TabType::Equipments))
        OnClickCancel();
    mInventoryItems->RefreshItems(mCurrentItemIndex, -1, -1);
    SetExpansionButton();
    OnValueChangeItemTab(0);
}

void MainInventoryPanel::OpenPopupMix()
{
    // After a reload or a deselection there is no last touched item, so the first cell stands in.
    // With an empty list no window opens.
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
    // The flag is cleared and saved after the help has ended; until then it stays as it was.
    co_await StoryScreens::HelpOpener(Enumerations::HelpTutorialType::FirstOpenDismantle);
    mObj_TutorialInfo->SetActive(true);
    GameInstance::TutorialSave().IsOpenFirstDismantle = false;
    GameInstance::SaveLocalSaveGames();
}

// Handed over in Open and run once a sale or a dismantling has gone through. The list is reloaded
// and sorted by then, so what remains is to free the tabs and go back to Standard mode.
void MainInventoryPanel::ItemsCancellCallbackFunc()
{
    mItemTabGroup->InteractableTab(true);
    OnClickCancel();
}
