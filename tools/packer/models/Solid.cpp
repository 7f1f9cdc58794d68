/*
 * Turns one shape statement into a triangle mesh. Solid::From picks a builder by verb; except for
 * the field, which makes its own grid, the builders lay out loops of points and Skin joins these
 * into a surface. Closed shapes then go through FacingOutwards, so their builders need not care
 * about winding, while halo and field keep the winding they are built with. Points and Fade run
 * side by side, and Triangles index into both, so a change to one must keep the others in step.
 */
#include "tools/packer/models/Solid.h"

#include "engine/gfx/Bounds.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtx/spline.hpp>
#include <random>

namespace
{
using Loop = std::vector<Vec3>;

constexpr float kTurn = glm::two_pi<float>();
constexpr float kBoxRoundness = 0.35f;
// How far a tube's end bulges, as a share of its radius.
constexpr float kEndBulge = 0.6f;
constexpr int kCurveSteps = 2;
// The share of a plate's width that has its full thickness.
constexpr float kPlateFace = 0.7f;

int Sides(const Statement& line, int fallback)
{
    const auto sides = static_cast<int>(line.Number("sides", static_cast<float>(fallback)));
    if (sides < 3)
        line.Fail("a shape has at least 3 sides");
    return sides;
}

Loop Circle(Vec3 center, Vec3 across, Vec3 along, int sides)
{
    Loop loop;
    for (int side = 0; side < sides; ++side)
    {
        const float angle = kTurn * static_cast<float>(side) / static_cast<float>(sides);
        loop.push_back(center + across * std::cos(angle) + along * std::sin(angle));
    }
    return loop;
}

// A skin over a row of loops, closed at each end that has a pole. It fades from top to bottom.
Solid Skin(const std::vector<Loop>& loops, std::optional<Vec3> firstPole, std::optional<Vec3> lastPole)
{
    Solid solid;
    const auto sides = static_cast<uint32_t>(loops.front().size());
    for (const Loop& loop : loops)
        solid.Points.insert(solid.Points.end(), loop.begin(), loop.end());
    // Loops lie one after another, so a point's index is row + side, and the poles follow: with
    // two loops of 4, count is 8 and the poles are 8 and 9. A last pole may only be given together
    // with a first one, because its index is count + 1.
    const auto count = static_cast<uint32_t>(solid.Points.size());
    for (uint32_t side = 0; side < sides; ++side)
    {
        const uint32_t next = (side + 1) % sides;
        for (uint32_t row = 0; row + sides < count; row += sides)
        {
            solid.Triangles.push_back({row + side, row + next, row + sides + next});
            solid.Triangles.push_back({row + side, row + sides + next, row + sides + side});
        }
        if (firstPole)
            solid.Triangles.push_back({count, next, side});
        if (lastPole)
            solid.Triangles.push_back({count + 1, count - sides + side, count - sides + next});
    }
    for (const std::optional<Vec3>& pole : {firstPole, lastPole})
        if (pole)
            solid.Points.push_back(*pole);

    Bounds extent;
    for (const Vec3& point : solid.Points)
        extent.Include(point);
    // Runs from 0 at the highest point to 1 at the lowest. Ball and Ring tilt their solid only
    // afterwards, so their fade tilts with the shape.
    for (const Vec3& point : solid.Points)
        solid.Fade.push_back(Math::InverseLerp(extent.Max.y, extent.Min.y, point.y));
    return solid;
}

// The numbers after the centre: one radius, or one for each axis.
Vec3 Radii(const Statement& line)
{
    return line.Numbers.size() == 4 ? Vec3(line.Numbers[3]) : line.Point(3);
}

Mat4 OwnPlace(const Statement& line)
{
    // The tilt applies before the move, so a shape turns about its own centre. A scale that a
    // caller multiplies on applies earlier still, along the untilted axes.
    return glm::translate(Mat4(1), line.Point(0)) * glm::mat4_cast(Math::FromEuler(line.Triple("tilt", Vec3(0))));
}

Solid Ball(const Statement& line, float roundness, int defaultSides)
{
    const int sides = Sides(line, defaultSides);
    // There are at least two rows, so that a loop lies between the poles. A box of 8 sides gets 6
    // rows where a ball gets 5, which puts a loop at its middle.
    const int rows = std::max(2, sides * 2 / 3 + (roundness < 1 ? 1 : 0));
    const auto squared = [&](Vec3 point) {
        // A power below 1 pushes coordinates towards 1, which squares the sphere off: at 0.35,
        // 0.71 becomes 0.89. The small subtraction first clears rounding errors near 0, which the
        // power would magnify.
        return glm::sign(point) * glm::pow(glm::max(glm::abs(point) - 1e-6f, 0.f), Vec3(roundness));
    };
    std::vector<Loop> loops;
    for (int row = 1; row < rows; ++row)
    {
        const float angle = kTurn / 2 * static_cast<float>(row) / static_cast<float>(rows);
        loops.push_back(Circle({0, std::cos(angle), 0}, {0, 0, std::sin(angle)}, {std::sin(angle), 0, 0}, sides));
        std::ranges::transform(loops.back(), loops.back().begin(), squared);
    }
    Solid solid = Skin(loops, Vec3(0, 1, 0), Vec3(0, -1, 0));
    solid.Transform(glm::scale(OwnPlace(line), Radii(line)));
    return solid;
}

std::vector<Vec4> Curved(const std::vector<Vec4>& knots)
{
    std::vector<Vec4> curve;
    const size_t last = knots.size() - 1;
    // Each span is cut in two, so 3 knots give 5. The end knots stand in for their missing
    // neighbours, and the radius in w is smoothed along with the place.
    for (size_t knot = 0; knot < last; ++knot)
        for (int step = 0; step < kCurveSteps; ++step)
            curve.push_back(glm::catmullRom(knots[knot == 0 ? 0 : knot - 1], knots[knot], knots[knot + 1],
                                            knots[std::min(knot + 2, last)], static_cast<float>(step) / kCurveSteps));
    curve.push_back(knots.back());
    return curve;
}

Solid Tube(const Statement& line)
{
    if (line.Numbers.size() < 8 || line.Numbers.size() % 4 != 0)
        line.Fail("a tube takes x y z and a radius, at least twice");
    std::vector<Vec4> knots;
    for (size_t first = 0; first < line.Numbers.size(); first += 4)
        knots.emplace_back(line.Point(first), line.Numbers[first + 3]);
    if (line.Has("curved"))
        knots = Curved(knots);

    const auto heading = [&](size_t knot) {
        return Math::Normalized(Vec3(knots[std::min(knot + 1, knots.size() - 1)] - knots[knot == 0 ? 0 : knot - 1]));
    };
    std::vector<Loop> loops;
    // The start direction must not be nearly parallel to the tube, where the cross product below
    // would vanish.
    Vec3 across = std::abs(heading(0).z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    for (size_t knot = 0; knot < knots.size(); ++knot)
    {
        const Vec3 along = Math::Normalized(glm::cross(heading(knot), across));
        // Carrying this direction on from loop to loop keeps neighbouring loops from twisting
        // against each other.
        across = glm::cross(along, heading(knot));
        // An end of radius 0 still gets a tiny loop, while its pole stays on the knot because the
        // bulge uses the radius as written.
        const float radius = std::max(knots[knot].w, 0.002f);
        loops.push_back(Circle(Vec3(knots[knot]), across * radius, along * radius, Sides(line, 6)));
    }
    const float bulge = line.Has("blunt") ? 0 : kEndBulge;
    return Skin(loops, Vec3(knots.front()) - heading(0) * knots.front().w * bulge,
                Vec3(knots.back()) + heading(knots.size() - 1) * knots.back().w * bulge);
}

Solid Ring(const Statement& line)
{
    constexpr int kBandSides = 4;
    if (line.Numbers.size() != 5)
        line.Fail("a ring takes x y z, its radius and its band's radius");
    const float band = line.Numbers[4];
    std::vector<Loop> loops;
    for (const Vec3& outwards : Circle(Vec3(0), {0, 0, 1}, {1, 0, 0}, Sides(line, 12)))
        loops.push_back(Circle(outwards * line.Numbers[3], outwards * band, {0, band, 0}, kBandSides));
    // Skin joins only neighbouring loops, so the first is repeated to close the ring: 12 sides
    // make 13 loops.
    loops.push_back(loops.front());
    Solid solid = Skin(loops, {}, {});
    solid.Transform(OwnPlace(line));
    return solid;
}

Solid Plate(const Statement& line)
{
    if (line.Numbers.size() < 7 || line.Numbers.size() % 2 != 1)
        line.Fail("a plate takes half its thickness, then x y of at least three corners");
    Loop rim;
    for (size_t first = 1; first < line.Numbers.size(); first += 2)
        rim.emplace_back(line.Numbers[first], line.Numbers[first + 1], 0);
    // Both faces are fans around this average of the corners, so the outline must be one whose
    // corners all have a straight view of it.
    const Vec3 center = std::accumulate(rim.begin(), rim.end(), Vec3(0)) / static_cast<float>(rim.size());
    const Vec3 depth(0, 0, line.Numbers[0]);
    // The full rim lies in the middle with a smaller face on either side, which bevels the edge: a
    // corner 1 away from the centre has its faces' corners at 0.7.
    std::vector<Loop> loops = {{}, rim, {}};
    for (const Vec3& corner : rim)
    {
        loops.front().push_back(glm::mix(center, corner, kPlateFace) + depth);
        loops.back().push_back(glm::mix(center, corner, kPlateFace) - depth);
    }
    return Skin(loops, center + depth, center - depth);
}

// A disc in the x-y plane that fades from its centre to its rim.
Solid Halo(const Statement& line)
{
    Solid solid = Skin({Circle(Vec3(0), {1, 0, 0}, {0, 1, 0}, Sides(line, 12))}, Vec3(0), {});
    std::ranges::fill(solid.Fade, 1.f);
    solid.Fade.back() = 0;
    solid.Transform(glm::scale(OwnPlace(line), Radii(line)));
    return solid;
}

// A level sheet, mottled between its two colours.
Solid Field(const Statement& line)
{
    const Vec3 center = line.Point(0);
    const Vec3 half = Radii(line);
    const glm::uvec2 cells(glm::max(Vec2(half.x, half.z) * 2.f / line.Number("cell", 2), 1.f));
    // The seed depends on the number of cells alone, so the same statement packs to the same sheet
    // each time. The draws for a point come in a fixed order, row shift, height and fade; another
    // order would change the whole sheet.
    std::minstd_rand random(cells.x * cells.y);
    const auto chance = [&] { return static_cast<float>(random() % 1000) / 1000; };
    Solid solid;
    for (uint32_t row = 0; row <= cells.y; ++row)
        for (uint32_t column = 0; column <= cells.x; ++column)
        {
            // A point strays by up to a quarter of a cell, along z only. Its height below lies
            // between the centre and half.y above it.
            const Vec2 place = (Vec2(column, row) + Vec2(0, chance() - 0.5f) * 0.5f) / Vec2(cells) * 2.f - 1.f;
            const auto corner = static_cast<uint32_t>(solid.Points.size());
            solid.Points.push_back(center + half * Vec3(place.x, chance(), place.y));
            solid.Fade.push_back(chance());
            if (row == cells.y || column == cells.x)
                continue;
            solid.Triangles.push_back({corner, corner + cells.x + 1, corner + 1});
            solid.Triangles.push_back({corner + 1, corner + cells.x + 1, corner + cells.x + 2});
        }
    return solid;
}

void Reverse(Solid& solid)
{
    for (auto& triangle : solid.Triangles)
        std::swap(triangle[1], triangle[2]);
}

Solid FacingOutwards(Solid solid)
{
    const Vec3 origin = solid.Points.front();
    float volume = 0;
    // This sums six times the signed volume, of which only the sign matters: it is positive when
    // the triangles of a closed surface face outwards.
    for (const auto& [a, b, c] : solid.Triangles)
        volume += glm::dot(solid.Points[a] - origin, glm::cross(solid.Points[b] - origin, solid.Points[c] - origin));
    if (volume < 0)
        Reverse(solid);
    return solid;
}
} // namespace

std::optional<Solid> Solid::From(const Statement& line)
{
    if (line.Verb == "ball")
        return FacingOutwards(Ball(line, line.Number("round", 1), 8));
    if (line.Verb == "box")
        return FacingOutwards(Ball(line, line.Number("round", kBoxRoundness), 8));
    if (line.Verb == "tube")
        return FacingOutwards(Tube(line));
    if (line.Verb == "ring")
        return FacingOutwards(Ring(line));
    if (line.Verb == "plate")
        return FacingOutwards(Plate(line));
    if (line.Verb == "halo")
        return Halo(line);
    if (line.Verb == "field")
        return Field(line);
    return std::nullopt;
}

void Solid::Transform(const Mat4& matrix)
{
    for (Vec3& point : Points)
        point = Vec3(matrix * Vec4(point, 1));
    if (glm::determinant(matrix) < 0)
        Reverse(*this);
}

// Ends with three points per triangle. Call it before Normals, which then gives each point the
// direction of its one face.
void Solid::Facet()
{
    Solid faceted;
    for (const auto& triangle : Triangles)
    {
        const auto first = static_cast<uint32_t>(faceted.Points.size());
        faceted.Triangles.push_back({first, first + 1, first + 2});
        for (const uint32_t corner : triangle)
        {
            faceted.Points.push_back(Points[corner]);
            faceted.Fade.push_back(Fade[corner]);
        }
    }
    *this = std::move(faceted);
}

std::vector<Vec3> Solid::Normals() const
{
    std::vector<Vec3> normals(Points.size());
    for (const auto& [a, b, c] : Triangles)
    {
        // The cross product is as long as twice the triangle's area, so larger faces weigh more in
        // the normal of a shared point.
        const Vec3 face = glm::cross(Points[b] - Points[a], Points[c] - Points[a]);
        for (const uint32_t corner : {a, b, c})
            normals[corner] += face;
    }
    // Where faces cancel out or have no area, normalizing would divide by zero, so the normal
    // points up instead.
    for (Vec3& normal : normals)
        normal = glm::dot(normal, normal) > 1e-24f ? glm::normalize(normal) : Vec3(0, 1, 0);
    return normals;
}
