#pragma once

struct UserData;

// What the older clan battle's windows share.
namespace OlderClanBattleParts
{
UserData& User();
} // namespace OlderClanBattleParts
