#pragma once

#include "core/data/enums/SocialEnums.h"

namespace ClanTexts
{
// The minimum arena tier of a clan's conditions, and its joining way.
std::string ArenaTier(Enumerations::ClanConditionArenaTier tier);
int JoinWay(int way);
} // namespace ClanTexts
