#pragma once

#include "engine/reflect/Members.h"

// A counter that refills over time. Between two answers of the server the client counts it up by itself.
struct IntervalPoint
{
    int Current = 0;
    int Max = 0;
    // Seconds per point.
    int Internval = 0;
    // Until the next point; negative when the counter does not refill.
    float RemainTimeSec = 0;
    int ProduceRatePerInterval = 0;
    bool IsUpdatable = false;

    void Update(float unscaledDeltaTime);
    // False, and nothing changes, when there are too few points.
    bool Consume(int amount);
    bool IsFull() const { return Current >= Max; }
    float Ratio() const { return static_cast<float>(Current) / static_cast<float>(Max); }

    void OnDeserialized() { IsUpdatable = RemainTimeSec >= 0; }
    static void Describe(Members<IntervalPoint>& m);
};
