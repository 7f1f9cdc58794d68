/*
 * Turns battle messages into bytes and back, and hands those read from a recording to the battle.
 * Each layout block serves both directions, run with Writing or with Reading, so the order and
 * width of its fields are the stored format, and changing them makes existing recordings
 * unreadable. A flag that decides whether later fields are present must be moved before them,
 * because reading knows only what has already arrived. Most kinds go to the fighter named by
 * BattleID, while spawns and group additions go to the group itself.
 */
#include "battle/model/recording/BattleMessages.h"

#include "battle/fighters/BattleControllerBase.h"
#include "battle/model/BattleGroup.h"
#include "battle/model/recording/MessageExtension.h"
#include "engine/io/socket/MessageReader.h"
#include "engine/io/socket/MessageWriter.h"

using namespace MessageExtension;
using namespace MessageSocket::MessageReader;
using namespace MessageSocket::MessageWriter;

namespace
{
// Each kind's layout is written once, below, and run with one of these two.
struct Writing
{
    // A reference, so the copies of this struct that the layouts take by value still write to the
    // same buffer.
    Message& Buffer;

    // Keeps the low eight bits only, so values must lie within 0 to 255: 300 would be stored as
    // 44.
    void Byte(auto value) { WriteByte(Buffer, static_cast<uint8_t>(value)); }
    void Bool(bool value) { WriteBoolean(Buffer, value); }
    // Holds -32768 to 32767; a value beyond that does not come back as it was.
    void Int16(int value) { WriteInt16(Buffer, static_cast<int16_t>(value)); }
    void Int32(int value) { WriteInt32(Buffer, value); }
    void Float(float value) { WriteSingle(Buffer, value); }
    void Ground(Vec3 position) { WriteVector3WithoutY(Buffer, position); }
    void Yaw(Vec3 direction) { WriteXZplaneDirection(Buffer, direction); }
    void Yaw(Quat rotation) { WriteXZplaneQuaternion(Buffer, rotation); }
    void Event(AnimationEventInfo info) { WriteAnimEventInfo(Buffer, info); }
    // The type of the field selects the overload. An optional one is preceded by a flag that tells
    // whether an event follows.
    void Event(std::optional<AnimationEventInfo> info) { WriteNullableAnimEventInfo(Buffer, info); }

    // What the one-byte count cannot hold is left out, so that the rest stays readable.
    auto List(const auto& list)
    {
        // The span returned has exactly as many entries as the count says, so the caller's loop
        // writes no more: a list of 300 stores 255 and yields its first 255.
        const size_t count = std::min<size_t>(list.size(), std::numeric_limits<uint8_t>::max());
        Byte(count);
        return std::span(list).first(count);
    }
};

struct Reading
{
    Message& Buffer;

    // Converts back to the type of the field, so enumerations and integers share this one
    // function.
    template <class T>
    void Byte(T& value)
    {
        value = static_cast<T>(ReadByte(Buffer));
    }
    void Bool(bool& value) { value = ReadBoolean(Buffer); }
    void Int16(int& value) { value = ReadInt16(Buffer); }
    void Int32(int& value) { value = ReadInt32(Buffer); }
    void Float(float& value) { value = ReadSingle(Buffer); }
    // The height is not stored, so every position comes back with y at 0.
    void Ground(Vec3& position) { position = ReadVector3WithoutY(Buffer, 0); }
    void Yaw(Vec3& direction) { direction = ReadXZPlainDirection(Buffer); }
    void Yaw(Quat& rotation) { rotation = ReadXZPlainQuaternion(Buffer); }
    void Event(AnimationEventInfo& info) { info = ReadAnimEventInfo(Buffer); }
    void Event(std::optional<AnimationEventInfo>& info) { info = ReadNullableAnimEventInfo(Buffer); }

    auto List(auto& list)
    {
        // The entries must exist before the caller's loop can fill them through the span, which
        // points into the list itself.
        list.resize(ReadByte(Buffer));
        return std::span(list);
    }
};

template <class Kind>
Kind Read(Message& buffer)
{
    // Starts from the defaults in the struct, so a field that the layout skips keeps its default
    // after reading.
    Kind message;
    message.Deserialize(buffer);
    return message;
}

// A message for a fighter that is not played back is dropped.
template <class Kind>
void Deliver(BattleGroup& group, const Kind& message)
{
    if (const auto fighter = group.GetControllerWithID(message.BattleID).template As<IBattleMessageReceiver>())
        fighter->HandleMessage(message);
}
} // namespace

// Defines `Serialize` and `Deserialize` from the block that follows, in which `wire` moves the fields of `m`.
#define LAYOUT(Kind)                                                                                                   \
    static void Transfer##Kind(auto wire, auto& m);                                                                    \
    void Kind::Serialize(Message& buffer) const                                                                        \
    {                                                                                                                  \
        Transfer##Kind(Writing{buffer}, *this);                                                                        \
    }                                                                                                                  \
    void Kind::Deserialize(Message& buffer)                                                                            \
    {                                                                                                                  \
        Transfer##Kind(Reading{buffer}, *this);                                                                        \
    }                                                                                                                  \
    static void Transfer##Kind(auto wire, auto& m)

// The same for a kind that is handed to the fighter that it names.
#define FIGHTER_LAYOUT(Kind)                                                                                           \
    void Kind::HandleMessage(BattleGroup& group, Message& buffer)                                                      \
    {                                                                                                                  \
        Deliver(group, Read<Kind>(buffer));                                                                            \
    }                                                                                                                  \
    LAYOUT(Kind)

// Goes to the group and not through Deliver, since on a first appearance there is no fighter yet
// to receive it.
void SpawnMessage::HandleMessage(BattleGroup& group, Message& buffer)
{
    group.HandleMessage(Read<SpawnMessage>(buffer));
}

// The group handles this one because it is the group's lists that change, not the fighter.
void BattleGroupAddMessage::HandleMessage(BattleGroup& group, Message& buffer)
{
    group.HandleMessage(Read<BattleGroupAddMessage>(buffer));
}

LAYOUT(BattleSettingMessage)
{
    wire.Float(m.GlobalCooldown);
    wire.Float(m.InitialCooldownRatio);
}

LAYOUT(BattleStartMessage)
{
    wire.Int32(m.Wave);
}

LAYOUT(BattleEndMessage)
{
    wire.Bool(m.ForceEnded);
    wire.Bool(m.Winner);
}

LAYOUT(SpawnMessage)
{
    // One byte limits a battle to ids from 0 to 255.
    wire.Byte(m.BattleID);
    wire.Bool(m.IsPlayer);
    wire.Int32(m.ProtoID);
    wire.Int16(m.Level);
    // Both flags must precede the branches below, which use them on reading to tell how much of
    // the record is left.
    wire.Bool(m.IsSoul);
    wire.Bool(m.IsRevive);
    wire.Float(m.CurrentHp);
    wire.Float(m.MaxHp);
    wire.Ground(m.Position);
    wire.Yaw(m.Rotation);
    // A revival ends here. Reading leaves the remaining fields at their defaults, so they say
    // nothing about the fighter.
    if (m.IsRevive)
        return;
    // Placed before the soul test because monsters carry effects too.
    for (auto& effect : wire.List(m.BattleEffects))
        wire.Int32(effect);
    // A monster's record ends here.
    if (!m.IsSoul)
        return;
    wire.Byte(m.Grade);
    wire.Int32(m.WeaponProtoID);
    wire.Int32(m.WeaponEnchant);
    wire.Int32(m.Skill01);
    wire.Int32(m.Skill02);
    for (auto& costume : wire.List(m.CostumeProtos))
        wire.Int32(costume);
    // Each entry takes three values, and the count in front covers entries, not values.
    for (auto& cooldown : wire.List(m.Cooldowns))
    {
        wire.Int32(cooldown.SkillProtoID);
        wire.Float(cooldown.StartTime);
        wire.Float(cooldown.EndTime);
    }
}

LAYOUT(BattleGroupAddMessage)
{
    wire.Byte(m.BattleID);
}

FIGHTER_LAYOUT(ProjectileMessage)
{
    wire.Byte(m.BattleID);
    wire.Byte(m.TargetID);
    wire.Float(m.TimeTake);
    wire.Event(m.EventInfo);
}

FIGHTER_LAYOUT(TargetMessage)
{
    wire.Byte(m.BattleID);
    // kNoTarget is 255, the largest value a byte holds, so it survives storage. A fighter with
    // that id could not be told from no target.
    wire.Byte(m.TargetBattleID);
}

FIGHTER_LAYOUT(MoveMessage)
{
    wire.Byte(m.BattleID);
    wire.Ground(m.Position);
}

// Has the same layout as MoveMessage; only the message id keeps the two apart in a recording.
FIGHTER_LAYOUT(TeleportMessage)
{
    wire.Byte(m.BattleID);
    wire.Ground(m.Position);
}

FIGHTER_LAYOUT(CooldownMessage)
{
    wire.Byte(m.BattleID);
    wire.Int32(m.EffectProtoID);
    wire.Bool(m.Refresh);
    // A refresh needs no amount, so none is stored, and ReduceAmount is 0 after reading.
    if (!m.Refresh)
        wire.Float(m.ReduceAmount);
}

FIGHTER_LAYOUT(ApproachMessage)
{
    wire.Byte(m.BattleID);
    wire.Float(m.ApproachAmount);
}

FIGHTER_LAYOUT(StunMessage)
{
    wire.Byte(m.BattleID);
    wire.Bool(m.Stunned);
}

FIGHTER_LAYOUT(FleeMessage)
{
    wire.Byte(m.BattleID);
    wire.Bool(m.Flee);
    // The direction is stored only for the start of a flight; at its end it reads back as the zero
    // vector.
    if (m.Flee)
        wire.Yaw(m.Direction);
}

FIGHTER_LAYOUT(HideMessage)
{
    wire.Byte(m.BattleID);
    wire.Bool(m.Hidden);
}

FIGHTER_LAYOUT(AnimMessage)
{
    wire.Byte(m.BattleID);
    wire.Int32(m.AnimHash);
    // Only the heading is kept: the vector comes back level and with length 1, whatever it was
    // before.
    wire.Yaw(m.LookDirection);
}

FIGHTER_LAYOUT(SkillMessage)
{
    wire.Byte(m.BattleID);
    wire.Bool(m.IsDefaultAttack);
    wire.Int32(m.SkillProtoID);
    wire.Float(m.CoolTime);
    wire.Float(m.AnimSpeed);
    wire.Yaw(m.LookDirection);
    wire.Ground(m.Position);
}

FIGHTER_LAYOUT(BattleEffectMessage)
{
    wire.Byte(m.BattleID);
    wire.Int32(m.BattleEffectID);
    // Stores the enumerator's number, here 0 to 2, so reordering the enumerators would change what
    // existing recordings mean.
    wire.Byte(m.FunctionType);
}

FIGHTER_LAYOUT(HitEventMessage)
{
    wire.Byte(m.BattleID);
    // This id may differ from BattleID, which alone decides who receives the message.
    wire.Byte(m.EventOwnerID);
    wire.Event(m.Info);
}

FIGHTER_LAYOUT(DamageResultMessage)
{
    wire.Byte(m.BattleID);
    wire.Byte(m.Result.AttackerID);
    // On reading, this value is overwritten by the second copy further down, but its byte has to
    // be consumed to keep the fields after it aligned.
    wire.Byte(m.Result.Type);
    wire.Byte(m.Result.Damage);
    wire.Bool(m.Result.IsCritical);
    wire.Bool(m.Result.IsDodged);
    wire.Bool(m.Result.IsPanetrated);
    wire.Bool(m.Result.IsImmuned);
    wire.Float(m.Result.Amount);
    // Recordings hold the type twice, and the second one counts.
    wire.Byte(m.Result.Type);
    wire.Event(m.Result.EventInfo);
    wire.Float(m.RemainderHP);
}
