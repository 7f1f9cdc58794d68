/*
 * Turns values into bytes at the end of a Message. Integers and characters go through
 * WriteLowBytes or the message's own byte call, floating-point numbers through their bit patterns,
 * and vectors, colours, planes, rays and matrices through the number writers they are made of. No
 * field carries a tag or type, so a reader must ask for the same types in the same order. The
 * packed forms trade a fixed width for fewer bytes when numbers are small.
 */
#include "engine/io/socket/MessageWriter.h"

#include "engine/runtime/Strings.h"

#include <bit>

namespace MessageSocket::MessageWriter
{
namespace
{
// Takes the lowest count bytes of value, so 0x1234 with a count of 2 gives 34 12. Signed arguments
// arrive sign-extended to 64 bits, and cutting them to their own width keeps their two's
// complement: -2 as an int16_t gives FE FF.
void WriteLowBytes(Message& message, uint64_t value, size_t count)
{
    // Room for the whole value is made once, because the loop's writes do not check for it.
    message.EnsureSize(count);
    for (size_t index = 0; index < count; ++index)
        message.WriteByteNoCheck(static_cast<uint8_t>(value >> (8 * index)));
}
} // namespace

void WriteUInt16(std::span<uint8_t> bytes, uint16_t value)
{
    // A longer span is fine; only its first two bytes are set.
    if (bytes.size() < sizeof value)
        throw EndOfStreamError(fmt::format("WriteUInt16 out of range:{}", bytes.size()));
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

void WriteBoolean(Message& message, bool value)
{
    message.WriteByte(value ? 1 : 0);
}

void WriteByte(Message& message, uint8_t value)
{
    message.WriteByte(value);
}

void WriteSByte(Message& message, int8_t value)
{
    WriteLowBytes(message, value, sizeof value);
}

void WriteChar(Message& message, char16_t value)
{
    WriteLowBytes(message, value, sizeof value);
}

void WriteInt16(Message& message, int16_t value)
{
    WriteLowBytes(message, value, sizeof value);
}

void WriteUInt16(Message& message, uint16_t value)
{
    WriteLowBytes(message, value, sizeof value);
}

void WriteInt32(Message& message, int32_t value)
{
    WriteLowBytes(message, value, sizeof value);
}

void WriteUInt32(Message& message, uint32_t value)
{
    WriteLowBytes(message, value, sizeof value);
}

void WriteInt64(Message& message, int64_t value)
{
    WriteLowBytes(message, value, sizeof value);
}

void WriteUInt64(Message& message, uint64_t value)
{
    WriteLowBytes(message, value, sizeof value);
}

void WriteSingle(Message& message, float value)
{
    // The bits are copied, not converted, so NaN payloads and the sign of zero are kept.
    WriteUInt32(message, std::bit_cast<uint32_t>(value));
}

void WriteDouble(Message& message, double value)
{
    WriteUInt64(message, std::bit_cast<uint64_t>(value));
}

void WriteDecimal(Message& message, Decimal value)
{
    WriteUInt64(message, value.longValue1);
    WriteUInt64(message, value.longValue2);
}

void WriteGuid(Message& message, Guid value)
{
    WriteDecimal(message, value);
}

void WriteString(Message& message, std::optional<std::string_view> text)
{
    if (!text)
        return WriteUInt16(message, 0);
    // All checks come before the first write, so refused text leaves the message unchanged. The
    // longest accepted text has MAX_STRING_LENGTH - 1 bytes.
    if (text->size() >= Message::MAX_STRING_LENGTH)
        throw std::out_of_range(fmt::format("MessageWriter.Write(string) too long: {}. Limit: {}", text->size(),
                                            Message::MAX_STRING_LENGTH));
    // Text counts as UTF-8 when repairing it changes nothing.
    if (Strings::Repair(std::string(*text)) != *text)
        throw std::invalid_argument("The text to write is not UTF-8.");
    // The added one keeps an empty text (1) apart from an absent one (0); "abc" is written as 4, 0
    // and its three letters. The length counts bytes, not characters.
    WriteUInt16(message, static_cast<uint16_t>(text->size() + 1));
    message.WriteBytes({reinterpret_cast<const uint8_t*>(text->data()), text->size()}, 0, text->size());
}

void WritePackedUInt32(Message& message, uint32_t value)
{
    WritePackedUInt64(message, value);
}

void WritePackedUInt64(Message& message, uint64_t value)
{
    using namespace Packing;
    if (value <= kLargestInOneByte)
        message.WriteByte(value);
    else if (value <= kLargestInTwoBytes)
    {
        // The first byte runs from 241 to 248: 241 gives 241, 1 and 2287 gives 248, 255.
        message.WriteByte((value - kLargestInOneByte) / 256 + kLargestInOneByte + 1);
        message.WriteByte((value - kLargestInOneByte) % 256);
    }
    else if (value <= kLargestInThreeBytes)
    {
        message.WriteByte(kThreeByteMark);
        // Counting restarts at 2288, which gives 249, 0, 0; 67823 gives 249, 255, 255.
        message.WriteByte((value - kLargestInTwoBytes - 1) / 256);
        message.WriteByte((value - kLargestInTwoBytes - 1) % 256);
    }
    else
    {
        // Bits rounded up to whole bytes: 67824 needs 17 bits, so 3 bytes follow a mark of 250.
        // Eight bytes give the highest mark, 255.
        const size_t count = (std::bit_width(value) + 7) / 8;
        message.WriteByte(kCountedMarkBase + count);
        WriteLowBytes(message, value, count);
    }
}

void WritePackedInt32(Message& message, int32_t value)
{
    WritePackedInt64(message, value);
}

void WritePackedInt64(Message& message, int64_t value)
{
    // Interleaves the signs so that small negative numbers stay short too: 0, -1, 1, -2 become 0,
    // 1, 2, 3. The right shift yields all ones for a negative value and zero otherwise.
    WritePackedUInt64(message, (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}

void WriteVector2(Message& message, Vec2 value)
{
    WriteSingle(message, value.x);
    WriteSingle(message, value.y);
}

void WriteVector3(Message& message, Vec3 value)
{
    WriteVector2(message, Vec2(value));
    WriteSingle(message, value.z);
}

void WriteVector4(Message& message, Vec4 value)
{
    WriteVector3(message, Vec3(value));
    WriteSingle(message, value.w);
}

void WriteVector2Int(Message& message, glm::ivec2 value)
{
    WritePackedInt32(message, value.x);
    WritePackedInt32(message, value.y);
}

void WriteVector3Int(Message& message, glm::ivec3 value)
{
    WriteVector2Int(message, glm::ivec2(value));
    WritePackedInt32(message, value.z);
}

void WriteColor(Message& message, Color value)
{
    WriteVector4(message, {value.R, value.G, value.B, value.A});
}

void WriteColor32(Message& message, Color32 value)
{
    message.WriteBytes(value, 0, value.size());
}

void WriteQuaternion(Message& message, Quat value)
{
    WriteVector4(message, {value.x, value.y, value.z, value.w});
}

void WriteRect(Message& message, Rect value)
{
    // The second pair is the size, not the far corner.
    WriteVector2(message, value.Min);
    WriteVector2(message, value.Size());
}

void WritePlane(Message& message, Plane value)
{
    WriteVector3(message, value.Normal);
    WriteSingle(message, value.Distance);
}

void WriteRay(Message& message, Ray value)
{
    WriteVector3(message, value.Origin);
    WriteVector3(message, value.Direction);
}

void WriteMatrix4x4(Message& message, const Mat4& value)
{
    // glm indexes a matrix by column, so after transposing, rows[row] is a row of the original.
    const Mat4 rows = glm::transpose(value);
    for (int row = 0; row < Mat4::length(); ++row)
        WriteVector4(message, rows[row]);
}
} // namespace MessageSocket::MessageWriter
