/*
 * Moves a character by swipes and taps and runs its activities. A swipe steps it directly; a tap
 * raycasts into the scene, stores the hit object in CurrentTouch and, by its tag, approaches it
 * and starts an activity. CurEventState blocks swipes during an activity, and the clip's first
 * strike time triggers the object's answer through OnAniEvent.
 */
#include "battle/view/touch/TouchObjectManager.h"

#include "battle/view/touch/ObjectEventManager.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Collider.h"
#include "engine/gfx/ModelAnimator.h"
#include "engine/gfx/ModelClip.h"
#include "engine/platform/Input.h"
#include "engine/runtime/Time.h"

REGISTER_COMPONENT(TouchObjectManager);

using Direction = SwipeDetector::Direction;

void TouchObjectManager::Describe(Members<TouchObjectManager>& m)
{
    m.Base<Component>().Optional(NAMED(CurAnimator)).Optional(NAMED(IdleAniName)).Optional(NAMED(MoveAniName));
    m.Optional(NAMED(HarvestAniName)).Optional(NAMED(FishingAniName)).Optional(NAMED(FishedAniName));
    m.Optional(NAMED(CookingAniName)).Optional(NAMED(MakingAniName)).Optional(NAMED(CollectingAniName));
    m.Optional(NAMED(AttackAniName)).Optional(NAMED(WalkSpeed)).Optional(NAMED(DistanceFromTarget));
    m.Optional(NAMED(ObjectHarvestAniName)).Optional(NAMED(ObjectFishingAniName)).Optional(NAMED(ObjectHitAniName));
}

void TouchObjectManager::OnCreate()
{
    // The animator must be found before the first Play, which does nothing without one.
    if (!CurAnimator)
        CurAnimator = Owner().GetInChildren<ModelAnimator>();
    Play(IdleAniName);
    const Ref<Object> detector = Object::Create("SwipeDetector");
    Swipes = detector->Add<SwipeDetector>();
    // The detector sits on an object of its own, so the callback checks that this component still
    // exists.
    Swipes->OnSwipe = [self = Ref<TouchObjectManager>(this)](Direction direction) {
        if (self)
            self->CheckDirection(direction);
    };
}

void TouchObjectManager::Play(const std::string& clip)
{
    // Callers ask for the same clip every frame while walking; skipping it keeps the clip from
    // restarting.
    if (clip == mPlaying || !CurAnimator)
        return;
    CurAnimator->Play(clip);
    mPlaying = clip;
    mPlayTime = 0;
}

void TouchObjectManager::CheckDirection(Direction direction)
{
    if (CurEventState != EventState::None)
        return;
    if (direction == Direction::None)
        return Play(IdleAniName);
    // A swipe cancels a walk begun by a tap. None returned earlier, so lifting the finger after a
    // tap leaves that walk running.
    mWalk.Stop();
    // Up is 1 and gives 0 degrees; Right is 3 and gives 90.
    const float facing = 45.f * static_cast<float>(static_cast<int>(direction) - 1);
    Owner().SetRotation(Quat(glm::radians(Vec3(0, facing, 0))));
    Play(MoveAniName);
    Owner().SetPosition(Owner().Position() + Owner().Forward() * (WalkSpeed * Time::Delta()));
}

void TouchObjectManager::OnUpdate()
{
    mPlayTime += Time::Delta();
    if (mAnswerAt && mPlayTime >= *mAnswerAt)
    {
        mAnswerAt.reset();
        OnAniEvent();
    }

    const Input& input = Input::Instance();
    const Ref<Camera> camera = Camera::Main();
    if (!input.IsPointerPressed() || !camera)
        return;
    const std::optional<CastHit> hit = Collider::Raycast(camera->ScreenRay(input.PointerPosition()));
    if (!hit)
        return;
    CurrentTouch = &hit->Target->Owner();
    const std::string& tag = hit->Target->Tag;
    if (tag == "Harvest")
        EventHarvest();
    else if (tag == "Fishing")
    {
        // The first tap casts and a second one lands the fish. While the character is still
        // walking there the state is None, so a tap starts the approach again.
        if (CurEventState == EventState::None)
            EventFishing();
        else if (CurEventState == EventState::Fishing)
            EventFished();
    }
    else if (tag == "Enemy")
        EventAttack();
    else if (tag == "Cooking")
        EventCooking();
    else if (tag == "Making")
        EventMaking();
    else if (tag == "Collecting")
        EventCollecting();
}

void TouchObjectManager::LookAtTouch()
{
    if (!CurrentTouch)
        return;
    const Vec3 target = CurrentTouch->Position();
    const Vec3 place = Owner().Position();
    // Directly above or below the target there is no horizontal direction to face.
    if (glm::length(Vec2(target.x - place.x, target.z - place.z)) > 0)
        Owner().LookAt({target.x, place.y, target.z});
}

bool TouchObjectManager::IsNearTouch() const
{
    // Height is ignored. CurrentTouch must be set, which callers check first.
    const Vec3 offset = CurrentTouch->Position() - Owner().Position();
    return glm::length(Vec2(offset.x, offset.z)) <= DistanceFromTarget;
}

void TouchObjectManager::Approach(EventState activity)
{
    LookAtTouch();
    // An earlier walk is stopped so that two routines never move the character at once.
    mWalk.Stop();
    if (IsNearTouch())
        return StartActivity(activity);
    mWalk = Start(CoWalkTo(activity));
}

Routine TouchObjectManager::CoWalkTo(EventState activity)
{
    // The target is read anew each frame, so a moving object is followed; if it disappears, the
    // walk ends without an activity.
    while (CurrentTouch)
    {
        if (IsNearTouch())
        {
            LookAtTouch();
            co_return StartActivity(activity);
        }
        MoveCharacter();
        co_await NextFrame();
    }
}

void TouchObjectManager::MoveCharacter()
{
    Play(MoveAniName);
    LookAtTouch();
    StepTowardsTouch();
}

void TouchObjectManager::ProcessCharacterMove()
{
    if (!CurrentTouch)
        return;
    if (IsNearTouch())
        return StartAttack();
    StepTowardsTouch();
}

void TouchObjectManager::StepTowardsTouch()
{
    const Vec3 place = Owner().Position();
    const Vec3 target = CurrentTouch->Position();
    const Vec3 offset{target.x - place.x, 0, target.z - place.z};
    // At speed 3 and a frame of 0.02 seconds the step is 0.06, but with 0.04 left it is 0.04. A
    // zero offset is skipped because it can't be normalized.
    const float step = std::min(WalkSpeed * Time::Delta(), glm::length(offset));
    if (step > 0)
        Owner().SetPosition(place + glm::normalize(offset) * step);
}

void TouchObjectManager::StartActivity(EventState activity)
{
    // Maps each activity to the member holding its clip name. None has no entry, and at() would
    // throw for it.
    static const std::map<EventState, std::string TouchObjectManager::*> kClips = {
        {EventState::Harvest, &TouchObjectManager::HarvestAniName},
        {EventState::Fishing, &TouchObjectManager::FishingAniName},
        {EventState::Cooking, &TouchObjectManager::CookingAniName},
        {EventState::Making, &TouchObjectManager::MakingAniName},
        {EventState::Collecting, &TouchObjectManager::CollectingAniName},
        {EventState::Attack, &TouchObjectManager::AttackAniName}};
    CurEventState = activity;
    // A fish bites only when it is tapped for.
    Perform(this->*kClips.at(activity), activity != EventState::Fishing);
}

void TouchObjectManager::EventFished()
{
    Perform(FishedAniName, true);
}

void TouchObjectManager::Perform(const std::string& clip, bool ends)
{
    // Forgetting the current clip makes Play restart it even when the same activity is repeated.
    mPlaying.clear();
    Play(clip);
    mAnswerAt.reset();
    if (!ends)
        return;
    const ModelClip* played = CurAnimator ? CurAnimator->FindClip(mPlaying) : nullptr;
    // With a strike at 0.4 in a clip of 1.2 seconds, the object answers at 0.4 and the idle clip
    // returns at 1.2. Without strikes no answer is scheduled.
    if (played && !played->StrikeTimes.empty())
        mAnswerAt = played->StrikeTimes.front();
    Start(CoEndActivity());
}

Routine TouchObjectManager::CoEndActivity()
{
    // The length is looked up before the wait, as mPlaying may name another clip afterwards.
    const ModelClip* clip = CurAnimator ? CurAnimator->FindClip(mPlaying) : nullptr;
    co_await Seconds(clip ? clip->Length : 0);
    CurEventState = EventState::None;
    Play(IdleAniName);
}

void TouchObjectManager::OnAniEvent()
{
    if (CurrentTouch)
        if (const Ref<ObjectEventManager> answer = CurrentTouch->Get<ObjectEventManager>())
            answer->ProcessEvent();
    // Swipes are accepted again from the strike on, even if the clip has not finished.
    CurEventState = EventState::None;
}
