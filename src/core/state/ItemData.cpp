#include "core/state/ItemData.h"

#include "core/data/json/JsonConverters.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Strings.h"

#include <array>
#include <boost/json/value.hpp>

using Enumerations::ItemPropertyType;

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

// A JSON integer that fits an int; nothing for an absent member.
std::optional<int> WholeNumber(const boost::json::value* value)
{
    const std::int64_t* number = value ? value->if_int64() : nullptr;
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*number);
}

// The members of one property slot, each null when absent.
struct SlotMembers
{
    const boost::json::value* Type = nullptr;
    const boost::json::value* Level = nullptr;
    const boost::json::value* Lock = nullptr;
};

// `property_type_0N`, `property_level_0N` and `property_lock_0N` for each slot N, picked out in one pass over the
// members, as thousands of items are read at once. None of them is a declared member.
std::array<SlotMembers, kTierFourPropertySlots> FindSlotMembers(const JsonValue& object)
{
    std::array<SlotMembers, kTierFourPropertySlots> slots;
    const boost::json::object* members = object.Native().if_object();
    if (!members)
        return slots;
    constexpr std::string_view kPrefix = "property_";
    constexpr std::string_view kSlotPrefix = "_0";
    for (const boost::json::key_value_pair& member : *members)
    {
        std::string_view key = member.key();
        if (!key.starts_with(kPrefix) || key.size() < kPrefix.size() + kSlotPrefix.size() + 1)
            continue;
        const int slot = key.back() - '0';
        key = key.substr(kPrefix.size(), key.size() - kPrefix.size() - 1);
        if (slot < 0 || slot >= kTierFourPropertySlots || !key.ends_with(kSlotPrefix))
            continue;
        key.remove_suffix(kSlotPrefix.size());
        if (key == "type")
            slots[slot].Type = &member.value();
        else if (key == "level")
            slots[slot].Level = &member.value();
        else if (key == "lock")
            slots[slot].Lock = &member.value();
    }
    return slots;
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
    const JsonExtensionData extra = std::exchange(mExtensionData, {});
    const JsonValue& object = extra.Object();
    const auto members = FindSlotMembers(object);
    // As the extension data gives it: null for a member that is absent or null.
    const auto valueOf = [&](const boost::json::value* member) {
        return member && !member->is_null() ? object.Part(*member) : JsonValue();
    };
    if (!members[0].Type && extra.Entries().empty())
        return;

    const size_t slots = members[kPropertySlots].Type ? kTierFourPropertySlots : kPropertySlots;
    Properties.assign(slots, {});
    PropertyString.assign(slots, {});
    const std::weak_ptr<const ItemData> self = weak_from_this();
    for (size_t slot = 0; slot < slots && members[slot].Type; ++slot)
    {
        const boost::json::value& type = *members[slot].Type;
        PropertyString[slot] = type.is_string() ? std::string(type.get_string()) : valueOf(&type).Text();
        Property& property = Properties[slot];
        property.ParentData = self;
        property.Type = PropertyTypeOf(PropertyString[slot]).value_or(ItemPropertyType::None);
        if (property.Type != ItemPropertyType::None)
        {
            const std::optional<int> whole = WholeNumber(members[slot].Level);
            property.Level = whole ? *whole : Json::FromValue<int>(valueOf(members[slot].Level));
        }
        const std::optional<int> lock = WholeNumber(members[slot].Lock);
        property.IsLocked = (lock ? lock : Strings::TryParse<int>(valueOf(members[slot].Lock).Text())) == 1;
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
