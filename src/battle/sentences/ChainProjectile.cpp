/*
 * Picks the next target for a projectile that has just hit and sends a copy of it on from the
 * fighter it hit. Hop reads the projectile event from the attacker's body, chooses by chance or by
 * distance, and records the choice in the target list and count of the damage. Both are handed on
 * with the next flight, so that a later hop can tell whom the chain has met.
 */
#include "battle/sentences/ChainProjectile.h"

#include "battle/fighters/FighterBody.h"
#include "battle/sentences/SentenceActions.h"

namespace
{
using namespace Sentences;
using PlayableAnimation::PlayableAnimationEvent;

// Bounds the redraws, so that the loop also ends when the list holds nobody but the defender.
constexpr int kMaxDraws = 11;

// The last draw counts even if it is the defender again.
FighterRef DrawOther(const Fighter& attacker, const FighterList& enemies, const Fighter& defender)
{
    FighterRef drawn;
    for (int draw = 0; draw < kMaxDraws && (!drawn || drawn == &defender); ++draw)
        drawn = enemies[attacker.Draws().Range(0, static_cast<int>(enemies.size()))];
    return drawn;
}

FighterRef NearestUnmet(const FighterList& enemies, const Fighter& defender, const FighterList& met)
{
    FighterRef nearest;
    float best = std::numeric_limits<float>::infinity();
    for (const FighterRef& enemy : enemies)
    {
        if (enemy == &defender || enemy->IsDead() || enemy->HaveStatus(Status::Hidden) ||
            std::ranges::find(met, enemy) != met.end())
            continue;
        // Squared distances sort like real ones and need no root. On a tie the enemy earlier in
        // the list stays.
        if (const float distance = Math::SquaredLength(enemy->Position() - defender.Position()); distance < best)
        {
            nearest = enemy;
            best = distance;
        }
    }
    return nearest;
}
} // namespace

void ChainProjectile::Hop(Fighter& attacker, Fighter& defender, const SkillRow& skill, DamageInfo& damage,
                          bool atRandom)
{
    const PlayableAnimationEvent* event =
        damage.SourceEvent ? attacker.Body()->GetEventData(*damage.SourceEvent) : nullptr;
    if (!event || event->EventType != PlayableAnimationEvent::Type::Projectile)
        return;

    // The first hop starts the list with the fighter just hit, or a later hop could choose it as
    // unmet.
    if (!damage.TargetList)
        damage.TargetList = MakeShared<FighterList>(FighterList{defender});
    const FighterList& enemies = Enemies(attacker).Controllers;
    const FighterRef next =
        atRandom ? DrawOther(attacker, enemies, defender) : NearestUnmet(enemies, defender, *damage.TargetList);
    if (!next)
        return;
    damage.TargetList->push_back(next);
    ++damage.DamageCount;

    PlayableAnimation::ProjectileEventData shot = event->ProjectileEvent.ScriptedCopy();
    shot.BoneTransform = nullptr;
    // A speed of zero or less gives a flight time of 0 instead of a division by zero.
    const float flightTime = shot.Speed > 0 ? glm::distance(attacker.Position(), defender.Position()) / shot.Speed : 0;
    defender.ShowProjectile(shot, *damage.SourceEvent, *next, flightTime);
    defender.OnProjectileChain(attacker, *next, flightTime, *damage.SourceEvent, shot.InvokeType, defender.Position(),
                               false, skill, damage.DamageCount, damage.TargetList);
}
