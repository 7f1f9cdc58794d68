#pragma once

namespace PlayableAnimation
{
// Whether an attack or a projectile deals damage, runs the skill's sentences, or both.
enum class EventInvokeType
{
    Damage,
    Skill,
    SkillAndDamage
};

// Names one event of one animation of a body, in a form that recordings can store.
struct AnimationEventInfo
{
    bool IsDefaultLayer = false;
    int AnimationIndex = 0;
    int EventIndex = 0;
    // How many damage events the animation has.
    int EventCount = 0;

    bool operator==(const AnimationEventInfo&) const = default;
};
} // namespace PlayableAnimation
