/*
 * Runs the statements of a model and collects its shapes into pieces of vertices and triangles.
 * Build runs the rig's block first, so that the model's statements can name its bones. Run passes
 * each line on by its verb: `use` and `scatter` come back to Run with a new scope for each copy,
 * and a shape ends in AddShape. Place, bone, mirroring and palette travel down in the scope, while
 * the skeleton, the pieces and the random sequence belong to the whole build.
 */
#include "tools/packer/models/ModelBuilder.h"

#include "engine/reflect/TextForm.h"

namespace
{
constexpr int kDeepestUse = 12;
constexpr float kPieceWidth = 12;
constexpr std::string_view kPlacing = "at turn scale orbit around mirror";

Mat4 Turning(Vec3 degrees)
{
    return glm::mat4_cast(Math::FromEuler(degrees));
}

Mat4 Mirror()
{
    return glm::scale(Mat4(1), Vec3(-1, 1, 1));
}

// See-through wins over glow: a glowing colour with alpha 0.5 is Translucent, not Unlit.
Model::Surface SurfaceOf(const Statement& line, const Color& color)
{
    if (line.Verb == "halo" || color.A < 1)
        return Model::Surface::Translucent;
    return line.Has("glow") ? Model::Surface::Unlit : Model::Surface::Lit;
}
} // namespace

BuiltModel ModelBuilder::Build(const ModelLibrary& library, const Block& model)
{
    const Statement& head = model.Head;
    head.Allow("rig size portraits accent holds pose alias builtin");
    ModelBuilder builder(library);
    builder.mModel.Size = head.Number("size", 1);
    if (head.Options.contains("rig"))
        builder.Run(library.Require("rig", head.Text("rig"), head), {});
    builder.Run(model, {});
    if (builder.mModel.Pieces.empty())
        head.Fail("the model has no shapes");
    // A plain return would copy the model, since it is a member and not a local variable.
    return std::move(builder.mModel);
}

// The scope is a copy, so `color` and `on` hold for the later lines of this block and the parts
// they use, and end with the block.
void ModelBuilder::Run(const Block& block, Scope scope)
{
    for (const Statement& line : block.Lines)
    {
        if (line.Verb == "color")
            AddColors(line, scope);
        else if (line.Verb == "on")
            scope.Bone = mModel.Skeleton.Require(line.Name(0), line);
        else if (line.Verb == "use")
            Use(line, scope);
        else if (line.Verb == "scatter")
            Scatter(line, scope);
        else if (const std::optional<Solid> solid = Solid::From(line))
        {
            line.Allow(fmt::format("{} tilt round sides curved blunt cell fade glow facet", kPlacing));
            for (const Scope& placed : Placements(line, scope))
                AddShape(line, *solid, placed);
        }
        else if (!mModel.Skeleton.Apply(line, mLibrary))
            line.Fail(fmt::format("\"{}\" is not a statement", line.Verb));
    }
}

void ModelBuilder::AddColors(const Statement& line, Scope& scope)
{
    for (const auto& [name, text] : line.Options)
        if (!scope.Palette.contains(name))
            scope.Palette.emplace(name, ColorOf(text, line, scope));
}

void ModelBuilder::Use(const Statement& line, const Scope& scope)
{
    // Names are not checked against the list, because here they are parts, apart from the flag
    // `mirror`.
    line.AllowOptions(fmt::format("{} {}", kPlacing, line.Verb == "use" ? "" : "count x y z size spin"));
    // The model itself is at depth 0, so twelve nested uses pass and the thirteenth fails.
    if (scope.Depth >= kDeepestUse)
        line.Fail("parts use each other without end");
    for (Scope inner : Placements(line, scope))
    {
        ++inner.Depth;
        // Options that start with a capital replace palette entries for the part. Their values are
        // read in the outer scope, so `A=B B=A` swaps the two.
        for (const auto& [name, text] : line.Options)
            if (std::isupper(static_cast<unsigned char>(name[0])))
                inner.Palette[name] = ColorOf(text, line, scope);
        for (const std::string& part : line.Names)
            if (part != "mirror")
                Run(mLibrary.Require("part", part, line), inner);
    }
}

// With count=4 and x=0,8, copy 1 lands between 2.3 and 3.7, and copy 2 no lower than 4.3. The
// line's own placing options then apply within each copy, through Use.
void ModelBuilder::Scatter(const Statement& line, const Scope& scope)
{
    const float count = line.Number("count", 1);
    const Vec2 xs = line.Pair("x", Vec2(0));
    for (float index = 0; index < count; ++index)
    {
        // Each copy has its own stretch of the x range, which avoids clumps and gaps.
        const Vec3 place{Math::Lerp(xs.x, xs.y, (index + Draw({0.15f, 0.85f})) / count), Draw(line.Pair("y", Vec2(0))),
                         Draw(line.Pair("z", Vec2(0)))};
        const Quat spin = Math::FromEuler({0, Draw(line.Pair("spin", {0, 360})), 0});
        Scope inner = scope;
        inner.Place *= NodePose{place, spin, Vec3(Draw(line.Pair("size", Vec2(1))))}.Matrix();
        Use(line, inner);
    }
}

// `orbit` is applied after `at`, so it swings the shape about the scope's origin. `around=6` gives
// six copies 60 degrees apart, and `around=3,20` puts them at 0, 20 and 40.
std::vector<ModelBuilder::Scope> ModelBuilder::Placements(const Statement& line, const Scope& scope)
{
    const NodePose pose{line.Triple("at", Vec3(0)), Math::FromEuler(line.Triple("turn", Vec3(0))),
                        line.Triple("scale", Vec3(1))};
    const Mat4 place = Turning(line.Triple("orbit", Vec3(0))) * pose.Matrix();
    const std::vector<float> around = line.List("around");
    const float count = around.empty() ? 1 : around[0];
    const float step = around.size() > 1 ? around[1] : 360 / count;

    std::vector<Scope> scopes;
    for (float index = 0; index < count; ++index)
    {
        const Mat4 copy = Turning({0, index * step, 0}) * place;
        scopes.push_back(scope);
        scopes.back().Place *= copy;
        if (!line.Has("mirror"))
            continue;
        scopes.push_back(scope);
        scopes.back().Place *= Mirror() * copy;
        // Flipped, not set, so a mirror inside a mirrored part leads back to the first side.
        scopes.back().Mirrored = !scope.Mirrored;
    }
    return scopes;
}

void ModelBuilder::AddShape(const Statement& line, Solid solid, const Scope& scope)
{
    const Rig& rig = mModel.Skeleton;
    const bool rigged = !rig.Bones().empty();
    const size_t bone = scope.Mirrored ? rig.Opposite(scope.Bone) : scope.Bone;
    // On a rig the place is in the bone's units: Unit scales it, then the bind matrix carries it
    // into the model's space.
    solid.Transform(rigged ? glm::scale(rig.Bones()[bone].Bind(), Vec3(rig.Bones()[bone].Unit)) * scope.Place
                           : scope.Place);
    if (line.Has("facet"))
        solid.Facet();

    const Color color = ColorOf(line.Name(0), line, scope);
    const Color plainFade = line.Verb == "halo" ? color.WithAlpha(0) : color;
    const Color fade = line.Options.contains("fade") ? ColorOf(line.Text("fade"), line, scope) : plainFade;
    // Taken from the shape's first point after placing, so a shape is never split: x = 17 gives 1,
    // x = 18 gives 2.
    const int stretch = rigged ? 0 : static_cast<int>(std::round(solid.Points.front().x / kPieceWidth));
    BuiltModel::Piece& piece = mModel.Pieces[{SurfaceOf(line, color), stretch}];

    // Corners count from the shape's own first point, so they are moved past the points already in
    // the piece: with 24 there, corner 2 becomes 26. This has to happen before the positions are
    // added.
    for (const auto& triangle : solid.Triangles)
        for (const uint32_t corner : triangle)
            piece.Indices.push_back(static_cast<uint32_t>(piece.Positions.size()) + corner);
    std::ranges::copy(solid.Points, std::back_inserter(piece.Positions));
    std::ranges::copy(solid.Normals(), std::back_inserter(piece.Normals));
    for (const float amount : solid.Fade)
        piece.Colors.push_back(Math::Lerp(color, fade, amount));
    // Only the new points get this bone; its index has to fit in eight bits.
    piece.Bones.resize(piece.Positions.size(), static_cast<uint8_t>(bone));
}

Color ModelBuilder::ColorOf(const std::string& text, const Statement& line, const Scope& scope)
try
{
    // Splitting at the last sign applies the signs from left to right: `Red*0.5/0.3` halves Red,
    // then sets alpha to 0.3. A factor of 1.5 goes halfway to white.
    if (const size_t sign = text.find_last_of("*/"); sign != std::string::npos)
    {
        const Color base = ColorOf(text.substr(0, sign), line, scope);
        const float amount = std::stof(text.substr(sign + 1));
        if (text[sign] == '/')
            return base.WithAlpha(amount);
        return amount < 1 ? base * Color{amount, amount, amount} : Math::Lerp(base, Color::White(), amount - 1);
    }
    const auto named = scope.Palette.find(text);
    return named != scope.Palette.end() ? named->second : TextForm<Color>::Parse(text);
}
catch (const std::exception&)
{
    line.Fail(fmt::format("\"{}\" is not a colour", text));
}

// Uses up one random number even when both ends are equal, so widening a range does not shift
// later draws. The generator keeps its default seed, so a build repeats the same sequence.
float ModelBuilder::Draw(Vec2 range)
{
    constexpr uint32_t kSteps = 10000;
    return Math::Lerp(range.x, range.y, static_cast<float>(mRandom() % kSteps) / kSteps);
}
