#include "core/state/ItemData.h"

#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Strings.h"

using Enumerations::ItemPropertyType;

namespace
{
constexpr size_t kPropertySlots = 4;
constexpr size_t kTierFourPropertySlots = 6;

const std::vector<float>& ValuesByLevel(const ItemData& item, ItemPropertyType type)
{
    return DataManager::ItemProperties().at(item.Grade).at(type)->ValueByTier.at(item.Tier() - 1).ValueByLevel;
}
} // namespace

float ItemData::Property::Value()
{
    const std::vector<float>& values = ValuesByLevel(*Shared(ParentData.lock()), Type);
    Level = std::min(Level, static_cast<int>(values.size()));
    return values.at(Level - 1);
}

float ItemData::Property::ValueT4() const
{
    const auto parent = ParentData.lock();
    const auto proto = DataManager::GetPropertyT4Proto(Type);
    return parent && proto ? static_cast<float>(proto->GetEnchantValue(proto->GetEnchantGrade(parent->EnchantLevel)))
                           : 0;
}

int ItemData::Property::LevelT4() const
{
    const auto parent = ParentData.lock();
    const auto proto = DataManager::GetPropertyT4Proto(Type);
    return parent && proto ? proto->GetStarCount(parent->EnchantLevel) : 0;
}

Shared<ProtoData::ItemProto> ItemData::Proto() const
{
    return DataManager::Items().Find(ProtoID);
}

int ItemData::GetPropertiesCount() const
{
    return static_cast<int>(std::ranges::count_if(
        Properties, [](const Property& property) { return property.Type != ItemPropertyType::None; }));
}

int ItemData::MainPropertyValue() const
{
    const auto equipment = ProtoAs<ProtoData::EquipmentItemProto>();
    if (!equipment)
        return 0;
    const int enchanted = EnchantLevel == 0 ? 0 : DataManager::EnchantEquipments().GetApplyEnchantValue(*this);
    return equipment->MainPropertyRollMin + enchanted +
           DataManager::EquipMainStatAdd().GetAddedMainPropertyValue(equipment->eSubType, Tier(), Grade);
}

float ItemData::SubPropertyValue() const
{
    return ValuesByLevel(*this, SubPropertyType).at(SubPropertyLevel - 1);
}

// A property of a type that this client does not know reads as an empty slot.
void ItemData::OnDeserialized()
{
    if (mExtensionData.empty())
        return;
    const auto find = [this](std::string_view what, size_t slot) {
        return FindValue(mExtensionData, fmt::format("property_{}_{:02}", what, slot));
    };
    const size_t slots = find("type", kPropertySlots) ? kTierFourPropertySlots : kPropertySlots;
    Properties.assign(slots, {});
    PropertyString.assign(slots, {});
    for (size_t slot = 0; slot < slots; ++slot)
    {
        const auto* type = find("type", slot);
        if (!type)
            break;
        PropertyString[slot] = type->Text();
        Property& property = Properties[slot];
        property.ParentData = weak_from_this();
        if (const EnumInfo::Entry* entry = EnumInfoOf<ItemPropertyType>().FindWireName(PropertyString[slot]))
            property.Type = static_cast<ItemPropertyType>(entry->Value);
        if (property.Type != ItemPropertyType::None)
        {
            const auto* level = find("level", slot);
            property.Level = Strings::Parse<int>(level ? level->Text() : "");
        }
        if (const auto* lock = find("lock", slot))
            property.IsLocked = Strings::TryParse<int>(lock->Text()) == 1;
    }
}

void ItemData::Describe(Members<ItemData>& m)
{
    m.Json("id", &ItemData::ID)
        .Json("proto_id", &ItemData::ProtoID)
        .Json("grade", &ItemData::Grade)
        .Json("enchant_level", &ItemData::EnchantLevel)
        .Json("count", &ItemData::Count)
        .Json("expire_day", &ItemData::ExpireDate)
        .Json("equip_char_id", &ItemData::EquippedSoulID)
        .Json("main_value", &ItemData::mMainPropertyValue)
        .Json("sub_property_type", &ItemData::SubPropertyType)
        .Json("sub_property_level", &ItemData::SubPropertyLevel)
        .Json("getCount", &ItemData::GetCount)
        .Extension(&ItemData::mExtensionData)
        .AfterRead(&ItemData::OnDeserialized);
}
