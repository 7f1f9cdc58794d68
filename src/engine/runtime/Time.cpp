/*
 * The frame loop's one call per frame moves all the clocks together, and the other functions read
 * what it left or set the scale that it uses.
 */
#include "engine/runtime/Time.h"

namespace
{
constexpr float kSmoothing = 0.2f;

double sNow = 0;
double sUnscaledNow = 0;
float sDelta = 0;
float sUnscaledDelta = 0;
float sAverageFrame = 0;
float sSmoothDelta = 0;
float sScale = 1;
int64_t sFrameCount = 0;
} // namespace

float Time::Now()
{
    return static_cast<float>(sNow);
}

float Time::Delta()
{
    return sDelta;
}

float Time::SmoothDelta()
{
    return sSmoothDelta;
}

float Time::UnscaledNow()
{
    return static_cast<float>(sUnscaledNow);
}

float Time::UnscaledDelta()
{
    return sUnscaledDelta;
}

double Time::PreciseNow()
{
    return sNow;
}

double Time::PreciseUnscaledNow()
{
    return sUnscaledNow;
}

float Time::Scale()
{
    return sScale;
}

void Time::SetScale(float scale)
{
    // A negative scale becomes 0, so game time cannot run backwards.
    sScale = std::max(scale, 0.f);
}

int64_t Time::FrameCount()
{
    return sFrameCount;
}

void Time::Advance(float realSeconds)
{
    // Only the game clock is capped: a frame of 1 second at scale 2 moves it by 2/3 of a second,
    // but the unscaled clock by 1.
    const float frame = std::min(realSeconds, kLongestFrame);
    // The first frame sets the average outright. Later ones pull it a fifth of the way: from 0.1,
    // a frame of 0.2 gives 0.12.
    sAverageFrame = sAverageFrame == 0 ? frame : std::lerp(sAverageFrame, frame, kSmoothing);
    sUnscaledDelta = realSeconds;
    sDelta = frame * sScale;
    sSmoothDelta = sAverageFrame * sScale;
    sUnscaledNow += sUnscaledDelta;
    sNow += sDelta;
    ++sFrameCount;
}
