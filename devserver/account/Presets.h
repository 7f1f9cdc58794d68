#pragma once

#include "devserver/ServerOptions.h"
#include "devserver/account/Account.h"

namespace DevServer
{
// Fills an empty account with what the preset starts with, from whatever the tables hold.
void ApplyPreset(Account& account, Preset preset, const GameTables& tables);
} // namespace DevServer
