/*
 * Binds the JSON names of a server document, and of the entries listed in it, to their members,
 * and supplies the base address of images.
 */
#include "net/ServerList.h"

#include "engine/platform/Settings.h"

void ServerList::Describe(Members<ServerList>& m)
{
    m.Json("serverlist", &ServerList::ServerDictionary)
        .Json("ios_url", &ServerList::iOS_URL)
        .Json("android_url", &ServerList::Android_URL)
        .Json("replay_url", &ServerList::Replay_URL);
}

void ServerList::ServerInfo::Describe(Members<ServerInfo>& m)
{
    m.Json("mode", &ServerInfo::Mode)
        .Json("name", &ServerInfo::Name)
        .Json("gamedata", &ServerInfo::GameDataSuffix)
        .Json("cdn", &ServerInfo::Cdn)
        .Json("gameserver", &ServerInfo::GameServer)
        .Json("chatserver", &ServerInfo::ChatServer)
        .Json("defaultlanguage", &ServerInfo::LanguageCode)
        .Json("arena_servers", &ServerInfo::ArenaServers)
        .Json(NAMED(GuideUrl))
        .Json(NAMED(FaceBookurl))
        .Json(NAMED(Twitter_url))
        .Json(NAMED(Banner_url));
}

std::string ServerList::ServerInfo::CS_Path() const
{
    // The address is read from the settings on each call and uses no member of the entry, so two
    // servers give the same path.
    return Settings::Get("servers.assets") + "/CS";
}
