/*
 * Decodes values at a message's cursor and moves it past them. Larger types are built from smaller
 * ones, down to reads that check that the bytes are there. The order of the calls is the format,
 * so results stand in braces, whose elements are evaluated from left to right, unlike arguments in
 * parentheses. A failure throws, and the parts read before it stay consumed.
 */
#include "engine/io/socket/MessageReader.h"

#include "engine/runtime/Strings.h"

#include <bit>

namespace MessageSocket::MessageReader
{
namespace
{
// Lowest byte first: 44 and 1 make 300. All bytes are checked before the first is taken, so a
// short message leaves the cursor where it was.
uint64_t ReadLowBytes(Message& message, size_t count)
{
    message.CheckSize(count);
    uint64_t value = 0;
    for (size_t index = 0; index < count; ++index)
        value |= uint64_t{message.ReadByteNoCheck()} << (8 * index);
    return value;
}

template <class Integer>
Integer ReadInteger(Message& message)
{
    return static_cast<Integer>(ReadLowBytes(message, sizeof(Integer)));
}

int64_t Unzigzag(uint64_t value)
{
    // Even numbers stand for 0 and up, odd ones for those below: 4 gives 2, and 3 gives 1 with all
    // bits flipped, which is -2.
    return static_cast<int64_t>((value >> 1) ^ -(value & 1));
}
} // namespace

// Works on bare bytes, such as the length that `Message::BindToArgsSend` puts first, and ignores
// those after the second.
uint16_t ReadUInt16(std::span<const uint8_t> bytes)
{
    if (bytes.size() < sizeof(uint16_t))
        throw EndOfStreamError(fmt::format("ReadUInt16 out of range:{}", bytes.size()));
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

bool ReadBoolean(Message& message)
{
    return message.ReadByte() != 0;
}

uint8_t ReadByte(Message& message)
{
    return message.ReadByte();
}

int8_t ReadSByte(Message& message)
{
    return ReadInteger<int8_t>(message);
}

char16_t ReadChar(Message& message)
{
    return ReadInteger<char16_t>(message);
}

int16_t ReadInt16(Message& message)
{
    return ReadInteger<int16_t>(message);
}

uint16_t ReadUInt16(Message& message)
{
    return ReadInteger<uint16_t>(message);
}

int32_t ReadInt32(Message& message)
{
    return ReadInteger<int32_t>(message);
}

uint32_t ReadUInt32(Message& message)
{
    return ReadInteger<uint32_t>(message);
}

int64_t ReadInt64(Message& message)
{
    return ReadInteger<int64_t>(message);
}

uint64_t ReadUInt64(Message& message)
{
    return ReadInteger<uint64_t>(message);
}

float ReadSingle(Message& message)
{
    return std::bit_cast<float>(ReadUInt32(message));
}

double ReadDouble(Message& message)
{
    return std::bit_cast<double>(ReadUInt64(message));
}

Decimal ReadDecimal(Message& message)
{
    return {ReadUInt64(message), ReadUInt64(message)};
}

Guid ReadGuid(Message& message)
{
    return ReadDecimal(message);
}

std::optional<std::string> ReadString(Message& message)
{
    const size_t prefix = ReadUInt16(message);
    // The prefix is the length in bytes plus one, so that 0 can mean no text and 1 an empty one;
    // the longest text has 32767 bytes.
    if (prefix == 0)
        return std::nullopt;
    if (prefix > Message::MAX_STRING_LENGTH)
        throw EndOfStreamError(
            fmt::format("ReadString too long: {}. Limit is: {}", prefix - 1, Message::MAX_STRING_LENGTH));
    std::string text(prefix - 1, '\0');
    message.ReadBytes({reinterpret_cast<uint8_t*>(text.data()), text.size()}, 0, text.size());
    // Text that `Repair` would change is refused rather than repaired.
    if (Strings::Repair(text) != text)
        throw std::invalid_argument("The text that was read is not UTF-8.");
    return text;
}

uint32_t ReadPackedUInt32(Message& message)
{
    const uint64_t value = ReadPackedUInt64(message);
    if (!std::in_range<uint32_t>(value))
        throw std::overflow_error("The packed number does not fit 32 bits.");
    return static_cast<uint32_t>(value);
}

uint64_t ReadPackedUInt64(Message& message)
{
    using namespace Packing;
    const uint64_t first = message.ReadByte();
    if (first <= kLargestInOneByte)
        return first;
    // Counts on from `kLargestInOneByte`: a first byte one above it, followed by 5, gives
    // `kLargestInOneByte` + 5.
    if (first < kThreeByteMark)
        return (first - kLargestInOneByte - 1) * 256 + message.ReadByte() + kLargestInOneByte;
    if (first > kThreeByteMark)
        return ReadLowBytes(message, first - kCountedMarkBase);
    // Read in a statement of its own, as two reads within one sum could run in either order. Bytes
    // 1 and 2 give `kLargestInTwoBytes` + 259.
    const uint64_t high = message.ReadByte();
    return kLargestInTwoBytes + 1 + high * 256 + message.ReadByte();
}

int32_t ReadPackedInt32(Message& message)
{
    return static_cast<int32_t>(Unzigzag(ReadPackedUInt32(message)));
}

int64_t ReadPackedInt64(Message& message)
{
    return Unzigzag(ReadPackedUInt64(message));
}

Vec2 ReadVector2(Message& message)
{
    return {ReadSingle(message), ReadSingle(message)};
}

Vec3 ReadVector3(Message& message)
{
    return {ReadVector2(message), ReadSingle(message)};
}

Vec4 ReadVector4(Message& message)
{
    return {ReadVector3(message), ReadSingle(message)};
}

glm::ivec2 ReadVector2Int(Message& message)
{
    return {ReadPackedInt32(message), ReadPackedInt32(message)};
}

glm::ivec3 ReadVector3Int(Message& message)
{
    return {ReadVector2Int(message), ReadPackedInt32(message)};
}

Color ReadColor(Message& message)
{
    const Vec4 value = ReadVector4(message);
    return {value.x, value.y, value.z, value.w};
}

Color32 ReadColor32(Message& message)
{
    Color32 value;
    message.ReadBytes(value, 0, value.size());
    return value;
}

Quat ReadQuaternion(Message& message)
{
    const Vec4 value = ReadVector4(message);
    // The four arrive as x, y, z, w, while the constructor takes w first.
    return {value.w, value.x, value.y, value.z};
}

Rect ReadRect(Message& message)
{
    const Vec2 corner = ReadVector2(message);
    // The second pair read is a size: (1, 2) and (3, 4) make the corners (1, 2) and (4, 6).
    return {corner, corner + ReadVector2(message)};
}

Plane ReadPlane(Message& message)
{
    return {ReadVector3(message), ReadSingle(message)};
}

Ray ReadRay(Message& message)
{
    return {ReadVector3(message), ReadVector3(message)};
}

Mat4 ReadMatrix4x4(Message& message)
{
    // The vectors fill glm's columns, so transposing makes each one that was read a row.
    return glm::transpose(Mat4{ReadVector4(message), ReadVector4(message), ReadVector4(message), ReadVector4(message)});
}
} // namespace MessageSocket::MessageReader
