/*
 * Picks targets out of the Controllers lists of the two sides. The enemy searches answer null
 * outside a battle and look through the side opposite to the asker's, either for the nearest
 * candidate in one pass or for a random one through the group's own generator. They differ in whom
 * they admit: some pass over hidden fighters, others accept them. Callers must expect null
 * whenever nobody qualifies.
 */
#include "battle/fighters/BattleControllerBase.h"
#include "battle/model/BattleGroup.h"
#include "battle/rules/BattleUtility.h"
#include "core/log/Debug.h"

namespace
{
using Fighter = BattleControllerBase;

// Also the reach of the defence search: a candidate this far away or farther along x is not
// chosen.
constexpr float kDefenceLineLength = 10000;

bool IsLivingOther(const Fighter& asker, const Fighter& candidate)
{
    return &candidate != &asker && !candidate.IsDead();
}

bool IsVisibleOther(const Fighter& asker, const Fighter& candidate)
{
    return IsLivingOther(asker, candidate) && !candidate.HaveStatus(Fighter::SpecialStatus::Hidden);
}

// Counts the fighters that pass, draws an index, then walks to it, so the test must answer the
// same in both passes. If the second and fourth of four fighters pass and the draw is 1, the
// second lowers toSkip to 0 and the fourth is returned. With nobody passing, no number is drawn
// and the result is null.
template <class Test>
FighterRef PickAtRandom(RandomGenerator& draws, const FighterList& fighters, Test test)
{
    const int count = static_cast<int>(std::ranges::count_if(fighters, test));
    int toSkip = count > 0 ? draws.Range(0, count) : 0;
    for (const FighterRef& fighter : fighters)
    {
        // The order of the operands matters: only fighters that pass the test may lower the
        // counter.
        if (test(fighter) && toSkip-- == 0)
            return fighter;
    }
    return nullptr;
}
} // namespace

FighterRef BattleGroup::FindClosestEnemy(const Fighter& asker, bool isPlayer, BattleTargetCode code) const
{
    // Here the target code plays no part in the choice.
    if (subStageType == Enumerations::SubStageType::CHARDEFENSE)
        return FindSoulDefenceClosestEnemy(asker, isPlayer);
    return FindNearbyEnemy(asker, isPlayer, code, std::numeric_limits<float>::infinity());
}

FighterRef BattleGroup::FindSoulDefenceClosestEnemy(const Fighter& asker, bool isPlayer) const
{
    if (!IsInBattle())
        return nullptr;

    FighterRef choice;
    float best = kDefenceLineLength;
    for (const FighterRef& candidate : GetGroup(!isPlayer).Controllers)
    {
        // Only the x axis counts, so depth is ignored. Hidden fighters can be chosen, and of two
        // equally near the earlier in the list stays.
        const float distance = std::abs(candidate->Position().x - asker.Position().x);
        if (IsLivingOther(asker, *candidate) && distance < best)
        {
            choice = candidate;
            best = distance;
        }
    }
    if (!choice)
        Debug::LogError(" Found Null");
    return choice;
}

// The limit is compared with squared distances, so a range of 5 has to be passed as 25.
FighterRef BattleGroup::FindNearbyEnemy(const Fighter& asker, bool isPlayer, BattleTargetCode code, float limit) const
{
    if (!IsInBattle())
        return nullptr;

    // The code is only a preference: it shields a choice from nearer candidates that the code does not admit.
    FighterRef choice;
    bool isChoiceTargetable = false;
    float best = limit;
    for (const FighterRef& candidate : GetGroup(!isPlayer).Controllers)
    {
        if (!IsVisibleOther(asker, *candidate))
            continue;
        const float distance = Math::SquaredLength(asker.Position() - candidate->Position());
        const bool isTargetable = BattleUtility::IsTargetable(asker, code, *candidate);
        // A targetable choice at squared distance 9 is kept when an untargetable candidate at 4
        // follows. In the reverse order the one at 4 also stays, since 9 is not nearer, so the
        // order of the list matters.
        if (distance < best && (isTargetable || !isChoiceTargetable))
        {
            choice = candidate;
            isChoiceTargetable = isTargetable;
            best = distance;
        }
    }
    return choice;
}

FighterRef BattleGroup::FindRandomEnemy(const Fighter& asker, bool isPlayer) const
{
    if (!IsInBattle())
        return nullptr;
    return PickAtRandom(Draws(), GetGroup(!isPlayer).Controllers,
                        [&](const FighterRef& candidate) { return IsLivingOther(asker, *candidate); });
}

FighterRef BattleGroup::FindPriorityEnemy(const Fighter& asker, BattleTargetCode code,
                                          BattleTargetCondition condition) const
{
    if (!IsInBattle())
        return nullptr;
    // The code and the condition are strict here: if nobody meets both, the result is null rather
    // than a lesser choice.
    return PickAtRandom(Draws(), GetGroup(!asker.IsPlayer).Controllers, [&](const FighterRef& candidate) {
        return IsVisibleOther(asker, *candidate) && BattleUtility::IsTargetable(asker, code, *candidate) &&
               BattleUtility::IsTargetableCondition(asker, condition, *candidate);
    });
}

// Takes the first living fighter in list order, on either side and also outside a battle.
FighterRef BattleGroup::FindAliveSoul(bool isPlayer) const
{
    for (const FighterRef& fighter : GetGroup(isPlayer).Controllers)
    {
        if (!fighter->IsDead())
            return fighter;
    }
    return nullptr;
}

bool BattleGroup::IsAliveMonster() const
{
    // Asks about the side opposite the player's; the kind of fighter is not tested.
    return FindAliveSoul(false).IsSet();
}
