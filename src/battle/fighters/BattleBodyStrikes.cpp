/*
 * Turns the events of a playing clip into battle actions and into what the player sees.
 * `OnAnimationEvent` hands an event to its handler; attacks and projectiles then gather victims
 * through `SearchVictims` and report hits to `Controller`, which holds the rules. When there is no
 * priority list, or the event has no hit boxes, the blow goes to the current target instead. A
 * body without a controller shows sparks and projectiles on `mTargetActor` but deals nothing.
 * `mEarlierVictims` carries victims from one projectile event to the next until `BeginAttack`
 * clears it.
 */
#include "battle/fighters/ActorEvents.h"
#include "battle/fighters/BattleBody.h"
#include "battle/fighters/SoulController.h"
#include "battle/model/BattleGroup.h"
#include "battle/rules/BattleHitBox.h"
#include "battle/rules/BattleUtility.h"
#include "battle/time/BattleTimeManager.h"
#include "core/log/Debug.h"

using namespace PlayableAnimation;

namespace
{
// How far beyond its approach range a blow still lands.
constexpr float kReachTolerance = 1;

// A speed of zero or less means instant arrival and avoids the division. A distance of 12 at speed
// 4 takes 3 seconds.
float FlightTime(const ProjectileEventData& shot, Vec3 from, Vec3 to)
{
    return shot.Speed > 0 ? glm::distance(from, to) / shot.Speed : 0;
}

// Guards the code below that reads `CurrentBattleGroup` without a check of its own; a null fighter
// counts as not fighting.
bool IsFighting(const FighterRef& fighter)
{
    return fighter && fighter->IsInBattle && fighter->CurrentBattleGroup;
}

// The caller must have checked that the fighter has a battle group. The side is read from
// `IsPlayer`, so a team-reversed fighter gets its former allies here.
const BattleGroup::Group& EnemiesOf(const BattleControllerBase& fighter)
{
    return fighter.CurrentBattleGroup->GetGroup(!fighter.IsPlayer);
}
} // namespace

void BattleBody::OnAnimationEvent(const PlayableAnimationEvent& event, AnimationEventInfo info)
{
    // This runs before the switch, so a target picked by `BeginAttack` is already in place when
    // the same event strikes or shoots.
    if (const PlayableAnimationEvent* listed = GetEventData(info); listed && listed->AttackEventIndex == 1)
        BeginAttack();

    switch (event.EventType)
    {
    case PlayableAnimationEvent::Type::Attack: return HandleAttack(event.AttackEvent, info);
    case PlayableAnimationEvent::Type::Projectile: return HandleProjectile(event, info);
    case PlayableAnimationEvent::Type::Sound: return HandleSound(event.SoundEvent);
    case PlayableAnimationEvent::Type::Effect: return HandleEffect(event);
    case PlayableAnimationEvent::Type::Camera: return HandleCamera(event.CameraEvent);
    case PlayableAnimationEvent::Type::Special: return HandleSpecial(event.SpecialEvent);
    }
}

void BattleBody::BeginAttack()
{
    // Victims of the last attack must not be reused by a fixed-target shot of this one.
    mEarlierVictims.clear();
    if (!Controller)
        return;
    BattleControllerBase& fighter = *Controller;
    // Later hits may share the rolls of the first hit, so the old record has to go before a new
    // attack rolls.
    fighter.CurrentDamage.reset();
    // An existing target is kept; the search below is for a fighter that has none.
    if (mTargetActor || !IsFighting(Controller))
        return;

    FighterRef target;
    if (fighter.HasPriorityTarget)
        target = fighter.ApplyPriorityTarget(fighter.CurrentTargetCode, fighter.CurrentTargetCondition, nullptr);
    // Covers both a fighter without a priority rule and a rule that found nobody.
    if (!target)
        target = fighter.CurrentBattleGroup->FindClosestEnemy(fighter, fighter.IsPlayer, BattleTargetCode::All);
    fighter.SetTarget(target);
}

FighterRef BattleBody::TargetFighter() const
{
    return mTargetActor ? mTargetActor->Controller : nullptr;
}

// Collects who stands in the hit boxes and how many may be struck. `Controller` must be in a
// battle group. When a side yields no priority list, the budget drops to `budgetWithoutPriority`
// and `NoPriority` stays set, even if the other side does yield one.
BattleBody::VictimSearch BattleBody::SearchVictims(const HitEventData& hit, int budgetWithoutPriority) const
{
    VictimSearch search{.Budget = Controller->GetLastSkillMaxTargetCount()};
    const auto searchSide = [&](bool isPlayer) {
        FighterList candidates;
        if (!BattleUtility::SearchPriorityTargetList(*Controller, hit.IgnorePriority,
                                                     Controller->CurrentBattleGroup->GetGroup(isPlayer), search.Budget,
                                                     candidates))
        {
            search.Budget = budgetWithoutPriority;
            search.NoPriority = true;
        }
        FighterList inside;
        std::vector<int> boxIndexes;
        // `inside` and `boxIndexes` run in parallel: the same index gives a fighter and the box
        // that caught it.
        BattleUtility::SearchHitBoxInternal(candidates, hit.HitBoxes, inside, boxIndexes);
        for (size_t index = 0; index < inside.size(); ++index)
        {
            // A fighter already listed is not added again, so it is struck once per event and
            // keeps the first box that caught it.
            if (std::ranges::count(search.Victims, inside[index], &Victim::Fighter) == 0)
                search.Victims.push_back({inside[index], boxIndexes[index]});
        }
    };
    // Enemies are searched first and so come first in the list; when both sides are searched, they
    // use up the budget before allies do.
    if (hit.AreaTarget != AreaTargetType::Ally)
        searchSide(!Controller->IsPlayer);
    if (hit.AreaTarget != AreaTargetType::Enemy)
        searchSide(Controller->IsPlayer);
    return search;
}

// A victim kept from an earlier event may name a box that this event lacks.
Vec3 BattleBody::AttackPosition(const HitEventData& hit, const Victim& victim) const
{
    const Ref<BattleHitBox> box =
        victim.HitBoxIndex < std::ssize(hit.HitBoxes) ? hit.HitBoxes[victim.HitBoxIndex] : nullptr;
    // A flagged box makes the blow come from the box's own place; otherwise it comes from the
    // body.
    return box && box->UseAsAttackPosition ? box->Owner().Position() : Position();
}

void BattleBody::HandleAttack(const AttackEventData& attack, AnimationEventInfo info)
{
    // Without a fighter there are no rules to ask, so the target just plays its spark and hit
    // reaction. The check below then ends the method.
    if (!Controller && attack.HitTemplate && mTargetActor)
    {
        mTargetActor->EventPlayer->ShowHitEvent(attack.HitTemplate, attack.SpawnHitOnGround, false);
        mTargetActor->ShowDamageAnimation();
    }
    if (!IsFighting(Controller))
        return;

    // A hit can take this body from its fighter, as when a reflection ends a polymorph.
    const FighterRef fighter = Controller;
    bool reachesSelf = true;
    bool fallsBack = true;
    if (!attack.HitBoxes.empty())
    {
        // Without a priority list the loop below strikes nobody, and the budget of 1 matters only
        // for `reachesSelf`.
        VictimSearch search = SearchVictims(attack, 1);
        auto victim = search.Victims.begin();
        for (; victim != search.Victims.end() && search.Budget > 0 && !search.NoPriority; ++victim)
        {
            // The fighter itself is skipped at no cost to the budget; its own share comes from
            // `OnSkillSelf`.
            if (victim->Fighter == fighter)
                continue;
            fighter->OnAttack(*victim->Fighter, info, attack.InvokeType, AttackPosition(attack, *victim), true);
            --search.Budget;
        }
        // With `SelfAfterAlly`, the fighter is reached only if budget is left over. A budget of 3
        // with two other victims ends at 1 with nobody remaining, so it is reached; a budget of 2
        // ends at 0, so it is not.
        reachesSelf = !attack.SelfAfterAlly || search.Budget > search.Victims.end() - victim;
        fallsBack = search.NoPriority;
    }
    // `StrikeTarget` may still use `Controller`, because the loop above has struck nobody whenever
    // this is true.
    if (fallsBack)
        StrikeTarget(attack, info);
    // Uses the kept reference, since `Controller` may have changed during the strikes.
    if (reachesSelf && attack.InvokeType != EventInvokeType::Damage)
        fighter->OnSkillSelf(info);
}

void BattleBody::StrikeTarget(const AttackEventData& attack, AnimationEventInfo info)
{
    const FighterRef target = TargetFighter();
    if (!target || (attack.AreaTarget == AreaTargetType::Ally && !target->IsPlayer))
        return;
    // An approach range of 2, two radii of 0.5 and the tolerance of 1 give a reach of 4. Squared
    // distance is compared with 16, so a target at exactly 4 is missed.
    const float reach = mApproachRange + mRadius + mTargetActor->mRadius + kReachTolerance;
    if (Math::SquaredLength(mTargetActor->Position() - Position()) < reach * reach)
        Controller->OnAttack(*target, info, attack.InvokeType, Position(), false);
}

void BattleBody::HandleProjectile(const PlayableAnimationEvent& event, AnimationEventInfo info)
{
    const ProjectileEventData& shot = event.ProjectileEvent;
    // Shows the flight and, once it is over, the hit on the target; no damage is involved.
    if (!Controller && mTargetActor)
    {
        const float flightTime = FlightTime(shot, Position(), mTargetActor->Position());
        EventPlayer->HandleProjectileEvent(shot, *mTargetActor->EventPlayer, flightTime, std::nullopt);
        Start(mTargetActor->ShowHitEventAfterTime(flightTime, event));
    }
    if (!IsFighting(Controller))
        return;

    bool fallsBack = true;
    if (!shot.HitBoxes.empty())
    {
        VictimSearch search = SearchVictims(shot, 0);
        // Read before `search` is moved into the call below.
        fallsBack = search.NoPriority;
        ShootVictims(shot, info, std::move(search));
    }
    if (fallsBack)
        ShootTarget(shot, info);
    if (shot.InvokeType != EventInvokeType::Damage)
        Controller->OnSkillSelf(info);
}

void BattleBody::ShootVictims(const ProjectileEventData& shot, AnimationEventInfo info, VictimSearch search)
{
    // A fixed-target shot reuses the victims of the earlier shot instead of those now in the
    // boxes. The exchange empties the stored list, and the loop below refills it with those chosen
    // this time.
    if (shot.UseFixedTarget && !mEarlierVictims.empty())
        search.Victims = std::exchange(mEarlierVictims, {});
    if (search.Budget <= 0)
        return;

    FighterList chosen;
    for (auto victim = search.Victims.begin(); victim != search.Victims.end() && search.Budget > 0; ++victim)
    {
        chosen.push_back(victim->Fighter);
        mEarlierVictims.push_back(*victim);
        // The fighter itself is recorded as chosen but takes no projectile and no budget.
        if (victim->Fighter == Controller)
            continue;
        if (!shot.TargetAfterApply)
            Shoot(shot, info, *victim->Fighter, AttackPosition(shot, *victim), true);
        --search.Budget;
    }
    // With `TargetAfterApply`, one projectile flies to the current target and carries the chosen
    // list, which is hit on its arrival. Without a target nothing flies.
    if (const FighterRef target = TargetFighter(); target && shot.TargetAfterApply)
        Shoot(shot, info, *target, Position(), true, chosen);
}

void BattleBody::ShootTarget(const ProjectileEventData& shot, AnimationEventInfo info)
{
    const FighterRef target = TargetFighter();
    if (!target)
        return;
    // An ally shot without a priority list may go only to a target on the shooter's side; any
    // other is logged and not fired.
    if (shot.AreaTarget != AreaTargetType::Ally || target->IsPlayer == Controller->IsPlayer)
        return Shoot(shot, info, *target, Position(), false);
    Debug::LogError(fmt::format("타겟설정이 잘못됨. (아군타겟인데 범위설정이 되지 않았음) name : {0}, skillID : {1}",
                                Controller->Owner().Name(), Controller->LastSkill() ? Controller->LastSkill()->ID : 0));
}

void BattleBody::Shoot(const ProjectileEventData& shot, AnimationEventInfo info, BattleControllerBase& victim,
                       Vec3 position, bool isArea, const FighterList& hitOnArrival)
{
    // One flight time serves both the picture and the pending hit, so the damage lands as the
    // projectile arrives.
    const float flightTime = FlightTime(shot, Position(), victim.Position());
    Controller->ShowProjectile(shot, info, victim, flightTime);
    Controller->OnProjectile(victim, flightTime, info, shot.InvokeType, position, isArea, hitOnArrival);
}

void BattleBody::HandleEffect(const PlayableAnimationEvent& event)
{
    const EffectEventData& effect = event.EffectEvent;
    // The effect plays on this body, on the current target, or on the enemies of the priority
    // list, depending on its flags.
    if (!effect.PlayOnEnemy)
        EventPlayer->HandleEffectEvent(effect, effect.IsSpecialSkill);
    else if (!effect.HasPriority && mTargetActor)
        mTargetActor->EventPlayer->HandleEffectEvent(effect, effect.IsSpecialSkill);
    else if (effect.HasPriority && Controller && Controller->CurrentBattleGroup)
    {
        FighterList enemies;
        if (BattleUtility::SearchPriorityTargetList(*Controller, false, EnemiesOf(*Controller),
                                                    Controller->GetLastSkillMaxTargetCount(), enemies))
        {
            for (const FighterRef& enemy : enemies)
                static_cast<BattleBody*>(enemy->Body().Get())
                    ->EventPlayer->HandleEffectEvent(effect, effect.IsSpecialSkill);
        }
    }

    // Other kinds of fighter give null here, so they play the effect without starting a special
    // action.
    const Ref<SoulController> soul = Controller.As<SoulController>();
    if (effect.IsSpecialSkill && soul && soul->CanUseSpecialSkill)
        StartSpecialAction(event);
}

void BattleBody::HandleCamera(const CameraEventData& camera)
{
    if (camera.CameraEventType == CameraEventData::Type::Directing)
        Animator->OnDirectingSkill(true);
    else if (camera.CameraEventType == CameraEventData::Type::Shake && IsFighting(Controller))
        ActorEvents::CameraShakeRequested(camera.Amount, camera.Duration);
}

void BattleBody::HandleSpecial(const SpecialEventData& special)
{
    using enum SpecialEventData::Type;
    switch (special.SpecialEventType)
    {
    case Teleport: return TeleportToTarget();
    case Provoke: return this->Provoke();
    case Speech: return EventPlayer->ShowSpeach(special.StringIndex, special.IsShout);
    case Summon:
        if (Controller)
            Controller->OnSummon(special.SummonTransform, Controller->GetLastSkillMaxTargetCount());
        break;
    case Introduce:
        if (Controller)
            Controller->OnIntroduceEvent();
        break;
    case Show:
        for (const Ref<Object>& part : special.ShowObjects)
        {
            // Each part shown again leaves `mHideObjects`, even if it was hidden more than once,
            // so the list names just the parts still hidden by these events.
            part->SetActive(true);
            std::erase(mHideObjects, part);
        }
        break;
    case Hide:
        for (const Ref<Object>& part : special.HideObjects)
        {
            part->SetActive(false);
            mHideObjects.push_back(part);
        }
        break;
    case Approach:
    case Upgrade: break;
    }
}

// Behind the target, or in front of it when that would be off the field.
void BattleBody::TeleportToTarget()
{
    if (!Controller || Controller->IsTDMode() || !mTargetActor)
        return;
    Vec3 target = mTargetActor->Position();
    // Keeping the body's own height makes the offset horizontal, so the jump neither lifts nor
    // sinks it.
    target.y = Position().y;
    const Vec3 offset = target - Position();
    // The two radii keep the bodies apart. From x 0 to a target at x 10 with radii of 1, this is
    // 2: the body lands at 12, or at 8 if 12 is out of bounds.
    const Vec3 beyond = Math::Normalized(offset) * (mTargetActor->mRadius + mRadius);
    const bool staysInFront =
        IsFighting(Controller) && !Controller->CurrentBattleGroup->Bound.IsInside(target + beyond);
    // Both cases turn the body towards the target: backwards after passing it, forwards when
    // stopping short.
    RotateCharacter(staysInFront ? offset : -offset);
    Controller->SetDestinationWithTeleport(staysInFront ? target - beyond : target + beyond);
}

void BattleBody::Provoke()
{
    if (!Controller || !Controller->CurrentBattleGroup)
        return;
    // Loops over a copy, so a change to the group's list during `SetTarget` cannot upset the
    // iteration.
    for (const FighterRef& enemy : FighterList(EnemiesOf(*Controller).Controllers))
        enemy->SetTarget(Controller);
}

void BattleBody::ShowHitEvent(const PlayableAnimationEvent& event, bool showGetHit, std::optional<int> sparkIndex)
{
    if (const HitEventData* hit = event.Hit())
    {
        const int count = static_cast<int>(hit->HitTemplates.size());
        // A body outside a battle shows its main spark.
        int index = kMainSpark;
        // A given index is used as it is and costs no random draw; neither does an event without
        // alternatives.
        if (count > 0 && sparkIndex)
            index = *sparkIndex;
        else if (count > 0 && Controller && Controller->CurrentBattleGroup)
            index = Controller->Draws().Range(0, count);
        // Any index outside the list means the main template. With 3 alternatives, 1 picks the
        // second and 3 the main one.
        const bool isAlternative = index >= 0 && index < count;
        EventPlayer->ShowHitEvent(isAlternative ? hit->HitTemplates[index] : hit->HitTemplate, hit->SpawnHitOnGround,
                                  false);
        PlaySoundHere(hit->HitSound);
    }
    if (showGetHit)
        ShowDamageAnimation();
}

// The event is taken by value, because the caller's reference may be gone when the wait ends.
Routine BattleBody::ShowHitEventAfterTime(float seconds, PlayableAnimationEvent event)
{
    co_await Seconds(seconds);
    // The body can be destroyed during the wait, and then nothing is shown.
    if (!IsDestroyed())
        ShowHitEvent(event, true, kMainSpark);
}

void BattleBody::StartSpecialAction(const PlayableAnimationEvent& event)
{
    const Ref<BattleTimeManager> clock = BattleTimeManager::Instance();
    // A body already on the special-skill layer does not start a second action.
    if (!Controller || !clock || Owner().Layer() == PlayableAnimator::SpecialSkillLayer())
        return;
    // The callback holds a pinned reference, so the body's memory is still there when the clock
    // calls `EndSpecialAction`.
    clock->SetDirectingSkill(0, event.AnimationLength, [self = Ref(this).Pin()] { self->EndSpecialAction(); });
    Animator->OnDirectingSkill(true);
    Animator->SetChangeLayer(true);
    ActorEvents::SpecialActionStarted(*this);
}

// The screen is given back even when the body has been destroyed meanwhile.
void BattleBody::EndSpecialAction()
{
    // The animator may be gone by now, but listeners are told of the end either way, to match
    // `SpecialActionStarted`.
    if (Animator)
    {
        Animator->OnDirectingSkill(false);
        Animator->SetChangeLayer(false);
    }
    ActorEvents::SpecialActionEnded(*this);
}

// Every body that a fighter drives is one of these.
void BattleBody::ShowProjectile(const PlayableAnimation::ProjectileEventData& shot, FighterBody& target,
                                float flightTime)
{
    // The curve is the battle's draw whether or not the flight is shown, so that the battle draws alike with and
    // without the view.
    std::optional<int> curve;
    if (shot.ProjectileTemplate && flightTime > 0 && Controller && Controller->CurrentBattleGroup)
        curve = Controller->Draws().Range(0, static_cast<int>(shot.CurveList.size()));
    // Without a drawn curve the event player receives an empty option.
    EventPlayer->HandleProjectileEvent(shot, *static_cast<BattleBody&>(target).EventPlayer, flightTime, curve);
}
