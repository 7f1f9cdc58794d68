/*
 * Keeps a list of the enabled visuals and draws those on a camera's layers in two passes over one
 * sorted list: backwards for solid things, forwards for translucent ones.
 */
#include "engine/gfx/Visual.h"

#include "engine/gfx/QuadBatch.h"

namespace
{
std::vector<Ref<Visual>> sEnabled;
}

void Visual::Describe(Members<Visual>& m)
{
    m.Base<Component>().Optional("order", &Visual::Order);
}

void Visual::OnEnable()
{
    sEnabled.push_back(this);
}

void Visual::OnDisable()
{
    std::erase(sEnabled, Ref(this));
}

void Visual::DrawAll(const View& view, uint32_t layerMask)
{
    struct Entry
    {
        Visual* Thing;
        float Distance;
    };
    const Vec3 forward = view.Rotation * Vec3(0, 0, 1);
    std::vector<Entry> seen;
    // Layer 3 is seen when bit 3 of the mask is set. The distance is measured along the view
    // direction and is negative behind the camera.
    for (const Ref<Visual>& visual : sEnabled)
        if ((layerMask >> visual->Owner().Layer() & 1) != 0)
            seen.push_back({visual.Get(), glm::dot(visual->Owner().Position() - view.Position, forward)});
    // Negated, a distance of 9 sorts before one of 2. Ties keep the order of enabling, so they do
    // not swap between frames.
    std::ranges::stable_sort(seen, {},
                             [](const Entry& entry) { return std::pair(entry.Thing->Order, -entry.Distance); });

    // Near things first, so that what they hide is never shaded.
    for (auto entry = seen.rbegin(); entry != seen.rend(); ++entry)
        entry->Thing->DrawSolid(view);
    for (const Entry& entry : seen)
        entry.Thing->DrawTranslucent(view);
    QuadBatch::Instance().Flush(view);
}
