/*
 * Works out a fighter's stats from three layers: mStats holds the base values, mProperties the
 * bonuses and mFinalStat the result. AdjustProperties refreshes the one stat its property bears
 * on. The event and PvP bonuses go into mProperties alone, so they show in the final stats after a
 * later BuildFinalStats.
 */
#include "battle/fighters/BattleControllerBase.h"

using Property = Enumerations::ItemPropertyType;
using Stat = Enumerations::SoulStatusType;

bool BattleControllerBase::TryGetProperty(Property type, float& value) const
{
    const float* found = FindValue(mProperties, type);
    // A missing property still writes 0, so the caller's old value does not survive a false
    // result.
    value = found ? *found : 0;
    return found != nullptr;
}

float BattleControllerBase::PropertyOr(Property type, float fallback) const
{
    float value = 0;
    // A property stored as 0 counts as found and gives 0, not the fallback.
    return TryGetProperty(type, value) ? value : fallback;
}

void BattleControllerBase::AdjustProperties(Property property, float value)
{
    StatusHelper::AddStatus(mProperties, property, value);
    if (const Stat related = StatusHelper::GetRelatedSoulStat(property); related != Stat::None)
        RefreshSoulStat(related);
}

void BattleControllerBase::RefreshSoulStat(Stat stat)
{
    // A zeroed stat skips the base lookup. For the others, at() throws when mStats has no such
    // entry.
    mFinalStat[stat] =
        mZeroedDictionary.contains(stat) ? 0 : StatusHelper::ApplyItemProperty(mProperties, mStats.at(stat), stat);
}

float BattleControllerBase::GetFinalStat(Stat stat) const
{
    return ValueOr(mFinalStat, stat);
}

float BattleControllerBase::GetFinalATK() const
{
    const float* physical = FindValue(mFinalStat, Stat::PhysicalAttack);
    const float* magical = FindValue(mFinalStat, Stat::MagicalAttack);
    // Attacks of 120 and 80 give 120, but if either entry is missing the result is 0.
    return physical && magical ? std::max(*physical, *magical) : 0;
}

void BattleControllerBase::ApplyItemEventStatus(const ProtoData::EventStat& bonus)
{
    StatusHelper::AddStatus(mProperties, Property::PctFinalDamageMultiplier, bonus.AttackPct);
    StatusHelper::AddStatus(mProperties, Property::PctFinalDamageReduceMultiplier, bonus.DefencePct);
    StatusHelper::AddStatus(mProperties, Property::PctFinalHpModifier, bonus.HpPct);
}

void BattleControllerBase::ApplyPvPStatus()
{
    static constexpr std::pair<Property, Property> kFolds[] = {
        {Property::PvpHpPercent, Property::HpPercent},
        {Property::PvpHpPercent, Property::T4_HpBonusPercent},
        {Property::PvpAttackBonusPercent, Property::AttackBonusPercent},
        {Property::PvpMagicBonusPercent, Property::MagicBonusPercent},
        {Property::PvpMagicBonusPercent, Property::T4_MagicBonusPercent},
        {Property::PvpPhysicalDefBonusPercent, Property::PhysicalDefenceBonusPercent},
        {Property::PvpPhysicalDefBonusPercent, Property::T4_PhysicalDefenceBonusPercent},
        {Property::PvpMagicDefBonusPercent, Property::MagicDefBonusPercent},
        {Property::PvpMagicDefBonusPercent, Property::T4_MagicDefenceBonusPercent},
    };
    for (const auto& [from, to] : kFolds)
        StatusHelper::MergeStat(mProperties, from, to);
}

void BattleControllerBase::BuildFinalStats()
{
    // Starts over from the base values, which drops whatever was written straight into mFinalStat,
    // such as a summoned monster's attack.
    mFinalStat = mStats;
    StatusHelper::ApplyItemProperties(mFinalStat, mProperties);
}
