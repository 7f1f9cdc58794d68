/*
 * Emits a PNG together with a small text file that describes it as a sprite. The size comes
 * straight from the PNG header without decoding, and SpriteEntry writes and reads the text form.
 */
#include "tools/packer/art/Pictures.h"

#include <sstream>

#include <fmt/format.h>

namespace
{
// Width and height follow the 8-byte signature and the first chunk's length and type, 4 bytes
// each.
constexpr std::string_view kPngSignature = "\x89PNG";
constexpr size_t kWidthOffset = 16;
constexpr size_t kHeightOffset = 20;

// The caller makes sure that four bytes are there. The cast to unsigned char matters: a signed
// char from 0x80 up would set all the higher bits.
int ReadBigEndian(std::string_view bytes, size_t offset)
{
    unsigned value = 0;
    for (const char byte : bytes.substr(offset, sizeof value))
        value = value << 8 | static_cast<unsigned char>(byte);
    return static_cast<int>(value);
}
} // namespace

// Reads the fields in the order in which Text writes them; change both together.
SpriteEntry SpriteEntry::Parse(const std::string& text)
{
    SpriteEntry sprite;
    std::istringstream stream(text);
    stream >> sprite.Left >> sprite.Top >> sprite.Width >> sprite.Height;
    for (float& edge : sprite.Border)
        stream >> edge;
    // The texture comes last and takes the rest of the line, so its name may hold spaces.
    std::getline(stream >> sprite.Density >> std::ws, sprite.Texture);
    return sprite;
}

std::string SpriteEntry::Text() const
{
    return fmt::format("{} {} {} {} {} {} {}", Left, Top, Width, Height, fmt::join(Border, " "), Density, Texture);
}

void Pictures::Emit(PackContext& context, const Destination& target, const std::string& name, const Picture& picture,
                    const SourceLine& origin)
{
    if (!picture.Png.starts_with(kPngSignature) || picture.Png.size() < kHeightOffset + sizeof(unsigned))
        throw ContentError(origin, "not a PNG picture");

    SpriteEntry sprite{.Width = ReadBigEndian(picture.Png, kWidthOffset),
                       .Height = ReadBigEndian(picture.Png, kHeightOffset),
                       .Border = picture.Border,
                       .Density = picture.Density,
                       .Texture = target.Prefix + name};
    // From canvas units to texture pixels: 8 units at density 2 become 16.
    for (float& edge : sprite.Border)
        edge *= picture.Density;

    const auto [left, top, right, bottom] = sprite.Border;
    // Opposite borders may meet, leaving no middle, but not overlap.
    if (left + right > static_cast<float>(sprite.Width) || top + bottom > static_cast<float>(sprite.Height))
        throw ContentError(origin, "the borders are wider than the picture");

    context.Emit(target, name + ".png", picture.Png, origin);
    context.Emit(target, name + ".sprite", sprite.Text(), origin);
}
