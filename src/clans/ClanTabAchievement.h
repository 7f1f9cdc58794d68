#pragma once

#include "clans/MainClanPanel.h"

// A page without behaviour of its own.
class ClanTabAchievement : public ClanTabBase
{
public:
    static void Describe(Members<ClanTabAchievement>& m);
};
