#pragma once

#include "engine/reflect/Members.h"

// The player's standing in friend raids.
struct RaidInfoData
{
    int FreeTicket = 0;
    int RaidLevel = 0;

    static void Describe(Members<RaidInfoData>& m);
};
