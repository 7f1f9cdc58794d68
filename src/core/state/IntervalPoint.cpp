/*
 * Counts a point up between server answers: Update runs the timer down and adds points, and
 * Consume spends them.
 */
#include "core/state/IntervalPoint.h"

void IntervalPoint::Update(float unscaledDeltaTime)
{
    if (!IsUpdatable || IsFull())
        return;
    if (RemainTimeSec > 0)
    {
        RemainTimeSec -= unscaledDeltaTime;
        return;
    }
    // The overshoot carries over: with an interval of 300 and -0.02 left, the next wait is 299.98
    // seconds. One call adds one point at most.
    ++Current;
    RemainTimeSec += static_cast<float>(Internval);
}

bool IntervalPoint::Consume(int amount)
{
    if (Current < amount)
        return false;
    if (!IsFull())
        RemainTimeSec = static_cast<float>(Internval);
    Current -= amount;
    return true;
}

void IntervalPoint::Describe(Members<IntervalPoint>& m)
{
    m.Json("cur", &IntervalPoint::Current)
        .Json("max", &IntervalPoint::Max)
        .Json("interval", &IntervalPoint::Internval)
        .Json("remainTime", &IntervalPoint::RemainTimeSec)
        .Json("produce", &IntervalPoint::ProduceRatePerInterval)
        .AfterRead(&IntervalPoint::OnDeserialized);
}
