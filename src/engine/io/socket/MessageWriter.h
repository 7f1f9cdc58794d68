/*
 * Declares one writer for each kind of value that MessageReader can take back, all appending to a
 * Message except the overload that fills a span. Fixed-width writers use the same number of bytes
 * whatever the value, while packed ones and strings vary. Nothing written names its type, so both
 * ends must agree on the order of calls.
 */
#pragma once

#include "engine/io/socket/Message.h"
#include "engine/io/socket/MessageValues.h"

// Appends values to a buffer, least significant byte first.
namespace MessageSocket::MessageWriter
{
// Writes at the start of the span and throws EndOfStreamError when it holds fewer than two bytes.
void WriteUInt16(std::span<uint8_t> bytes, uint16_t value);

void WriteBoolean(Message& message, bool value);
void WriteByte(Message& message, uint8_t value);
void WriteSByte(Message& message, int8_t value);
void WriteChar(Message& message, char16_t value);
void WriteInt16(Message& message, int16_t value);
void WriteUInt16(Message& message, uint16_t value);
void WriteInt32(Message& message, int32_t value);
void WriteUInt32(Message& message, uint32_t value);
void WriteInt64(Message& message, int64_t value);
void WriteUInt64(Message& message, uint64_t value);
void WriteSingle(Message& message, float value);
void WriteDouble(Message& message, double value);
void WriteDecimal(Message& message, Decimal value);
void WriteGuid(Message& message, Guid value);
// After its length plus one, or just a 0 for none. Throws when it is too long or not UTF-8.
void WriteString(Message& message, std::optional<std::string_view> text);

// Gives the same bytes as the 64-bit form, at most five for a 32-bit value.
void WritePackedUInt32(Message& message, uint32_t value);
void WritePackedUInt64(Message& message, uint64_t value);
void WritePackedInt32(Message& message, int32_t value);
void WritePackedInt64(Message& message, int64_t value);

void WriteVector2(Message& message, Vec2 value);
void WriteVector3(Message& message, Vec3 value);
void WriteVector4(Message& message, Vec4 value);
// The components are packed as signed numbers, so the length depends on their size.
void WriteVector2Int(Message& message, glm::ivec2 value);
void WriteVector3Int(Message& message, glm::ivec3 value);
void WriteColor(Message& message, Color value);
void WriteColor32(Message& message, Color32 value);
void WriteQuaternion(Message& message, Quat value);
void WriteRect(Message& message, Rect value);
void WritePlane(Message& message, Plane value);
void WriteRay(Message& message, Ray value);
// Row by row.
void WriteMatrix4x4(Message& message, const Mat4& value);
} // namespace MessageSocket::MessageWriter
