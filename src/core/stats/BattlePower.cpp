/*
 * Works out the battle power of souls, teams, monsters and stages, and which bonds count towards
 * it. For a soul, the properties of items, attributions and bonds are first gathered in one map,
 * and StatRules then turns that map, together with level, grade, skills and pass factor, into a
 * number. A team's power is the sum over its members, who share one set of bonds. A stage's power
 * is not calculated but read from its data.
 */
#include "core/stats/StatusHelper.h"

#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"

using ProtoData::SynergyProto;

namespace
{
bool HasBond(const BaseSoulData& soul, int synergyId)
{
    return StatRules::HasBond(*soul.Proto(), synergyId);
}
} // namespace

SynergyMap StatusHelper::GetAvailableSynergies(const std::vector<Shared<BaseSoulData>>& team)
{
    // The pointers own nothing and serve only the TeamBonds call below. Each team member must be
    // non-null.
    std::vector<const ProtoData::SoulProto*> protos;
    for (const Shared<BaseSoulData>& soul : team)
        protos.push_back(&*soul->Proto());
    SynergyMap available;
    for (auto& [synergy, count] : StatRules::TeamBonds(GameTables::Current(), protos))
        available.try_emplace(std::move(synergy), count);
    return available;
}

void StatusHelper::AddSynergyStatus(PropertyMap& properties, const SynergyProto& synergy, int count)
{
    StatRules::AddBond(properties, synergy, count);
}

// Starts from the bonds unlocked for the soul, then drops those that too few owned souls share.
// With a MinCount of 3, two owned souls with the bond remove it and three keep it. Needs loaded
// user data.
std::vector<Shared<SynergyProto>> StatusHelper::GetSynergeis(const ProtoData::SoulProto& soul)
{
    std::vector<Shared<SynergyProto>> bonds = StatRules::UnlockedBonds(GameTables::Current(), soul);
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
            // The map describes the whole team, so a bond that this soul does not have must not
            // raise its power. The count passed on is still the team's.
            if (HasBond(soul, synergy->ID))
                AddSynergyStatus(properties, *synergy, count);
        }
    }
    const int skillLevel =
        StatRules::SkillLevel(soul.ActiveSkill_1()->iLevel, soul.ActiveSkill_2()->iLevel, soul.PassiveSkill()->iLevel);
    const StatRules::Standing standing{
        .Level = soul.Level, .Grade = soul.Grade, .SkillLevel = skillLevel, .HpFactor = PlayerPassHpFactor()};
    return StatRules::SoulPower(GameTables::Current(), *soul.Proto(), standing, properties);
}

int StatusHelper::GetTeamBattlePower(const std::vector<Shared<BaseSoulData>>& team, const SynergyMap* synergies)
{
    // Null and an empty map differ: null derives the bonds from the team, an empty map switches
    // them off. They are worked out once and shared, because they depend on the whole team.
    const SynergyMap bonds = synergies ? *synergies : GetAvailableSynergies(team);
    int power = 0;
    for (const Shared<BaseSoulData>& soul : team)
        power += GetBattlePower(*soul, &bonds);
    return power;
}

int StatusHelper::GetBattlePower(const ProtoData::MonsterProto& monster)
{
    return StatRules::MonsterPower(GameTables::Current(), GetBaseStats(monster));
}

int StatusHelper::GetBattlePower(const ProtoData::StageProto& stage)
{
    // This loop only reports listed monsters that the tables lack; it does not affect the result.
    // Indexes outside the list are skipped, such as -1, or 3 in a list of three.
    for (const int index : stage.ShowMonsterIndexes)
    {
        const bool isListed = index >= 0 && index < std::ssize(stage.UsingMonsterIDs);
        if (isListed && !DataManager::Monsters().ContainsKey(stage.UsingMonsterIDs[index]))
            Debug::LogError(fmt::format("Not found monsterID : {}", stage.UsingMonsterIDs[index]));
    }
    return static_cast<int>(stage.RecommendedBattlePower);
}

int UserData::GetFirstSoulPartyPower() const
{
    // The party key is the text "1", not a number, and that party must exist.
    return StatusHelper::GetTeamBattlePower(SoulsOf(*Parties.at("1")));
}
