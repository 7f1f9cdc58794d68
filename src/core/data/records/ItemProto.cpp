/*
 * Ties the item tables to their records and works out what the items allow: what a usable item
 * offers to choose from, who can wear a costume, the level a rune needs and the powder that
 * equipment yields. Each kind of item reads the shared ItemProto columns first and then its own.
 * The offer lists take their settings from the item's numbered properties and search the current
 * GameTables, which must be loaded by then.
 */
#include "core/data/records/ItemProto.h"

#include "core/data/GameTables.h"
#include "core/data/records/References.h"
#include "engine/runtime/Strings.h"

namespace ProtoData
{

namespace
{

// Compared with the number in a costume's property_value_3 column, so the order must match the
// table's.
enum CostumeWearer
{
    kAnyone,
    kMale,
    kFemale,
    kOneSoul
};

constexpr int kSoulLevelsPerRuneLevel = 10;

// Filters its own list, so the table keeps all its items.
std::vector<Shared<ConsumableItemProto>> Consumables(Enumerations::ConsumableItemType subType)
{
    std::vector<Shared<ConsumableItemProto>> items = GameTables::Current().Items.consumable.Values();
    std::erase_if(items, [&](const auto& item) { return item->SubType != subType; });
    return items;
}

} // namespace

// The index counts from 0 and the columns from 1: index 2 reads property_value_3. An index past
// the properties throws.
int UsableItemProto::IntParameter(size_t index) const
{
    return Strings::Parse<int>(MainProperties.at(index).Value);
}

// The fourth property names a drop group. Each of its rows is offered as a single item; drop rates
// and amounts play no part. An unknown group throws.
std::vector<ItemOffer> UsableItemProto::GetEquipmentList() const
{
    std::vector<ItemOffer> offers;
    for (const auto& drop : GameTables::Current().ItemDrops.GetWithGroupID(IntParameter(3)))
        offers.push_back({drop->ItemID, 1});
    return offers;
}

// Every job token is offered, all in the amount set by the third property.
std::vector<ItemOffer> UsableItemProto::GetJobTokenList() const
{
    const int count = IntParameter(2);
    std::vector<ItemOffer> offers;
    for (const auto& token : Consumables(Enumerations::ConsumableItemType::JOBTOKEN))
        offers.push_back({token->ID, count});
    return offers;
}

// The first two properties filter the books and 0 lets any value through. With 3, 0, 5 the list
// has 5 of every book whose first value is 3, whatever its second.
std::vector<ItemOffer> UsableItemProto::GetSkillBookList() const
{
    const int firstFilter = IntParameter(0);
    const int secondFilter = IntParameter(1);
    const int count = IntParameter(2);

    std::vector<ItemOffer> offers;
    for (const auto& book : Consumables(Enumerations::ConsumableItemType::SKILLBOX))
    {
        const auto& properties = book->MainProperties;
        // Such books are left out even when both filters are 0.
        if (properties.at(0).Type == Enumerations::ConsumablePropertyType::NONE)
            continue;
        if ((firstFilter == 0 || firstFilter == properties.at(0).Value) &&
            (secondFilter == 0 || secondFilter == properties.at(1).Value))
            offers.push_back({book->ID, count});
    }
    return offers;
}

// Rune level 1 would give 0 and is raised to 1; level 2 gives 10 and level 5 gives 40.
int RuneItemProto::MinEquipLevel() const
{
    return std::max(1, (Level - 1) * kSoulLevelsPerRuneLevel);
}

// An AvailableProto of 0 leaves the costume open to every soul.
bool CostumeItemProto::IsAvailable(const SoulProto& soul) const
{
    return AvailableProto == 0 || AvailableProto == soul.ID;
}

// Only kOneSoul looks at AvailableProto; the gender cases ignore it. A number outside the enum
// fits nobody.
bool CostumeItemProto::IsAvailableGender(const SoulProto& soul) const
{
    switch (AvailableGender)
    {
    case kAnyone: return true;
    case kMale: return soul.eGender == Enumerations::CharacterGender::MALE;
    case kFemale: return soul.eGender == Enumerations::CharacterGender::FEMALE;
    case kOneSoul: return IsAvailable(soul);
    default: return false;
    }
}

void ItemProto::Describe(Members<ItemProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("name", NAMED(iName), To::Text());
    m.Column("desc", NAMED(iDescription), To::Text());
    m.Column("tier", NAMED(Tier));
    m.Column("bundle_name", NAMED(BundleName));
    m.Column("icon_name", NAMED(sIconName), To::SpriteInColumn("bundle_name"));
    m.Column("main_type", NAMED(eType));
    // Kept here in its general form; most derived records read the same column again into a member
    // of their own type.
    m.Column("sub_type", NAMED(Sub_Type));
}

void EquipmentItemProto::Describe(Members<EquipmentItemProto>& m)
{
    m.Base<ItemProto>();
    m.Column("MinLevel", NAMED(MinEquipLevel));
    m.Column("sell_gold", NAMED(iSellGold));
    m.Column("template_name", NAMED(sTemplateName), To::Model("battle_weapons"));
    m.Column("sub_type", NAMED(eSubType));
    m.Column("Job", NAMED(eClassType));
    m.Column("Enchant", NAMED(sEnchant));
    m.Column("decomposition", NAMED(sDecomposition));
    m.Column("value", NAMED(eValueType));
    m.Column("property_type_1", NAMED(MainPropertyType));
    // The two values are the ends of the range for the main property's roll.
    m.Column("property_value_1", NAMED(MainPropertyRollMin));
    m.Column("property_value_2", NAMED(MainPropertyRollMax));
    m.Column("property_type_3", NAMED(SpecialType));
}

void ConsumableItemProto::Property::Describe(Members<Property>& m)
{
    m.Column("property_type_{0}", NAMED(Type));
    m.Column("property_value_{0}", NAMED(Value));
}

void ConsumableItemProto::Describe(Members<ConsumableItemProto>& m)
{
    m.Base<ItemProto>();
    m.Column("sell_gold", NAMED(SellGold));
    m.Column("MinLevel", NAMED(MinLevel));
    // This column is read twice, here and as the value of the first entry in MainProperties.
    m.Column("property_value_1", NAMED(MainPropertyValue));
    m.Column("sub_type", NAMED(SubType));
    m.Column("Job", NAMED(ClassType));
    m.Column("Enchant", NAMED(Enchant));
    m.Column("quick_link", NAMED(QuickLink));
    m.Nested(1, 4, NAMED(MainProperties));
}

void SystemItemProto::Describe(Members<SystemItemProto>& m)
{
    // System items add no columns to the shared ones.
    m.Base<ItemProto>();
}

void UsableItemProto::Property::Describe(Members<Property>& m)
{
    m.Column("property_type_{0}", NAMED(Type));
    m.Column("property_value_{0}", NAMED(Value));
}

void UsableItemProto::Describe(Members<UsableItemProto>& m)
{
    m.Base<ItemProto>();
    m.Column("sub_type", NAMED(eSubType));
    m.Nested(1, 4, NAMED(MainProperties));
    m.Column("get_all", NAMED(mGetAll));
}

void RuneItemProto::Property::Describe(Members<Property>& m)
{
    // A rune has one property in fixed columns, so there is no {0} and Nested below takes no
    // range.
    m.Column("property_type_2", NAMED(Type));
    m.Column("property_value_2", NAMED(Value));
}

void RuneItemProto::Describe(Members<RuneItemProto>& m)
{
    m.Base<ItemProto>();
    m.Column("sub_type", NAMED(eSubType));
    m.Column("sell_gold", NAMED(iSellGold));
    m.Column("info", NAMED(iInfoID), To::Text());
    m.Column("property_value_1", NAMED(Level));
    m.Nested(NAMED(MainProperty));
}

void CostumeItemProto::Property::Describe(Members<Property>& m)
{
    m.Column("property_type_{0}", NAMED(Type));
    m.Column("property_value_{0}", NAMED(Value));
}

void CostumeItemProto::Describe(Members<CostumeItemProto>& m)
{
    m.Base<ItemProto>();
    m.Column("sub_type", NAMED(SubType));
    m.Column("template_name", NAMED(TemplateName), To::Template());
    // Stops at 2 because property_value_3 and property_value_4 hold the wearer limits read below.
    m.Nested(1, 2, NAMED(MainProperties));
    m.Column("property_value_3", NAMED(AvailableGender));
    m.Column("property_value_4", NAMED(AvailableProto), To::Row("character"));
}

// Without worldData every piece gives the same powder. With it the powder depends on the slot, and
// a type outside these slots gives nothing, so callers must check for an empty result.
std::optional<int> EquipmentItemProto::DismantlePowder(bool worldData) const
{
    if (!worldData)
        return SystemItemProto::MAGICPOWDER;
    using enum Enumerations::EquipmentItemType;
    switch (eSubType)
    {
    case WEAPON: return SystemItemProto::MAGICPOWDER_WEAPON;
    case HELM:
    case BRACELET:
    case BOOTS: return SystemItemProto::MAGICPOWDER_DEFENSE;
    case EARRING:
    case NECKLESS:
    case RING: return SystemItemProto::MAGICPOWDER_ACCESSORY;
    default: return std::nullopt;
    }
}

} // namespace ProtoData
