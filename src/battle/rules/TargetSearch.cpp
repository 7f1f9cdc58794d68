/*
 * Decides whom a fighter can target, by a code of class and element flags and by a condition. A
 * condition is answered in two ways: `Pick` names one fighter of a side, and `Arrange` orders or
 * thins a list. Both build on `HasTrait` and `Rank`, and `IsTargetableCondition` compares a given
 * fighter with the pick. `AutoPriorityTarget` uses the same tests to choose skills. Nothing is
 * stored here; the answers come from the current state of the fighters and their groups.
 */
#include "battle/fighters/SoulController.h"
#include "battle/rules/BattleUtility.h"
#include "core/log/Debug.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Rounding.h"

namespace
{
using Fighter = BattleControllerBase;
using Side = BattleGroup::Group;
using Condition = BattleTargetCondition;

// The comparison is strict, so a range of exactly 3 is still melee.
constexpr float kMeleeRangeLimit = 3;

BattleTargetCode ClassFlag(Enumerations::CharacterType characterType)
{
    using enum Enumerations::CharacterType;
    static constexpr std::pair<Enumerations::CharacterType, BattleTargetCode> kFlags[] = {
        {Knight, BattleTargetCode::Character_Knight},     {Assassin, BattleTargetCode::Character_Assassin},
        {Archer, BattleTargetCode::Character_Archer},     {Wizard, BattleTargetCode::Character_Wizard},
        {Shaman, BattleTargetCode::Character_Shaman},     {Priest, BattleTargetCode::Character_Priest},
        {Monster, BattleTargetCode::Character_Monster},   {Boss, BattleTargetCode::Character_Boss},
        {RaidBoss, BattleTargetCode::Character_RaidBoss},
    };
    for (const auto& [type, flag] : kFlags)
    {
        if (type == characterType)
            return flag;
    }
    // A type without a flag gives an empty code, which leaves the element flag to stand alone in
    // `BuildTargetCode`.
    return {};
}

BattleTargetCode ElementFlag(Enumerations::ElementalType elemental)
{
    switch (elemental)
    {
    case Enumerations::ElementalType::Fire: return BattleTargetCode::Elemental_Fire;
    case Enumerations::ElementalType::Leaf: return BattleTargetCode::Elemental_Leaf;
    case Enumerations::ElementalType::Earth: return BattleTargetCode::Elemental_Earth;
    case Enumerations::ElementalType::Water: return BattleTargetCode::Elemental_Water;
    default: return {};
    }
}

// Both ends are included. The groups below rest on the numeric order of `BattleTargetCondition`,
// so moving or inserting an enumerator can shift a condition into another group.
bool IsBetween(Condition condition, Condition first, Condition last)
{
    return condition >= first && condition <= last;
}

// These pick the fighter with the least or the most of something.
bool IsRanking(Condition condition)
{
    return IsBetween(condition, Condition::LowHP, Condition::HighATK);
}

// These ask how a fighter attacks.
bool IsStyle(Condition condition)
{
    return IsBetween(condition, Condition::Physics, Condition::Range);
}

// These ask what a fighter is.
bool IsKinship(Condition condition)
{
    return IsBetween(condition, Condition::SameElemental, Condition::Couple);
}

// False for `Self`, `All` and `Nearest`, which lie outside the three ranges. The last range also
// takes in the kinship conditions.
bool HasRule(Condition condition)
{
    return IsRanking(condition) || IsStyle(condition) ||
           IsBetween(condition, Condition::Leader, Condition::LastAttackMe);
}

bool HasTrait(const Fighter& attacker, Condition condition, const Fighter& fighter)
{
    switch (condition)
    {
    case Condition::Physics: return BattleUtility::CheckDamageType(fighter) == Enumerations::DamageType::PhysicsDamage;
    case Condition::Magical: return BattleUtility::CheckDamageType(fighter) == Enumerations::DamageType::MagicDamage;
    case Condition::Melee: return !BattleUtility::CheckRangeType(fighter);
    case Condition::Range: return BattleUtility::CheckRangeType(fighter);
    case Condition::SameElemental: return fighter.Elemental == attacker.Elemental;
    case Condition::OtherElemental: return fighter.Elemental != attacker.Elemental;
    case Condition::SameClass: return fighter.CharacterType == attacker.CharacterType;
    case Condition::OtherClass: return fighter.CharacterType != attacker.CharacterType;
    case Condition::Couple: return fighter.IsDuo;
    // A condition that asks for no trait admits everyone. `IsTargetableCondition` relies on this
    // for conditions without a rule.
    default: return true;
    }
}

// Single picks and ordered lists disagree on what a fighter's attack is.
using AttackFigure = float (*)(const Fighter&);

float MagicalAttack(const Fighter& fighter)
{
    return fighter.GetFinalStat(Enumerations::SoulStatusType::MagicalAttack);
}

float BestAttack(const Fighter& fighter)
{
    return fighter.GetFinalATK();
}

// The lowest rank suits the condition best.
float Rank(Condition condition, const Fighter& fighter, AttackFigure attack)
{
    const bool byHp = condition == Condition::LowHP || condition == Condition::HighHP;
    const float value = byHp ? fighter.CurrentHPRate() : attack(fighter);
    // The negated value lets one ascending order serve both directions. Health rates of 0.9 and
    // 0.4 rank as -0.9 and -0.4 for `HighHP`, so 0.9 comes first; for `LowHP` they stay as they
    // are and 0.4 comes first.
    return condition == Condition::LowHP || condition == Condition::LowATK ? value : -value;
}

template <class Test>
FighterRef FirstTargetable(const Side& side, Test test)
{
    // The order of the side decides between several matches. Null means that none matched.
    for (const FighterRef& fighter : side.Controllers)
    {
        if (fighter->IsPlayerTargetable() && test(*fighter))
            return fighter;
    }
    return nullptr;
}

// A summon that holds the best rank leaves the side without a pick.
FighterRef PickByRank(const Side& side, Condition condition)
{
    float best = std::numeric_limits<float>::infinity();
    for (const FighterRef& fighter : side.Controllers)
        best = std::min(best, Rank(condition, *fighter, MagicalAttack));
    // Exact equality works because the same figure is computed again from the same fighter. The
    // minimum covers the whole side, targetable or not: with ranks 0.2 and 0.5, where 0.2 is not
    // targetable, the result is null rather than 0.5.
    return FirstTargetable(side, [&](const Fighter& each) { return Rank(condition, each, MagicalAttack) == best; });
}

FighterRef Pick(const Side& side, const Fighter& attacker, Condition condition)
{
    if (IsRanking(condition))
        return PickByRank(side, condition);
    if (IsStyle(condition) || IsKinship(condition))
        return FirstTargetable(side, [&](const Fighter& each) { return HasTrait(attacker, condition, each); });
    // A side without a leader returns null here, which also protects the access below. The leader
    // is returned without the `IsPlayerTargetable` test that the other picks go through.
    if (condition == Condition::Leader || !side.LeaderSoulController)
        return side.LeaderSoulController;
    // Reached from `FindConditionTarget` for `LastLeaderAttacked` and `LastAttackMe`.
    // `IsTargetableCondition` settles those two by itself.
    return side.LeaderSoulController->LastHitController;
}

FighterRef FindAttackerOf(const FighterRef& victim, const Side& side)
{
    // Without this test a missing leader would match each fighter whose `LastAttackController` is
    // null.
    if (!victim)
        return nullptr;
    return FirstTargetable(side, [&](const Fighter& each) { return each.LastAttackController == victim; });
}

void Arrange(FighterList& list, const Fighter& attacker, Condition condition)
{
    const auto hasTrait = [&](const FighterRef& each) { return HasTrait(attacker, condition, *each); };
    if (IsRanking(condition))
        std::ranges::stable_sort(list, {}, [&](const FighterRef& each) { return Rank(condition, *each, BestAttack); });
    else if (condition == Condition::Melee || condition == Condition::Range)
        std::ranges::stable_partition(list, hasTrait);
    else if (IsStyle(condition) || IsKinship(condition))
        std::erase_if(list, std::not_fn(hasTrait));
    else
        std::erase_if(list, [&](const FighterRef& each) {
            // Left for `Leader`, `LastLeaderAttacked` and `LastAttackMe`, which depend on more
            // than the fighter's own traits.
            return !BattleUtility::IsTargetableCondition(attacker, condition, *each);
        });
}

float HealthShare(const Side& side)
{
    float current = 0;
    float maximum = 0;
    for (const FighterRef& fighter : side.Controllers)
    {
        current += fighter->CurrentHp;
        maximum += fighter->MaxHp;
    }
    // Weighs fighters by their health: 50 of 100 and 300 of 300 give 350 / 400 = 0.875, not the
    // mean rate of 0.75. A side without any maximum health counts as 0.
    return maximum > 0 ? current / maximum : 0;
}

bool IsSupport(const ProtoData::BattleSentence& sentence)
{
    using enum BattleSentenceType;
    const BattleSentenceType type = sentence.Type;
    return type == SKILL_APPLY_EFFECT || type == SKILL_LOWEST_HEAL || type == SKILL_REVIVE_OR_HEAL ||
           type == SKILL_PERCENT_HEAL || type == SKILL_TARGET_HEAL;
}

bool FindsPriorityTarget(const Fighter& fighter, const ProtoData::BattleSentence& sentence, const Side& enemies)
{
    if (sentence.Type != BattleSentenceType::SKILL_PRIORITY_TARGETCHANGE)
        return false;
    // The sentence stores the code and the condition as numbers, which are rounded before they
    // become enum values.
    const int code = Rounding::RoundToInt(sentence.Param(0));
    const int condition = Rounding::RoundToInt(sentence.Param(1));
    // One enemy must pass all three tests. If the code excludes the fighter that a condition such
    // as `LowHP` picks, the next lowest does not take its place.
    const bool found = std::ranges::any_of(enemies.Controllers, [&](const FighterRef& enemy) {
        return !enemy->IsDead() && BattleUtility::IsTargetable(fighter, BattleTargetCode{code}, *enemy) &&
               BattleUtility::IsTargetableCondition(fighter, Condition{condition}, *enemy);
    });
    if (found)
        Debug::Log(Format("{0} has a priority target: code {1}, condition {2}", fighter.Path(), code, condition));
    return found;
}
} // namespace

namespace BattleUtility
{
BattleTargetCode BuildTargetCode(Enumerations::CharacterType characterType, Enumerations::ElementalType elemental)
{
    // The flags are joined into one mask and `Is` asks for any shared flag, so a code of Fire and
    // Knight also admits an archer of fire.
    return ClassFlag(characterType) | ElementFlag(elemental);
}

bool IsBoss(const Fighter& fighter)
{
    return Is(fighter.TargetCode, BattleTargetCode::Character_Boss | BattleTargetCode::Character_RaidBoss);
}

Enumerations::DamageType CheckDamageType(const Fighter& fighter)
{
    // The first default skill decides; a fighter without one counts as physical.
    return fighter.DefaultSkills.empty() ? Enumerations::DamageType::PhysicsDamage
                                         : fighter.DefaultSkills.front()->DamageType;
}

bool CheckRangeType(const Fighter& fighter)
{
    return fighter.DefaultAttackRange > kMeleeRangeLimit;
}

bool IsTargetable(const Fighter& attacker, BattleTargetCode code, const Fighter& target)
{
    if (code == BattleTargetCode::All_WithMe)
        return true;
    // Comes after `All_WithMe` and before the flags, so a fighter never matches itself through its
    // class or element: a fire fighter that looks for Fire does not find itself.
    if (&attacker == &target)
        return code == BattleTargetCode::Self;
    return code == BattleTargetCode::All || (code != BattleTargetCode::Self && Is(code, target.TargetCode));
}

bool IsTargetableCondition(const Fighter& attacker, Condition condition, const Fighter& target)
{
    // These look at the target alone, or beside the attacker, so several fighters of a side can
    // pass. Rankings and styles go through the pick below, which at most one fighter matches.
    if (!HasRule(condition) || IsKinship(condition))
        return HasTrait(attacker, condition, target);
    if (condition == Condition::LastAttackMe)
        return target.LastAttackController == &attacker;

    const BattleGroup& battle = *attacker.CurrentBattleGroup;
    // The pick is made among the target's own side. For `LastLeaderAttacked`, the leader is that
    // of the attacker's side, while the search still runs over the target's side.
    const Side& side = battle.GetGroup(target.IsPlayer);
    const FighterRef pick = condition == Condition::LastLeaderAttacked
                                ? FindAttackerOf(battle.GetGroup(attacker.IsPlayer).LeaderSoulController, side)
                                : Pick(side, attacker, condition);
    return pick && pick->BattleID == target.BattleID;
}

bool FindConditionTarget(const Side& group, const Fighter& attacker, Condition condition, FighterList& found)
{
    // The list is replaced here, whereas `FindConditionTarget2` appends to what it is given.
    found.clear();
    if (!HasRule(condition))
        found = group.Controllers;
    else if (const FighterRef pick = Pick(group, attacker, condition))
        found.push_back(pick);
    return !found.empty();
}

bool FindConditionTarget2(const Side& group, const Fighter& attacker, BattleTargetCode code, Condition condition,
                          int targetCount, FighterList& found)
{
    std::ranges::copy_if(group.Controllers, std::back_inserter(found),
                         [&](const FighterRef& each) { return IsTargetable(attacker, code, *each); });
    // Without a rule neither the count nor `IsPlayerTargetable` applies, and all whom the code
    // admits stay. With one, the steps below work on the whole list, including entries that the
    // caller passed in.
    if (HasRule(condition))
    {
        std::erase_if(found, [](const FighterRef& each) { return !each->IsPlayerTargetable(); });
        Arrange(found, attacker, condition);
        // The cut follows the arranging, so the best suited remain. The clamp turns a negative
        // count into 0 and keeps `resize` from adding null entries when the count exceeds the
        // list.
        found.resize(std::clamp(targetCount, 0, static_cast<int>(found.size())));
    }
    return !found.empty();
}

bool SearchPriorityTargetList(const Fighter& attacker, bool ignorePriority, const Side& targetGroup, int targetCount,
                              FighterList& found)
{
    if (!ignorePriority && attacker.HasPriorityTarget)
        return FindConditionTarget2(targetGroup, attacker, attacker.CurrentTargetCode, attacker.CurrentTargetCondition,
                                    targetCount, found);

    const FighterRef target = attacker.TargetController();
    for (const FighterRef& fighter : targetGroup.Controllers)
    {
        // The attacker's target goes to the front and the others keep their order. A hidden target
        // is left out like any other, and `targetCount` sets no limit on this path.
        if (!fighter->HaveStatus(Fighter::SpecialStatus::Hidden))
            found.insert(fighter == target ? found.begin() : found.end(), fighter);
    }
    return true;
}

bool AutoPriorityTarget(const Fighter& fighter, const std::vector<Fighter::SkillRow>& skills, std::vector<int>& indexes)
{
    const Side& enemies = fighter.CurrentBattleGroup->GetGroup(!fighter.IsPlayer);
    // Equal shares do not count as losing.
    const bool isLosing = HealthShare(fighter.CurrentBattleGroup->GetGroup(fighter.IsPlayer)) < HealthShare(enemies);

    indexes.clear();
    for (int index = 0; index < std::ssize(skills); ++index)
    {
        const auto& sentences = skills[index]->Sentences;
        // When losing, the first skill with support sentences ends the search, and its index is
        // added once for each of them. If skill 0 finds one priority target and skill 1 has two
        // support sentences, the result is 0, 1, 1, and later skills are not looked at.
        if (const auto supports = isLosing ? std::ranges::count_if(sentences, IsSupport) : 0)
        {
            indexes.insert(indexes.end(), supports, index);
            break;
        }
        // An index is repeated here too, once for each sentence that finds a target.
        for (const ProtoData::BattleSentence& sentence : sentences)
        {
            if (FindsPriorityTarget(fighter, sentence, enemies))
                indexes.push_back(index);
        }
    }
    return !indexes.empty();
}
} // namespace BattleUtility
