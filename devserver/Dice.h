#pragma once

#include <cstdint>
#include <random>

namespace DevServer
{
// The server's own random source, so that its thread never touches the game's.
class Dice
{
public:
    explicit Dice(uint32_t seed) : mEngine(seed) {}

    // Both ends included.
    int Between(int least, int most)
    {
        return most > least ? std::uniform_int_distribution(least, most)(mEngine) : least;
    }
    // True with that probability, from 0 to 1.
    bool Chance(double probability) { return std::uniform_real_distribution<>()(mEngine) < probability; }

    // The list must not be empty.
    template <class List>
    const auto& Pick(const List& list)
    {
        return list.at(Between(0, static_cast<int>(list.size()) - 1));
    }

    // A position in the list, each as likely as its share of the weights.
    size_t Weighted(const std::vector<double>& weights)
    {
        return std::discrete_distribution<size_t>(weights.begin(), weights.end())(mEngine);
    }

private:
    std::mt19937 mEngine;
};
} // namespace DevServer
