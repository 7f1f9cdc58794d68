#pragma once

#include "engine/runtime/Math.h"

#include <memory>
#include <span>
#include <vector>

class Texture;

struct UiVertex
{
    Vec2 Position;
    Vec2 Uv;
    Color Tint;
};

// The triangles of one graphic, in the local space of its rectangle. They draw in the order they were added.
class UiMesh
{
public:
    // Consecutive triangles that share a texture; without one they are drawn in plain colour.
    struct Section
    {
        std::shared_ptr<Texture> Source;
        std::size_t FirstIndex;
    };

    // The side of a line that its normal points to.
    struct HalfPlane
    {
        Vec2 Point, Normal;
    };

    void Reset(float pixelsPerUnit);
    // Screen pixels to one canvas unit. The mesh is built again when it changes.
    float PixelsPerUnit() const { return mPixelsPerUnit; }

    // Sets the texture of what is added next; null stands for plain colour.
    void Use(const std::shared_ptr<Texture>& texture);
    // `uv.Min` belongs to the bottom left corner and `uv.Max` to the top right one.
    void AddQuad(const Rect& area, const Rect& uv, Color tint = {});
    // A convex outline.
    void AddPolygon(std::span<const UiVertex> corners);
    std::uint32_t AddVertex(const UiVertex& vertex);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Two triangles between four vertices given in order around the quad.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

    // Cuts away whatever lies in none of the regions; each is the overlap of its half planes.
    void Keep(const std::vector<std::vector<HalfPlane>>& regions);

    std::span<UiVertex> Vertices() { return mVertices; }
    std::span<const UiVertex> Vertices() const { return mVertices; }
    std::span<const Section> Sections() const { return mSections; }
    std::span<const std::uint32_t> IndicesOf(const Section& section) const;

    // Moves vertices to whole pixels while the graphic is neither turned nor scaled, which keeps edges and text sharp.
    bool SnapsToPixels = true;

private:
    float mPixelsPerUnit = 0;
    std::vector<UiVertex> mVertices;
    std::vector<std::uint32_t> mIndices;
    std::vector<Section> mSections;
};
