#pragma once

#include "battle/fighters/FighterRef.h"
#include "battle/model/recording/AnimationEventInfo.h"
#include "core/data/records/SkillProto.h"
#include "engine/runtime/Math.h"

#include <optional>

// One damage or heal on its way through the pipeline.
struct DamageInfo
{
    enum class Type
    {
        Attack,
        Projectile,
        Dot,
        Heal,
        DotHeal,
        Sacrifice,
        Reflect,
        Pure
    };

    // Marks the blank record that skill sentences get when there is no real damage.
    bool IsNulDamage = false;
    Type AttackType = Type::Attack;
    BattleTargetCode AttackerCode{};
    int AttackerBattleID = 0;
    Shared<ProtoData::SkillProto> SkillProto;
    float Amount = 0;
    float HitRate = 0;
    float CritMultiplier = 0;
    float PanetrateBonus = 0;
    // The share of the damage that the attacker regains when `IsRecoveryHpDmg` is set.
    float RecoveryHpDmgPCT = 0;
    bool IsPanerated = false;
    bool IsCritical = false;
    bool IsDefaultSkill = false;
    // The hit also runs the skill's sentences.
    bool ApplySkillEffect = false;
    bool IsDodged = false;
    bool IsImmuned = false;
    bool IsRecoveryHpDmg = false;
    Vec3 Position{0};
    std::optional<PlayableAnimation::AnimationEventInfo> SourceEvent;
    // How many hops a chained projectile has made.
    int DamageCount = 0;
    // Which hit visual to show; absent means a random one.
    std::optional<int> HitEffectIndex;
    // Those whom a chained projectile has met; all its hops share the list.
    Shared<FighterList> TargetList;
};

// What a damage or heal came to, as screens and recordings see it.
struct DamageResult
{
    int AttackerID = 0;
    DamageInfo::Type Type = DamageInfo::Type::Attack;
    Enumerations::DamageType Damage{};
    std::optional<PlayableAnimation::AnimationEventInfo> EventInfo;
    float Amount = 0;
    bool IsCritical = false;
    bool IsPanetrated = false;
    bool IsImmuned = false;
    bool IsDodged = false;
};
