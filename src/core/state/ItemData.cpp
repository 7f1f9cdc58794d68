#include "core/state/ItemData.h"

#include "core/data/json/JsonConverters.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Strings.h"

#include <boost/json/value.hpp>

using Enumerations::ItemPropertyType;
using JsonConverters::JsonConverterUtil::NumberedNames;

namespace
{
constexpr int kPropertySlots = 4;
constexpr int kTierFourPropertySlots = 6;

const std::vector<float>& ValuesByLevel(const ItemData& item, ItemPropertyType type)
{
    return DataManager::ItemProperties().at(item.Grade)[type]->ValueByTier.at(item.Tier() - 1).ValueByLevel;
}
// As GetValueOfEnum, at the cost of one look-up: of several members with the same wire name, the last one.
std::optional<ItemPropertyType> PropertyTypeOf(std::string_view name)
{
    static const auto kByWireName = [] {
        std::unordered_map<std::string_view, ItemPropertyType> types;
        for (const EnumInfo::Entry& entry : EnumInfoOf<ItemPropertyType>().Entries)
            types.insert_or_assign(entry.WireName, static_cast<ItemPropertyType>(entry.Value));
        return types;
    }();
    const auto type = kByWireName.find(name);
    return type == kByWireName.end() ? std::nullopt : std::optional(type->second);
}

// A JSON integer that fits an int.
std::optional<int> WholeNumber(const JsonValue& value)
{
    const std::int64_t* number = value.Native().if_int64();
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*number);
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

// A property of a type that this client does not know reads as an empty slot. A load answer holds thousands of items,
// so the usual whole numbers are read without the general converters.
void ItemData::OnDeserialized()
{
    static const auto kTypes = NumberedNames("property_type_{0:d2}", 0, kTierFourPropertySlots - 1);
    static const auto kLevels = NumberedNames("property_level_{0:d2}", 0, kTierFourPropertySlots - 1);
    static const auto kLocks = NumberedNames("property_lock_{0:d2}", 0, kTierFourPropertySlots - 1);
    const JsonExtensionData extra = std::exchange(mExtensionData, {});
    const auto typeAt = [&](size_t slot) {
        JsonValue type = extra[kTypes[slot]];
        return type.IsNull() && !extra.Has(kTypes[slot]) ? std::optional<JsonValue>() : std::optional(std::move(type));
    };
    std::optional<JsonValue> type = typeAt(0);
    if (!type && extra.Entries().empty())
        return;

    const size_t slots = typeAt(kPropertySlots) ? kTierFourPropertySlots : kPropertySlots;
    Properties.assign(slots, {});
    PropertyString.assign(slots, {});
    for (size_t slot = 0; slot < slots && type; type = ++slot < slots ? typeAt(slot) : std::nullopt)
    {
        PropertyString[slot] = type->Text();
        Property& property = Properties[slot];
        property.ParentData = weak_from_this();
        property.Type = PropertyTypeOf(PropertyString[slot]).value_or(ItemPropertyType::None);
        if (property.Type != ItemPropertyType::None)
        {
            const JsonValue level = extra[kLevels[slot]];
            const std::optional<int> whole = WholeNumber(level);
            property.Level = whole ? *whole : Json::FromValue<int>(level);
        }
        const JsonValue lock = extra[kLocks[slot]];
        property.IsLocked = (WholeNumber(lock) ? WholeNumber(lock) : Strings::TryParse<int>(lock.Text())) == 1;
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
        .JsonExtension(&ItemData::mExtensionData)
        .AfterRead(&ItemData::OnDeserialized);
}
