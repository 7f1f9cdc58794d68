#pragma once

#include "engine/ui/UiComponent.h"

// Scales a map drawn at a fixed size, its art and its buttons together, so that it spans the width of the rectangle
// that holds it on a wider screen than the reference. Where the holder is too low for the whole map, the band around
// `focus` (in the map's own units, from its centre) stays in view; where it is taller, the map stands in the middle.
// With `whole`, the map is scaled to show all of it, its art and buttons to the edges, whatever the holder's shape.
class MapFit : public UiComponent
{
public:
    static void Describe(Members<MapFit>& m);

private:
    void OnEnable() override { Refresh(); }
    void OnLateUpdate() override { Refresh(); }
    void Refresh();

    Vec2 focus{0};
    bool whole = false;
    Vec2 mFittedTo{-1};
};
