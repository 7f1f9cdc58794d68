#pragma once

#include "engine/scene/Object.h"
#include "engine/ui/DrawList.h"

// Finds what a player can see at the moment of its making.
//
// A target is a path whose steps may skip levels. A step is an object's name or a "text" in double quotes, which may
// be part of a longer one; [n] after it picks one of several matches, counted from 0 in reading order:
// `Shop/Cell[2]/"Buy"`. Of several matches, whole texts come before partial ones, and reachable before covered ones.
class ScreenReader
{
public:
    struct Sighting
    {
        Ref<Object> Found;
        // In screen pixels from the bottom left.
        Rect Area;
        // Its own text, or else the texts below it.
        std::string Text;
        // What a touch in its middle would land on instead.
        Ref<Object> Cover;
        bool IsLocked = false;

        bool IsReachable() const { return !Cover && !IsLocked; }
    };

    ScreenReader() { mList.Refresh(); }

    std::optional<Sighting> Find(std::string_view target) const;
    // The visible controls that a touch in their middle would reach, from back to front.
    std::vector<Sighting> Controls() const;
    // The visible objects with their rectangles (x y width height, from the top left), texts and states.
    std::string Tree() const;

private:
    using Item = DrawList::Item;

    std::vector<const Item*> Matches(std::string_view step, const std::vector<const Item*>& scopes) const;
    Sighting Inspect(const Item& item) const;

    DrawList mList;
};
