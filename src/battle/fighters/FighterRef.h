#pragma once

#include "engine/runtime/Ref.h"

#include <vector>

class BattleControllerBase;

// A battle pins every fighter that joins it, so these stay readable for as long as the battle lasts.
using FighterRef = Ref<BattleControllerBase>;
using FighterList = std::vector<FighterRef>;
