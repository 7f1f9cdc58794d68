/*
 * Builds one side of a battle from a saved party, from an opponent's slots or from a fixed table
 * of heroes. A party leaves Items absent, while the other two bring their own. The leader flag is
 * decided from the source's first slot, but the leader skill is later read from the first entry of
 * Souls, so that list must keep the slots' order.
 */
#include "battle/flows/BattleTeam.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"

namespace
{
struct OpeningHero
{
    int SoulId;
    int WeaponId;
};

constexpr OpeningHero kOpeningHeroes[] = {
    {104100201, 101004}, {103200401, 101003}, {404200206, 101016}, {602200301, 101024}, {203100402, 101008}};
constexpr int kHeroLevel = 70;
constexpr int kHeroGrade = 6;
constexpr int kHeroEnchantLevel = 10;
constexpr size_t kHeroEquipmentSlots = 6;
constexpr size_t kHeroRuneSlots = 6;
constexpr size_t kHeroCostumeSlots = 3;

Shared<BaseSoulData> SoulOf(OpeningHero hero)
{
    const auto proto = DataManager::Souls()[hero.SoulId];
    const auto soul = MakeShared<BaseSoulData>(BaseSoulData{.Level = kHeroLevel,
                                                            .Grade = kHeroGrade,
                                                            .ProtoID = hero.SoulId,
                                                            .PassiveProtoID = proto->iPassive,
                                                            .Skills = {proto->iSkillID01, proto->iSkillID02},
                                                            .Equipments = std::vector<uint64_t>(kHeroEquipmentSlots),
                                                            .Runes = std::vector<uint64_t>(kHeroRuneSlots),
                                                            .Costumes = std::vector<uint64_t>(kHeroCostumeSlots)});
    // The weapon fills the first equipment slot by the same number that WeaponOf gives the item as
    // its ID and OfOpeningBattle uses as its key in Items.
    soul->Equipments.front() = hero.WeaponId;
    return soul;
}

Shared<ItemData> WeaponOf(OpeningHero hero)
{
    const auto weapon = MakeShared<ItemData>();
    // The prototype's number doubles as the item's ID. That stays unique only while no two heroes
    // in the table share a weapon.
    weapon->ID = hero.WeaponId;
    weapon->ProtoID = hero.WeaponId;
    weapon->Grade = 1;
    weapon->EnchantLevel = kHeroEnchantLevel;
    weapon->Count = 1;
    weapon->SubPropertyLevel = 1;
    weapon->EquippedSoulID = hero.SoulId;
    return weapon;
}
} // namespace

BattleTeam BattleTeam::Of(const PartyData& party)
{
    // The flag comes from the party's slots because Souls has no gaps: with SoulIDs {0, 12} the
    // first soul in the list is 12, which stands second and does not lead.
    return {.Souls = DataManager::UserData()->SoulsOf(party),
            .HasLeader = !party.SoulIDs.empty() && party.SoulIDs.front() != 0};
}

BattleTeam BattleTeam::Of(const SoulMap& slots, ItemMap items)
{
    // Covers both a map without slot 0 and one whose slot 0 holds null.
    BattleTeam team{.HasLeader = ValueOr(slots, 0) != nullptr, .Items = std::move(items)};
    for (const auto& [slot, soul] : slots)
    {
        // Empty slots are dropped, so an index into Souls is not a slot number.
        if (soul)
            team.Souls.push_back(soul);
    }
    return team;
}

BattleTeam BattleTeam::OfOpeningBattle()
{
    BattleTeam team{.HasLeader = true, .Items = ItemMap()};
    for (const OpeningHero hero : kOpeningHeroes)
    {
        team.Souls.push_back(SoulOf(hero));
        (*team.Items)[hero.WeaponId] = WeaponOf(hero);
    }
    return team;
}

Shared<ProtoData::LeaderSkillProto> BattleTeam::FirstSoulsLeaderSkill() const
{
    return Souls.empty() ? nullptr : Souls.front()->LeaderSkill();
}
