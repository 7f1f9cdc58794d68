/*
 * Answers small questions that several battle rules share: what kind a damage is, which skill sits
 * in which slot, and how much the player's souls have dealt. Slot 0 stands for the list of default
 * skills, whereas slots 1 and 2 read the active skills shifted down by one.
 */
#include "battle/rules/BattleUtility.h"

#include "battle/fighters/SoulController.h"
#include "core/state/DataManager.h"
#include "engine/scene/Layers.h"

namespace
{
using SkillRow = BattleControllerBase::SkillRow;

constexpr int kDefaultAttackSlot = 0;
constexpr int kLastSlot = 2;

bool Holds(const std::vector<SkillRow>& skills, const SkillRow& skill)
{
    return std::ranges::find(skills, skill) != skills.end();
}

std::vector<float> OfPlayerSouls(const BattleGroup& battle, const OrderedMap<int, float>& tally)
{
    std::vector<float> amounts;
    // The amounts follow the order of the souls in the group. A soul without an entry is skipped,
    // so a position in the result does not identify a soul.
    for (const Ref<SoulController>& soul : battle.GetGroup(true).SoulControllers)
    {
        if (const auto entry = tally.find(soul->BattleID); entry != tally.end())
            amounts.push_back(entry->second);
    }
    return amounts;
}
} // namespace

int BattleUtility::PlayerLayer()
{
    return Layers::Named("Player");
}

int BattleUtility::EnemyLayer()
{
    return Layers::Named("Enemy");
}

namespace BattleUtility
{
bool IsNegative(DamageInfo::Type type)
{
    using enum DamageInfo::Type;
    return type == Attack || type == Projectile || type == Dot || type == Sacrifice || type == Reflect || type == Pure;
}

bool IsDirect(DamageInfo::Type type)
{
    using enum DamageInfo::Type;
    return type == Attack || type == Projectile || type == Heal;
}

void CopyDamageInfo(DamageInfo& damage, const std::optional<DamageInfo>& firstHit, bool worldRules)
{
    // Without a first hit, or outside the world rules, the damage keeps its own rolls.
    if (!firstHit || !worldRules)
        return;
    damage.IsCritical = firstHit->IsCritical;
    damage.IsPanerated = firstHit->IsPanerated;
}

bool IsSkillIndex(const BattleControllerBase& fighter, const SkillRow& skill, int slot)
{
    // Any of the default skills counts as slot 0, although `GetSkillWithSkillIndex` returns just
    // the first of them.
    if (slot == kDefaultAttackSlot)
        return Holds(fighter.DefaultSkills, skill);
    // An empty slot yields null, so without the first test a null skill would match it.
    return skill && skill == GetSkillWithSkillIndex(fighter, slot);
}

SkillRow GetSkillWithSkillIndex(const BattleControllerBase& fighter, int slot)
{
    if (slot == kDefaultAttackSlot)
        return fighter.DefaultSkills.empty() ? nullptr : fighter.DefaultSkills.front();
    // The slot is one above the index, so a slot equal to the size is still valid. With one active
    // skill, slot 1 reads index 0 and slot 2 gives null.
    if (slot < 0 || slot > kLastSlot || slot > std::ssize(fighter.Skills))
        return nullptr;
    return fighter.Skills[slot - 1];
}

bool CheckUseSkill(const BattleControllerBase& fighter, const SkillRow& skill, Enumerations::EUseSkillChecker filter)
{
    switch (filter)
    {
    case Enumerations::EUseSkillChecker::All: return true;
    case Enumerations::EUseSkillChecker::DefaultAttack: return Holds(fighter.DefaultSkills, skill);
    case Enumerations::EUseSkillChecker::ActiveSkill: return Holds(fighter.Skills, skill);
    }
    return false;
}

std::vector<float> GetRaidDealAmount(const BattleGroup& battle)
{
    return OfPlayerSouls(battle, battle.HitRaidDamageAmount);
}

std::vector<float> GetDealAmount(const BattleGroup& battle)
{
    return OfPlayerSouls(battle, battle.HitDamageAmount);
}
} // namespace BattleUtility
