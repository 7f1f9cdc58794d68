#pragma once

#include "engine/io/socket/Message.h"
#include "engine/io/socket/MessageValues.h"

// Takes from a buffer what `MessageWriter` put there. Reading beyond its end throws `EndOfStreamError`.
namespace MessageSocket::MessageReader
{
uint16_t ReadUInt16(std::span<const uint8_t> bytes);

bool ReadBoolean(Message& message);
uint8_t ReadByte(Message& message);
int8_t ReadSByte(Message& message);
char16_t ReadChar(Message& message);
int16_t ReadInt16(Message& message);
uint16_t ReadUInt16(Message& message);
int32_t ReadInt32(Message& message);
uint32_t ReadUInt32(Message& message);
int64_t ReadInt64(Message& message);
uint64_t ReadUInt64(Message& message);
float ReadSingle(Message& message);
double ReadDouble(Message& message);
Decimal ReadDecimal(Message& message);
Guid ReadGuid(Message& message);
// Throws when it is not UTF-8.
std::optional<std::string> ReadString(Message& message);

// The 32-bit forms throw `std::overflow_error` for a larger value.
uint32_t ReadPackedUInt32(Message& message);
uint64_t ReadPackedUInt64(Message& message);
int32_t ReadPackedInt32(Message& message);
int64_t ReadPackedInt64(Message& message);

Vec2 ReadVector2(Message& message);
Vec3 ReadVector3(Message& message);
Vec4 ReadVector4(Message& message);
glm::ivec2 ReadVector2Int(Message& message);
glm::ivec3 ReadVector3Int(Message& message);
Color ReadColor(Message& message);
Color32 ReadColor32(Message& message);
Quat ReadQuaternion(Message& message);
Rect ReadRect(Message& message);
Plane ReadPlane(Message& message);
Ray ReadRay(Message& message);
Mat4 ReadMatrix4x4(Message& message);
} // namespace MessageSocket::MessageReader
