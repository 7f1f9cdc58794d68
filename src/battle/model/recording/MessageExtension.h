#pragma once

#include "battle/model/recording/AnimationEventInfo.h"
#include "engine/io/socket/Message.h"
#include "engine/runtime/Math.h"

// The compact forms of the values that battles record.
namespace MessageExtension
{
using MessageSocket::Message;
using PlayableAnimation::AnimationEventInfo;

// The count of damage events is left out, and reads as 1.
void WriteAnimEventInfo(Message& message, AnimationEventInfo info);
AnimationEventInfo ReadAnimEventInfo(Message& message);
void WriteNullableAnimEventInfo(Message& message, std::optional<AnimationEventInfo> info);
std::optional<AnimationEventInfo> ReadNullableAnimEventInfo(Message& message);

void WriteVector3WithoutY(Message& message, Vec3 position);
Vec3 ReadVector3WithoutY(Message& message, float height);

// Only the turn about the vertical axis is kept, in degrees from 0 to below 360.
void WriteXZplaneDirection(Message& message, Vec3 direction);
Vec3 ReadXZPlainDirection(Message& message);
void WriteXZplaneQuaternion(Message& message, Quat rotation);
Quat ReadXZPlainQuaternion(Message& message);
} // namespace MessageExtension
