/*
 * Defines an event with its named parameters and the one service that stores events, next to the
 * id and properties of the current user.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <variant>
#include <vector>

struct AnalyticsParameter
{
    using Content = std::variant<int64_t, double, std::string>;

    std::string Name;
    Content Value;

    // The kind of value counts too: the number 5 and the text "5" are not equal.
    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent
{
    std::string Name;
    std::vector<AnalyticsParameter> Parameters;

    // Parameters must match in order as well.
    bool operator==(const AnalyticsEvent&) const = default;
};

// Where analytics go. Nothing leaves the device: it keeps the latest events in memory.
class AnalyticsService
{
public:
    static AnalyticsService& Instance();

    std::string UserId;
    std::map<std::string, std::string> UserProperties;

    void Send(AnalyticsEvent event);
    // Oldest first.
    const std::deque<AnalyticsEvent>& Events() const { return mEvents; }
    std::vector<std::string> EventNames() const;

private:
    std::deque<AnalyticsEvent> mEvents;
};
