#pragma once

#include "engine/ui/ScreenMesh.h"

class Graphic;
class UiRect;

// Everything that the enabled layers show, from back to front, as of the last `Refresh`. It must not be kept across
// code that could destroy objects.
class DrawList
{
public:
    struct Item
    {
        UiRect* Widget;
        // Null for a rectangle that draws nothing.
        Graphic* Picture;
        Placement Where;
        float PixelsPerUnit;
        // That of the input groups alone.
        float GroupAlpha;
        int Order;
        bool StopsTouches;

        // Its bounds on the screen, clipped.
        Rect VisibleArea() const;
    };

    // Lays out what has changed and lists every rectangle anew.
    void Refresh();
    std::span<const Item> Items() const { return mItems; }
    // The frontmost item that stops touches at a screen position, or null.
    const Item* HitAt(Vec2 position) const;

private:
    struct Inherited;

    void Visit(UiRect& rect, Inherited state);
    void SortByOrder();

    std::vector<Item> mItems;
    // The sort's room, kept to spare allocating it again.
    std::vector<Item> mSorted;
};
