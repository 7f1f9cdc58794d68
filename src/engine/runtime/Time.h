#pragma once

#include <cstdint>

// The frame clocks, in seconds. They stand still within a frame.
namespace Time
{
inline constexpr float kFixedStep = 0.02f;
// A longer frame, such as one that loaded a scene, counts as this long on the scaled clock.
inline constexpr float kLongestFrame = 1 / 3.f;

// Game time: it follows the time scale.
float Now();
float Delta();
// `Delta` averaged over the last few frames; 0 while the time scale is 0.
float SmoothDelta();

// Real time.
float UnscaledNow();
float UnscaledDelta();

// The same clocks without the rounding that a long run brings to a float.
double PreciseNow();
double PreciseUnscaledNow();

// A change takes effect from the next frame on. At 0 frames go on while game time stands still.
float Scale();
void SetScale(float scale);

int64_t FrameCount();

// Begins a frame; only the frame loop calls this.
void Advance(float realSeconds);
} // namespace Time
