/*
 * Makes won items pop in one by one and collects a list's active cells for it; older tweens are
 * ended before an item shrinks, so they can't fight over its scale.
 */
#include "adventure/stages/ResultCelebration.h"

#include "engine/anim/Tween.h"
#include "ui/lists/RecyclingList.h"

void ResultCelebration::PopInTurn(const std::vector<Ref<Object>>& items, float delay, float turn)
{
    float start = delay;
    for (const Ref<Object>& item : items)
    {
        if (!item)
            continue;
        Tween::KillAll(*item);
        item->SetLocalScale(Vec3(0));
        Object* target = item.Get();
        Tween::Start(*item, kPopSeconds, [target](float progress) { target->SetLocalScale(Vec3(progress)); })
            .SetEase(Ease::OutBack)
            .SetDelay(start)
            .UseRealTime();
        // Null items take no turn: three real ones with delay 0.5 start at 0.5, 0.8 and 1.1
        // seconds.
        start += turn;
    }
}

std::vector<Ref<Object>> ResultCelebration::FilledCells(const Recycling::RecyclingListBase& list)
{
    std::vector<Ref<Object>> cells;
    for (const Ref<Recycling::RecyclingCell>& cell : list.CellObjects())
    {
        if (cell && cell->Owner().IsActive())
            cells.emplace_back(&cell->Owner());
    }
    return cells;
}
