#pragma once

#include "engine/reflect/Enum.h"
#include "engine/ui/UiMesh.h"

#include <array>

// How a graphic's colours are treated.
enum class UiMaterial
{
    Default,
    Grayscale,
    BrighterGrayscale,
    Additive
};
ENUM_NAMES(UiMaterial, Default, Grayscale, BrighterGrayscale, Additive)

// Where a mesh stands on the screen in one frame, and how it looks there.
struct Placement
{
    // Local units to screen pixels.
    Vec2 AxisX{1, 0}, AxisY{0, 1}, Origin{0};
    Rect Area{};
    Rect ClipArea{};
    Color Tint;
    UiMaterial Material = UiMaterial::Default;
    float Shine = 0;
    float Dissolve = 0;

    Vec2 ToScreen(Vec2 local) const { return Origin + AxisX * local.x + AxisY * local.y; }
    bool HasEffects() const { return (Shine > 0 && Shine < 1) || Dissolve > 0; }
    bool operator==(const Placement&) const = default;
};

// A vertex as the shader reads it.
struct ScreenVertex
{
    Vec2 Position;
    Vec2 Uv;
    // The distance from the middle of the shine, in its half widths.
    float Shine;
    // Premultiplied.
    std::array<std::uint8_t, 4> Tint;
    // The texture unit plus one, or 0 for none; 0 colour, 1 grey, 2 brighter grey; dissolve from 0 to 255; unused.
    std::array<std::uint8_t, 4> Style;
};

// A mesh in screen pixels, tinted and clipped. It is kept until its source or its placement changes.
struct ScreenMesh
{
    struct Section
    {
        Texture* Source;
        std::uint32_t EndIndex;
        float CoveredPixels;
    };

    void Build(const UiMesh& mesh, const Placement& placement);

    Placement Where;
    // Different after every build, and from every other mesh's.
    std::uint64_t Revision = 0;
    std::vector<ScreenVertex> Vertices;
    std::vector<std::uint32_t> Indices;
    std::vector<Section> Sections;

private:
    void AddClipped(std::span<const std::uint32_t> triangle);
    float AreaFrom(std::size_t firstIndex) const;
};
