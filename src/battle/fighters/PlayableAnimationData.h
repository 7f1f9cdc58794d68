#pragma once

#include "battle/fighters/AnimationHash.h"
#include "battle/fighters/PlayableAnimationEvent.h"

class Model;
struct ModelClip;

// How a body takes part in keeping bodies apart.
enum class ActorPushMode
{
    Default,
    PushOnly,
    Ignore
};
ENUM_NAMES(ActorPushMode, Default, PushOnly, Ignore)

namespace PlayableAnimation
{
// One animation of a layer: a clip, how it blends, what it allows and what happens during it.
struct PlayableAnimationData
{
    static void Describe(Members<PlayableAnimationData>& m);

    // Finds the clip in the model, which may be null, puts the events in order of time and derives the rest.
    void CacheDatas(const std::shared_ptr<Model>& model);

    // The clip's name when empty.
    std::string AnimationName;
    // The model's clip; `AnimationName` when empty.
    std::string ClipName;
    // Above 0, the animation needs no model: it takes this many seconds and moves nothing.
    float StillLength = 0;
    bool StillLoops = false;
    Curve InCurve;
    Curve OutCurve;
    std::string NextAnimationName;
    bool CanMove = false;
    bool CanRotate = false;
    ActorPushMode PushMode = ActorPushMode::Default;
    std::vector<PlayableAnimationEvent> Events;

    // Without one the animation never plays.
    std::shared_ptr<const ModelClip> Clip;
    float BlendInTime = 0;
    float BlendOutTime = 0;
    int DamageCount = 0;
    int NextAnimationHash = 0;
};
} // namespace PlayableAnimation
