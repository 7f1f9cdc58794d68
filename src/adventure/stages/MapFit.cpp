#include "adventure/stages/MapFit.h"

#include "engine/ui/UiRect.h"

REGISTER_COMPONENT(MapFit);

void MapFit::Describe(Members<MapFit>& m)
{
    m.Base<UiComponent>().Optional(NAMED(focus)).Optional(NAMED(whole));
}

void MapFit::Refresh()
{
    UiRect& rect = GetRect();
    UiRect* holder = rect.ParentRect();
    if (!holder)
        return;
    const Vec2 room = holder->Size();
    const Vec2 map = rect.Size();
    if (room == mFittedTo || map.x <= 0 || room.x <= 0)
        return;
    mFittedTo = room;

    // Never smaller than drawn: on a screen no wider than the reference, the holder's clip trims the map's edges.
    const float scale = whole ? std::min(room.x / map.x, room.y / map.y) : std::max(room.x / map.x, 1.f);
    // Half of the map's height that the holder shows, in the map's units.
    const float shown = room.y / scale / 2;
    const float slack = std::max(map.y / 2 - shown, 0.f);
    const float centre = std::clamp(focus.y, -slack, slack);
    Owner().SetLocalScale(Vec3(scale, scale, 1));
    rect.SetAnchoredPosition({0, -centre * scale});
}
