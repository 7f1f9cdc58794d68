#include "core/state/ItemData.h"

#include "core/data/StatRules.h"
#include "core/data/json/JsonConverters.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Strings.h"

#include <array>
#include <bit>
#include <boost/json/value.hpp>
#include <cstring>

using Enumerations::ItemPropertyType;

namespace
{
constexpr int kPropertySlots = 4;
constexpr int kTierFourPropertySlots = 6;

const std::vector<float>& ValuesByLevel(const ItemData& item, ItemPropertyType type)
{
    const std::vector<float>* values = StatRules::RolledValues(GameTables::Current(), item.Grade, item.Tier(), type);
    if (!values)
        throw std::out_of_range(
            fmt::format("no values of {} for grade {}, tier {}", EnumName(type), item.Grade, item.Tier()));
    return *values;
}
// The first eight letters of `text`, from `at`.
std::uint64_t LettersAt(std::string_view text, std::size_t at)
{
    std::uint64_t letters = 0;
    std::memcpy(&letters, text.data() + at, sizeof letters);
    return letters;
}

// Wire names are short: their length and their first and last eight letters tell them apart, at a few instructions.
struct WireNameHash
{
    std::size_t operator()(std::string_view name) const
    {
        constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15;
        if (name.size() < sizeof(std::uint64_t))
            return std::hash<std::string_view>()(name);
        const std::uint64_t ends = LettersAt(name, 0) ^ std::rotl(LettersAt(name, name.size() - sizeof ends), 1);
        return static_cast<std::size_t>((ends + name.size()) * kMix >> (sizeof ends * 4));
    }
};

// As GetValueOfEnum, at the cost of one look-up: of several members with the same wire name, the last one.
std::optional<ItemPropertyType> PropertyTypeOf(std::string_view name)
{
    static const auto kByWireName = [] {
        std::unordered_map<std::string_view, ItemPropertyType, WireNameHash> types;
        for (const EnumInfo::Entry& entry : EnumInfoOf<ItemPropertyType>().Entries)
            types.insert_or_assign(entry.WireName, static_cast<ItemPropertyType>(entry.Value));
        return types;
    }();
    const auto type = kByWireName.find(name);
    return type == kByWireName.end() ? std::nullopt : std::optional(type->second);
}

// A JSON integer that fits an int.
std::optional<int> WholeNumber(const boost::json::value& value)
{
    const std::int64_t* number = value.if_int64();
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*number);
}

// As `JsonValue::Text`, without a tree for a text.
std::string TextOf(const boost::json::value& value)
{
    if (const boost::json::string* text = value.if_string())
        return {text->data(), text->size()};
    return JsonValue(boost::json::value(value, {})).Text();
}

// The members of a property slot, in this order. None of them is a declared member.
enum SlotMember
{
    kType,
    kLevel,
    kLock,
    kSlotMembers
};

// What the members of one property slot said, as the last of each name said it.
struct SlotMembers
{
    bool HasType = false;
    std::string Type;
    std::optional<int> Level;
    // The level when it is no plain whole number, for the converters to read or refuse; null when absent.
    JsonValue OtherLevel;
    bool IsLocked = false;
};

// The slots of the item being read. Items are read one at a time on a thread, and the first undeclared member of each
// clears what the item before left.
struct TakenSlots
{
    const ItemData* Owner = nullptr;
    std::array<SlotMembers, kTierFourPropertySlots> Slots;

    void Clear(const ItemData* owner)
    {
        Owner = owner;
        for (SlotMembers& slot : Slots)
        {
            slot.HasType = false;
            slot.Type.clear();
            slot.Level.reset();
            slot.OtherLevel = {};
            slot.IsLocked = false;
        }
    }
};

TakenSlots& Taken()
{
    thread_local TakenSlots tTaken;
    return tTaken;
}

// The place of `property_type_0N`, `property_level_0N` or `property_lock_0N` among all slots' members, or nothing.
std::optional<std::size_t> PlaceOfSlotMember(std::string_view key)
{
    // Each name without its slot's digit, by the slot member that it names. Only `level` is one letter longer.
    constexpr std::array<std::string_view, kSlotMembers> kStems = {"property_type_0", "property_level_0",
                                                                   "property_lock_0"};
    constexpr std::size_t kShortStem = 15;
    constexpr std::size_t kLetter = std::string_view("property_").size();
    static_assert(kStems[kType].size() == kShortStem && kStems[kLock].size() == kShortStem);
    if (key.size() != kShortStem + 1 && key.size() != kShortStem + 2)
        return std::nullopt;
    const int slot = key.back() - '0';
    key.remove_suffix(1);
    const SlotMember which = key.size() > kShortStem ? kLevel : key[kLetter] == 't' ? kType : kLock;
    // The stem's first and last eight letters cover it, without a call to compare.
    const std::string_view stem = kStems[which];
    const std::size_t last = stem.size() - sizeof(std::uint64_t);
    if (slot < 0 || slot >= kTierFourPropertySlots || LettersAt(key, 0) != LettersAt(stem, 0) ||
        LettersAt(key, last) != LettersAt(stem, last))
        return std::nullopt;
    return static_cast<std::size_t>(slot) * kSlotMembers + which;
}
} // namespace

Shared<ItemData> ItemData::Copy() const
{
    auto copy = MakeShared<ItemData>(*this);
    for (Property& property : copy->Properties)
        property.ParentData = copy;
    return copy;
}

float ItemData::Property::Value()
{
    const std::vector<float>& values = ValuesByLevel(*Shared(ParentData.lock()), Type);
    Level = StatRules::RolledLevel(values, Level);
    return values.at(Level - 1);
}

float ItemData::Property::ValueT4() const
{
    const auto parent = ParentData.lock();
    const auto proto = DataManager::GetPropertyT4Proto(Type);
    return parent && proto ? static_cast<float>(proto->ValueAt(parent->EnchantLevel)) : 0;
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
    return equipment ? StatRules::EquipmentMainValue(GameTables::Current(), *equipment, EnchantLevel, Grade) : 0;
}

float ItemData::SubPropertyValue() const
{
    return ValuesByLevel(*this, SubPropertyType).at(SubPropertyLevel - 1);
}

// Each undeclared member as it is read: what the property members say is kept for `OnDeserialized`, the rest dropped.
void ItemData::TakeExtraMember(std::string_view name, const boost::json::value& value)
{
    TakenSlots& taken = Taken();
    if (!std::exchange(mHasExtraMembers, true) || taken.Owner != this)
        taken.Clear(this);
    const std::optional<std::size_t> place = PlaceOfSlotMember(name);
    if (!place)
        return;
    SlotMembers& slot = taken.Slots[*place / kSlotMembers];
    switch (*place % kSlotMembers)
    {
    case kType:
        slot.HasType = true;
        if (const boost::json::string* text = value.if_string())
            slot.Type.assign(text->data(), text->size());
        else
            slot.Type = TextOf(value);
        break;
    case kLevel:
        slot.Level = WholeNumber(value);
        if (!slot.Level)
            slot.OtherLevel = value.is_null() ? JsonValue() : JsonValue(boost::json::value(value, {}));
        break;
    default:
        const std::optional<int> lock = WholeNumber(value);
        slot.IsLocked = (lock ? lock : Strings::TryParse<int>(TextOf(value))) == 1;
    }
}

// A property of a type that this client does not know reads as an empty slot. A load answer holds thousands of items,
// so the usual whole numbers are read without the general converters.
void ItemData::OnDeserialized()
{
    if (!std::exchange(mHasExtraMembers, false))
        return;
    TakenSlots& taken = Taken();
    if (taken.Owner != this)
        taken.Clear(this);
    taken.Owner = nullptr;
    const std::array<SlotMembers, kTierFourPropertySlots>& members = taken.Slots;

    const size_t slots = members[kPropertySlots].HasType ? kTierFourPropertySlots : kPropertySlots;
    Properties.assign(slots, {});
    PropertyString.assign(slots, {});
    const std::weak_ptr<const ItemData> self = weak_from_this();
    for (size_t slot = 0; slot < slots && members[slot].HasType; ++slot)
    {
        PropertyString[slot] = members[slot].Type;
        Property& property = Properties[slot];
        property.ParentData = self;
        property.Type = PropertyTypeOf(PropertyString[slot]).value_or(ItemPropertyType::None);
        if (property.Type != ItemPropertyType::None)
            property.Level =
                members[slot].Level ? *members[slot].Level : Json::FromValue<int>(members[slot].OtherLevel);
        property.IsLocked = members[slot].IsLocked;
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
        .JsonExtension(&ItemData::TakeExtraMember)
        .AfterRead(&ItemData::OnDeserialized);
}
