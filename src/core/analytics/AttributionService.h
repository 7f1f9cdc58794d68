#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

struct AttributionConfig
{
    std::string AppToken;
    std::string Environment;
    std::string LogLevel;
    bool SendInBackground = false;
    bool EventBuffering = false;
    bool LaunchDeferredDeepLink = false;

    static AttributionConfig FromSettings();
};

struct AttributionEvent
{
    struct Money
    {
        double Amount = 0;
        std::string Currency;
    };

    std::string Token;
    std::optional<Money> Revenue;
    std::optional<std::string> TransactionId;
    std::map<std::string, std::string> PartnerParameters;
};

// Where install attribution goes. Nothing leaves the device: it keeps the latest events in memory.
class AttributionService
{
public:
    static AttributionService& Instance();
    // Otherwise it starts by itself, with the configuration of the settings.
    static bool StartsManually();

    void Start(AttributionConfig config);
    // None until it has started.
    const std::optional<AttributionConfig>& Config() const { return mConfig; }

    void Send(AttributionEvent event);
    // Oldest first.
    const std::deque<AttributionEvent>& Events() const { return mEvents; }

private:
    AttributionService();

    std::optional<AttributionConfig> mConfig;
    std::deque<AttributionEvent> mEvents;
};
