/*
 * Fetches the player's data in the background and installs it as the shared user data. The steps
 * build on each other: SetUserData must come before the code that works through sUserData, and the
 * push tags are sent from the data just installed.
 */
#include "core/analytics/IPlatformPushTags.h"
#include "core/state/ArenaData.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/text/SupportedCountry.h"
#include "engine/scene/Scenes.h"
#include "net/NetworkManager.h"
#include "net/messages/UserMessages.h"

namespace
{
void SendIdentity(IPlatformPushTags& push, const UserData& user)
{
    push.SetExternalUserId(std::to_string(user.ID));
    push.SendTag("NationID", EnumName(DataManager::AccountNation));
    if (user.Clan)
        push.SendTag("ClanID", std::to_string(user.Clan->ID));
}

void AddPlaceholders(UserData& user)
{
    for (const auto& soul : DataManager::Souls().Values())
    {
        // Only souls without an entry get a placeholder that carries nothing but the ID, so owned
        // ones keep their data.
        if (!user.AvailableSouls.contains(soul->ID))
            user.AvailableSouls[soul->ID] = MakeShared<BaseSoulData>(BaseSoulData{.ProtoID = soul->ID});
    }
    if (!user.ArenaInfo)
        user.ArenaInfo = MakeShared<ArenaData>();
}
} // namespace

RoutineOf<bool> DataManager::FetchUserDataFromServer()
{
    const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::LoadRequest{}, {.Background = true});
    co_await request;
    // A failed request returns before anything is installed, so the earlier user data stays.
    if (!request.IsSucceeded())
        co_return false;

    SetUserData(request.SharedResult());
    sUserData->Apply(NetworkManager::Now());
    if (const Ref<IPlatformPushTags> push = Scenes::Find<IPlatformPushTags>())
    {
        SendIdentity(*push, *sUserData);
        AddPlaceholders(*sUserData);
    }
    co_return true;
}
