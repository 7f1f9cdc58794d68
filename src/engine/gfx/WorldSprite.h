#pragma once

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Visual.h"

// A picture in the world, in its object's x-y plane or facing the camera. A sprite with a border is nine-sliced.
class WorldSprite : public Visual
{
public:
    static void Describe(Members<WorldSprite>& m);

    // A soft dot when there is none.
    std::shared_ptr<Sprite> Picture;
    Vec2 Size{1};
    // The point of the picture that lies at the object's position, from (0, 0), the bottom left, to (1, 1).
    Vec2 Pivot{0.5f};
    Color Tint;
    bool Additive = false;
    bool FacesCamera = false;

private:
    void DrawTranslucent(const View& view) override;
};
