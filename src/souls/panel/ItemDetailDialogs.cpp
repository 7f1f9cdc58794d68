/*
 * Shows one piece of equipment, one rune or one costume of the selected soul and lets the user
 * wear it, take it off, compare it or send it on to a growth popup. Open stores the item and fills
 * the lines; the buttons then start routines that send a request, apply it to the local data only
 * after a positive answer and have the soul window refresh. The base dialog steps through the list
 * by asking the derived dialog for its count and for the opening of an entry. Item, list index and
 * slot are kept on the dialog, with -1 for no slot or no index.
 */
#include "souls/panel/ItemDetailDialogs.h"

#include <regex>

#include "battle/view/huds/SoulHudCanvas.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/PriceRules.h"
#include "core/log/Debug.h"
#include "core/sound/SoundManager.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"
#include "items/ItemOpeners.h"
#include "items/widgets/ItemInfoPanels.h"
#include "items/widgets/ItemPropertySlot.h"
#include "net/NetworkManager.h"
#include "net/messages/ItemMessages.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/panel/SoulCharacterViewer.h"
#include "souls/panel/SoulPageTabs.h"
#include "souls/panel/SoulTabInfo.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/SlotRules.h"
#include "ui/widgets/ItemSlot.h"

using Enumerations::EquipmentItemType;
using namespace OptionalParts;
using namespace NetworkMessages;

REGISTER_COMPONENT(EquipDetailDialog);
REGISTER_COMPONENT(RuneDetailDialog);
REGISTER_COMPONENT(CostumeDetailDialog);

namespace
{
constexpr int kTextLevelTooLow = 500011;
constexpr int kTextSameKindWorn = 500028;
constexpr int kTextDismantleTitle = 596;
constexpr int kTextExpires = 3176;
constexpr int kTextRuneTitle = 108;
constexpr int kTextNotEnoughGold = 137;
constexpr int kTextRuneTakeOut = 2116;
constexpr int kTextRunePutIn = 2118;
constexpr int kTextSameRuneWorn = 2120;
constexpr int kTextNoFreeRuneSlot = 700217;
constexpr int kTextReplaceRune = 700219;
constexpr float kToastSeconds = 1.0f;
constexpr float kPropertySeconds = 0.4f;

UserData& User()
{
    return *DataManager::UserData();
}

// Stays silent when there is no sound manager.
void PlayUISound(EffectSoundType sound)
{
    if (const auto manager = SoundManager::Instance())
        manager->PlayUISound(sound);
}

// An item without a rune prototype costs nothing. The same figure is shown in the questions and
// checked against the user's gold in CoTakeOut.
int TakeOutCost(const ItemData& rune)
{
    const auto proto = rune.ProtoAs<ProtoData::RuneItemProto>();
    return proto ? PriceRules::RuneTakeOutGold(DataManager::GameSettings(), proto->Level) : 0;
}

// "Expires : " and the date of the device's day, by the text's own tokens; a token of another name stays as it is.
std::string ExpiryText(DateTime expiry)
{
    const DateTime local = expiry.ToLocal();
    // The pattern needs a name of its own: the match iterator and "from" point into it until the
    // last piece is copied.
    const std::string pattern = StringTable::GetString(StringConstants::ITEM_EXPIRE_FORMAT);
    // The name inside the token is optional, so "[#]" matches too, with an empty name, and is
    // copied unchanged by the last branch.
    static const std::regex kToken(R"(\[#(\w+)?\])");
    std::string date;
    // Marks the end of the last token, so that the plain text between two tokens is copied as it
    // stands. With "[#Year]-[#Month]-[#Day]" the fifth of March 2030 becomes "2030-3-5": the
    // numbers get no leading zeros.
    auto from = pattern.cbegin();
    for (std::sregex_iterator at(pattern.begin(), pattern.end(), kToken), end; at != end; ++at)
    {
        const std::smatch& token = *at;
        date.append(from, token[0].first);
        const std::string name = token[1].str();
        if (name == "Year")
            date += std::to_string(local.Year());
        else if (name == "Month")
            date += std::to_string(local.Month());
        else if (name == "Day")
            date += std::to_string(local.Day());
        else
            date += token.str();
        from = token[0].second;
    }
    // Copies what follows the last token, or the whole pattern when it holds none.
    date.append(from, pattern.cend());
    return StringTable::GetString(kTextExpires) + " : " + date;
}

// Waits for a growth popup that the dialog has left, then shows the soul afresh: each answer replaces the item's
// record.
Routine CoRefreshAfter(WindowResult<> popup, Ref<MainSoulPanel> window)
{
    co_await popup;
    // The window is tested only after the wait, as it may have gone while the popup was open.
    if (window)
        window->RefreshAfterItemModification(false);
}

// The floating lines that tell what the item's properties add or take away.
Routine CoPropertyWait(Shared<ItemData> item, bool equip)
{
    // The item is held by a shared pointer for the whole run, so its properties stay valid even if
    // the dialog moves on to another item. Properties without a type take no time: with three
    // entries of which one is None, lines appear after 0.4 and 0.8 seconds.
    for (ItemData::Property& property : item->Properties)
    {
        if (property.Type == Enumerations::ItemPropertyType::None)
            continue;
        co_await Seconds(kPropertySeconds);
        // Tier-four properties keep their value apart from the ordinary one, so the kind decides
        // which of the two is read.
        const float value = DataManager::IsT4Property(property.Type) ? property.ValueT4() : property.Value();
        // The canvas is looked up for each line, because it can disappear during the waits.
        if (const auto hud = SoulHudCanvas::Instance())
            hud->ShowText(equip ? DescriptionStringHelper::BuildPropertyString(property.Type, value)
                                : DescriptionStringHelper::UnBuildPropertyString(property.Type, value),
                          Theme::ColorNamed(equip ? "green" : "red"), equip);
    }
}
} // namespace

void ItemDetailDialog::Describe(Members<ItemDetailDialog>& m)
{
    m.Base<DialogBase>().Field(NAMED(mEquipMark)).Field(NAMED(mEquipButton)).Field(NAMED(mUnEquipButton));
    m.Field(NAMED(mBaseItemSlot)).Optional(NAMED(mSoulTabInfo));
    m.Action(NAMED(Close)).Action(NAMED(OnClickCompare)).Action(NAMED(OnClickBeforeChangeItem));
    m.Action(NAMED(OnClickAfterChangeItem));
}

void ItemDetailDialog::OnCreate()
{
    DialogBase::OnCreate();
    mRootSoulPanel = GetInParents<MainSoulPanel>();
}

void ItemDetailDialog::ShowButtons(bool isEquipped)
{
    Show(mEquipMark, isEquipped);
    Show(mUnEquipButton, isEquipped);
    Show(mEquipButton, !isEquipped);
}

// The item is read after Close, so closing must leave mItemData in place.
void ItemDetailDialog::OnClickCompare()
{
    Close();
    OpenCompare(mItemData);
}

// Moves to a neighbouring entry of the list and wraps around at both ends. An empty list is left
// alone, which also keeps the remainder from dividing by zero.
void ItemDetailDialog::Step(int by)
{
    const int count = ListCount();
    if (count <= 0)
        return;
    // The count is added because a remainder of a negative number is negative in C++: with five
    // entries, stepping back from 0 gives -1, then 4, and stepping on from 4 gives 0.
    mItemIndex = ((mItemIndex + by) % count + count) % count;
    Close();
    OpenListItem(mItemIndex);
}

// Parts listed as Optional can be absent from a template, which is why the code tests, for
// example, mTabOption and mButtonT4Upgrade before using them.
void EquipDetailDialog::Describe(Members<EquipDetailDialog>& m)
{
    m.Base<ItemDetailDialog>().Field(NAMED(mDicompositionButton)).Optional(NAMED(mOptionChangeButton));
    m.Field(NAMED(mItemNameText)).Field(NAMED(mExpireTimeText)).Field(NAMED(mGradeText)).Field(NAMED(mMainOptionText));
    m.Field(NAMED(mSubOptionText)).Field(NAMED(mMinLevelText)).Field(NAMED(mPropertiesSlots));
    m.Optional(NAMED(mPropertiesSlots2)).Optional(NAMED(mCompareDialog)).Field(NAMED(mButton_Enchant));
    m.Optional(NAMED(mEquip)).Optional(NAMED(mButtonT4Upgrade)).Optional(NAMED(mOption1)).Optional(NAMED(mOption2));
    m.Optional(NAMED(mTabOption));
    m.Action(NAMED(OnEquipItemButton)).Action(NAMED(OnUnEquipItemButton)).Action(NAMED(OnDisposeItemButton));
    m.Action(NAMED(OnClickEnchant)).Action(NAMED(OnClickOptionChange)).Action(NAMED(OnClickT4Upgrade));
    m.Action(NAMED(OnClickOptionTab));
}

// A slot index of -1 means that no slot was chosen, and OnEquipItemButton then looks for one
// itself. The item has to be stored before the lines and growth buttons are filled, since both
// read mItemData.
void EquipDetailDialog::Open(Shared<ItemData> item, bool isEquipped, int currentSelectedSlotIndex, int currentItemIndex)
{
    SetActiveCanvas(true);
    if (mTabOption)
    {
        // The dialog is used again for other items, so it returns to the first tab; as the
        // callback is skipped, the matching page is switched by the direct call.
        mTabOption->SelectTabWithoutCallback(0);
        OnClickOptionTab(0);
    }
    mItemIndex = currentItemIndex;
    mSlotIndex = currentSelectedSlotIndex;
    mItemData = std::move(item);
    ShowButtons(isEquipped);
    // Dismantling is offered only for an item that is not worn.
    Show(mDicompositionButton, !isEquipped);
    ShowItemLines();
    ShowGrowthButtons();
}

void EquipDetailDialog::OnClickOptionTab(int index)
{
    Show(mOption1, index == 0);
    Show(mOption2, index != 0);
}

// Needs an item with an equipment prototype. Each optional line is switched on or off on every
// call, because the dialog may still show the lines of the item before.
void EquipDetailDialog::ShowItemLines()
{
    const ItemData& item = *mItemData;
    const auto proto = item.ProtoAs<ProtoData::EquipmentItemProto>();
    mItemNameText->SetText(StringTable::GetString(proto->iName));
    mGradeText->SetTextId(StringConstants::ITEM_GRADE_NAMES.at(item.GradeType()));
    mGradeText->SetColor(StaticResourceManager::Instance()->ItemGradeColors[item.GradeType()]);
    // Without a soul window or a selected soul there is no level to compare, and the required
    // level stays white.
    const auto& soul = mRootSoulPanel ? mRootSoulPanel->CurrentSelectedSoul() : nullptr;
    mMinLevelText->SetText(std::to_string(proto->MinEquipLevel));
    // The limit itself is enough: for a required level of 30, a soul of level 29 sees red and one
    // of level 30 sees white, which agrees with the test in OnEquipItemButton.
    mMinLevelText->SetColor(soul && soul->Level < proto->MinEquipLevel ? Theme::ColorNamed("red") : Color::White());
    mBaseItemSlot->SetupItemData(mItemData);
    mMainOptionText->SetText(DescriptionStringHelper::BuildPropertyString(
        proto->MainPropertyType, static_cast<float>(item.MainPropertyValue())));
    mExpireTimeText->Owner().SetActive(item.ExpireDate.has_value());
    if (item.ExpireDate)
        mExpireTimeText->SetText(ExpiryText(*item.ExpireDate));
    const bool sub = item.SubPropertyType != Enumerations::ItemPropertyType::None;
    mSubOptionText->Owner().SetActive(sub);
    if (sub)
        mSubOptionText->SetText(
            DescriptionStringHelper::BuildPropertyString(item.SubPropertyType, item.SubPropertyValue()));
    // A tier-four property counts its tier-four value here too: the random-property table has none for it.
    ItemPropertySlot::ShowProperties(mPropertiesSlots, *mItemData);
    if (!mPropertiesSlots2.empty())
        ItemPropertySlot::ShowT4Properties(mPropertiesSlots2, item);
}

// Decides from tier, grade and enchant level which growth steps the item can take. An item without
// an equipment prototype counts as tier 0.
void EquipDetailDialog::ShowGrowthButtons()
{
    const auto proto = mItemData->ProtoAs<ProtoData::EquipmentItemProto>();
    const int tier = proto ? proto->Tier : 0;
    const auto& maxLevels = DataManager::GameSettings().MaxEnchantLevel;
    // An index outside the table gives a limit of 0. Tier 0 asks for index -1, gets 0, and its
    // enchant button cannot be pressed, since no level from 0 upwards lies below it.
    const auto maxAt = [&](int index) { return index >= 0 && index < std::ssize(maxLevels) ? maxLevels[index] : 0; };
    const bool world = DataManager::ProtoDataMode == PROTO_DATA_MODE::WORLD;
    Show(mButton_Enchant, !world || tier >= 2);
    // The table starts at tier one, so tier 3 reads entry 2. With a limit of 10 there, a +9 item
    // can still be enchanted and a +10 item cannot.
    mButton_Enchant->Interactable = mItemData->EnchantLevel < maxAt(tier - 1);
    // Outside the world data the template decides whether these two show.
    if (world)
    {
        Show(mOptionChangeButton, tier >= 3);
        // The upgrade takes over where enchanting ends: entry 2 is the limit of tier 3, so the
        // item must have reached exactly the level that turns the enchant button off.
        const bool upgradable =
            DataManager::ItemT4 == 1 && tier == 3 && mItemData->Grade >= 2 && mItemData->EnchantLevel == maxAt(2);
        Show(mButtonT4Upgrade, upgradable);
        if (mButtonT4Upgrade)
            mButtonT4Upgrade->Interactable = upgradable;
    }
    // Their row takes no room when none of them is offered.
    const auto shown = [](const auto& part) { return part && part->Owner().IsActive(); };
    // This reads the active state that the calls above have just set, so it has to stay last.
    ShowParent(mButton_Enchant, shown(mButton_Enchant) || shown(mOptionChangeButton) || shown(mButtonT4Upgrade));
}

// Stepping through the list needs mEquip, as both the count and the opening of an entry come from
// it.
int EquipDetailDialog::ListCount() const
{
    return mEquip->MaxItemCount();
}

void EquipDetailDialog::OpenListItem(int index)
{
    mEquip->OnCellClicked(index);
}

void EquipDetailDialog::OpenCompare(const Shared<ItemData>& item)
{
    // The item is shown in the second dialog as not worn and with no slot, so wearing it from
    // there goes through the automatic choice of a slot.
    mCompareDialog->Open(item, false, -1, -1);
}

// Checks everything that can be decided locally before a request is sent: soul and prototype, the
// required level, and, for a chosen slot, the other worn items.
void EquipDetailDialog::OnEquipItemButton()
{
    const auto& soul = mRootSoulPanel->CurrentSelectedSoul();
    const auto proto = mItemData->ProtoAs<ProtoData::EquipmentItemProto>();
    if (!soul || !proto)
        return;
    if (soul->Level < proto->MinEquipLevel)
        return ToastManager::Show(kTextLevelTooLow, kToastSeconds);
    if (mSlotIndex == -1)
        SetupAutoWearItems();
    else
        for (int slot = 0; slot < std::ssize(soul->Equipments); ++slot)
        {
            // Looks for the same kind in the other slots. The chosen slot is left out because its
            // item gets replaced: with slot 4 chosen, the same kind in slot 3 stops the change,
            // while the same kind in slot 4 does not.
            const auto worn = soul->GetEquipItemAtSlot(slot);
            const auto wornProto = worn ? worn->ProtoAs<ProtoData::EquipmentItemProto>() : nullptr;
            if (slot != mSlotIndex && wornProto && wornProto->eSubType == proto->eSubType)
                return ToastManager::Show(kTextSameKindWorn, kToastSeconds);
        }
    Start(CoEquip());
}

// The first slot that fits the kind, or the pair's second when the first holds another kind and the second is empty
// or holds the same kind.
void EquipDetailDialog::SetupAutoWearItems()
{
    const auto& soul = *mRootSoulPanel->CurrentSelectedSoul();
    const EquipmentItemType type = mItemData->ProtoAs<ProtoData::EquipmentItemProto>()->eSubType;
    // Gives no kind for a slot outside the soul's equipment, an empty slot or an item without an
    // equipment prototype, so the caller can ask for slot + 1 without a range check.
    const auto subTypeAt = [&](int slot) {
        const auto worn = slot >= 0 && slot < std::ssize(soul.Equipments) ? soul.GetEquipItemAtSlot(slot) : nullptr;
        const auto proto = worn ? worn->ProtoAs<ProtoData::EquipmentItemProto>() : nullptr;
        return proto ? std::optional(proto->eSubType) : std::nullopt;
    };
    int slot = InterfaceUtility::GetEquipmentIndexAtSlot(type);
    // Say the kind's slot is 4 and holds another kind: if slot 5 is empty or holds this kind, 5 is
    // taken; if slot 5 holds another kind as well, the choice stays at 4 and replaces what is
    // there.
    if (const auto first = subTypeAt(slot); first && *first != type)
    {
        const auto second = subTypeAt(slot + 1);
        if (!second || *second == type)
            ++slot;
    }
    // The choice is passed on through the field, which CoEquip reads next.
    mSlotIndex = slot;
}

// Soul, item and slot are copied before the wait, because the dialog can be opened for another
// item while the request is under way.
Routine EquipDetailDialog::CoEquip()
{
    const Shared<BaseSoulData> soul = mRootSoulPanel->CurrentSelectedSoul();
    const Shared<ItemData> item = mItemData;
    const int slot = mSlotIndex;
    const EquipItemRequest equip{{.SoulID = soul->ProtoID, .SlotIndex = slot, .ItemID = item->ID}};
    auto request = NetworkManager::Instance().SendRequest(equip);
    co_await request;
    // The request can fail to get through, or be answered with a refusal; in both cases the local
    // data stays untouched.
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return;
    // Apply has to come before the refresh, which shows the soul's data as it then stands.
    equip.Apply();
    mSoulTabInfo->OnOffEquipEffects(slot, true);
    // Only a weapon passes true to the refresh; the other kinds and all removals pass false.
    const bool weapon = item->ProtoAs<ProtoData::EquipmentItemProto>()->eSubType == EquipmentItemType::WEAPON;
    mRootSoulPanel->RefreshAfterItemModification(weapon);
    PlayUISound(EffectSoundType::Equip);
    // The lines run on the soul window and not on the dialog, so they do not depend on the dialog
    // staying open.
    mRootSoulPanel->Start(CoPropertyWait(item, true));
}

void EquipDetailDialog::OnUnEquipItemButton()
{
    Start(CoUnEquip());
}

// Takes off the item in the slot given to Open, so a worn item has to be opened with its slot. As
// in CoEquip, the values are copied before the wait and the data changes only after a positive
// answer.
Routine EquipDetailDialog::CoUnEquip()
{
    const Shared<BaseSoulData> soul = mRootSoulPanel->CurrentSelectedSoul();
    const Shared<ItemData> item = mItemData;
    const int slot = mSlotIndex;
    const UnEquipItemRequest unequip{{.SoulID = soul->ProtoID, .SlotIndex = slot, .ItemID = item->ID}};
    auto request = NetworkManager::Instance().SendRequest(unequip);
    co_await request;
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return;
    unequip.Apply();
    mRootSoulPanel->RefreshAfterItemModification(false);
    mSoulTabInfo->OnOffEquipEffects(slot, false);
    PlayUISound(EffectSoundType::Equip);
    mRootSoulPanel->Start(CoPropertyWait(item, false));
}

// The amount depends on tier, grade and enchant level and on whether the world data is in use; an
// item that is not equipment gives 0, for which CoDismantle shows no powder.
int EquipDetailDialog::GetMagicPowder(const ItemData& item)
{
    const auto proto = item.ProtoAs<ProtoData::EquipmentItemProto>();
    if (!proto)
        return 0;
    return DataManager::GameSettings().GetDismantlePowderCount(proto->Tier, item.Grade, item.EnchantLevel,
                                                               DataManager::ProtoDataMode == PROTO_DATA_MODE::WORLD);
}

void EquipDetailDialog::OnDisposeItemButton()
{
    if (!mItemData->ProtoIs<ProtoData::EquipmentItemProto>())
        return;
    Start(CoDismantle());
}

// Asks first, then sends the request, shows what was gained and closes. A refused question or a
// failed request leaves the dialog open with the item unchanged.
Routine EquipDetailDialog::CoDismantle()
{
    const Shared<ItemData> item = mItemData;
    PopupBase& popup = PopupManager::Instance()->Open().SetSampleYesNo(
        kTextDismantleTitle,
        StringTable::GetFormatString(StringConstants::POPUP_DISMANTLE_DESCRIPTION, {{"Count", "1"}}));
    // This is only the preview in the question. It is left out when the prototype names no powder
    // item or the amount is below one.
    const int powder = GetMagicPowder(*item);
    const bool world = DataManager::ProtoDataMode == PROTO_DATA_MODE::WORLD;
    if (const auto powderItem = item->ProtoAs<ProtoData::EquipmentItemProto>()->DismantlePowder(world);
        powderItem && powder >= 1)
        popup.SetItem(ItemRepresentation::Prototype(*powderItem, powder));
    const WindowResult<bool> answer = popup.AsyncResult();
    co_await answer;
    if (!answer.Value())
        co_return;

    auto request = NetworkManager::Instance().SendRequest(DismantleItemRequest{.List_ItemIds = {item->ID}});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const DismantleItemResponse& response = request.Result();
    // The rewards come from the answer to the request, not from the preview amount calculated
    // above.
    std::vector<ItemRepresentation> rewards;
    for (const auto& produced : response.List_ShowItemInfos)
        rewards.push_back(ItemRepresentation::Prototype(produced.ProtoId, produced.GetCount));
    response.Apply({item->ID});
    PopupManager::Instance()
        ->OpenReward()
        .SetTitle(StringConstants::POPUP_TITLE_NOTICE)
        .SetContents(StringConstants::POPUP_MAIL_REWARD_DESCRIPTION)
        .SetYes(StringConstants::CONFIRM)
        .SetRewardItem(std::move(rewards));
    // The item is gone now, so the dialog that shows it closes before the soul window refreshes.
    Close();
    mRootSoulPanel->RefreshAfterItemModification(false);
}

// A tier-four item waits for its popup before the dialog goes; a +10 third-tier item of grade two or more goes on to
// the tier-four upgrade; anything else to single enchanting.
void EquipDetailDialog::OnClickEnchant()
{
    const ItemData& item = *mItemData;
    // Tier four has to be tested first, as its popup is awaited by the dialog itself; the other
    // two go through HideFor. A +10 item of tier three and grade one fails the grade test and goes
    // to ordinary enchanting.
    if (item.Tier() == 4)
        Start(CoWaitForEnchant());
    else if (item.EnchantLevel == 10 && item.Tier() == 3 && item.Grade >= 2)
        HideFor(ItemOpeners::OpenT4Upgrade(mItemData));
    else
        HideFor(ItemOpeners::OpenEnchant(mItemData));
}

// The dialog stays open behind the popup, and the soul window is refreshed before it closes.
Routine EquipDetailDialog::CoWaitForEnchant()
{
    co_await ItemOpeners::OpenEnchant(mItemData);
    mRootSoulPanel->RefreshAfterItemModification(false);
    Close();
}

void EquipDetailDialog::OnClickOptionChange()
{
    HideFor(ItemOpeners::OpenOptionChange(mItemData));
}

void EquipDetailDialog::OnClickT4Upgrade()
{
    if (!mItemData)
    {
        Debug::Log("Item data is null");
        return Close();
    }
    HideFor(ItemOpeners::OpenT4Upgrade(mItemData));
}

// The popup is already open when this runs, because the callers open it while forming the
// argument; only then does the dialog close.
void EquipDetailDialog::HideFor(WindowResult<> popup)
{
    Close();
    // The waiting routine belongs to the soul window, as the dialog has just been closed. An empty
    // handle means there is nothing to wait for, so no refresh follows.
    if (popup)
        mRootSoulPanel->Start(CoRefreshAfter(std::move(popup), mRootSoulPanel));
}

// Opens the inventory at the item before the dialog closes, and on return reloads the equipment
// list, if there is one, before the soul window opens again.
Routine EquipDetailDialog::CoWaitForInventory()
{
    const WindowResult<> inventory = ItemOpeners::OpenInventory(mItemData);
    Close();
    co_await inventory;
    if (mEquip)
        mEquip->RefreshItems(true);
    mRootSoulPanel->Open();
}

void RuneDetailDialog::Describe(Members<RuneDetailDialog>& m)
{
    m.Base<ItemDetailDialog>().Field(NAMED(mSynthesisButton)).Field(NAMED(mRuneInfo)).Optional(NAMED(mCompareDialog));
    m.Optional(NAMED(mExpireTimeText))
        .Optional(NAMED(mRuneTab))
        .Action(NAMED(OnEquipItemButton))
        .Action(NAMED(OnUnEquipItemButton));
    m.Action(NAMED(OnClickRuneUpgrade)).Action(NAMED(OnClickRuneCombine));
}

// Takes no slot, unlike the other two dialogs: the rune tab knows the selected slot and is asked
// when the rune is put in or taken out.
void RuneDetailDialog::Open(Shared<ItemData> item, bool isEquipped, int currentItemIndex)
{
    SetActiveCanvas(true);
    mItemIndex = currentItemIndex;
    mItemData = std::move(item);
    ShowButtons(isEquipped);
    const auto proto = mItemData->ProtoAs<ProtoData::RuneItemProto>();
    // Synthesis is offered for a rune that is not worn and still below the highest level: with a
    // limit of 10, level 9 shows the button and level 10 hides it.
    Show(mSynthesisButton, !isEquipped && proto && proto->Level < DataManager::GameSettings().RuneUpGradeMaxLv);
    mBaseItemSlot->SetupItemData(mItemData);
    mRuneInfo->SetItemInfo(mItemData);
    Show(mExpireTimeText, mItemData->ExpireDate.has_value());
    if (mItemData->ExpireDate)
        mExpireTimeText->SetText(ExpiryText(*mItemData->ExpireDate));
}

int RuneDetailDialog::ListCount() const
{
    return mRuneTab->MaxItemCount();
}

void RuneDetailDialog::OpenListItem(int index)
{
    mRuneTab->OnCellClicked(index);
}

void RuneDetailDialog::OpenCompare(const Shared<ItemData>& item)
{
    mCompareDialog->Open(item, false, -1);
}

// Finds the first free slot, where an item id of 0 marks a free one, and gives -1 when there is
// none. With runes {7, 0, 0}, two usable slots give index 1, while a single usable slot gives -1.
int RuneDetailDialog::AutoSetupRuneIndex() const
{
    const auto& soul = *mRootSoulPanel->CurrentSelectedSoul();
    // The smaller of the two counts is used, so the loop neither offers a slot the soul cannot use
    // yet nor reads past the end of the list.
    const int usable = std::min<int>(mSoulTabInfo->CanUseRuneCount(), static_cast<int>(soul.Runes.size()));
    for (int slot = 0; slot < usable; ++slot)
        if (soul.Runes[slot] == 0)
            return slot;
    return -1;
}

void RuneDetailDialog::OnEquipItemButton()
{
    Start(CoEquip());
}

void RuneDetailDialog::OnUnEquipItemButton()
{
    Start(CoUnEquip());
}

// Takes one rune out and tells the caller whether it may go on. True comes only after the answer
// was positive, the local data has changed and the soul window is refreshed.
RoutineOf<bool> RuneDetailDialog::CoTakeOut(Shared<BaseSoulData> soul, int slot, Shared<ItemData> rune)
{
    const int cost = TakeOutCost(*rune);
    // Exactly enough gold passes: a cost of 500 is refused at 499 and accepted at 500.
    if (User().Gold < cost)
    {
        ToastManager::Show(kTextNotEnoughGold, kToastSeconds);
        co_return false;
    }
    // Rune requests count slots from one and the soul's list counts from zero, so index 0 is sent
    // as 1. The equipment and costume requests send their index unchanged.
    const UnEquipRuneRequest takeOut{{.SoulID = soul->ProtoID, .SlotIndex = slot + 1, .ItemID = rune->ID}};
    auto request = NetworkManager::Instance().SendRequest(takeOut);
    co_await request;
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return false;
    takeOut.Apply();
    mRootSoulPanel->RefreshAfterItemModification(false);
    co_return true;
}

// Puts the rune into the selected slot or the first free one, and pays to remove a rune that is
// already there. The early exits leave the dialog open.
Routine RuneDetailDialog::CoEquip()
{
    const Shared<BaseSoulData> soul = mRootSoulPanel->CurrentSelectedSoul();
    const Shared<ItemData> rune = mItemData;
    const auto kind = rune->ProtoAs<ProtoData::RuneItemProto>()->eSubType;
    // All slots are checked, including the one about to be filled, so a rune cannot replace
    // another of the same kind; the equipment dialog, in contrast, skips its chosen slot.
    for (int slot = 0; slot < std::ssize(soul->Runes); ++slot)
    {
        const auto worn = soul->GetRuneItemAtSlot(slot);
        const auto wornProto = worn ? worn->ProtoAs<ProtoData::RuneItemProto>() : nullptr;
        if (wornProto && wornProto->eSubType == kind)
        {
            ToastManager::Show(kTextSameRuneWorn, kToastSeconds);
            co_return;
        }
    }
    // A slot selected in the tab comes first, even if it is occupied; the search for a free one
    // runs only without a selection.
    int slot = mRuneTab->SelectedRuneSlotIndex();
    if (slot == -1)
        slot = AutoSetupRuneIndex();
    if (slot == -1)
    {
        ToastManager::Show(kTextNoFreeRuneSlot, kToastSeconds);
        co_return;
    }

    // Replacing takes two requests. The price is that of the worn rune, and its removal is already
    // applied and shown before the request for the new rune goes out.
    if (const auto worn = soul->GetRuneItemAtSlot(slot))
    {
        const WindowResult<bool> answer =
            PopupManager::Instance()
                ->Open()
                .SetSampleYesNo(kTextRuneTitle, kTextReplaceRune)
                .SetPrice(Enumerations::StorePaymentType::Gold, InterfaceUtility::FormatCurrency(TakeOutCost(*worn)))
                .AsyncResult();
        co_await answer;
        if (!answer.Value())
            co_return;
        if (!co_await CoTakeOut(soul, slot, worn))
            co_return;
    }
    else
    {
        // The amount in this question is the take-out cost of the new rune, and this branch makes
        // no check of the user's gold.
        const WindowResult<bool> answer =
            PopupManager::Instance()
                ->Open()
                .SetSampleYesNo(kTextRuneTitle,
                                StringTable::GetFormatString(kTextRunePutIn,
                                                             {InterfaceUtility::FormatCurrency(TakeOutCost(*rune))}))
                .AsyncResult();
        co_await answer;
        if (!answer.Value())
            co_return;
    }

    const EquipRuneRequest equip{{.SoulID = soul->ProtoID, .SlotIndex = slot + 1, .ItemID = rune->ID}};
    auto request = NetworkManager::Instance().SendRequest(equip);
    co_await request;
    if (request.IsSucceeded() && request.Result().Result)
    {
        equip.Apply();
        mRootSoulPanel->RefreshAfterItemModification(false);
        PlayUISound(EffectSoundType::Rune);
        mSoulTabInfo->ClearItemSelectedMark();
        mSoulTabInfo->OnOffRuneEffectes(slot, true);
    }
    // Reached after either outcome of the equip request, so the dialog closes even when the rune
    // was not put in.
    Close();
}

// The slot comes from the tab's selection; without one the routine ends before any question is
// asked.
Routine RuneDetailDialog::CoUnEquip()
{
    const Shared<BaseSoulData> soul = mRootSoulPanel->CurrentSelectedSoul();
    const Shared<ItemData> rune = mItemData;
    const int slot = mRuneTab->SelectedRuneSlotIndex();
    if (slot < 0)
        co_return;
    const WindowResult<bool> answer =
        PopupManager::Instance()
            ->Open()
            .SetSampleYesNo(kTextRuneTitle, kTextRuneTakeOut)
            .SetPrice(Enumerations::StorePaymentType::Gold, InterfaceUtility::FormatCurrency(TakeOutCost(*rune)))
            .AsyncResult();
    co_await answer;
    if (!answer.Value())
        co_return;
    // CoTakeOut has already checked the gold, applied the change and refreshed the window, so only
    // the sound and the slot's effect remain.
    if (!co_await CoTakeOut(soul, slot, rune))
        co_return;
    PlayUISound(EffectSoundType::Rune);
    mSoulTabInfo->OnOffRuneEffectes(slot, false);
}

void RuneDetailDialog::OnClickRuneUpgrade()
{
    Close();
    // The item is read after Close and must survive it. The tab's hooks go along with it, or an
    // empty set when the dialog has no rune tab.
    ItemOpeners::OpenRuneUpgrade(mItemData, mRuneTab ? mRuneTab->ProcessingHooks() : ItemOpeners::RuneTab{});
}

void RuneDetailDialog::OnClickRuneCombine()
{
    Close();
    ItemOpeners::OpenRuneMix(mItemData, mRuneTab ? mRuneTab->ProcessingHooks() : ItemOpeners::RuneTab{});
}

void CostumeDetailDialog::Describe(Members<CostumeDetailDialog>& m)
{
    m.Base<ItemDetailDialog>().Field(NAMED(mCostumeInfo)).Optional(NAMED(mCompareDialog)).Optional(NAMED(mCostumeTab));
    m.Action(NAMED(OnEquipItemButton)).Action(NAMED(OnUnEquipItemButton));
}

// A negative slot means that none was chosen: CoEquip then finds the slot by the costume's type,
// and CoUnEquip does nothing.
void CostumeDetailDialog::Open(Shared<ItemData> item, int slot, bool isEquipped, int currentItemIndex)
{
    SetActiveCanvas(true);
    mItemIndex = currentItemIndex;
    mSlotIndex = slot;
    mItemData = std::move(item);
    ShowButtons(isEquipped);
    mBaseItemSlot->SetupItemData(mItemData);
    mCostumeInfo->SetItemInfo(mItemData);
}

int CostumeDetailDialog::ListCount() const
{
    return mCostumeTab->MaxItemCount();
}

void CostumeDetailDialog::OpenListItem(int index)
{
    mCostumeTab->OnClickCell(index);
}

void CostumeDetailDialog::OpenCompare(const Shared<ItemData>& item)
{
    // The current slot goes along, so a costume put on from the second dialog lands in the same
    // place.
    mCompareDialog->Open(item, mSlotIndex, false, -1);
}

void CostumeDetailDialog::OnEquipItemButton()
{
    Start(CoEquip());
}

void CostumeDetailDialog::OnUnEquipItemButton()
{
    Start(CoUnEquip());
}

// Puts the costume on and then brings the soul window, the character model and the slot's effect
// up to date, in that order and only after a positive answer.
Routine CostumeDetailDialog::CoEquip()
{
    const Shared<BaseSoulData> soul = mRootSoulPanel->CurrentSelectedSoul();
    const Shared<ItemData> costume = mItemData;
    // With no slot chosen the costume goes to the slot of its type.
    if (mSlotIndex < 0)
        mSlotIndex = InterfaceUtility::GetCostumeIndexAtSlot(costume->ProtoAs<ProtoData::CostumeItemProto>()->SubType);
    const int slot = mSlotIndex;
    Debug::Log("Costume slot " + std::to_string(slot));
    // The slot can come from the lookup by type just above, so it is checked against the soul's
    // costumes before it is sent.
    if (slot < 0 || slot >= std::ssize(soul->Costumes))
        co_return;
    const EquipCostumeRequest equip{{.SoulID = soul->ProtoID, .SlotIndex = slot, .ItemID = costume->ID}};
    auto request = NetworkManager::Instance().SendRequest(equip);
    co_await request;
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return;
    equip.Apply();
    Close();
    mRootSoulPanel->RefreshAfterItemModification(false);
    // A full costume replaces the whole model; a part is drawn over the soul's other worn costumes.
    if (const auto viewer = SoulCharacterViewer::Instance())
        viewer->ReloadViewer(InterfaceUtility::GetCostumeTypeAtSlot(slot) == Enumerations::CostumeType::FULL
                                 ? costume->ProtoAs<ProtoData::CostumeItemProto>()
                                 : nullptr);
    mSoulTabInfo->OnOffCostumeEffects(slot, true);
    PlayUISound(EffectSoundType::Equip);
}

// Needs the slot the costume is worn in, because the request and the update of the model both
// depend on it.
Routine CostumeDetailDialog::CoUnEquip()
{
    const Shared<BaseSoulData> soul = mRootSoulPanel->CurrentSelectedSoul();
    const Shared<ItemData> costume = mItemData;
    const int slot = mSlotIndex;
    if (slot < 0)
        co_return;
    const UnEquipCostumeRequest unequip{{.SoulID = soul->ProtoID, .SlotIndex = slot, .ItemID = costume->ID}};
    auto request = NetworkManager::Instance().SendRequest(unequip);
    co_await request;
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return;
    unequip.Apply();
    Close();
    mRootSoulPanel->RefreshAfterItemModification(false);
    if (const auto viewer = SoulCharacterViewer::Instance())
    {
        // The type is read from the slot and decides how much is redrawn: taking off a full
        // costume reloads the whole model, while a part is removed on its own.
        const Enumerations::CostumeType type = InterfaceUtility::GetCostumeTypeAtSlot(slot);
        if (type == Enumerations::CostumeType::FULL)
            viewer->ReloadViewer(nullptr);
        else
            viewer->RemoveCostume(type);
    }
    mSoulTabInfo->OnOffCostumeEffects(slot, false);
    PlayUISound(EffectSoundType::Equip);
}
