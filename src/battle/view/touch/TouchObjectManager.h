#pragma once

#include "battle/view/touch/SwipeDetector.h"
#include "engine/scene/Component.h"

class ModelAnimator;

// A character in a small 3D scene that a player steers by touch: a swipe walks it in one of eight directions, and a
// tap on a tagged object walks it there to act on it, after which the object answers (`ObjectEventManager`). The
// names of the character's clips are the scene's.
class TouchObjectManager : public Component
{
public:
    enum class EventState
    {
        None = 0,
        Harvest = 1,
        Fishing = 2,
        Cooking = 3,
        Making = 4,
        Collecting = 5,
        Attack = 6,
    };

    static void Describe(Members<TouchObjectManager>& m);

    Ref<ModelAnimator> CurAnimator;
    std::string IdleAniName;
    std::string MoveAniName;
    std::string HarvestAniName;
    std::string FishingAniName;
    std::string FishedAniName;
    std::string CookingAniName;
    std::string MakingAniName;
    std::string CollectingAniName;
    std::string AttackAniName;
    // Units a second.
    float WalkSpeed = 3;
    // The clips of the objects, which the objects' own answers name instead.
    std::string ObjectHarvestAniName;
    std::string ObjectFishingAniName;
    std::string ObjectHitAniName;
    Ref<Object> CurrentTouch;
    float DistanceFromTarget = 1;
    EventState CurEventState = EventState::None;
    Ref<SwipeDetector> Swipes;

    const std::string& PlayingAnimation() const { return mPlaying; }

    void CheckDirection(SwipeDetector::Direction direction);
    // What a tap on an object of each tag does.
    void EventHarvest() { Approach(EventState::Harvest); }
    void EventFishing() { Approach(EventState::Fishing); }
    void EventFished();
    void EventAttack() { Approach(EventState::Attack); }
    void EventCooking() { Approach(EventState::Cooking); }
    void EventMaking() { Approach(EventState::Making); }
    void EventCollecting() { Approach(EventState::Collecting); }
    void StartActivity(EventState activity);
    void StartHarvest() { StartActivity(EventState::Harvest); }
    void StartFishing() { StartActivity(EventState::Fishing); }
    void StartAttack() { StartActivity(EventState::Attack); }
    void StartCooking() { StartActivity(EventState::Cooking); }
    void StartMaking() { StartActivity(EventState::Making); }
    void StartCollecting() { StartActivity(EventState::Collecting); }
    // One step towards the tapped object.
    void MoveCharacter();
    // The same step without a clip or a turn, attacking once it is close enough.
    void ProcessCharacterMove();
    // The moment in an activity's clip at which the object answers.
    void OnAniEvent();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Play(const std::string& clip);
    // Plays an activity's clip from its start; one that ends frees the character after it, and its first strike is
    // the object's answer.
    void Perform(const std::string& clip, bool ends);
    void Approach(EventState activity);
    void LookAtTouch();
    bool IsNearTouch() const;
    // Without overshooting.
    void StepTowardsTouch();
    Routine CoWalkTo(EventState activity);
    Routine CoEndActivity();

    std::string mPlaying;
    float mPlayTime = 0;
    // The clip time of the activity's answer, until it comes.
    std::optional<float> mAnswerAt;
    RoutineHandle mWalk;
};
ENUM_NAMES(TouchObjectManager::EventState, None, Harvest, Fishing, Cooking, Making, Collecting, Attack)
