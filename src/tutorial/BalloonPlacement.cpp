/*
 * Tries a small grid of candidate places and keeps the nearest one that overlaps no zone. The
 * zones are the non-empty rectangles grown by the gap, so the overlap test needs no gap of its
 * own. Each candidate is held inside the screen before it is tested.
 */
#include "tutorial/BalloonPlacement.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace
{
Rect Grown(const Rect& rect, float by)
{
    return {rect.Min - Vec2(by), rect.Max + Vec2(by)};
}

bool Overlaps(const Rect& a, const Rect& b)
{
    return !a.Intersection(b).IsEmpty();
}

// Shifted as little as it takes to lie inside the screen; centred on an axis where it is the larger.
Rect Inside(Rect rect, const Rect& screen)
{
    for (int axis = 0; axis < 2; ++axis)
    {
        float shift = 0;
        // On a screen from 0 to 100, a rectangle from 90 to 120 gets a shift of 100 - 120 = -20
        // and ends at 70 to 100.
        if (rect.Size()[axis] >= screen.Size()[axis])
            shift = screen.Center()[axis] - rect.Center()[axis];
        else if (rect.Min[axis] < screen.Min[axis])
            shift = screen.Min[axis] - rect.Min[axis];
        else if (rect.Max[axis] > screen.Max[axis])
            shift = screen.Max[axis] - rect.Max[axis];
        rect.Min[axis] += shift;
        rect.Max[axis] += shift;
    }
    return rect;
}

Rect Moved(const Rect& rect, Vec2 by)
{
    return {rect.Min + by, rect.Max + by};
}
} // namespace

Rect PlaceBalloon(Rect balloon, std::span<const Rect> keepClear, Rect screen, float gap)
{
    const Rect preferred = Inside(balloon, screen);
    std::vector<Rect> zones;
    for (const Rect& rect : keepClear)
        if (!rect.IsEmpty())
            zones.push_back(Grown(rect, gap));
    const auto isClear = [&](const Rect& place) {
        return std::ranges::none_of(zones, [&](const Rect& zone) { return Overlaps(place, zone); });
    };
    if (isClear(preferred))
        return preferred;

    // On each axis the preferred place, or just beside one of the rectangles; the nearest clear pair wins.
    std::vector<float> across{0}, along{0};
    for (const Rect& zone : zones)
    {
        // With the preferred place at 10 to 30 and a zone at 20 to 50, the offsets are 50 - 10 =
        // 40 and 20 - 30 = -10, giving 50 to 70 and 0 to 20.
        across.insert(across.end(), {zone.Max.x - preferred.Min.x, zone.Min.x - preferred.Max.x});
        along.insert(along.end(), {zone.Max.y - preferred.Min.y, zone.Min.y - preferred.Max.y});
    }
    std::optional<Rect> best;
    float bestDistance = 0;
    for (const float x : across)
        for (const float y : along)
        {
            // Holding a candidate inside the screen can push it back onto a zone, so the clear
            // test must come after it.
            const Rect place = Inside(Moved(preferred, {x, y}), screen);
            if (!isClear(place))
                continue;
            const Vec2 offset = place.Center() - preferred.Center();
            const float distance = offset.x * offset.x + offset.y * offset.y;
            // Squared distances order the same as real ones. On a tie the earlier candidate stays.
            if (!best || distance < bestDistance)
            {
                best = place;
                bestDistance = distance;
            }
        }
    return best.value_or(preferred);
}
