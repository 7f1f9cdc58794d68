/*
 * Steps the engine in whole frames of 1/30 s; seconds round to the nearest frame, so 0.5 becomes
 * 15.
 */
#pragma once

#include "engine/runtime/Frame.h"

#include <cmath>

inline constexpr float kTestFrameTime = 1 / 30.f;

inline void RunFrames(int count = 1)
{
    for (int frame = 0; frame < count; ++frame)
        Frame::Run(kTestFrameTime);
}

inline void RunSeconds(float seconds)
{
    RunFrames(static_cast<int>(std::lround(seconds / kTestFrameTime)));
}
