#pragma once

#include "core/state/DispatchData.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Shared.h"

#include <optional>
#include <vector>

// The due dates of the phone's local reminders, which screens set and the platform's reminders follow.
namespace Reminders
{
inline constexpr int ArenaBox = 101;
inline constexpr int ColosseumBox = 201;

// With the reminder's id and its new due date, or none once it is forgotten.
inline Event<int, std::optional<DateTime>>& DueDateChanged()
{
    static Event<int, std::optional<DateTime>> sChanged;
    return sChanged;
}
inline void SetDue(int id, DateTime utc)
{
    DueDateChanged()(id, utc);
}
inline void Forget(int id)
{
    DueDateChanged()(id, std::nullopt);
}
// The running dispatches as the server has just listed them: each is due when it ends, and the rest are forgotten.
inline Event<const std::vector<Shared<DispatchData>>&>& DispatchesListed()
{
    static Event<const std::vector<Shared<DispatchData>>&> sListed;
    return sListed;
}
} // namespace Reminders
