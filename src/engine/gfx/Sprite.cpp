/*
 * Makes sprites from a one-line description or from a whole texture, and maps points of a sprite
 * to its texture. Points count from the bottom left while texture rows count from the top, and Uv
 * is where the two meet; AlphaAt goes through it too, so both need an Atlas.
 */
#include "engine/gfx/Sprite.h"

#include "engine/io/Package.h"

#include <sstream>

std::shared_ptr<Sprite> Sprite::Decode(const AssetFile& file)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = file.Name;
    SpriteBorder& border = sprite->Border;
    std::string textureName;
    std::istringstream line(file.Bytes);
    line >> sprite->Left >> sprite->Top >> sprite->Width >> sprite->Height >> border.Left >> border.Top >>
        border.Right >> border.Bottom >> sprite->Density >> std::ws;
    // The name is the rest of the line, so it may contain spaces. A number that does not parse
    // leaves the stream failed, which makes getline fail too, so one test covers both. Size
    // divides by the density, hence no zero.
    if (!std::getline(line, textureName) || sprite->Density <= 0)
        file.Fail("not a sprite description");
    sprite->Atlas = file.Owner.Load<Texture>(textureName);
    if (!sprite->Atlas)
        file.Fail("its texture " + textureName + " is missing");
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = std::move(name);
    sprite->Width = texture->Width();
    sprite->Height = texture->Height();
    sprite->Atlas = std::move(texture);
    return sprite;
}

Vec2 Sprite::Uv(Vec2 point) const
{
    // With Top 10 and Height 20 in a texture 100 high, y = 1 gives v = 0.1 and y = 0 gives 0.3.
    return (Vec2(Left, Top) + Vec2(point.x, 1 - point.y) * Vec2(Width, Height)) / Atlas->Size();
}

float Sprite::AlphaAt(Vec2 point) const
{
    const glm::ivec2 pixel(Uv(point) * Atlas->Size());
    return Atlas->AlphaAt(pixel.x, pixel.y);
}

const Sprite& Sprite::SoftDot()
{
    static const std::shared_ptr<Sprite> sDot = [] {
        constexpr int kSide = 64;
        constexpr float kSolidCore = 0.25f;
        Bitmap bitmap(kSide, kSide, {255, 255, 255, 0});
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
            {
                // The distance of the pixel's centre from the middle, in half sides: full alpha up
                // to 0.25, none from 1 on, so the corners stay clear.
                const float radius = glm::length((Vec2(x, y) + 0.5f) / (kSide / 2.f) - 1.f);
                bitmap.At(x, y).A = static_cast<uint8_t>(255 * (1 - glm::smoothstep(kSolidCore, 1.f, radius)));
            }
        return FromTexture(std::make_shared<Texture>(bitmap));
    }();
    return *sDot;
}
