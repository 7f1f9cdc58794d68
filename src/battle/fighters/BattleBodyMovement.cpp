/*
 * Moves and turns a body each frame and pushes overlapping bodies apart. An update works out the
 * permissions, picks a heading, bends it by the pushes gathered since the last update, and then
 * sets rotation and position. Pushes are not applied where they arise: PushEachOther adds them to
 * each body's push vector, and Steer uses them up as a velocity. Distances are measured on the
 * ground plane, and walking leaves the height alone.
 */
#include "battle/fighters/BattleBody.h"
#include "battle/fighters/BattleControllerBase.h"
#include "battle/model/BattleGroup.h"
#include "battle/model/recording/BaseStream.h"
#include "engine/runtime/Time.h"

#include <algorithm>

namespace
{
// Compared with a squared distance, and multiplied by the body's scale.
constexpr float kArrivalThreshold = 0.1f;
// The share of the remaining turn made per second: a step of 0.02 seconds turns a tenth of the
// way, and one of 0.2 or more the whole way.
constexpr float kTurnRate = 5;
// The speed that one unit of overlap gives.
constexpr float kPushRate = 10;
// Root motion may carry a body at most 60 degrees around its target in one step.
constexpr float kLeastCosineAroundTarget = 0.5f;

Vec3 OnGround(Vec3 vector)
{
    return {vector.x, 0, vector.z};
}

bool IsWithin(Vec3 offset, float distance)
{
    return glm::dot(offset, offset) <= distance * distance;
}
} // namespace

void BattleBody::OnUpdate()
{
    // Comes first, because the heading, the run animation and the steering all read CanMove.
    RefreshPermissions();
    const Heading heading = ChooseHeading();
    HandleBaseLayerAnimations(!IsRaidMode && heading.ShouldMove && CanMove);
    const Vec3 velocity = Steer(heading);
    // In raid mode the body is neither turned nor moved here, but Steer has still used up its
    // pushes.
    if (IsRaidMode)
        return;

    RotateCharacter(LookDirection);
    const Vec3 position = NextPosition(velocity);
    const bool isBound = Controller && Controller->IsInBattle && Controller->CurrentBattleGroup;
    Owner().SetPosition(isBound ? Controller->CurrentBattleGroup->Bound.ClampIntoStage(position) : position);
}

void BattleBody::RefreshPermissions()
{
    CanMove = MoveSpeed > 0 && Animator->DefaultLayer.CanMove() && Animator->BaseLayer.CanMove() && !IsStunned;
    // Walking to a set point and fleeing both rule out skills, as do a stun and a skill already
    // playing.
    CanUseSkill = !Animator->DefaultLayer.IsPlaying() && !TargetPosition && !IsStunned && !FleeDirection;
}

BattleBody::Heading BattleBody::ChooseHeading()
{
    mMoveAgainDelay -= Time::SmoothDelta();
    // Fleeing goes before a set point, and a set point before the target.
    if (FleeDirection)
        return {*FleeDirection, true};

    if (CanMove && TargetPosition)
    {
        const Vec3 offset = OnGround(*TargetPosition - Position());
        // The threshold is for the squared distance: 0.1 at scale 1 means arriving within about
        // 0.32 units.
        const bool hasArrived = Math::SquaredLength(offset) < kArrivalThreshold * Owner().WorldScale().x;
        if (hasArrived)
        {
            TargetPosition.reset();
            mMoveAgainDelay = kMoveAgainDelay;
        }
        return {Math::Normalized(offset), !hasArrived};
    }

    if (!mTargetActor)
        return {Owner().Forward(), false};
    const Vec3 offset = OnGround(mTargetActor->Position() - Position());
    // While the body walks, the delay is put back to 0.5 each frame. Once it stops, the delay runs
    // down, and a target that steps away within that half second is not followed yet.
    const bool isResting = !mWasMoving && mMoveAgainDelay > 0;
    // Measured between centres: with two radii of 0.75 and an approach range of 1, it walks until
    // they are 2.5 apart.
    const bool shouldMove = !IsWithin(offset, mTargetActor->mRadius + mRadius + mApproachRange) && !isResting;
    if (shouldMove)
        mMoveAgainDelay = kMoveAgainDelay;
    return {Math::Normalized(offset), shouldMove};
}

// Uses up the pushes. They bend a walk but never slow it, and never drive a standing body into its target.
Vec3 BattleBody::Steer(const Heading& heading)
{
    const Vec3 push = std::exchange(mPushVector, Vec3(0));
    const Vec3 direction = heading.Direction;
    const float pushAhead = glm::dot(direction, push);
    Vec3 velocity = push;
    Vec3 look = LookDirection;

    mWasMoving = heading.ShouldMove && CanMove;
    // The part of the push against the walk is taken out, and normalising keeps the speed at
    // MoveSpeed. Heading (0, 0, 1) with push (3, 0, -4) gives (3, 0, 1) before normalising:
    // sideways, but still forward.
    if (mWasMoving)
        look = velocity = Math::Normalized(direction + (push - direction * std::min(0.f, pushAhead))) * MoveSpeed;
    else if (mTargetActor)
    {
        // A standing body loses the part of the push towards its target: (3, 0, 4) becomes (3, 0,
        // 0) when the target lies along z. A push away from the target stays whole.
        velocity = push - direction * std::max(0.f, pushAhead);
        look = direction;
    }
    if (!IsRaidMode && CanRotate() && !IsStunned)
        LookDirection = look;
    return velocity;
}

Vec3 BattleBody::NextPosition(Vec3 velocity) const
{
    const Vec3 start = Position();
    Vec3 position = start + velocity * Time::SmoothDelta();
    if (Time::Scale() != 0 && Animator->RawDeltaPosition != Vec3(0))
    {
        const Vec3 motion = Math::LookRotation(LookDirection) * Animator->RawDeltaPosition;
        // Compares the side of the target before and after the motion. From 1 unit in front, a
        // lunge of 0.5 keeps its side; one of 1.5 would end behind the target, so the whole motion
        // is dropped.
        const auto staysOnItsSide = [&] {
            const Vec3 offset = OnGround(position - mTargetActor->Position());
            return glm::dot(Math::Normalized(offset + motion), Math::Normalized(offset)) > kLeastCosineAroundTarget;
        };
        // The missing target has to be tested first, as the last test uses it. An animation that
        // forbids turning may carry the body past its target.
        if (!mTargetActor || !CanRotate() || staysOnItsSide())
            position += motion;
    }
    return {position.x, start.y, position.z};
}

void BattleBody::SetTarget(Ref<FighterBody> target)
{
    mTargetActor = target == this ? nullptr : target.As<BattleBody>();
}

void BattleBody::Stop()
{
    mTargetActor = nullptr;
    TargetPosition.reset();
}

void BattleBody::SetApproachRange(float distance)
{
    // The new range is stored either way, but only a real change reaches the recording.
    if (std::exchange(mApproachRange, distance) == distance)
        return;
    if (const BattleGroup* group = Controller ? Controller->CurrentBattleGroup : nullptr; group && group->Stream)
        group->Stream->WriteMessage(ApproachMessage{.BattleID = Controller->BattleID, .ApproachAmount = distance});
}

bool BattleBody::IsInRange(float attackRange) const
{
    // In raid mode distance does not count: having a target is enough.
    return mTargetActor && (IsRaidMode || IsWithin(OnGround(mTargetActor->Position() - Position()),
                                                   mTargetActor->mRadius + mRadius + attackRange));
}

void BattleBody::SetRotation(Vec3 degrees)
{
    // Sets the wish alone; the body turns towards it over the following updates.
    LookDirection = Math::FromEuler(degrees) * Vec3(0, 0, 1);
}

void BattleBody::RefreshLookDirection()
{
    LookDirection = Math::Normalized(OnGround(Owner().Forward()));
}

void BattleBody::RotateCharacter(Vec3 direction)
{
    // A zero direction has no rotation to look along, so the body keeps the one it has.
    if (OnGround(direction) == Vec3(0))
        return;
    const float share = Math::Clamp01(Time::SmoothDelta() * kTurnRate);
    Owner().SetRotation(glm::normalize(glm::slerp(Owner().Rotation(), Math::LookRotation(OnGround(direction)), share)));
}

bool BattleBody::CanRotate() const
{
    return Animator->BaseLayer.CanRotate() && Animator->DefaultLayer.CanRotate();
}

ActorPushMode BattleBody::PushMode() const
{
    return (Animator->DefaultLayer.IsPlaying() ? Animator->DefaultLayer : Animator->BaseLayer).PushMode();
}

void BattleBody::Push(Vec3 overlap)
{
    // In another mode a body still pushes its neighbours but does not give way itself.
    if (PushMode() == ActorPushMode::Default)
        mPushVector += overlap * kPushRate;
}

void BattleBody::PushEachOther(BattleBody& a, BattleBody& b, RandomGenerator& draws)
{
    const Vec3 offset = OnGround(b.Position() - a.Position());
    const float reach = a.mRadius + b.mRadius;
    if (!IsWithin(offset, reach))
        return;
    Vec3 normal = Math::Normalized(offset);
    // Two bodies on the same spot have no direction between them, so a draw picks the right or
    // left of the first.
    if (normal == Vec3(0))
        normal = a.Owner().Rotation() * Vec3(draws.Value() > 0.5f ? 1 : -1, 0, 0);
    const float overlap = reach - glm::length(offset);
    const float totalWeight = a.Weight + b.Weight;
    // Each gives way by the other's share of the weight: with weights 3 and 1 and an overlap of
    // 0.4, the first gets 0.1 and the second 0.3. Two weightless bodies share equally.
    const float share = totalWeight > 0 ? a.Weight / totalWeight : 0.5f;
    a.Push(-normal * overlap * (1 - share));
    b.Push(normal * overlap * share);
}

// Every body that a fighter drives is one of these.
void BattleBody::PushFighters(const std::vector<Ref<FighterBody>>& bodies, RandomGenerator& draws)
{
    // Most pairs are far apart: a sweep along x finds those that may touch, on a compact copy, and the pushes then go
    // in the order of the bodies, pair by pair, as a comparison of every pair would make them.
    struct Disc
    {
        Vec3 Centre;
        float Radius;
        float Left;
        std::uint32_t Index;
    };
    // Rounding may put a touching pair a hair apart on x alone; the exact test below decides.
    constexpr float kSweepSlack = 0.01f;
    // Static so that their memory is reused from call to call, which means that two calls must
    // never overlap.
    static std::vector<BattleBody*> pushed;
    static std::vector<Disc> discs;
    static std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    pushed.clear();
    discs.clear();
    for (const Ref<FighterBody>& ref : bodies)
    {
        BattleBody* body = static_cast<BattleBody*>(ref.Get());
        if (body && body->PushMode() != ActorPushMode::Ignore)
        {
            const Vec3 centre = OnGround(body->Position());
            // The index counts the bodies kept in `pushed`, not those passed in, since null and
            // ignoring ones are skipped.
            discs.push_back(
                {centre, body->mRadius, centre.x - body->mRadius, static_cast<std::uint32_t>(pushed.size())});
            pushed.push_back(body);
        }
    }

    // The inner loop relies on this order: once one disc starts beyond the right edge, all later
    // ones do too.
    std::ranges::sort(discs, {}, &Disc::Left);
    pairs.clear();
    for (auto a = discs.begin(); a != discs.end(); ++a)
    {
        const float right = a->Centre.x + a->Radius + kSweepSlack;
        for (auto b = a + 1; b != discs.end() && b->Left <= right; ++b)
        {
            const float reach = a->Radius + b->Radius;
            const float depth = b->Centre.z - a->Centre.z;
            if (depth * depth <= reach * reach && IsWithin(b->Centre - a->Centre, reach))
                pairs.emplace_back(std::min(a->Index, b->Index), std::max(a->Index, b->Index));
        }
    }

    // Brings the pairs back from sweep order to body order. The order decides which pair gets
    // which random draw and how the pushes are summed, so leaving this out could change a battle's
    // course.
    std::ranges::sort(pairs);
    for (const auto& [a, b] : pairs)
        PushEachOther(*pushed[a], *pushed[b], draws);
}
