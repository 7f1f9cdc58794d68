#pragma once

#include "core/data/enums/StatEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{

// The upgrade of one piece of equipment to tier four.
struct UpgradeEquipmentProto
{
    struct UpgradeMeterialInfo
    {
        int ID = 0;
        int NeedCount = 0;
        std::string QuickLink_Type;

        static void Describe(Members<UpgradeMeterialInfo>& m);
    };

    uint64_t ID = 0;
    int MainMaterialID = 0;
    int UpgradeGold = 0;
    std::vector<UpgradeMeterialInfo> MaterialInfos;
    int UpgradeItem = 0;
    std::vector<int> Properties;

    static void Describe(Members<UpgradeEquipmentProto>& m);
};

// A tier-four property, which gains stars as its item is enchanted.
struct PropertyT4Proto
{
    uint64_t ID = 0;
    std::string SubType;
    Enumerations::ItemPropertyType Property{};
    std::string ValueType;
    int EnchantGrade = 0;          // The rule of GetEnchantValue: 1 or 2.
    std::vector<int> Enchant;      // The enchant levels that each earn a star.
    std::vector<int> EnchantValue; // By star grade.

    // The position of the last threshold that the level reaches, or 0.
    int GetEnchantGrade(int enchantLevel) const;
    int GetStarCount(int enchantLevel) const { return GetEnchantGrade(enchantLevel); }
    bool IsEnchantApply(int enchantLevel) const;
    int GetEnchantValue(int grade) const;
    // What the property grants on an item at that enchant level.
    int ValueAt(int enchantLevel) const { return GetEnchantValue(GetEnchantGrade(enchantLevel)); }

    static void Describe(Members<PropertyT4Proto>& m);
};

} // namespace ProtoData
