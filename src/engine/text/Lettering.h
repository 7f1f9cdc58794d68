#pragma once

#include "engine/runtime/Math.h"

#include <memory>
#include <string_view>

struct AssetFile;

// The finish of a text's letters: plain, or outlined.
struct Lettering
{
    // A lettering file holds the outline's width and its red, green, blue and alpha.
    static constexpr std::string_view kExtensions[] = {".lettering"};
    static std::shared_ptr<Lettering> Decode(const AssetFile& file);

    float OutlineWidth = 0;
    Color OutlineColor = Color::Black();

    bool operator==(const Lettering&) const = default;
};
