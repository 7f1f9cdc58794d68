#pragma once

#include "core/data/enums/SocialEnums.h"

namespace NetworkMessages
{
struct ClanAttendResponse;
}

namespace ClanTexts
{
// The minimum arena tier of a clan's conditions, and its joining way.
std::string ArenaTier(Enumerations::ClanConditionArenaTier tier);
int JoinWay(int way);
// Sets the balances that an attendance answer reports; other rewards than gold and clan points change nothing.
void ApplyAttendance(const NetworkMessages::ClanAttendResponse& answer);
} // namespace ClanTexts
