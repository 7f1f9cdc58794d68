#pragma once

#include "engine/gfx/Shader.h"

// The programs that draw models. Each combination is its own program, which keeps software rasterisers fast.
namespace ToonShader
{
struct Variant
{
    enum class Shading
    {
        Lit,
        Unlit,
        Outline
    };

    Shading Kind = Shading::Lit;
    // How many bones each vertex follows: 0, 1 or 4.
    int Influences = 0;
    bool Dissolves = false;

    auto operator<=>(const Variant&) const = default;
};

Shader& For(const Variant& variant);
} // namespace ToonShader
