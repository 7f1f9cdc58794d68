/*
 * Fills the description panels for equipment, runes, costumes, consumables and card pieces. The
 * item panels let the base write name, description and grade, then add figures from the prototype
 * or the owned item. Equipment can afterwards be recoloured or compared with its earlier state,
 * which works on the property lines that the first filling left shown or hidden.
 */
#include "items/widgets/ItemInfoPanels.h"

#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/text/StringTable.h"
#include "items/widgets/ItemPropertySlot.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"

using DescriptionStringHelper::BuildPropertyString;
using Enumerations::ItemPropertyType;
using namespace OptionalParts;

REGISTER_COMPONENT(EquipInfo);
REGISTER_COMPONENT(RuneInfo);
REGISTER_COMPONENT(CostumeInfo);
REGISTER_COMPONENT(ConsumableInfo);
REGISTER_COMPONENT(CardPieceInfo);

namespace
{
// A property's figures; all zero for an empty place.
struct Roll
{
    ItemPropertyType Type = ItemPropertyType::None;
    float Value = 0;
    int Level = 0;
};

// An index past the end counts as an empty place, so two items with different numbers of
// properties can be compared line by line.
Roll RollAt(ItemData& item, size_t index)
{
    if (index >= item.Properties.size() || item.Properties[index].Type == ItemPropertyType::None)
        return {};
    ItemData::Property& property = item.Properties[index];
    // Value() may lower the level, so it must be read before Level; a braced list is evaluated
    // from left to right, which guarantees that.
    return {property.Type, property.Value(), property.Level};
}
} // namespace

void EquipInfo::Describe(Members<EquipInfo>& m)
{
    m.Base<InfoItemBase>().Optional(NAMED(mMainOptionText)).Optional(NAMED(mMinLevelText));
    m.Optional(NAMED(mPropertiesSlots)).Optional(NAMED(mPropertiesSlots2));
}

void EquipInfo::SetItemInfo(const Shared<ItemData>& item, bool)
{
    InfoItemBase::SetItemInfo(item);
    const auto proto = item->ProtoAs<ProtoData::EquipmentItemProto>();
    SetText(mMainOptionText,
            BuildPropertyString(proto->MainPropertyType, static_cast<float>(item->MainPropertyValue())));
    SetText(mMinLevelText, ToText(proto->MinEquipLevel));
    // These lines keep the item's own indices, while the tier-four lines below are packed from the
    // top.
    ItemPropertySlot::ShowProperties(mPropertiesSlots, *item);
    ItemPropertySlot::ShowT4Properties(mPropertiesSlots2, *item);
}

void EquipInfo::SetColorDatas(const Shared<ItemData>& item, Color mainColor, Color optionColor)
{
    for (const Ref<Label>& label : {mText_Name, mText_Grade, mMainOptionText, mMinLevelText})
        SetColor(label, mainColor);
    // Stops at the shorter of the two lists, as an item may have fewer properties than the panel
    // has lines, or more.
    for (size_t index = 0; index < std::min(mPropertiesSlots.size(), item->Properties.size()); ++index)
    {
        if (item->Properties[index].Type != ItemPropertyType::None)
            mPropertiesSlots[index]->SetColorOption(optionColor);
    }
}

void EquipInfo::SetupChangeProperties(const Shared<ItemData>& before, const Shared<ItemData>& after, bool disable,
                                      bool isT4Upgrade)
{
    // The tier-four list is simply shown anew; `before` and `disable` play no part here.
    if (isT4Upgrade)
        return ItemPropertySlot::ShowT4Properties(mPropertiesSlots, *after);

    for (size_t index = 0; index < mPropertiesSlots.size(); ++index)
    {
        ItemPropertySlot& line = *mPropertiesSlots[index];
        // The old mark goes first, so a line that is skipped below does not keep it.
        line.SetChangeOptionDisable();
        // With `disable` the roll is empty, so the loop moves on and the line keeps its text
        // without a mark.
        const Roll now = disable ? Roll() : RollAt(*after, index);
        if (now.Type == ItemPropertyType::None)
            continue;
        // A hidden line had no property before the change and may hold another item's text, which
        // must be blanked before it appears.
        if (!line.Owner().IsActive())
            line.SetEmpty();
        line.Owner().SetActive(true);
        // If the item grew from two properties to three, index 2 compares an empty roll with the
        // new one and is marked; equal rolls leave the line unmarked.
        const Roll was = RollAt(*before, index);
        line.SetupChangeOption({was.Type, now.Type}, {was.Value, now.Value}, {was.Level, now.Level});
    }
}

void RuneInfo::Describe(Members<RuneInfo>& m)
{
    m.Base<InfoItemBase>().Field(NAMED(mText_MainProperty)).Optional(NAMED(objGradeStarParent));
}

void RuneInfo::SetItemInfo(const Shared<ItemData>& item, bool)
{
    InfoItemBase::SetItemInfo(item);
    const auto rune = item->ProtoAs<ProtoData::RuneItemProto>();
    mText_MainProperty->SetText(BuildPropertyString(rune->MainProperty.Type, rune->MainProperty.Value));
    if (objGradeStarParent)
        InterfaceUtility::EnableChildObjects(*objGradeStarParent, rune->Level);
}

void CostumeInfo::Describe(Members<CostumeInfo>& m)
{
    m.Base<InfoItemBase>().Field(NAMED(mOptionText));
}

void CostumeInfo::SetItemInfo(const Shared<ItemData>& item, bool)
{
    InfoItemBase::SetItemInfo(item);
    // A copy, because the resize below must not alter the shared prototype.
    auto properties = item->ProtoAs<ProtoData::CostumeItemProto>()->MainProperties;
    // Fits the list to the labels: with three labels, a fourth property is dropped, and a missing
    // one becomes a default entry, which clears its label if its type is None.
    properties.resize(mOptionText.size());
    for (size_t index = 0; index < properties.size(); ++index)
    {
        const auto [type, value] = properties[index];
        ShowText(mOptionText[index], type != ItemPropertyType::None ? BuildPropertyString(type, value) : "");
    }
}

void ConsumableInfo::Describe(Members<ConsumableInfo>& m)
{
    m.Base<InfoItemBase>().Optional(NAMED(mText_Info));
}

void ConsumableInfo::SetItemInfo(const Shared<ItemData>& item, bool)
{
    InfoItemBase::SetItemInfo(item);
    // The same description that the base writes, for panels that have this label instead or as
    // well.
    SetText(mText_Info, StringTable::GetString(item->Proto()->iDescription));
}

void CardPieceInfo::Describe(Members<CardPieceInfo>& m)
{
    m.Base<InfoItemBase>().Field(NAMED(mCardImage)).Field(NAMED(mText_Piece));
}

// Does not go through SetItemInfo, since card pieces have no item data: the name and the face come
// from the soul found by skin id, which must exist. A count of 5 reads "X 5".
void CardPieceInfo::SetCardPieceInfo(const CardData& card)
{
    const auto soul = DataManager::Souls()[card.SkinID];
    SetText(mText_Name, StringTable::GetString(soul->iName));
    mText_Piece->SetText(Format("X {0}", card.GetCount));
    InterfaceExtensionMethods::LoadImage(*mCardImage, BundleNames::Face_Box(), soul->sResourceName);
}
