#pragma once

#include "engine/reflect/Members.h"
#include "engine/runtime/OrderedMap.h"

enum class ServerMode
{
    Test,
    Review,
    Live
};
ENUM_WIRE_NAMES(ServerMode, AsNumber, (Test, "test"), (Review, "review"), (Live, "live"))

// A document that lists servers.
struct ServerList
{
    // Where one server's parts are. The version answer supplies the current one.
    struct ServerInfo
    {
        ServerMode Mode{};
        std::string Name;
        std::string GameDataSuffix;
        std::string Cdn;
        std::string GameServer;
        std::string ChatServer;
        std::string LanguageCode;
        std::vector<std::string> ArenaServers;
        std::string GuideUrl;
        std::string FaceBookurl;
        std::string Twitter_url;
        std::string Banner_url;

        const std::string& Patch_Path() const { return Cdn; }
        // The base address of banner, event and store images.
        std::string CS_Path() const;

        static void Describe(Members<ServerInfo>& m);
    };

    OrderedMap<std::string, std::vector<ServerInfo>> ServerDictionary;
    std::string iOS_URL;
    std::string Android_URL;
    std::string Replay_URL;

    static void Describe(Members<ServerList>& m);
};
