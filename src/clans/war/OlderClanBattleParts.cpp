/*
 * Gives the older clan battle's windows one short way to the player's user data.
 */
#include "clans/war/OlderClanBattleParts.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include <charconv>

namespace OlderClanBattleParts
{
UserData& User()
{
    return *DataManager::UserData();
}
} // namespace OlderClanBattleParts
