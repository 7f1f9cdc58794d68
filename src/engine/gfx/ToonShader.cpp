/*
 * Builds the programs for models from one vertex and one fragment source, which serve all variants
 * through preprocessor switches placed before them. For makes a variant's program when it is first
 * asked for and returns the same one afterwards.
 */
#include "engine/gfx/ToonShader.h"

#include "engine/gfx/Model.h"

namespace
{
// With one influence the bone's matrix is used whole and the weights are not read. An outline is
// the same surface pushed outwards along its normals, after toWorld, so its width is in world
// units. The invariant position lets variants that compute it alike agree exactly on depth.
constexpr const char* kVertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 vertexColor;
layout(location = 3) in vec4 boneIndices;
layout(location = 4) in vec4 boneWeights;
uniform mat4 toClipSpace, toWorld, bones[MAX_BONES];
uniform vec3 eye, toLight;
uniform vec4 baseColor, fog, rim;
uniform vec2 fogRange;
uniform float outline;
out vec4 color;
#if LIT
out vec2 lighting;
#endif
#if DISSOLVES
out vec3 grain;
#endif
invariant gl_Position;

void main()
{
#if INFLUENCES == 0
    mat4 skin = mat4(1);
#elif INFLUENCES == 1
    mat4 skin = bones[int(boneIndices.x)];
#else
    mat4 skin = bones[int(boneIndices.x)] * boneWeights.x + bones[int(boneIndices.y)] * boneWeights.y +
                bones[int(boneIndices.z)] * boneWeights.z + bones[int(boneIndices.w)] * boneWeights.w;
#endif
    vec3 point = (toWorld * (skin * vec4(position, 1))).xyz;
    vec3 facing = normalize(mat3(toWorld) * (mat3(skin) * normal));
    color = vertexColor * baseColor;
#if OUTLINE
    point += facing * outline;
    color.rgb = color.rgb * color.rgb * vec3(0.26, 0.2, 0.26) + vec3(0.05, 0.03, 0.07);
#elif LIT
    float haze = fog.a * smoothstep(fogRange.x, fogRange.y, distance(point, eye));
    lighting = vec2(dot(facing, toLight), haze);
    float edge = 1.0 - max(dot(facing, normalize(eye - point)), 0.0);
    color.rgb += rim.rgb * edge * edge;
#endif
#if DISSOLVES
    grain = position * 9.0;
#endif
    gl_Position = toClipSpace * vec4(point, 1);
})";

// Light replaces shade over a band around 0.12: a softness of 0.1 makes it run from 0.02 to 0.22.
// The dissolve pattern stays within 0.48 of 0.5, so at dissolve 0 nothing is discarded and at 1
// everything is. Colour leaves multiplied by alpha.
constexpr const char* kFragmentSource = R"(
in vec4 color;
#if LIT
in vec2 lighting;
#endif
#if DISSOLVES
in vec3 grain;
#endif
uniform vec4 light, shade, fog, tint;
uniform float softness, dissolve, coverage;
out vec4 result;

void main()
{
    vec3 shown = color.rgb;
#if LIT
    float lit = clamp((lighting.x - 0.12) / softness * 0.5 + 0.5, 0.0, 1.0);
    shown *= mix(shade.rgb, light.rgb, lit) * (0.95 + 0.08 * lighting.x);
    shown = mix(shown, fog.rgb, lighting.y);
#endif
#if DISSOLVES
    float left = 0.5 + dot(sin(grain + 1.7 * sin(grain.yzx * 1.3)), vec3(0.16)) - dissolve;
    if (left < 0.0)
        discard;
    shown = left < 0.06 ? vec3(1.0, 0.86, 0.5) : shown;
#endif
    float alpha = color.a * tint.a;
    result = vec4(min(shown + tint.rgb, 1.0) * alpha, alpha * coverage);
})";
} // namespace

Shader& ToonShader::For(const Variant& variant)
{
    static std::map<Variant, Shader> sShaders;
    if (const auto known = sShaders.find(variant); known != sShaders.end())
        return known->second;

    // The d format writes a bool as 0 or 1, which the #if lines need; an outline gets LIT 0 and
    // OUTLINE 1.
    const std::string switches = fmt::format(
        "#define MAX_BONES {}\n#define INFLUENCES {}\n#define LIT {:d}\n#define OUTLINE {:d}\n#define DISSOLVES {:d}\n",
        Model::kMaxBones, variant.Influences, variant.Kind == Variant::Shading::Lit,
        variant.Kind == Variant::Shading::Outline, variant.Dissolves);
    // Built in place, since a Shader cannot be copied. A map never moves its entries, so
    // references returned earlier stay valid.
    return sShaders.try_emplace(variant, "toon", switches + kVertexSource, switches + kFragmentSource).first->second;
}
