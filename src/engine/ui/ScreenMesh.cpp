/*
 * Turns a mesh in local units into vertices and indices in screen pixels for one placement. Build
 * first places and tints each vertex while gathering their bounds, then copies the indices section
 * by section. A mesh wholly inside the clip area keeps its triangles as they are; otherwise
 * AddClipped cuts them one at a time and appends new vertices. The vertices must therefore all be
 * placed before any triangle is handled.
 */
#include "engine/ui/ScreenMesh.h"

#include "engine/ui/CutOutline.h"

namespace
{
constexpr float kNoShine = 100;
constexpr float kShineHalfWidth = 0.22f;
constexpr float kShineSlant = 0.3f;

std::uint8_t ToByte(float value)
{
    return static_cast<std::uint8_t>(Math::Clamp01(value) * 255 + 0.5f);
}

// Gives the signed distance from the middle of the shine, where -1 and 1 are its edges. The slant
// mixes 0.7 of the way across with 0.3 of the way down. The middle travels from -0.22 to 1.22, so
// the band starts and ends just outside the area.
float ShineDistance(Vec2 local, const Placement& placement)
{
    if (placement.Shine <= 0 || placement.Shine >= 1 || placement.Area.IsEmpty())
        return kNoShine;
    const Vec2 point = (local - placement.Area.Min) / placement.Area.Size();
    const float along = glm::mix(point.x, 1 - point.y, kShineSlant);
    return (along - glm::mix(-kShineHalfWidth, 1 + kShineHalfWidth, placement.Shine)) / kShineHalfWidth;
}

// Holds only for an unrotated, unmirrored placement at the very scale the mesh was made for;
// snapping any other would bend its shapes.
bool IsPixelAligned(const Placement& placement, float pixelsPerUnit)
{
    constexpr float kTolerance = 1e-3f;
    return glm::distance(placement.AxisX, Vec2(pixelsPerUnit, 0)) < kTolerance &&
           glm::distance(placement.AxisY, Vec2(0, pixelsPerUnit)) < kTolerance;
}

Vec2 NearestPixel(Vec2 point)
{
    // Off the half, where so many centred things fall that rounding errors would decide.
    constexpr float kBias = 0.507f;
    // Both 10.5 and 10.499 go to 11, so a tiny error at the half no longer changes the pixel.
    return glm::floor(point + kBias);
}

ScreenVertex Place(const UiVertex& vertex, const Placement& placement, bool snap)
{
    const Color tint = vertex.Tint * placement.Tint;
    const std::uint8_t grey = placement.Material == UiMaterial::Grayscale           ? 1
                              : placement.Material == UiMaterial::BrighterGrayscale ? 2
                                                                                    : 0;
    // The colours are premultiplied, so with alpha 0 the blend keeps the background whole and adds
    // the colour to it.
    return {snap ? NearestPixel(placement.ToScreen(vertex.Position)) : placement.ToScreen(vertex.Position),
            vertex.Uv,
            ShineDistance(vertex.Position, placement),
            {ToByte(tint.R * tint.A), ToByte(tint.G * tint.A), ToByte(tint.B * tint.A),
             ToByte(placement.Material == UiMaterial::Additive ? 0 : tint.A)},
            {0, grey, ToByte(placement.Dissolve), 0}};
}

ScreenVertex Between(const ScreenVertex& from, const ScreenVertex& to, float t)
{
    // Style is copied from one end, which is enough because the whole mesh shares one placement.
    // Tint is divided by 255 because ToByte expects 0 to 1.
    ScreenVertex result = from;
    result.Position = glm::mix(from.Position, to.Position, t);
    result.Uv = glm::mix(from.Uv, to.Uv, t);
    result.Shine = glm::mix(from.Shine, to.Shine, t);
    for (std::size_t i = 0; i < result.Tint.size(); ++i)
        result.Tint[i] = ToByte(glm::mix<float>(from.Tint[i], to.Tint[i], t) / 255);
    return result;
}
} // namespace

void ScreenMesh::Build(const UiMesh& mesh, const Placement& placement)
{
    static std::uint64_t sLastRevision = 0;
    Revision = ++sLastRevision;
    Where = placement;
    Vertices.clear();
    Indices.clear();
    Sections.clear();

    const bool snap = mesh.SnapsToPixels && IsPixelAligned(placement, mesh.PixelsPerUnit());
    Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
    for (const UiVertex& vertex : mesh.Vertices())
    {
        const Vec2 position = Vertices.emplace_back(Place(vertex, placement, snap)).Position;
        bounds = {glm::min(bounds.Min, position), glm::max(bounds.Max, position)};
    }

    const Rect visible = bounds.Intersection(placement.ClipArea);
    if (visible.IsEmpty())
        return Vertices.clear();

    for (const UiMesh::Section& section : mesh.Sections())
    {
        const std::span<const std::uint32_t> indices = mesh.IndicesOf(section);
        const std::size_t before = Indices.size();
        if (visible == bounds)
            Indices.insert(Indices.end(), indices.begin(), indices.end());
        else
            for (std::size_t i = 0; i < indices.size(); i += 3)
                AddClipped(indices.subspan(i, 3));
        // EndIndex counts from the start of Indices, so a section begins where the one before it
        // ends. A section clipped away entirely is left out.
        if (Indices.size() > before)
            Sections.push_back({section.Source.get(), static_cast<std::uint32_t>(Indices.size()), AreaFrom(before)});
    }
}

float ScreenMesh::AreaFrom(std::size_t firstIndex) const
{
    float area = 0;
    for (std::size_t i = firstIndex; i < Indices.size(); i += 3)
    {
        const Vec2 corner = Vertices[Indices[i]].Position;
        const Vec2 a = Vertices[Indices[i + 1]].Position - corner;
        const Vec2 b = Vertices[Indices[i + 2]].Position - corner;
        // Half the cross product of two sides; the absolute value makes the winding irrelevant.
        area += std::abs(a.x * b.y - a.y * b.x) / 2;
    }
    return area;
}

void ScreenMesh::AddClipped(std::span<const std::uint32_t> triangle)
{
    const Rect& clip = Where.ClipArea;
    if (std::ranges::all_of(triangle, [&](std::uint32_t index) { return clip.Contains(Vertices[index].Position); }))
    {
        Indices.insert(Indices.end(), triangle.begin(), triangle.end());
        return;
    }

    static std::vector<ScreenVertex> sOutline;
    sOutline = {Vertices[triangle[0]], Vertices[triangle[1]], Vertices[triangle[2]]};
    // Each axis points to the side that is kept: two cuts inwards from the low edges, two from the
    // high ones.
    for (const Vec2& axis : {Vec2(1, 0), Vec2(0, 1)})
    {
        CutOutline(sOutline, clip.Min, axis, Between);
        CutOutline(sOutline, clip.Max, -axis, Between);
    }
    const auto first = static_cast<std::uint32_t>(Vertices.size());
    Vertices.insert(Vertices.end(), sOutline.begin(), sOutline.end());
    // The outline stays convex, so a fan from its first corner fills it: five corners give three
    // triangles. Fewer than three give none.
    for (std::uint32_t i = 2; i < sOutline.size(); ++i)
        Indices.insert(Indices.end(), {first, first + i - 1, first + i});
}
