#pragma once

#include "devserver/account/Account.h"

struct GameTables;

namespace DevServer
{
// A team's combat power as the game works it out for its owner: each soul's stats by level and grade, raised by what
// it wears, its attributions, the team's bonds and the owner's monthly passes, weighed by its skill levels and class.
int TeamPower(const GameTables& tables, Account& owner, const Team& team);
// Of souls that wear nothing, for an owner who holds no pass.
int TeamPower(const GameTables& tables, const std::vector<Soul>& souls);
} // namespace DevServer
