/*
 * Shows what a piece of equipment becomes when it is upgraded, checks gold and materials, and
 * carries the upgrade out. The table row whose main material is the piece drives everything: the
 * preview, the price, the material slots and the tier-four lines. After a successful request the
 * coroutine brings the user's souls, items and gold up to date, shows the result popup and closes
 * the upgrade popup once that has been dismissed.
 */
#include "items/equipment/UpgradePopups.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "items/ItemOpeners.h"
#include "items/equipment/EnchantPanels.h"
#include "items/equipment/GrowthPopups.h"
#include "items/widgets/ItemInfoPanels.h"
#include "items/widgets/ItemPropertySlot.h"
#include "net/NetworkManager.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/Merges.h"
#include "ui/format/NumberFormats.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"

REGISTER_COMPONENT(PopupItemT4UpgradeResult);
REGISTER_COMPONENT(PopupItemT4Upgrade);

namespace
{
constexpr int kTextFailure = 1980;
constexpr int kCraftingTab = 1;
const Color kOptionColor{149 / 255.f, 186 / 255.f, 1, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

UserData& User()
{
    return *DataManager::UserData();
}
} // namespace

namespace ItemOpeners
{
bool HasUpgradeRow(const ItemData& item)
{
    return PopupItemT4Upgrade::GetUpgradeProtoInfo(item) != nullptr;
}

WindowResult<> OpenT4Upgrade(const Shared<ItemData>& item)
{
    // SetItemData reads the row without testing it, so an item that has none must be turned away
    // before the popup opens. The caller then gets an empty result.
    if (!HasUpgradeRow(*item))
        return {};
    return GrowthPopup<PopupItemT4Upgrade>("PopupItemT4Upgrade")->Open(item);
}
} // namespace ItemOpeners

void PopupItemT4UpgradeResult::Describe(Members<PopupItemT4UpgradeResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mText_Title)).Field(NAMED(mEquipInfo)).Field(NAMED(mSlotItem));
    m.Field(NAMED(mObj_DisableItem)).Action(NAMED(Close));
}

// One layout serves both outcomes. A failure turns the colours grey, changes the title and
// switches on the disabled mark, while the properties are still compared between the two records.
WindowResult<bool> PopupItemT4UpgradeResult::Open(const Shared<ItemData>& before, const Shared<ItemData>& after,
                                                  bool isSuccess)
{
    const WindowResult<bool> result = OpenWindowAnimated();
    mEquipInfo->SetItemInfo(after);
    mEquipInfo->SetupChangeProperties(before, after, false, true);
    mEquipInfo->SetNameColorWithGrade(after->Grade);
    mEquipInfo->SetNameWithEnchantLevel(after->Proto()->iName, after->EnchantLevel);
    mSlotItem->SetupItemData(after->ID, after->Count);
    mEquipInfo->SetColorDatas(after, isSuccess ? Color::White() : kGrey, isSuccess ? kOptionColor : kGrey);
    mText_Title->SetTextId(isSuccess ? StringConstants::POPUP_TITLE_NOTICE : kTextFailure);
    mObj_DisableItem->SetActive(!isSuccess);
    return result;
}

void PopupItemT4Upgrade::Describe(Members<PopupItemT4Upgrade>& m)
{
    m.Base<WindowBase>().Optional(NAMED(mUpgradeInfo)).Field(NAMED(mUpgradeInfo2)).Field(NAMED(mSlotItem));
    m.Field(NAMED(mSlotItem2)).Field(NAMED(mText_EnchantGold)).Field(NAMED(ButtonUpgrade));
    m.Field(NAMED(mUpgradeT4Properties)).Field(NAMED(mMaterialSlots));
    m.Action(NAMED(OnClickUpgrade)).Action(NAMED(OnClickShortCut)).Action(NAMED(Close));
}

// Searches the table from the start and returns the first row whose main material has the item's
// prototype, so every copy of a piece shares one row. Null means that the piece cannot be
// upgraded.
Shared<ProtoData::UpgradeEquipmentProto> PopupItemT4Upgrade::GetUpgradeProtoInfo(const ItemData& item)
{
    for (const auto& row : DataManager::UpgradeEquipmentProtos().Values())
        if (row->MainMaterialID == item.ProtoID)
            return row;
    return nullptr;
}

WindowResult<> PopupItemT4Upgrade::Open(const Shared<ItemData>& item)
{
    const WindowResult<> result = OpenWindow();
    SetItemData(item);
    return result;
}

// Fills the popup for one item. The item must have an upgrade row, which OpenT4Upgrade checks.
void PopupItemT4Upgrade::SetItemData(const Shared<ItemData>& item)
{
    mCurrentItemData = item;
    if (mUpgradeInfo)
        mUpgradeInfo->SetItemInfo(item);
    mSlotItem->SetupItemData(item->ID, item->Count);

    const auto row = GetUpgradeProtoInfo(*item);
    // The preview exists only for display and is not put among the user's items. It takes the
    // target prototype from the row, and the grade and properties from the current piece.
    auto preview = MakeShared<ItemData>();
    preview->ProtoID = row->UpgradeItem;
    preview->Grade = item->Grade;
    preview->Count = 1;
    preview->Properties = item->Properties;
    // The copied properties still name the old piece as their parent. They are pointed at the
    // preview so that they belong to the item they are shown on.
    for (ItemData::Property& property : preview->Properties)
        property.ParentData = preview;
    mUpgradeInfo2->SetItemInfo(preview);
    // The preview has no stored record to look up, so the slot is set from the prototype.
    mSlotItem2->Setup(ItemRepresentation::Prototype(row->UpgradeItem, 1));

    SetInteractableButton(*item);
    for (size_t index = 0; index < mMaterialSlots.size(); ++index)
    {
        // A slot is hidden when the row has no material at its index or needs none of it. With two
        // materials and four slots, the last two are hidden.
        const bool used = index < row->MaterialInfos.size() && row->MaterialInfos[index].NeedCount > 0;
        mMaterialSlots[index]->ShowSlotUI(used);
        if (used)
        {
            const auto& material = row->MaterialInfos[index];
            mMaterialSlots[index]->SetupProtoItem(material.ID, EnchantText::OwnedCount(material.ID), material.NeedCount,
                                                  true);
        }
    }

    // The tier-four pair that the new item brings, at its first value.
    const std::string subType = EnumName(item->ProtoAs<ProtoData::EquipmentItemProto>()->eSubType);
    // The row names only the first property of the pair, and the second is the next number. If the
    // first is 12, the table rows for 12 and 13 with this subtype are collected. A row without
    // properties starts from 0.
    const int first = row->Properties.empty() ? 0 : row->Properties.front();
    std::vector<Shared<ProtoData::PropertyT4Proto>> rows;
    for (const auto& property : DataManager::PropertyT4Protos().Values())
        if (property->SubType == subType &&
            (static_cast<int>(property->Property) == first || static_cast<int>(property->Property) == first + 1))
            rows.push_back(property);
    for (size_t line = 0; line < mUpgradeT4Properties.size(); ++line)
    {
        if (line >= rows.size())
        {
            mUpgradeT4Properties[line]->SetEmpty();
            continue;
        }
        const auto& values = rows[line]->EnchantValue;
        // Leading zeros are skipped to find the first value that has an effect: {0, 0, 5, 8} shows
        // 5. If no value is above 0, the line shows 0.
        const auto positive = std::ranges::find_if(values, [](int value) { return value > 0; });
        mUpgradeT4Properties[line]->Setup(rows[line]->Property,
                                          positive != values.end() ? static_cast<float>(*positive) : 0.f, 0);
    }
}

void PopupItemT4Upgrade::SetInteractableButton(const ItemData& item)
{
    const auto row = GetUpgradeProtoInfo(item);
    // The price is kept in the member because CoWaitForUpgrade later takes it off the user's gold.
    // Without a row it is 0, and the button stays off.
    UpgradeGold = row ? row->UpgradeGold : 0;
    mText_EnchantGold->SetText(InterfaceUtility::FormatCurrency(UpgradeGold));
    mText_EnchantGold->SetColor(InterfaceUtility::SetColorByCondition(User().Gold, UpgradeGold));
    // Gold and every material must suffice, and a single shortage keeps the result false for the
    // rest of the loop. Having exactly the price, such as 500 for 500, is enough.
    bool affordable = row != nullptr && User().Gold >= UpgradeGold;
    if (row)
        for (const auto& material : row->MaterialInfos)
            affordable = affordable && EnchantText::OwnedCount(material.ID) >= material.NeedCount;
    ButtonUpgrade->Interactable = affordable;
}

Routine PopupItemT4Upgrade::CoWaitForUpgrade()
{
    // The item and the price are copied before the wait, so what is booked afterwards matches what
    // was requested even if the popup's members change meanwhile.
    const Shared<ItemData> old = mCurrentItemData;
    const int cost = UpgradeGold;
    const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::UpgradeItemRequest{.ItemID = old->ID});
    co_await request;
    // On failure, or with an answer that carries no item, nothing has been changed yet and the
    // popup stays open.
    if (!request.IsSucceeded() || !request.Result().Item)
        co_return;
    const Shared<ItemData> made = request.Result().CreateNewItem();

    // A new id replaces the old one in the wearer's slots, and the old piece is used up; an answer that kept the id
    // has already replaced the record.
    if (made->ID != old->ID)
    {
        // Only a worn piece has a soul to correct. The old id is swapped for the new one in its
        // place, so the order of the soul's equipment stays the same.
        if (old->EquippedSoulID > 0)
            if (const auto soul = ValueOr(User().AvailableSouls, old->EquippedSoulID))
                User().AvailableSouls[soul->ProtoID] = Merges::Changed(
                    soul, [&](BaseSoulData& changed) { std::ranges::replace(changed.Equipments, old->ID, made->ID); });
        if (const auto stack = User().GetItemData(old->ID))
        {
            // One piece is used up: a stack of 3 becomes 2, and a stack of 1 is removed rather
            // than left at 0.
            if (stack->Count <= 1)
                User().RemoveItem(old->ID);
            else
                User().Items[old->ID] = Merges::Changed(stack, [](ItemData& changed) { --changed.Count; });
        }
    }
    // The price is taken off here, whether or not the id changed: 1000 gold and a price of 300
    // leave 700.
    User().SetGoldCount(User().Gold - cost);

    co_await GrowthPopup<PopupItemT4UpgradeResult>("PopupItemT4UpgradeResult")->Open(old, made, true);
    // The piece that was upgraded is gone: the popup closes rather than offer it again.
    Close();
}

void PopupItemT4Upgrade::OnClickShortCut(int index)
{
    // The index is that of the tapped material slot, in the same order as the row's materials.
    // Without a row, or with an index outside the list, nothing happens.
    const auto row = GetUpgradeProtoInfo(*mCurrentItemData);
    if (row && index >= 0 && index < static_cast<int>(row->MaterialInfos.size()))
        EnchantText::FollowQuickLink(row->MaterialInfos[index].QuickLink_Type, row->MaterialInfos[index].ID,
                                     kCraftingTab);
}
