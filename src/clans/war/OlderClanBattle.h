#pragma once

#include "core/state/ClanWarData.h"
#include "net/messages/ClanWarMessages.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

// The older clan battle: a master or sub-master asks for a timed match, and while it runs every member sees both
// clans and the battles fought, and may fight one. Only the clan info page's older check opens it.
namespace ClanBattleHours
{
inline constexpr int CLANBATTLE_MIN_TIME_HOUR = 1;
inline constexpr int CLANBATTLE_MAX_TIME_HOUR = 2;
// Within the bounds; text that is no whole number counts as the least.
int Clamp(int hours);
int Parse(std::string_view text);
} // namespace ClanBattleHours
