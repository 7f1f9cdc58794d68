/*
 * Draws rounded boxes, outlines and shadows as stretched slices of one corner, which is rasterised
 * on the CPU and kept in a coverage texture shared by the meshes. A call turns its measures into
 * whole pixels, finds or rasterises the corner for them, then adds a grid of sixteen vertices that
 * mirrors it to all four sides. Pictures take another path: they keep the mesh's current texture,
 * and their round corners are made of triangles.
 */
#include "engine/ui/Shapes.h"

#include "engine/gfx/Texture.h"

#include <cmath>
#include <map>
#include <numbers>

namespace
{
constexpr int kAtlasSide = 512;
// A larger corner is a smaller one, magnified.
constexpr float kLargestCorner = 96;

// A corner's measures in whole pixels. Without a thickness it is solid.
struct CornerShape
{
    int Radius, Thickness, Blur;

    // The side of the corner in pixels. Blur counts twice, since the fade reaches as far inside
    // the edge as outside it: Radius 2 with Blur 6 gives 6 + 6 = 12, so the fade has reached full
    // coverage by the inner point, where the solid middle begins.
    int Extent() const { return std::max({Radius, Thickness, Blur, 1}) + Blur; }

    // `point` is measured outwards from where the straight edges begin.
    float CoverageAt(Vec2 point) const
    {
        // Moves the origin to the centre of the arc. The distance is then negative inside the
        // shape, 0 on its edge and positive outside.
        const Vec2 beyond = point - static_cast<float>(Extent() - Blur - Radius);
        const float distance =
            glm::length(glm::max(beyond, 0.f)) + std::min(std::max(beyond.x, beyond.y), 0.f) - Radius;
        // A blurred corner ignores Thickness. Its coverage is 1 at a distance of -Blur, a half on
        // the edge and 0 at +Blur.
        if (Blur > 0)
            return 1 - glm::smoothstep<float>(-Blur, Blur, distance);
        const float inside = Math::Clamp01(0.5f - distance);
        // The second factor empties the inside. With Thickness 3, a distance of -1 gives 1 * 1,
        // and a distance of -5 gives 1 * 0.
        return Thickness > 0 ? inside * Math::Clamp01(0.5f + distance + Thickness) : inside;
    }

    auto operator<=>(const CornerShape&) const = default;
};

// Keeps every corner that has been asked for. When it is full it starts a new texture; meshes hold on to the old one.
class CornerAtlas
{
public:
    // Texture coordinates from the corner's inner point (Min) to its outer one (Max).
    Rect Find(const CornerShape& shape)
    {
        if (const auto found = mCorners.find(shape); found != mCorners.end())
            return found->second;
        // The corner is rasterised before it is entered, because making room may clear the map.
        const Rect uv = Rasterise(shape);
        return mCorners[shape] = uv;
    }

    const std::shared_ptr<Texture>& Source() const { return mTexture; }

private:
    Rect Rasterise(const CornerShape& shape)
    {
        // One more pixel all round keeps filtering away from the neighbours.
        const int side = shape.Extent() + 2;
        MakeRoom(side);
        std::vector<std::uint8_t> pixels;
        // The inner point lies one pixel into the tile and a pixel's centre half a pixel into the
        // pixel, so pixel x is measured at x + 0.5 - 1.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                pixels.push_back(static_cast<std::uint8_t>(std::lround(255 * shape.CoverageAt(Vec2(x, y) - 0.5f))));
        mTexture->Update(mNext.x, mNext.y, side, side, pixels);

        const Vec2 inner = Vec2(mNext) + 1.f;
        mNext.x += side;
        mShelfHeight = std::max(mShelfHeight, side);
        return {inner / float{kAtlasSide}, (inner + static_cast<float>(shape.Extent())) / float{kAtlasSide}};
    }

    void MakeRoom(int side)
    {
        // Tiles stand side by side on shelves. When a shelf has no width left, the next begins
        // above its tallest tile.
        if (mNext.x + side > kAtlasSide)
            mNext = {0, mNext.y + std::exchange(mShelfHeight, 0)};
        if (mTexture && mNext.y + side <= kAtlasSide)
            return;
        // Old coordinates mean nothing on the new texture, so the map is cleared with it. A tile
        // fits an empty texture: the cap in AddSliced keeps the extent to 96 + 48 pixels.
        mTexture = Texture::CreateCoverage(kAtlasSide, kAtlasSide);
        mCorners.clear();
        mNext = {0, 0};
        mShelfHeight = 0;
    }

    std::shared_ptr<Texture> mTexture;
    std::map<CornerShape, Rect> mCorners;
    glm::ivec2 mNext{0};
    int mShelfHeight = 0;
};

float HalfOfShorterSide(const Rect& area)
{
    return std::min(area.Width(), area.Height()) / 2;
}

void AddSliced(UiMesh& mesh, Rect area, float radius, float thickness, float blur, Color tint, bool hollow)
{
    static CornerAtlas sAtlas;
    if (area.IsEmpty() || tint.A <= 0)
        return;

    const float half = HalfOfShorterSide(area);
    radius = std::clamp(radius, 0.f, half);
    // Screen pixels for each unit, lowered when a corner would pass the cap. A radius of 200 at 2
    // pixels per unit gets a scale of 0.48, which makes 96 pixels.
    const float scale = std::min(mesh.PixelsPerUnit(), kLargestCorner / std::max({radius, thickness, 2 * blur, 1.f}));
    // A measure above 0 keeps at least one pixel, so a thin line does not vanish; 0 stays 0, which
    // means none.
    const auto pixels = [scale](float units) {
        return units > 0 ? std::max(1, static_cast<int>(std::lround(units * scale))) : 0;
    };
    const CornerShape shape{static_cast<int>(radius * scale), pixels(thickness), pixels(blur)};
    const Rect uv = sAtlas.Find(shape);

    area = {area.Min - shape.Blur / scale, area.Max + shape.Blur / scale};
    // Limits the corners to half the box, so that the slices of a small one cannot cross.
    const float extent = std::min(shape.Extent() / scale, HalfOfShorterSide(area));
    const Vec2 stops[] = {area.Min, area.Min + extent, area.Max - extent, area.Max};
    // The texture runs from outer to inner and back again, which mirrors the corner. Between the
    // two inner stops it stays put, so the edges are stretched from one line of texels.
    const Vec2 uvStops[] = {uv.Max, uv.Min, uv.Min, uv.Max};

    // The texture is asked for after Find, which may have replaced it.
    mesh.Use(sAtlas.Source());
    const auto first = static_cast<std::uint32_t>(mesh.Vertices().size());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            mesh.AddVertex({{stops[x].x, stops[y].y}, {uvStops[x].x, uvStops[y].y}, tint});
    for (std::uint32_t y = 0; y < 3; ++y)
        for (std::uint32_t x = 0; x < 3; ++x)
            if (const std::uint32_t at = first + y * 4 + x; x != 1 || y != 1)
                mesh.AddQuad(at, at + 4, at + 5, at + 1);

    if (hollow)
        return;
    mesh.Use(nullptr);
    mesh.AddQuad({stops[1], stops[2]}, {}, tint);
}
} // namespace

void Shapes::AddBox(UiMesh& mesh, const Rect& area, float radius, Color tint)
{
    if (radius > 0)
        return AddSliced(mesh, area, radius, 0, 0, tint, false);
    if (area.IsEmpty() || tint.A <= 0)
        return;
    mesh.Use(nullptr);
    mesh.AddQuad(area, {}, tint);
}

void Shapes::AddOutline(UiMesh& mesh, const Rect& area, float radius, float thickness, Color tint)
{
    AddSliced(mesh, area, radius, thickness, 0, tint, true);
}

void Shapes::AddShadow(UiMesh& mesh, const Rect& area, float radius, float blur, Color tint, bool hollow)
{
    AddSliced(mesh, area, radius, 0, blur, tint, hollow);
}

void Shapes::AddRoundedPicture(UiMesh& mesh, const Rect& area, const Rect& uv, float radius)
{
    if (area.IsEmpty())
        return;
    const float pixel = 1 / mesh.PixelsPerUnit();
    // At least one pixel, the width of the ring that fades out.
    radius = std::max(pixel, std::min(radius, HalfOfShorterSide(area)));
    // Grows with the root of the radius in pixels: 36 pixels give 6 * 1.5 = 9 steps for a corner.
    const int steps = std::clamp(static_cast<int>(std::sqrt(radius / pixel) * 1.5f), 2, 16);
    const auto vertex = [&](Vec2 position, float alpha) {
        return UiVertex{position, glm::mix(uv.Min, uv.Max, (position - area.Min) / area.Size()), {1, 1, 1, alpha}};
    };

    // The outermost pixel fades out, which smooths the edge.
    const Rect core{area.Min + radius, area.Max - radius};
    // In the order of the angles below: corner 0 turns from 0 to 90 degrees about core.Max, corner
    // 1 from 90 to 180, and so on.
    const Vec2 centres[] = {core.Max, {core.Min.x, core.Max.y}, core.Min, {core.Max.x, core.Min.y}};
    const std::uint32_t middle = mesh.AddVertex(vertex(area.Center(), 1));
    for (int corner = 0; corner < 4; ++corner)
        for (int step = 0; step <= steps; ++step)
        {
            const float angle = (corner + static_cast<float>(step) / steps) * std::numbers::pi_v<float> / 2;
            const Vec2 direction(std::cos(angle), std::sin(angle));
            mesh.AddVertex(vertex(centres[corner] + direction * (radius - pixel), 1));
            mesh.AddVertex(vertex(centres[corner] + direction * radius, 0));
        }
    const auto count = static_cast<std::uint32_t>(4 * (steps + 1));
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const std::uint32_t here = middle + 1 + 2 * i;
        // Vertices come in pairs, the opaque one first. The remainder joins the last pair to the
        // first and so closes the ring.
        const std::uint32_t next = middle + 1 + 2 * ((i + 1) % count);
        mesh.AddTriangle(middle, here, next);
        mesh.AddQuad(here, here + 1, next + 1, next);
    }
    mesh.SnapsToPixels = false;
}
