#pragma once

#include "battle/model/BattleGroup.h"

#include <optional>

// What a battle of the game is made with: the game data's rule set, the device's setting for the spread of hits,
// whether the first arena lesson is on, and a seed: the one that the mode gives (an arena battle's follows from its
// token), or else one drawn from the game's random source.
BattleGroup::Inputs GameBattleInputs(float damageMultiplier = 1, std::optional<uint64_t> seed = std::nullopt);
