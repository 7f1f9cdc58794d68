/*
 * Draws numbers from a 64-bit Mersenne Twister, or from a substitute function when one is set. The
 * free functions share one generator, seeded from the random device on first use.
 */
#include "engine/runtime/Random.h"

namespace
{
RandomGenerator& Game()
{
    static RandomGenerator generator{std::random_device()()};
    return generator;
}
} // namespace

float RandomGenerator::Value()
{
    constexpr int kFloatBits = 24;
    // A float holds 24 bits exactly, so the largest draw is 16777215 / 16777216 and cannot round
    // up to 1.
    return mSource ? mSource() : static_cast<float>(mGenerator() >> (64 - kFloatBits)) / (1 << kFloatBits);
}

int RandomGenerator::Range(int min, int max)
{
    if (max <= min)
        return min;
    // In 64 bits, since the distance between two ints can overflow an int.
    const int64_t count = int64_t{max} - min;
    const auto offset = static_cast<int64_t>(mSource ? double{mSource()} * count : mGenerator() % count);
    return static_cast<int>(min + std::min(offset, count - 1));
}

float RandomGenerator::Range(float min, float max)
{
    return min + (max - min) * Value();
}

float Random::Value()
{
    return Game().Value();
}

int Random::Range(int min, int max)
{
    return Game().Range(min, max);
}

float Random::Range(float min, float max)
{
    return Game().Range(min, max);
}

uint64_t Random::NextSeed()
{
    return Game().NextSeed();
}

void Random::Seed(uint64_t seed)
{
    Game().Seed(seed);
}

void Random::SetSource(std::function<float()> source)
{
    Game().SetSource(std::move(source));
}
