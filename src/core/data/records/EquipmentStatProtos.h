#pragma once

#include "core/data/enums/ItemEnums.h"
#include "core/data/enums/StatEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{
struct EquipmentItemProto;

// What its grade adds to the main stat of equipment of one type and tier.
struct EquipGradeStatProto
{
    int ID = 0;
    int Tier = 0;
    Enumerations::EquipmentItemType SubType{};
    std::vector<int> AddedMainStat; // By grade - 1.

    static void Describe(Members<EquipGradeStatProto>& m);
};

// The grade bonuses of equipment, by type and then by tier.
struct EquipGradeStatProtoSet
{
    OrderedMap<Enumerations::EquipmentItemType, OrderedMap<int, std::vector<int>>> RawValues;

    // 0 for a type, tier or grade that the table lacks.
    int GetAddedMainPropertyValue(Enumerations::EquipmentItemType type, int tier, int grade) const;
};

// The values and roll weights of one sub-property on items of one grade.
struct ItemPropertyProto
{
    static constexpr int MAX_COUNT = 4;
    static constexpr int MIN_LEVEL = 1;
    static constexpr int MAX_LEVEL = 5;

    struct ValueInfo
    {
        std::vector<float> ValueByLevel; // By level - 1.

        static void Describe(Members<ValueInfo>& m);
    };

    int ID = 0;
    Enumerations::ItemPropertyType type{};
    int ItemGrade = 0;
    std::vector<ValueInfo> ValueByTier; // By tier - 1.
    int prob_s_weapon = 0;
    int prob_weapon = 0;
    int prob_boots = 0;
    int prob_helm = 0;
    int prob_ring = 0;
    int prob_neckless = 0;
    int prob_earring = 0;
    int prob_bracelet = 0;

    // How often the property is rolled on that piece, against the others of its grade; 0 for never.
    int RollChance(const EquipmentItemProto& equipment) const;

    static void Describe(Members<ItemPropertyProto>& m);
};

} // namespace ProtoData
