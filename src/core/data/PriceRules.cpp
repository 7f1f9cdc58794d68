/*
 * Works out prices and remaining purchases from the settings, a store's row and the counts that
 * the caller passes in, and keeps no state of its own.
 */
#include "core/data/PriceRules.h"

#include "core/data/records/ProtoGameSettings.h"
#include "core/data/records/StoreProto.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
constexpr int kFreeSweepsFrom = 3;
} // namespace

bool PriceRules::IsSweepFree(int sweepsPerDay, int sweepsLeft)
{
    return sweepsPerDay == 1 || sweepsLeft >= kFreeSweepsFrom;
}

int PriceRules::SweepGems(const ProtoData::ProtoGameSettings& settings, int sweepsPerDay, int sweepsLeft)
{
    if (IsSweepFree(sweepsPerDay, sweepsLeft))
        return 0;
    const std::vector<int>& costs = settings.InfinityCostGem;
    // Only 2 sweeps left or fewer get here: 2 reads element 0, anything less reads element 1. A
    // list too short for that makes the sweep cost 0.
    const size_t index = sweepsLeft == 2 ? 0 : 1;
    return index < costs.size() ? costs[index] : 0;
}

int PriceRules::RuneTakeOutGold(const ProtoData::ProtoGameSettings& settings, int runeLevel)
{
    const std::vector<int>& costs = settings.RuneUnEquipGold;
    if (costs.empty())
        return 0;
    // Level 1 reads element 0. The max comes before the cast, as level 0 would otherwise wrap to a
    // huge index and pay the last price.
    return costs[std::clamp<size_t>(static_cast<size_t>(std::max(runeLevel, 1) - 1), 0, costs.size() - 1)];
}

int PriceRules::FinishNowGems(double elapsedMinutes, int totalMinutes, int fullPrice)
{
    const int total = std::max(totalMinutes, 1);
    const auto elapsed = std::max(static_cast<float>(elapsedMinutes), 0.0f);
    // The remainder keeps the minutes below the total. With 15.7 of 60 minutes gone and a full
    // price of 10, passed is 15, share 0.75, and 7.5 rounds up to 8.
    const auto passed = static_cast<float>(static_cast<int64_t>(elapsed) % total);
    const float share = 1.0f - passed / static_cast<float>(total);
    return std::clamp(static_cast<int>(std::ceil(share * static_cast<float>(fullPrice))), 0, std::max(fullPrice, 0));
}

bool PriceRules::HasPurchaseLimit(const ProtoData::StoreBaseProto& row)
{
    return row.TotalLimitCount > 0 && (row.Purchase_Type != Enumerations::StorePurchaseType::None ||
                                       row.Display_Area_Type == Enumerations::StoreDisplayAreaType::INSTANCE);
}

int PriceRules::PurchasesLeft(const ProtoData::StoreBaseProto& row, int bought, int unlimited)
{
    // A limit of 5 with 7 bought leaves 0, not -2.
    return HasPurchaseLimit(row) ? std::max(0, row.TotalLimitCount - bought) : unlimited;
}
