#pragma once

#include "engine/reflect/Members.h"
#include "engine/runtime/DateTime.h"

// The timed bonuses on gold, experience and drops.
struct BoosterData
{
    // The server's boosters: a size, 0 for none, and the seconds left.
    int BonusGold = 0;
    float BonusGoldTime = 0;
    int BonusExp = 0;
    float BonusExpTime = 0;
    int BonusItem = 0;
    float BonusItemTime = 0;
    int BonusCard = 0;
    float BonusCardTime = 0;

    // When the boosters that the player started expire.
    DateTime ExpBoosterTime;
    DateTime ItemBoosterTime;
    DateTime CardBoosterTime;

    void Update(float unscaledDeltaTime);

    static void Describe(Members<BoosterData>& m);
};
