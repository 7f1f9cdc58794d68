#include "engine/runtime/Random.h"

#include <random>

namespace
{
std::mt19937_64 sGenerator{std::random_device()()};
std::function<float()> sSource;
} // namespace

float Random::Value()
{
    constexpr int kFloatBits = 24;
    return sSource ? sSource() : static_cast<float>(sGenerator() >> (64 - kFloatBits)) / (1 << kFloatBits);
}

int Random::Range(int min, int max)
{
    if (max <= min)
        return min;
    const int64_t count = int64_t{max} - min;
    const auto offset = static_cast<int64_t>(sSource ? double{sSource()} * count : sGenerator() % count);
    return static_cast<int>(min + std::min(offset, count - 1));
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

void Random::Seed(uint64_t seed)
{
    sGenerator.seed(seed);
}

void Random::SetSource(std::function<float()> source)
{
    sSource = std::move(source);
}
