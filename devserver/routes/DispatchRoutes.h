#pragma once

#include "devserver/account/Account.h"

namespace DevServer::DispatchRoutes
{
// Whether the soul is away on a dispatch, and so can neither fight nor go on another.
bool IsAway(Account& player, int soulId);
} // namespace DevServer::DispatchRoutes
