#pragma once

#include "core/analytics/AppTracker.h"
#include "core/analytics/AttributionService.h"
#include "engine/scene/Object.h"

// Turns the milestones of `AppTracker` into attribution events.
class AttributionHelper : public Component
{
public:
    static Ref<AttributionHelper> Instance() { return sInstance; }

    static void StartService(std::optional<AttributionConfig> config = {});
    static bool IsEnabled();

    // The token of an occasion, by its name under [attribution_events] in settings.ini. A feature with an event of its
    // own adds a line there and calls `TrackEvent(TokenOf("its_name"))`.
    static std::string TokenOf(std::string_view occasion);
    static void TrackEvent(std::string token, std::optional<std::string> transactionId = {});
    static void TrackEvent(std::string token, double amount, std::string currency,
                           std::optional<std::string> transactionId = {});

private:
    void OnCreate() override;

    static inline Ref<AttributionHelper> sInstance;
};
