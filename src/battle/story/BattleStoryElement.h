#pragma once

#include "core/data/enums/NavigationEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/Math.h"

class SoundClip;
class Template;

// One step of a story scene. Its type decides which members it uses; rotations are in degrees.
struct BattleStoryElement
{
    enum class ElementType
    {
        Move,
        Talk,
        Animation,
        Effect,
        Sound,
        Delay,
        MonsterMove,
        MonsterAnimation,
        Popup
    };

    enum class ExecuteType
    {
        // The scene waits for this step.
        Single,
        // The next step starts at once.
        Multiple
    };

    static constexpr int kNoTarget = -1;

    static void Describe(Members<BattleStoryElement>& m);

    ElementType Type{};
    ExecuteType Execute{};

    // The moves and animations: which puppet soul or monster, and where it is put first. A move ignores the rotation.
    int Actor = 0;
    Vec3 StartPosition{0};
    Vec3 StartRotation{0};

    // Where a move ends, or where an effect plays.
    Vec3 Position{0};
    Vec3 Rotation{0};
    bool Teleport = false;

    // A puppet of the other side to keep attacking, in place of the animation.
    int TargetIndex = kNoTarget;
    std::string AnimationName;
    // The animation starts without a cross-fade.
    bool IsSkilBlending = false;

    std::shared_ptr<Template> Effect;
    std::shared_ptr<SoundClip> AudioClip;
    // A story group.
    int TalkGroupIndex = 0;
    // Seconds.
    int DelayTime = 0;
    Enumerations::HelpTutorialType TutorialType{};
};

ENUM_NAMES(BattleStoryElement::ElementType, Move, Talk, Animation, Effect, Sound, Delay, MonsterMove, MonsterAnimation,
           Popup)
ENUM_NAMES(BattleStoryElement::ExecuteType, Single, Multiple)
