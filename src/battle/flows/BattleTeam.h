#pragma once

#include "core/state/BaseSoulData.h"

struct PartyData;

namespace ProtoData
{
struct LeaderSkillProto;
}

// One side's souls as a flow receives them.
struct BattleTeam
{
    // One of the player's teams; it throws for a soul that the player does not own.
    static BattleTeam Of(const PartyData& party);
    // An opponent's team by slot; slot 0 leads, if it is filled.
    static BattleTeam Of(const SoulMap& slots, ItemMap items);
    // The five heroes of the opening battle.
    static BattleTeam OfOpeningBattle();

    // In formation order, without gaps.
    std::vector<Shared<BaseSoulData>> Souls;
    // The first soul's leader skill applies to the whole side.
    bool HasLeader = false;
    // What the souls wear; absent means the player's own items.
    std::optional<ItemMap> Items;

    const ItemMap* ForeignItems() const { return Items ? &*Items : nullptr; }
    // Whether or not that soul leads; null when it has none.
    Shared<ProtoData::LeaderSkillProto> FirstSoulsLeaderSkill() const;
    Shared<ProtoData::LeaderSkillProto> LeaderSkill() const { return HasLeader ? FirstSoulsLeaderSkill() : nullptr; }
};
