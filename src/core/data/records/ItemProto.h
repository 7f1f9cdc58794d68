#pragma once

#include <optional>

#include "core/data/enums/ItemEnums.h"
#include "core/data/enums/SoulEnums.h"
#include "core/data/enums/StatEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{

struct SoulProto;

// What the six kinds of item have in common; eType says which kind a record is.
struct ItemProto
{
    int ID = 0;
    int iName = 0;
    int iDescription = 0;
    int Tier = 0; // From 1.
    std::string BundleName;
    std::string sIconName;
    Enumerations::ItemType eType{};
    std::string Sub_Type; // The sub type as the sheet spells it.

    virtual ~ItemProto() = default;

    static void Describe(Members<ItemProto>& m);
};

// A weapon, a piece of armour or an accessory.
struct EquipmentItemProto : ItemProto
{
    int MinEquipLevel = 0;
    int iSellGold = 0;
    std::string sTemplateName;
    Enumerations::EquipmentItemType eSubType{};
    Enumerations::CharacterType eClassType{};
    std::string sEnchant;
    std::string sDecomposition;
    Enumerations::EquipmentValueType eValueType{};
    Enumerations::ItemPropertyType MainPropertyType{};
    int MainPropertyRollMin = 0;
    int MainPropertyRollMax = 0;
    Enumerations::EquipmentItemSpecialType SpecialType{};

    // The powder that dismantling the piece yields: by kind in the world data, one powder elsewhere; none for a kind
    // that has no powder.
    std::optional<int> DismantlePowder(bool worldData) const;

    static void Describe(Members<EquipmentItemProto>& m);
};

// A material or a token.
struct ConsumableItemProto : ItemProto
{
    struct Property
    {
        Enumerations::ConsumablePropertyType Type{};
        int Value = 0;

        static void Describe(Members<Property>& m);
    };

    int SellGold = 0;
    int MinLevel = 0;
    int MainPropertyValue = 0;
    Enumerations::ConsumableItemType SubType{};
    Enumerations::CharacterType ClassType{};
    std::string Enchant;
    std::string QuickLink;
    std::vector<Property> MainProperties;

    static void Describe(Members<ConsumableItemProto>& m);
};

// A currency or a ticket, shown as an item.
struct SystemItemProto : ItemProto
{
    static constexpr int GOLD = 301001;
    static constexpr int GEM = 302001;
    static constexpr int MILEAGE = 310003;
    static constexpr int FRIEND_POINT = 310002;
    static constexpr int BP_TICKET = 204001;
    static constexpr int BATTLE_POINT = 304001;
    static constexpr int ARENA_POINT = 306001;
    static constexpr int ARENA_TICKET = 600191;
    static constexpr int FRIENDRAID_POINT = 309001;
    static constexpr int FRIENDRAID_TICKET = 600192;
    static constexpr int CLAN_POINT = 310001;
    static constexpr int CLAN_RAID_TICKET = 309003;
    static constexpr int MAGICPOWDER = 219017;
    static constexpr int MAGICPOWDER_WEAPON = 600130;
    static constexpr int MAGICPOWDER_DEFENSE = 600131;
    static constexpr int MAGICPOWDER_ACCESSORY = 600132;
    static constexpr int ADREWARD = 320001;
    static constexpr int SOUL_TICKET = 600143;
    static constexpr int RUNE_TICKET = 222003;

    static void Describe(Members<SystemItemProto>& m);
};

// One choice that a selection box offers.
struct ItemOffer
{
    int ProtoID = 0;
    int Count = 0;

    bool operator==(const ItemOffer&) const = default;
};

// A ticket, a booster or a box.
struct UsableItemProto : ItemProto
{
    struct Property
    {
        std::string Type;
        std::string Value;

        static void Describe(Members<Property>& m);
    };

    Enumerations::UsableItemType eSubType{};
    std::vector<Property> MainProperties;
    int mGetAll = 0;

    bool CanReceiveAllAtMailBox() const { return mGetAll > 0; }
    std::vector<ItemOffer> GetEquipmentList() const;
    std::vector<ItemOffer> GetJobTokenList() const;
    std::vector<ItemOffer> GetSkillBookList() const;
    // The value of one of MainProperties as a whole number; throws if it is none.
    int IntParameter(size_t index) const;

    static void Describe(Members<UsableItemProto>& m);
};

// A rune of one kind and level.
struct RuneItemProto : ItemProto
{
    struct Property
    {
        Enumerations::ItemPropertyType Type{};
        float Value = 0;

        static void Describe(Members<Property>& m);
    };

    Enumerations::RuneItemType eSubType{};
    int iSellGold = 0;
    int iInfoID = 0;
    int Level = 0;
    Property MainProperty;

    int MinEquipLevel() const;

    static void Describe(Members<RuneItemProto>& m);
};

// A costume part.
struct CostumeItemProto : ItemProto
{
    struct Property
    {
        Enumerations::ItemPropertyType Type{};
        float Value = 0;

        static void Describe(Members<Property>& m);
    };

    Enumerations::CostumeType SubType{};
    std::string TemplateName;
    std::vector<Property> MainProperties;
    int AvailableGender = 0; // 0 anyone, 1 male, 2 female, 3 only AvailableProto.
    int AvailableProto = 0;  // The one soul that may wear it, or 0.

    bool IsAvailable(const SoulProto& soul) const;
    bool IsAvailableGender(const SoulProto& soul) const;

    static void Describe(Members<CostumeItemProto>& m);
};

} // namespace ProtoData
