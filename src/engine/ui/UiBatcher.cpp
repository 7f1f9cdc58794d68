/*
 * Joins the meshes of the interface into as few draws as their order and textures allow. Prepare
 * copies the meshes into one list of vertices and indices, splits it into batches, and then writes
 * into each vertex which of its batch's textures it reads; Draw uploads the lists if they changed
 * and draws the batches in order. Textures are bound in a fixed set of layouts, so WarmUp can draw
 * each of them beforehand with and without effects. Batches hold plain pointers, so the textures
 * must live until they are drawn.
 */
#include "engine/ui/UiBatcher.h"

#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <fmt/format.h>
#include <map>
#include <optional>

namespace
{
// The most that a layout binds.
constexpr std::size_t kMostTextures = 8;
// As a fraction of the screen.
constexpr float kLargeSurface = 0.04f;

// Positions are in pixels: 0 goes to -1 and the full screen size to 1. The style is flat because
// it holds choices, which must not be blended between vertices.
constexpr const char* kVertexSource = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in float aShine;
layout(location = 3) in vec4 aTint;
layout(location = 4) in vec4 aStyle;
uniform vec2 uScreen;
out vec2 vUv;
out float vShine;
out vec4 vTint;
flat out vec3 vStyle;

void main()
{
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vShine = aShine;
    vTint = aTint;
    vStyle = aStyle.xyz;
}
)";

constexpr const char* kFragmentInputs = R"(
in vec2 vUv;
in float vShine;
in vec4 vTint;
flat in vec3 vStyle;
uniform vec2 uScreen;
out vec4 oColor;
)";

// Style y makes a pixel grey at 1 and a lighter grey at 2. White is written as the alpha, since
// the colours are premultiplied. The shine is strongest where vShine is 0 and gone at -1 and 1.
// Style z dissolves the picture: 0 gives a threshold of -0.5, which leaves every pixel whole, and
// 255 gives 1, which no noise exceeds, so nothing remains.
constexpr const char* kFragmentMain = R"(
float Hash(vec2 cell)
{
    return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
}

float Noise(vec2 point)
{
    vec2 cell = floor(point);
    vec2 t = smoothstep(0.0, 1.0, point - cell);
    return mix(mix(Hash(cell), Hash(cell + vec2(1, 0)), t.x),
               mix(Hash(cell + vec2(0, 1)), Hash(cell + vec2(1, 1)), t.x), t.y);
}

void main()
{
    vec4 color = Sample() * vTint;
    if (vStyle.y > 0.5)
    {
        float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
        color.rgb = vec3(vStyle.y > 1.5 ? mix(grey, color.a, 0.3) : grey);
    }
#ifdef EFFECTS
    color.rgb = mix(color.rgb, vec3(color.a), 0.7 * (1.0 - smoothstep(0.0, 1.0, abs(vShine))));
    float threshold = vStyle.z / 255.0 * 1.5 - 0.5;
    color *= smoothstep(threshold, threshold + 0.5, Noise(gl_FragCoord.xy / uScreen.y * 9.0));
#endif
    oColor = color;
}
)";

std::string FragmentSource(std::size_t textures, bool hasEffects)
{
    std::string samplers;
    std::string choices;
    // Writes one test for each sampler. Style x counts from 1, so uTexture0 answers to 1, and 0
    // leaves the texel white for surfaces of plain tint.
    for (std::size_t unit = 0; unit < textures; ++unit)
    {
        samplers += fmt::format("uniform sampler2D uTexture{};\n", unit);
        choices += fmt::format("if (vStyle.x == {}.0) texel = texture(uTexture{}, vUv);\n", unit + 1, unit);
    }
    return fmt::format("{}{}{}vec4 Sample() {{ vec4 texel = vec4(1.0);\n{}return texel; }}\n{}",
                       hasEffects ? "#define EFFECTS\n" : "", kFragmentInputs, samplers, choices, kFragmentMain);
}

// Each program costs the driver about a megabyte, so batches share those of 0, 1, 2, 4 and 8 textures.
Shader& ShaderFor(std::size_t textures, bool hasEffects)
{
    static std::map<std::pair<std::size_t, bool>, std::optional<Shader>> sShaders;
    // Three textures share the program for 4, five that for 8. Zero is handled apart, because
    // bit_ceil(0) is 1.
    const std::size_t samplers = textures == 0 ? 0 : std::bit_ceil(textures);
    std::optional<Shader>& shader = sShaders[{samplers, hasEffects}];
    if (!shader)
        shader.emplace("interface", kVertexSource, FragmentSource(samplers, hasEffects));
    return *shader;
}

// What of a texture the rasteriser's code for a sampler depends on.
struct Kind
{
    bool IsCoverage = false;
    bool HasPowerOfTwoWidth = false;
    bool HasPowerOfTwoHeight = false;
    TextureOptions Options;

    // Options count too, so textures that differ only in these are of different kinds.
    bool operator==(const Kind&) const = default;
};

Kind KindOf(const Texture& texture)
{
    return {texture.IsCoverage(), std::has_single_bit(static_cast<unsigned>(texture.Width())),
            std::has_single_bit(static_cast<unsigned>(texture.Height())), texture.Options()};
}

// These five have default Options. A texture with other ones matches no layout below.
constexpr Kind kPicture{};
constexpr Kind kWide{.HasPowerOfTwoWidth = true};
constexpr Kind kTall{.HasPowerOfTwoHeight = true};
constexpr Kind kSquare{.HasPowerOfTwoWidth = true, .HasPowerOfTwoHeight = true};
constexpr Kind kCoverage{.IsCoverage = true, .HasPowerOfTwoWidth = true, .HasPowerOfTwoHeight = true};

using Layout = std::vector<Kind>;

// Smallest first. Pictures mostly have sides of any length, glyphs and shapes come from a page or two of coverage, and
// a texture of a kind that none holds is drawn alone, by a layout of its own that is made when first drawn.
const std::vector<Layout>& Layouts()
{
    // LayoutFor takes the first that fits, so the order decides how many samplers a batch pays
    // for. The sizes are those of the shared programs, and none may exceed kMostTextures.
    static const std::vector<Layout> sLayouts = {
        {},
        {kPicture},
        {kCoverage},
        {kWide},
        {kTall},
        {kSquare},
        {kPicture, kCoverage},
        {kCoverage, kCoverage},
        {kPicture, kPicture, kCoverage, kCoverage},
        {kPicture, kWide, kCoverage, kCoverage},
        {kPicture, kPicture, kPicture, kPicture, kPicture, kWide, kCoverage, kCoverage},
        {kPicture, kPicture, kWide, kTall, kTall, kSquare, kCoverage, kCoverage},
    };
    return sLayouts;
}

const Layout* LayoutFor(std::span<Texture* const> textures)
{
    for (const Layout& layout : Layouts())
    {
        // A layout holds the textures if it has a place for each one of every kind. Two pictures
        // and one coverage fail at {kPicture, kCoverage}, as 2 > 1, and get the layout with two of
        // each. No textures at all fit the empty layout.
        const bool holds = std::ranges::all_of(textures, [&](const Texture* texture) {
            const Kind kind = KindOf(*texture);
            return std::ranges::count_if(textures, [&](const Texture* other) { return KindOf(*other) == kind; }) <=
                   std::ranges::count(layout, kind);
        });
        if (holds)
            return &layout;
    }
    return nullptr;
}

// Transparent, and never shown: a sampler reads it only for pixels of another texture.
Texture* StandIn(const Kind& kind)
{
    static std::vector<std::pair<Kind, std::shared_ptr<Texture>>> sStandIns;
    if (const auto known = std::ranges::find(sStandIns, kind, &decltype(sStandIns)::value_type::first);
        known != sStandIns.end())
        return known->second.get();
    const int width = kind.HasPowerOfTwoWidth ? 2 : 3;
    const int height = kind.HasPowerOfTwoHeight ? 2 : 3;
    std::shared_ptr<Texture> texture =
        kind.IsCoverage ? Texture::CreateCoverage(width, height) : std::make_shared<Texture>(Bitmap(width, height));
    texture->SetOptions(kind.Options);
    // The pointer outlives growth of the list, because the texture itself does not move.
    return sStandIns.emplace_back(kind, std::move(texture)).second.get();
}

std::vector<Texture*> LaidOut(std::span<Texture* const> textures)
{
    const Layout* layout = LayoutFor(textures);
    // With no layout the textures are bound as they come.
    if (!layout)
        return {textures.begin(), textures.end()};
    std::vector<Texture*> bound;
    std::vector<bool> taken(textures.size());
    for (const Kind& kind : *layout)
    {
        std::size_t next = 0;
        while (next < textures.size() && (taken[next] || KindOf(*textures[next]) != kind))
            ++next;
        bound.push_back(next < textures.size() ? textures[next] : StandIn(kind));
        if (next < textures.size())
            taken[next] = true;
    }
    return bound;
}

std::vector<VertexAttribute> Attributes()
{
    // The order matches the locations in the vertex shader. Tint and Style use different byte
    // kinds: the shader multiplies by the tint as it is, but compares Style with whole numbers and
    // divides its z by 255.
    return {{VertexAttribute::Kind::Float, 2, offsetof(ScreenVertex, Position)},
            {VertexAttribute::Kind::Float, 2, offsetof(ScreenVertex, Uv)},
            {VertexAttribute::Kind::Float, 1, offsetof(ScreenVertex, Shine)},
            {VertexAttribute::Kind::UnitByte, 4, offsetof(ScreenVertex, Tint)},
            {VertexAttribute::Kind::Byte, 4, offsetof(ScreenVertex, Style)}};
}

void DrawBatch(std::span<Texture* const> bound, bool hasEffects, Vec2 screenSize, const GeometryBuffer& buffer,
               std::size_t firstIndex, std::size_t indexCount)
{
    Shader& shader = ShaderFor(bound.size(), hasEffects);
    shader.Use();
    shader.Set("uScreen", screenSize);
    for (int unit = 0; unit < std::ssize(bound); ++unit)
    {
        bound[unit]->Bind(unit);
        shader.Set(fmt::format("uTexture{}", unit), unit);
    }
    buffer.Draw(firstIndex, indexCount);
}
} // namespace

UiBatcher::UiBatcher() : mBuffer(sizeof(ScreenVertex), Attributes()) {}

std::size_t UiBatcher::WarmUpSteps()
{
    // Each layout is drawn twice, without effects and with them.
    return Layouts().size() * 2;
}

void UiBatcher::WarmUp(std::size_t step)
{
    // One triangle of no area, off the screen: the driver makes its code for the draw, yet covers no pixel.
    static GeometryBuffer sNothing(sizeof(ScreenVertex), Attributes());
    if (!sNothing.IsUploaded())
        sNothing.Upload(std::vector<ScreenVertex>{{.Position = Vec2(-1)}}, std::vector<std::uint32_t>{0, 0, 0});
    std::vector<Texture*> bound;
    // Even steps go without effects, odd ones with: step 5 is layout 2 with effects. A step beyond
    // the last makes at() throw.
    for (const Kind& kind : Layouts().at(step / 2))
        bound.push_back(StandIn(kind));
    DrawBatch(bound, step % 2 == 1, Vec2(1), sNothing, 0, 3);
}

void UiBatcher::Prepare(std::span<const ScreenMesh* const> meshes, Vec2 screenSize)
{
    mScreenSize = screenSize;
    // Only the revisions and their order are compared, so a mesh that changes without a new
    // Revision would still be drawn as it was.
    if (std::ranges::equal(meshes, mRevisions, {}, &ScreenMesh::Revision))
        return;

    mRevisions.clear();
    mVertices.clear();
    mIndices.clear();
    mBatches.clear();
    mSections.clear();
    for (const ScreenMesh* mesh : meshes)
    {
        mRevisions.push_back(mesh->Revision);
        Append(*mesh);
    }
    // Has to wait for the last mesh, since a batch's layout depends on all the textures it ends up
    // with.
    AssignUnits();
    mMustUpload = true;
}

void UiBatcher::Append(const ScreenMesh& mesh)
{
    // Taken before the vertices are added: it shifts the mesh's own indices to their place in the
    // joined list.
    const auto base = static_cast<std::uint32_t>(mVertices.size());
    mVertices.insert(mVertices.end(), mesh.Vertices.begin(), mesh.Vertices.end());
    std::uint32_t next = 0;
    for (const ScreenMesh::Section& section : mesh.Sections)
    {
        // Comes before the section's indices are added, as a new batch and the section both record
        // the present count as their first index.
        AddToBatch(section, mesh.Where.HasEffects());
        mSections.push_back({mIndices.size(), mBatches.size() - 1, section.Source});
        for (; next < section.EndIndex; ++next)
            mIndices.push_back(base + mesh.Indices[next]);
    }
}

bool UiBatcher::Batch::CanTake(Texture* texture, bool isLarge) const
{
    const bool addsTexture = texture && std::ranges::count(Textures, texture) == 0;
    const std::size_t textures = Textures.size() + addsTexture;
    // A large surface may join only if the batch then holds no texture but its own, so large areas
    // are drawn with few samplers. One without a texture needs a batch that has none.
    if (isLarge && textures > (texture ? 1 : 0))
        return false;
    if (!addsTexture)
        return true;
    // The same rule from the other side: once a large surface is in, no further texture may join.
    if (HasLargeSurface)
        return false;
    // An empty batch takes a texture of any kind, even one that no layout holds.
    if (Textures.empty())
        return true;
    // Has one place more than a layout can bind, for the candidate that follows a full batch; no
    // layout holds nine, so it is refused.
    std::array<Texture*, kMostTextures + 1> joined{};
    std::ranges::copy(Textures, joined.begin());
    joined.at(Textures.size()) = texture;
    return LayoutFor(std::span(joined.data(), Textures.size() + 1));
}

void UiBatcher::AddToBatch(const ScreenMesh::Section& section, bool hasEffects)
{
    // On a screen of 1920 by 1080 this is anything above 82,944 pixels.
    const bool isLarge = section.CoveredPixels > kLargeSurface * mScreenSize.x * mScreenSize.y;
    // Only the last batch is tried. Joining an earlier one would draw the section beneath what was
    // added since.
    if (mBatches.empty() || mBatches.back().HasEffects != hasEffects ||
        !mBatches.back().CanTake(section.Source, isLarge))
        mBatches.push_back({mIndices.size(), hasEffects, {}});
    mBatches.back().HasLargeSurface |= isLarge;
    if (section.Source && std::ranges::count(mBatches.back().Textures, section.Source) == 0)
        mBatches.back().Textures.push_back(section.Source);
}

void UiBatcher::AssignUnits()
{
    for (Batch& batch : mBatches)
        batch.Bound = LaidOut(batch.Textures);

    for (std::size_t i = 0; i < mSections.size(); ++i)
    {
        const PendingSection& section = mSections[i];
        const std::vector<Texture*>& bound = mBatches[section.Batch].Bound;
        // Counts from 1 to agree with the shader, where 0 means no texture.
        const auto unit = section.Source ? std::ranges::find(bound, section.Source) - bound.begin() + 1 : 0;
        const std::size_t end = i + 1 < mSections.size() ? mSections[i + 1].FirstIndex : mIndices.size();
        // Vertices are reached through the indices, so sections with different textures must not
        // share one: the later section would overwrite the choice.
        for (std::size_t index = section.FirstIndex; index < end; ++index)
            mVertices[mIndices[index]].Style[0] = static_cast<std::uint8_t>(unit);
    }
}

void UiBatcher::Draw()
{
    if (mBatches.empty())
        return;
    // Frames in which Prepare found nothing new draw again from the buffer already uploaded.
    if (std::exchange(mMustUpload, false))
        mBuffer.Upload(mVertices, mIndices);

    for (std::size_t i = 0; i < mBatches.size(); ++i)
    {
        const Batch& batch = mBatches[i];
        // A batch ends where the next begins, and the last one at the end of the indices.
        const std::size_t end = i + 1 < mBatches.size() ? mBatches[i + 1].FirstIndex : mIndices.size();
        DrawBatch(batch.Bound, batch.HasEffects, mScreenSize, mBuffer, batch.FirstIndex, end - batch.FirstIndex);
    }
}
