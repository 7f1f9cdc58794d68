#include "core/stats/StatusHelper.h"

#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"

using ProtoData::SynergyProto;
using Stat = Enumerations::SoulStatusType;

namespace
{
constexpr float kSpeedAndAimWeight = 0.5f;
constexpr float kHpWeight = 0.05f;
constexpr float kPowerPerSkillLevel = 0.03f;
// An active skill and the passive, each at its first level.
constexpr int kStartingSkillLevel = 2;
constexpr float kPriestFactor = 1.2f;

bool HasBond(const BaseSoulData& soul, int synergyId)
{
    return std::ranges::count(soul.Proto()->Synergies, synergyId) > 0;
}

std::vector<Shared<SynergyProto>> UnlockedBonds(const ProtoData::SoulProto& soul)
{
    std::vector<Shared<SynergyProto>> bonds;
    for (const int id : soul.Synergies)
    {
        if (auto synergy = DataManager::Synergies().Find(id); id != 0 && synergy && !synergy->IsLocked())
            bonds.push_back(std::move(synergy));
    }
    return bonds;
}

// Souls and monsters round their critical gain differently, so it is passed in.
float RawPower(const StatMap& stats, float criticalGain)
{
    const float attack = std::max(stats.at(Stat::MagicalAttack), stats.at(Stat::PhysicalAttack));
    const float critical = stats.at(Stat::Critical) * criticalGain;
    const float offence = attack * ((critical + 1) + stats.at(Stat::DefencePenerate)) +
                          (attack * ((stats.at(Stat::HitRate) - 1) + stats.at(Stat::AttackSpeed))) * kSpeedAndAimWeight;
    return (stats.at(Stat::PhysicalDefence) + stats.at(Stat::MagicalDefence)) * stats.at(Stat::Dodge) +
           (stats.at(Stat::Hp) * kHpWeight + offence);
}
} // namespace

SynergyMap StatusHelper::GetAvailableSynergies(const std::vector<Shared<BaseSoulData>>& team)
{
    SynergyMap available;
    for (const Shared<BaseSoulData>& soul : team)
    {
        for (const Shared<SynergyProto>& synergy : UnlockedBonds(*soul->Proto()))
        {
            const auto count =
                std::ranges::count_if(team, [&](const auto& member) { return HasBond(*member, synergy->ID); });
            if (count >= synergy->MinCount)
                available.try_emplace(synergy, static_cast<int>(count));
        }
    }
    return available;
}

void StatusHelper::AddSynergyStatus(PropertyMap& properties, const SynergyProto& synergy, int count)
{
    if (synergy.IncreaseHp > 0)
    {
        AddStatus(properties, Enumerations::ItemPropertyType::HpPercent,
                  synergy.IncreaseHp + synergy.IncreaseHpAdd * static_cast<float>(count - synergy.MinCount));
    }
}

std::vector<Shared<SynergyProto>> StatusHelper::GetSynergeis(const ProtoData::SoulProto& soul)
{
    std::vector<Shared<SynergyProto>> bonds = UnlockedBonds(soul);
    std::erase_if(bonds, [](const Shared<SynergyProto>& synergy) {
        return std::ranges::count_if(DataManager::UserData()->AvailableSouls, [&](const auto& entry) {
                   return entry.second->HasSoul() && HasBond(*entry.second, synergy->ID);
               }) < synergy->MinCount;
    });
    return bonds;
}

int StatusHelper::GetBattlePower(const BaseSoulData& soul, const SynergyMap* synergies, const ItemMap* items)
{
    PropertyMap properties = GetItemStats(soul, items);
    CombineItemProperties(properties, GetAttributionStats(soul));
    if (synergies)
    {
        for (const auto& [synergy, count] : *synergies)
        {
            if (HasBond(soul, synergy->ID))
                AddSynergyStatus(properties, *synergy, count);
        }
    }
    StatMap stats = GetBaseStats(soul);
    ApplyItemProperties(stats, properties);
    const int skillLevel =
        std::max(soul.ActiveSkill_1()->iLevel, soul.ActiveSkill_2()->iLevel) + soul.PassiveSkill()->iLevel;
    return GetBattlePowerInternal(stats, skillLevel, soul.Proto()->eClassType);
}

int StatusHelper::GetTeamBattlePower(const std::vector<Shared<BaseSoulData>>& team, const SynergyMap* synergies)
{
    const SynergyMap bonds = synergies ? *synergies : GetAvailableSynergies(team);
    int power = 0;
    for (const Shared<BaseSoulData>& soul : team)
        power += GetBattlePower(*soul, &bonds);
    return power;
}

int StatusHelper::GetBattlePower(const ProtoData::MonsterProto& monster)
{
    const StatMap stats = GetBaseStats(monster);
    const float criticalGain =
        (stats.at(Stat::CriticalMultiplier) - DataManager::GameSettings().SoulBaseCriticalMultiplier) + 1;
    return static_cast<int>(std::floor(RawPower(stats, criticalGain)));
}

int StatusHelper::GetBattlePower(const ProtoData::StageProto& stage)
{
    for (const int index : stage.ShowMonsterIndexes)
    {
        const bool isListed = index >= 0 && index < std::ssize(stage.UsingMonsterIDs);
        if (isListed && !DataManager::Monsters().ContainsKey(stage.UsingMonsterIDs[index]))
            Debug::LogError(fmt::format("Not found monsterID : {}", stage.UsingMonsterIDs[index]));
    }
    return static_cast<int>(stage.RecommendedBattlePower);
}

int StatusHelper::GetBattlePowerInternal(const StatMap& stats, int skillLevel, Enumerations::CharacterType soulClass)
{
    const float criticalGain =
        (stats.at(Stat::CriticalMultiplier) + 1) - DataManager::GameSettings().SoulBaseCriticalMultiplier;
    const float skillFactor = static_cast<float>(skillLevel - kStartingSkillLevel) * kPowerPerSkillLevel + 1;
    return static_cast<int>(
        std::floor(GetClassBattlePowerFactor(soulClass) * (skillFactor * RawPower(stats, criticalGain))));
}

float StatusHelper::GetClassBattlePowerFactor(Enumerations::CharacterType soulClass)
{
    return soulClass == Enumerations::CharacterType::Priest ? kPriestFactor : 1;
}

int UserData::GetFirstSoulPartyPower() const
{
    return StatusHelper::GetTeamBattlePower(SoulsOf(*Parties.at("1")));
}
