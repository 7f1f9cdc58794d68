#pragma once

#include <cstdint>
#include <functional>

// The game's one random source. It starts unseeded; tests and the driver make it repeatable.
namespace Random
{
// From 0 up to, but not including, 1.
float Value();
// From `min` up to, but not including, `max`; `min` when the range is empty.
int Range(int min, int max);
float Range(float min, float max);

void Seed(uint64_t seed);
// Takes every draw from `source`, which returns what `Value` should; an empty one restores the generator.
void SetSource(std::function<float()> source);
} // namespace Random
