/*
 * Launches the whole game on construction and can relaunch it within the same process, while
 * counting its requests and taking pictures on the way.
 */
#include "tests/support/game/JourneyFixture.h"

#include "core/app/GameInstance.h"
#include "core/assets/BundleManager.h"
#include "core/state/DataManager.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "engine/scene/Lifecycle.h"
#include "net/NetworkManager.h"
#include "tests/support/game/ScreenFixture.h"

JourneyFixture::JourneyFixture(std::string account) : Game({.Account = std::move(account)})
{
    Game.Play();
}

void JourneyFixture::Relaunch()
{
    // The quit goes out while the scene's objects still exist to hear it. What outlives the scenes
    // is then reset by hand, before `Play` starts the game on top of it.
    Lifecycle::SendQuit();
    Scenes::DestroyAll();
    NetworkManager::ClearServerData();
    DataManager::SetUserData(nullptr);
    BundleManager::UnloadAll();
    StringTable::SetUseAssetBundle(false);
    Game.Play();
}

int JourneyFixture::RequestsTo(std::string_view path)
{
    return static_cast<int>(std::ranges::count(Game.Server().Received(), path, &DevServer::HttpQuery::Path));
}

void JourneyFixture::Shot(std::string_view name)
{
    TakeShot(Player, name);
}

void JourneyFixture::Shots(std::string_view name)
{
    TakeShots(Player, name);
}
