/*
 * Fills the item panels of the enchant and tier-four upgrade screens, and holds the text helpers
 * they share. Each panel's SetItemInfo draws the common heading first, then the sub-property and
 * random property lines where it has them, and EnchantInfo adds the chance and the material
 * needed. The figures for a next level come from changed copies of the item, so drawing leaves the
 * player's data as it was. Panels are reused for item after item, so each drawing must also undo
 * what an earlier one hid, coloured or filled in. What a locked property shows depends on the
 * active data set.
 */
#include "items/equipment/EnchantPanels.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/stats/StatusHelper.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "items/ItemOpeners.h"
#include "items/crafting/MainMakeItemPanel.h"
#include "items/crafting/PopupMakeItemDropInfo.h"
#include "items/widgets/ItemPropertySlot.h"
#include "shell/ShellOpeners.h"
#include "store/StoreOpeners.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/CardPicture.h"
#include "ui/parts/OptionalParts.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/window/Navigation.h"

#include <cstdio>

using Enumerations::ItemPropertyType;
using Enumerations::MainPanelType;
using namespace OptionalParts;

REGISTER_COMPONENT(EnchantInfo);
REGISTER_COMPONENT(EnchantT4Info);
REGISTER_COMPONENT(UpgradeT4Info);
REGISTER_COMPONENT(MaterialT4Slot);

namespace
{
constexpr int kTextNotOpenYet = 1939;
constexpr int kSubPropertyStep = 3;
constexpr int kFirstOpenHint = 1938;
constexpr int kHintLines = 3;

// The mode is read on each call, not cached, so a change of data set takes effect at the next
// drawing.
bool OriginalData()
{
    return DataManager::ProtoDataMode == PROTO_DATA_MODE::ORIGINAL;
}

std::string PropertyName(ItemPropertyType type)
{
    return StringTable::GetString(ValueOr(StringConstants::ITEM_PROPERTY_NAMES, type));
}

// The main stat's figure as it would be at another enchant level, reckoned on a copy.
int MainValueAt(const ItemData& item, int level)
{
    ItemData at = item;
    at.EnchantLevel = level;
    return at.MainPropertyValue();
}

float SubValueAtLevel(const ItemData& item, int subLevel)
{
    ItemData at = item;
    at.SubPropertyLevel = subLevel;
    return at.SubPropertyValue();
}

// The sub-property's name, and its figure now and after the next enchant step, which raises it every third level.
void ShowSubProperty(ItemData& item, Label& name, const Ref<Label>& before, const Ref<Label>& after)
{
    // White undoes the red that the panels put on this same label for an item without a
    // sub-property.
    name.SetColor(Color::White());
    name.SetText(PropertyName(item.SubPropertyType));
    SetText(before, EnchantText::GetPropertyValue(item.SubPropertyType, item.SubPropertyValue()));
    // From enchant level 2 the next level is 3, so the after figure uses the next sub-level; from
    // level 3 the next is 4, and both figures are the same.
    const bool levelsUp = (item.EnchantLevel + 1) % kSubPropertyStep == 0;
    const float next = levelsUp ? SubValueAtLevel(item, item.SubPropertyLevel + 1) : item.SubPropertyValue();
    SetText(after, EnchantText::GetPropertyValue(item.SubPropertyType, next));
}

// The random property lines: each shows its place's property; an empty place gives the open hint in the original data
// set, and hides in the others. Every line is drawn anew.
void ShowRandomProperties(const std::vector<Ref<ItemPropertySlot>>& lines, ItemData& item)
{
    for (size_t index = 0; index < lines.size(); ++index)
    {
        ItemPropertySlot& line = *lines[index];
        // The index is tested first because an item may have fewer properties than there are
        // lines. A tier-four property counts as an empty place here, since EnchantT4Info is the
        // panel that lists those.
        const bool typed = index < item.Properties.size() && item.Properties[index].Type != ItemPropertyType::None &&
                           !DataManager::IsT4Property(item.Properties[index].Type);
        line.Owner().SetActive(typed || OriginalData());
        if (typed)
            line.Setup(item.Properties[index].Type, item.Properties[index].Value(), item.Properties[index].Level);
        else if (OriginalData())
            line.SetUpEnchantText(EnchantText::GetOpenHelperStringIndex(static_cast<int>(index)));
        else
            line.SetEmpty();
    }
}
} // namespace

namespace EnchantText
{
std::string GetPropertyValue(ItemPropertyType type, float value)
{
    // Percent properties are held in whole percent: 12 becomes 0.12, which the P0 format turns
    // back into 12%. Other values are printed without decimals.
    if (StatusHelper::IsPercentProperty(type))
        return "+" + ToText(value * 0.01f, "P0");
    return "+" + ToText(value, "F0");
}

std::string Percent(float fraction)
{
    char digits[32];
    // As a float, 0.6 times 100 comes out slightly above 60; seven significant digits round that
    // away, and %g drops the trailing zeros. A fraction of 0.125 keeps its decimal and reads
    // 12.5%.
    std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(fraction * 100.0f));
    return Format("{0}%", std::string(digits));
}

int GetOpenHelperStringIndex(int line)
{
    return line >= 1 && line <= kHintLines ? kFirstOpenHint + line : 0;
}

std::string OwnedOfNeed(int owned, int need)
{
    using InterfaceUtility::FormatCurrency;
    // Owning exactly the needed number is enough, so 3 of 3 is green and 2 of 3 is red.
    if (owned < need)
        return "<#FF0000>" + FormatCurrency(owned) + "/" + FormatCurrency(need);
    return "<#3BFF44>" + FormatCurrency(owned) + "<#FFFFFF>/" + FormatCurrency(need);
}

// Walks all the player's items, so the cost grows with the inventory. An id of 0 matches nothing
// and gives null; if several items shared the id, the last one visited would be returned.
Shared<ItemData> OwnedStack(int protoId)
{
    Shared<ItemData> found;
    for (const auto& [id, item] : DataManager::UserData()->Items)
        if (item->ProtoID == protoId && protoId != 0)
            found = item;
    return found;
}

// Not owning the material is not an error: it gives 0.
int OwnedCount(int protoId)
{
    const auto stack = OwnedStack(protoId);
    return stack ? stack->Count : 0;
}

// The link is compared exactly, including case, and any other text, even an empty one, opens the
// drop list. The shop and crafting links do nothing while there is no hub. Only the drop list uses
// protoId, and only crafting uses craftingTab.
void FollowQuickLink(const std::string& quickLink, int protoId, int craftingTab)
{
    if (quickLink == "Raid")
        Navigation::Goto(MainPanelType::FriendRaid);
    else if (quickLink == "RaidShop")
    {
        if (ShellOpeners::HasHub())
            StoreOpeners::OpenStore(Enumerations::StoreDisplayAreaType::FRIENDRAIDPOINT);
    }
    else if (quickLink == "MakeItem")
    {
        if (ShellOpeners::HasHub())
            ItemOpeners::MakeItemPanel()->OpenPanel(craftingTab);
    }
    else
        OpenDropInfo(protoId);
}
} // namespace EnchantText

void EnchantInfo::Describe(Members<EnchantInfo>& m)
{
    // Parts listed with Field are used without a check in the methods below. Those listed with
    // Optional may be absent in a layout, so they are reached through a null check or the
    // OptionalParts helpers; a new optional part needs the same care.
    m.Base<InfoItemBase>().Field(NAMED(mText_MainOptionName)).Field(NAMED(mText_MainBeforeOption));
    m.Optional(NAMED(mText_MainAfterOption)).Field(NAMED(mText_SubRoot)).Field(NAMED(mText_SubOptionName));
    m.Optional(NAMED(mText_SubBeforeOption)).Optional(NAMED(mText_SubAfterOption)).Optional(NAMED(mText_EquipLevel));
    m.Optional(NAMED(mObj_SubArrow)).Optional(NAMED(mObj_OptionOpenDesc)).Optional(NAMED(mPropertiesSlots));
    m.Field(NAMED(mText_SuccessPercent)).Optional(NAMED(mImage_NeedItem)).Optional(NAMED(mText_NeedItemName));
    m.Optional(NAMED(mText_NeedItemCount));
}

// Draws what the full and the simple view have in common. The item must be equipment, as its
// prototype is used unchecked. Only the after figure depends on afterLevel: the name and the
// before figure use the item's present level.
void EnchantInfo::SetHeading(const Shared<ItemData>& item, int afterLevel)
{
    // The base is named explicitly because this method is virtual: a plain call would land in
    // EnchantInfo::SetItemInfo, which calls SetHeading again without end. It runs first so that
    // the name with its enchant level and grade colour is what remains on show.
    InfoItemBase::SetItemInfo(item);
    const auto proto = item->ProtoAs<ProtoData::EquipmentItemProto>();
    SetNameWithEnchantLevel(proto->iName, item->EnchantLevel);
    SetNameColorWithGrade(item->Grade);
    mText_MainOptionName->SetText(PropertyName(proto->MainPropertyType));
    mText_MainBeforeOption->SetText(
        EnchantText::GetPropertyValue(proto->MainPropertyType, static_cast<float>(item->MainPropertyValue())));
    SetText(mText_EquipLevel, ToText(proto->MinEquipLevel));
    SetText(mText_MainAfterOption,
            EnchantText::GetPropertyValue(proto->MainPropertyType, static_cast<float>(MainValueAt(*item, afterLevel))));
}

void EnchantInfo::SetChance(const ItemData& item)
{
    mText_SuccessPercent->SetText(EnchantText::Percent(DataManager::EnchantEquipments().GetEnchantPercent(item)));
}

void EnchantInfo::SetItemInfo(const Shared<ItemData>& item, bool)
{
    SetHeading(item, item->EnchantLevel + 1);

    if (item->SubPropertyType != ItemPropertyType::None)
    {
        // The row is switched on again explicitly, since a simple view or an item without a
        // sub-property may have hidden it.
        mText_SubRoot->SetActive(true);
        mText_SubOptionName->Owner().SetActive(true);
        Show(mObj_OptionOpenDesc, false);
        OnSubData(true);
        ShowSubProperty(*item, *mText_SubOptionName, mText_SubBeforeOption, mText_SubAfterOption);
    }
    else
    {
        // No sub-property: the original data set says when it opens; the others show no row.
        mText_SubRoot->SetActive(OriginalData());
        OnSubData(false);
        Show(mObj_OptionOpenDesc, OriginalData());
        mText_SubOptionName->SetText(StringTable::GetString(kTextNotOpenYet));
        mText_SubOptionName->SetColor(Color{1, 0, 0, 1});
    }

    ShowRandomProperties(mPropertiesSlots, *item);
    SetChance(*item);

    const auto& enchants = DataManager::EnchantEquipments();
    // The lookup decides the whole material area: if the id has no prototype, the count and name
    // become blank and the icon hides, so nothing stays from the item before.
    const int materialId = enchants.GetEnchantItemId(*item, 0);
    const auto material = DataManager::Items().Find(materialId);
    if (mText_NeedItemCount)
        mText_NeedItemCount->SetText(
            material ? EnchantText::OwnedOfNeed(EnchantText::OwnedCount(materialId), enchants.GetEnchantCount(*item, 0))
                     : "");
    if (mImage_NeedItem)
    {
        // SetSimpleItemInfo hides the icon's parent, so a full drawing has to bring it back before
        // the icon itself can be seen.
        if (mImage_NeedItem->Owner().Parent())
            mImage_NeedItem->Owner().Parent()->SetActive(true);
        mImage_NeedItem->Owner().SetActive(material != nullptr);
        if (material)
            CardPicture::LoadIcon(*mImage_NeedItem, material->BundleName, material->sIconName);
    }
    SetText(mText_NeedItemName, material ? StringTable::GetString(material->iName) : "");
}

// The heading and the chance only: every other part, which a full drawing may have shown, hides.
void EnchantInfo::SetSimpleItemInfo(const Shared<ItemData>& item, int targetLevel)
{
    SetHeading(item, targetLevel);
    SetChance(*item);
    Show(mText_SubRoot, false);
    for (const Ref<ItemPropertySlot>& line : mPropertiesSlots)
        Show(line, false);
    // Hiding the parent takes along everything placed under it, not just the icon.
    if (mImage_NeedItem && mImage_NeedItem->Owner().Parent())
        mImage_NeedItem->Owner().Parent()->SetActive(false);
}

// Switches the sub-property's labels and arrow together; the row's root is left to the caller.
void EnchantInfo::OnSubData(bool on)
{
    for (const Ref<Label>& label : {mText_SubOptionName, mText_SubBeforeOption, mText_SubAfterOption})
        Show(label, on);
    Show(mObj_SubArrow, on);
}

void EnchantT4Info::Describe(Members<EnchantT4Info>& m)
{
    m.Base<InfoItemBase>().Optional(NAMED(mText_MainOptionName)).Optional(NAMED(mText_MainBeforeOption));
    m.Optional(NAMED(mText_EquipLevel)).Field(NAMED(mPropertiesSlots)).Optional(NAMED(mText_SuccessPercent));
}

// Shared by both views of this panel. The base call is qualified for the same reason as in
// EnchantInfo: the virtual one would come back here.
void EnchantT4Info::SetHeading(const Shared<ItemData>& item)
{
    InfoItemBase::SetItemInfo(item);
    const auto proto = item->ProtoAs<ProtoData::EquipmentItemProto>();
    SetNameWithEnchantLevel(proto->iName, item->EnchantLevel);
    SetNameColorWithGrade(item->Grade);
    SetText(mText_MainOptionName, PropertyName(proto->MainPropertyType));
    SetText(mText_MainBeforeOption,
            EnchantText::GetPropertyValue(proto->MainPropertyType, static_cast<float>(item->MainPropertyValue())));
    SetText(mText_EquipLevel, ToText(proto->MinEquipLevel));
    SetText(mText_SuccessPercent, EnchantText::Percent(DataManager::EnchantEquipments().GetEnchantPercent(*item)));
}

void EnchantT4Info::SetItemInfo(const Shared<ItemData>& item, bool)
{
    SetHeading(item);
    std::vector<const ItemData::Property*> properties;
    for (const ItemData::Property& property : item->Properties)
        if (DataManager::IsT4Property(property.Type))
            properties.push_back(&property);
    for (size_t line = 0; line < mPropertiesSlots.size(); ++line)
    {
        mPropertiesSlots[line]->Owner().SetActive(line < properties.size());
        if (line < properties.size())
            mPropertiesSlots[line]->Setup(properties[line]->Type, properties[line]->ValueT4(),
                                          properties[line]->LevelT4());
    }
}

// Builds the lines from the property table instead of the item's own properties. The target level
// is ignored: the item's current enchant level sets which rows apply, their values and their
// stars.
void EnchantT4Info::SetSimpleItemInfo(const Shared<ItemData>& item, int)
{
    SetHeading(item);
    const std::string& subType = EnumName(item->ProtoAs<ProtoData::EquipmentItemProto>()->eSubType);
    std::vector<Shared<ProtoData::PropertyT4Proto>> rows;
    // Rows are matched by the name of the item's sub-type, and their order in the table decides
    // which line each one takes.
    for (const auto& row : DataManager::PropertyT4Protos().Values())
        if (row->SubType == subType)
            rows.push_back(row);
    for (size_t line = 0; line < mPropertiesSlots.size(); ++line)
    {
        // A row that does not apply at this level hides its own line and the later rows do not
        // move up, so a gap can remain, unlike in SetItemInfo.
        const bool shown = line < rows.size() && rows[line]->IsEnchantApply(item->EnchantLevel);
        mPropertiesSlots[line]->Owner().SetActive(shown);
        if (shown)
        {
            const auto& row = *rows[line];
            mPropertiesSlots[line]->Setup(row.Property, static_cast<float>(row.ValueAt(item->EnchantLevel)),
                                          row.GetStarCount(item->EnchantLevel));
        }
    }
}

void UpgradeT4Info::Describe(Members<UpgradeT4Info>& m)
{
    m.Base<InfoItemBase>().Field(NAMED(mText_MainOptionName)).Field(NAMED(mText_MainBeforeOption));
    m.Optional(NAMED(mText_MainAfterOption)).Field(NAMED(mText_SubRoot)).Field(NAMED(mText_SubOptionName));
    m.Optional(NAMED(mText_SubBeforeOption)).Optional(NAMED(mText_SubAfterOption)).Optional(NAMED(mText_MinLevel));
    m.Optional(NAMED(mObj_SubArrow)).Field(NAMED(mObj_OptionOpenDesc)).Field(NAMED(mPropertiesSlots));
}

// Draws one side of the upgrade from the given item alone, so the screen needs a panel for each
// side. The item must be equipment, as its prototype is used without a check.
void UpgradeT4Info::SetItemInfo(const Shared<ItemData>& item, bool)
{
    InfoItemBase::SetItemInfo(item);
    const auto proto = item->ProtoAs<ProtoData::EquipmentItemProto>();
    SetNameWithEnchantLevel(proto->iName, item->EnchantLevel);
    SetNameColorWithGrade(item->Grade);
    mText_MainOptionName->SetText(PropertyName(proto->MainPropertyType));
    mText_MainBeforeOption->SetText(
        EnchantText::GetPropertyValue(proto->MainPropertyType, static_cast<float>(item->MainPropertyValue())));
    SetText(mText_MinLevel, ToText(proto->MinEquipLevel));
    // No next figure is worked out here, so the label is emptied to keep its former text from
    // showing.
    SetText(mText_MainAfterOption, "");

    if (item->SubPropertyType != ItemPropertyType::None)
    {
        mText_SubRoot->SetActive(true);
        mText_SubOptionName->Owner().SetActive(true);
        mObj_OptionOpenDesc->SetActive(false);
        // Brings back the labels and arrow that an earlier item without a sub-property may have
        // hidden; ShowSubProperty then fills them.
        OnSubData(true);
        ShowSubProperty(*item, *mText_SubOptionName, mText_SubBeforeOption, mText_SubAfterOption);
    }
    else if (OriginalData())
    {
        mText_SubRoot->SetActive(false);
        mText_SubOptionName->Owner().SetActive(false);
        mObj_OptionOpenDesc->SetActive(true);
        OnSubData(false);
        mText_SubOptionName->SetColor(Color{1, 0, 0, 1});
        mText_SubOptionName->SetTextId(kTextNotOpenYet);
    }
    else
    {
        mObj_OptionOpenDesc->SetActive(false);
        OnSubData(false);
    }
    ShowRandomProperties(mPropertiesSlots, *item);
}

void UpgradeT4Info::OnSubData(bool on)
{
    for (const Ref<Label>& label : {mText_SubOptionName, mText_SubBeforeOption, mText_SubAfterOption})
        Show(label, on);
    Show(mObj_SubArrow, on);
}

void MaterialT4Slot::Describe(Members<MaterialT4Slot>& m)
{
    m.Base<UiComponent>().Field(NAMED(mItemSlot)).Field(NAMED(mCountText));
}

// Touches the object only when its state really changes, so repeated calls with the same value do
// nothing.
void MaterialT4Slot::ShowSlotUI(bool show)
{
    if (Owner().IsActive() != show)
        Owner().SetActive(show);
}

void MaterialT4Slot::SetupProtoItem(int protoId, int count, int targetCount, bool showNeedCount)
{
    // An unknown id leaves the slot exactly as it was, including the material shown before; hiding
    // it is up to the caller, through ShowSlotUI.
    if (!DataManager::Items().Find(protoId))
        return;
    // The slot gets a count of 0 and its own count is hidden, because mCountText shows the amount
    // instead.
    mItemSlot->SetupProtoItem(protoId, 0);
    mItemSlot->SetCountVisible(false);
    // Only the owned number carries the red or green; the needed part is white either way, whereas
    // OwnedOfNeed keeps both red when short. Owning 5 of 3 gives a green 5 and a white /3, or just
    // the green 5 when showNeedCount is false.
    std::string text = (count < targetCount ? "<#FF0000>" : "<#3BFF44>") + InterfaceUtility::FormatCurrency(count);
    if (showNeedCount)
        text += "<#FFFFFF>/" + InterfaceUtility::FormatCurrency(targetCount);
    mCountText->SetText(std::move(text));
}
