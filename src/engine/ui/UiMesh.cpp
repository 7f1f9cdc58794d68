/*
 * Collects triangles as vertices plus an index list, split into sections that each cover a run of
 * indices with one texture. Reset comes first and opens a section without a texture; Use then
 * opens another where the texture changes, and what is added next joins the last section. Keep
 * builds the mesh anew from a copy of itself, through the same calls.
 */
#include "engine/ui/UiMesh.h"

#include "engine/ui/CutOutline.h"

namespace
{
UiVertex Between(const UiVertex& from, const UiVertex& to, float t)
{
    return {glm::mix(from.Position, to.Position, t), glm::mix(from.Uv, to.Uv, t), Math::Lerp(from.Tint, to.Tint, t)};
}
} // namespace

void UiMesh::Reset(float pixelsPerUnit)
{
    mPixelsPerUnit = pixelsPerUnit;
    mVertices.clear();
    mIndices.clear();
    mSections.assign(1, {nullptr, 0});
    SnapsToPixels = true;
}

void UiMesh::Use(const std::shared_ptr<Texture>& texture)
{
    // A section that got no triangles is dropped first. Use(A), triangles, Use(B), Use(A)
    // therefore goes on with the first section of A instead of opening a third.
    if (!mSections.empty() && mSections.back().FirstIndex == mIndices.size())
        mSections.pop_back();
    if (mSections.empty() || mSections.back().Source != texture)
        mSections.push_back({texture, mIndices.size()});
}

void UiMesh::AddQuad(const Rect& area, const Rect& uv, Color tint)
{
    const UiVertex corners[] = {{area.Min, uv.Min, tint},
                                {{area.Min.x, area.Max.y}, {uv.Min.x, uv.Max.y}, tint},
                                {area.Max, uv.Max, tint},
                                {{area.Max.x, area.Min.y}, {uv.Max.x, uv.Min.y}, tint}};
    AddPolygon(corners);
}

// Makes a fan around the first corner: five corners give 0 1 2, 0 2 3 and 0 3 4. Fewer than three
// give no triangle. The corners must not lie in mVertices, which may move as it grows.
void UiMesh::AddPolygon(std::span<const UiVertex> corners)
{
    const auto first = static_cast<std::uint32_t>(mVertices.size());
    mVertices.insert(mVertices.end(), corners.begin(), corners.end());
    for (std::uint32_t i = 2; i < corners.size(); ++i)
        AddTriangle(first, first + i - 1, first + i);
}

std::uint32_t UiMesh::AddVertex(const UiVertex& vertex)
{
    mVertices.push_back(vertex);
    return static_cast<std::uint32_t>(mVertices.size() - 1);
}

void UiMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    mIndices.insert(mIndices.end(), {a, b, c});
}

void UiMesh::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    mIndices.insert(mIndices.end(), {a, b, c, a, c, d});
}

void UiMesh::Keep(const std::vector<std::vector<HalfPlane>>& regions)
{
    const UiMesh whole = *this;
    Reset(mPixelsPerUnit);
    // Reset has just switched this back on, so the graphic's own choice is restored.
    SnapsToPixels = whole.SnapsToPixels;
    std::vector<UiVertex> outline;
    for (const Section& section : whole.Sections())
    {
        Use(section.Source);
        // Each triangle is cut afresh for each region, so a part lying in two regions is added
        // twice.
        for (auto rest = whole.IndicesOf(section); !rest.empty(); rest = rest.subspan(3))
            for (const std::vector<HalfPlane>& region : regions)
            {
                outline = {whole.mVertices[rest[0]], whole.mVertices[rest[1]], whole.mVertices[rest[2]]};
                for (const HalfPlane& side : region)
                    CutOutline(outline, side.Point, side.Normal, Between);
                AddPolygon(outline);
            }
    }
}

std::span<const std::uint32_t> UiMesh::IndicesOf(const Section& section) const
{
    // A section ends where the next one starts, which is found by address: pass an element of
    // Sections(), not a copy.
    const std::size_t end = &section == &mSections.back() ? mIndices.size() : (&section + 1)->FirstIndex;
    return std::span(mIndices).subspan(section.FirstIndex, end - section.FirstIndex);
}
