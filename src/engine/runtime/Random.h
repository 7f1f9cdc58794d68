#pragma once

#include <cstdint>
#include <functional>
#include <random>

// A source of draws of its own. A battle keeps one, so that what it draws is decided by its seed alone, whatever else
// the game draws meanwhile. It draws exactly as the game's one source does.
class RandomGenerator
{
public:
    explicit RandomGenerator(uint64_t seed) : mGenerator(seed) {}

    // From 0 up to, but not including, 1.
    float Value();
    // From `min` up to, but not including, `max`; `min` when the range is empty.
    int Range(int min, int max);
    float Range(float min, float max);
    // A seed for another generator.
    uint64_t NextSeed() { return mGenerator(); }

    void Seed(uint64_t seed) { mGenerator.seed(seed); }
    // Takes every draw from `source`, which returns what `Value` should; an empty one restores the generator.
    void SetSource(std::function<float()> source) { mSource = std::move(source); }

private:
    std::mt19937_64 mGenerator;
    std::function<float()> mSource;
};

// The game's one random source. It starts unseeded; tests and the driver make it repeatable.
namespace Random
{
float Value();
int Range(int min, int max);
float Range(float min, float max);
// A seed for a generator of its own, such as a battle's.
uint64_t NextSeed();

void Seed(uint64_t seed);
void SetSource(std::function<float()> source);
} // namespace Random
