#pragma once

#include "battle/fighters/DamageInfo.h"
#include "battle/rules/CooldownList.h"

class BattleGroup;

namespace MessageSocket
{
class Message;
}

// The id of the kind of message with that name. Recordings store it.
constexpr int MessageIdOf(std::string_view name)
{
    uint32_t hash = 23;
    for (const char letter : name)
        hash = hash * 31 + static_cast<uint8_t>(letter);
    return static_cast<int>(hash & 0xFFFF);
}

// What every kind of battle message offers. Ids, grades and enumerations travel as one byte, positions without their
// height, and directions as one angle.
template <class T>
concept IBattleMessage = requires(T value, MessageSocket::Message& buffer) {
    { T::MessageID } -> std::convertible_to<int>;
    std::as_const(value).Serialize(buffer);
    value.Deserialize(buffer);
};

#define BATTLE_MESSAGE(Kind)                                                                                           \
    static constexpr int MessageID = MessageIdOf(#Kind);                                                               \
    void Serialize(MessageSocket::Message& buffer) const;                                                              \
    void Deserialize(MessageSocket::Message& buffer)

// `HandleMessage` reads one from the buffer and applies it to a battle that is being played back.
#define FIGHTER_MESSAGE(Kind)                                                                                          \
    static void HandleMessage(BattleGroup& group, MessageSocket::Message& buffer);                                     \
    BATTLE_MESSAGE(Kind)

struct BattleSettingMessage
{
    BATTLE_MESSAGE(BattleSettingMessage);

    float GlobalCooldown = 0;
    float InitialCooldownRatio = 0;
};

struct BattleStartMessage
{
    BATTLE_MESSAGE(BattleStartMessage);

    int Wave = 0;
};

struct BattleEndMessage
{
    BATTLE_MESSAGE(BattleEndMessage);

    bool ForceEnded = false;
    // The player's side won.
    bool Winner = false;
};

struct SpawnMessage
{
    FIGHTER_MESSAGE(SpawnMessage);

    int BattleID = 0;
    bool IsPlayer = false;
    int ProtoID = 0;
    int Level = 0;
    bool IsSoul = false;
    bool IsRevive = false;
    float CurrentHp = 0;
    float MaxHp = 0;
    Vec3 Position{0};
    Quat Rotation{1, 0, 0, 0};
    // The rest is left out of a revival, and all of it but the effects is for souls only.
    int Grade = 0;
    int WeaponProtoID = 0;
    int WeaponEnchant = 0;
    int Skill01 = 0;
    int Skill02 = 0;
    std::vector<int> BattleEffects;
    std::vector<int> CostumeProtos;
    std::vector<CooldownList::Cooldown> Cooldowns;
};

struct BattleGroupAddMessage
{
    FIGHTER_MESSAGE(BattleGroupAddMessage);

    int BattleID = 0;
};

struct ProjectileMessage
{
    FIGHTER_MESSAGE(ProjectileMessage);

    int BattleID = 0;
    int TargetID = 0;
    float TimeTake = 0;
    PlayableAnimation::AnimationEventInfo EventInfo;
};

struct TargetMessage
{
    FIGHTER_MESSAGE(TargetMessage);
    static constexpr int kNoTarget = 255;

    int BattleID = 0;
    int TargetBattleID = kNoTarget;
};

struct MoveMessage
{
    FIGHTER_MESSAGE(MoveMessage);

    int BattleID = 0;
    Vec3 Position{0};
};

struct TeleportMessage
{
    FIGHTER_MESSAGE(TeleportMessage);

    int BattleID = 0;
    Vec3 Position{0};
};

struct CooldownMessage
{
    FIGHTER_MESSAGE(CooldownMessage);

    // The cooldown ends; otherwise it is shortened.
    bool Refresh = false;
    int BattleID = 0;
    // The skill's id.
    int EffectProtoID = 0;
    float ReduceAmount = 0;
};

struct ApproachMessage
{
    FIGHTER_MESSAGE(ApproachMessage);

    int BattleID = 0;
    float ApproachAmount = 0;
};

struct StunMessage
{
    FIGHTER_MESSAGE(StunMessage);

    int BattleID = 0;
    bool Stunned = false;
};

struct FleeMessage
{
    FIGHTER_MESSAGE(FleeMessage);

    int BattleID = 0;
    bool Flee = false;
    Vec3 Direction{0};
};

struct HideMessage
{
    FIGHTER_MESSAGE(HideMessage);

    int BattleID = 0;
    bool Hidden = false;
};

struct AnimMessage
{
    FIGHTER_MESSAGE(AnimMessage);

    int BattleID = 0;
    int AnimHash = 0;
    Vec3 LookDirection{0};
};

struct SkillMessage
{
    FIGHTER_MESSAGE(SkillMessage);

    int BattleID = 0;
    bool IsDefaultAttack = false;
    int SkillProtoID = 0;
    float CoolTime = 0;
    float AnimSpeed = 0;
    Vec3 LookDirection{0};
    Vec3 Position{0};
};

struct BattleEffectMessage
{
    FIGHTER_MESSAGE(BattleEffectMessage);

    enum class Type
    {
        Added,
        Removed,
        Resisted
    };

    int BattleID = 0;
    int BattleEffectID = 0;
    Type FunctionType = Type::Added;
};

struct HitEventMessage
{
    FIGHTER_MESSAGE(HitEventMessage);

    // Who shows the hit, and whose animation it comes from.
    int BattleID = 0;
    int EventOwnerID = 0;
    PlayableAnimation::AnimationEventInfo Info;
};

struct DamageResultMessage
{
    FIGHTER_MESSAGE(DamageResultMessage);

    int BattleID = 0;
    DamageResult Result;
    // It may be below zero.
    float RemainderHP = 0;
};

#undef FIGHTER_MESSAGE
#undef BATTLE_MESSAGE

// A fighter that is shown from a recording.
class IBattleMessageReceiver
{
public:
    virtual ~IBattleMessageReceiver() = default;

    virtual void HandleMessage(const ProjectileMessage& message) = 0;
    virtual void HandleMessage(const TargetMessage& message) = 0;
    virtual void HandleMessage(const MoveMessage& message) = 0;
    virtual void HandleMessage(const TeleportMessage& message) = 0;
    virtual void HandleMessage(const CooldownMessage& message) = 0;
    virtual void HandleMessage(const ApproachMessage& message) = 0;
    virtual void HandleMessage(const StunMessage& message) = 0;
    virtual void HandleMessage(const FleeMessage& message) = 0;
    virtual void HandleMessage(const HideMessage& message) = 0;
    virtual void HandleMessage(const AnimMessage& message) = 0;
    virtual void HandleMessage(const SkillMessage& message) = 0;
    virtual void HandleMessage(const BattleEffectMessage& message) = 0;
    virtual void HandleMessage(const HitEventMessage& message) = 0;
    virtual void HandleMessage(const DamageResultMessage& message) = 0;
};
