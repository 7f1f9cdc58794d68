/*
 * Holds the attribution configuration and a bounded in-memory queue of events. The first call to
 * `Instance` builds the service, which starts at once unless the settings ask for a manual start.
 */
#include "core/analytics/AttributionService.h"

#include "core/log/Debug.h"
#include "engine/platform/Settings.h"

namespace
{
constexpr size_t kEventsKept = 1000;

bool IsOn(std::string_view key)
{
    // Only the exact text "true" switches a setting on; "True" or "1" leaves it off.
    return Settings::Get(key) == "true";
}
} // namespace

AttributionConfig AttributionConfig::FromSettings()
{
    return {.AppToken = Settings::Get("attribution.app_token"),
            .Environment = Settings::Get("attribution.environment"),
            .LogLevel = Settings::Get("attribution.log_level"),
            .SendInBackground = IsOn("attribution.send_in_background"),
            .EventBuffering = IsOn("attribution.event_buffering"),
            .LaunchDeferredDeepLink = IsOn("attribution.launch_deferred_deep_link")};
}

AttributionService& AttributionService::Instance()
{
    static AttributionService sInstance;
    return sInstance;
}

AttributionService::AttributionService()
{
    // This runs while `Instance` is still building its static, so `Start` must not call
    // `Instance`.
    if (!StartsManually())
        Start(AttributionConfig::FromSettings());
}

bool AttributionService::StartsManually()
{
    return IsOn("attribution.start_manually");
}

void AttributionService::Start(AttributionConfig config)
{
    mConfig = std::move(config);
    Debug::Log("Attribution session started");
}

void AttributionService::Send(AttributionEvent event)
{
    Debug::Log("Attribution event " + event.Token);
    // Events are accepted before `Start` too. The 1001st pushes out the oldest, which leaves 1000.
    mEvents.push_back(std::move(event));
    if (mEvents.size() > kEventsKept)
        mEvents.pop_front();
}
