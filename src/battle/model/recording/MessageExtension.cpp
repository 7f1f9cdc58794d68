/*
 * Stores animation events, ground positions and headings in a compact form and restores them. Each
 * writer has a reader that must take the same values in the same order. What the compact form
 * drops, such as height and tilt, is replaced by fixed values or by the caller's.
 */
#include "battle/model/recording/MessageExtension.h"

#include "engine/io/socket/MessageReader.h"
#include "engine/io/socket/MessageWriter.h"

using namespace MessageSocket::MessageReader;
using namespace MessageSocket::MessageWriter;

namespace MessageExtension
{
void WriteAnimEventInfo(Message& message, AnimationEventInfo info)
{
    WriteBoolean(message, info.IsDefaultLayer);
    WriteByte(message, static_cast<uint8_t>(info.AnimationIndex));
    WriteByte(message, static_cast<uint8_t>(info.EventIndex));
}

AnimationEventInfo ReadAnimEventInfo(Message& message)
{
    // Braces guarantee evaluation from left to right, so the reads follow the order of writing.
    // The event count is not stored and comes back as 1.
    return {ReadBoolean(message), ReadByte(message), ReadByte(message), 1};
}

void WriteNullableAnimEventInfo(Message& message, std::optional<AnimationEventInfo> info)
{
    WriteBoolean(message, info.has_value());
    if (info)
        WriteAnimEventInfo(message, *info);
}

std::optional<AnimationEventInfo> ReadNullableAnimEventInfo(Message& message)
{
    return ReadBoolean(message) ? std::optional(ReadAnimEventInfo(message)) : std::nullopt;
}

void WriteVector3WithoutY(Message& message, Vec3 position)
{
    WriteVector2(message, {position.x, position.z});
}

Vec3 ReadVector3WithoutY(Message& message, float height)
{
    const Vec2 ground = ReadVector2(message);
    return {ground.x, height, ground.y};
}

void WriteXZplaneDirection(Message& message, Vec3 direction)
{
    const bool hasHeading = direction.x != 0 || direction.z != 0;
    // The angle runs from +z towards +x, so (1, 0, 0) gives 90. Without a heading it is 0, which
    // reads back as +z.
    const float yaw = hasHeading ? glm::degrees(std::atan2(direction.x, direction.z)) : 0;
    // Brings the angle into 0 up to but not including 360: -90 becomes 270. The remainder catches
    // a tiny negative angle whose sum rounds to 360.
    WriteSingle(message, yaw < 0 ? std::fmod(yaw + 360, 360.f) : yaw);
}

Vec3 ReadXZPlainDirection(Message& message)
{
    const float yaw = glm::radians(ReadSingle(message));
    return {std::sin(yaw), 0, std::cos(yaw)};
}

void WriteXZplaneQuaternion(Message& message, Quat rotation)
{
    // Reduces the rotation to where it turns the forward axis, so pitch and roll are lost.
    WriteXZplaneDirection(message, rotation * Vec3(0, 0, 1));
}

Quat ReadXZPlainQuaternion(Message& message)
{
    return Math::FromEuler({0, ReadSingle(message), 0});
}
} // namespace MessageExtension
