/*
 * Keeps the analytics events in one shared queue of limited length.
 */
#include "core/analytics/AnalyticsService.h"

namespace
{
constexpr size_t kEventsKept = 1000;
}

AnalyticsService& AnalyticsService::Instance()
{
    static AnalyticsService sInstance;
    return sInstance;
}

void AnalyticsService::Send(AnalyticsEvent event)
{
    mEvents.push_back(std::move(event));
    // The new event goes in first, so event 1001 pushes out the oldest and 1000 remain.
    if (mEvents.size() > kEventsKept)
        mEvents.pop_front();
}

std::vector<std::string> AnalyticsService::EventNames() const
{
    std::vector<std::string> names;
    for (const AnalyticsEvent& event : mEvents)
        names.push_back(event.Name);
    return names;
}
