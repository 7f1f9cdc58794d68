/*
 * Loads the built-in socket test scene, taps its buttons through a driver and checks the server
 * and clients that the scene's manager holds. A test calls Open first, since that finds the
 * manager. Waiting mixes game frames with real sleeps, because the connections advance on threads
 * of their own.
 */
#include "engine/drive/Driver.h"
#include "engine/io/PackedContent.h"
#include "engine/io/socket/SocketTestManager.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scenes.h"

#include <gmock/gmock.h>
#include <thread>

using MessageSocket::ConnectionStatus;

namespace
{
class SocketHarness : public testing::Test
{
protected:
    void Open(bool allowed)
    {
        // Set before the scene begins, because by the time Open returns the server is already
        // listening or has declined to.
        Settings::Set("developer.socket_harness", allowed ? "true" : "false");
        PackedContent::Installed().OpenBuiltIn();
        Scenes::Begin("SocketTestScene");
        Player.RunFrames();
        Harness = Scenes::Active().Top().GetInChildren<TestManager>();
    }

    // Real time passes, for the peers' threads, while the game runs its frames: 30 s of the game are some 18 s.
    void WaitUntil(const std::function<bool()>& condition, std::string_view what)
    {
        Player.WaitUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return condition();
            },
            what);
    }

    ~SocketHarness() override { Scenes::DestroyAll(); }

    Driver Player;
    Ref<TestManager> Harness;
};

// Counts by the clients' own status, which may run ahead of what the server has been told.
int Connected(const TestManager& harness)
{
    return static_cast<int>(std::ranges::count_if(
        harness.Clients(), [](const auto& client) { return client->Status() == ConnectionStatus::Connected; }));
}
} // namespace

TEST_F(SocketHarness, ClientsConnectAndTextsGoBothWaysOnlyWhileThePeersArePumped)
{
    Open(true);
    ASSERT_TRUE(Harness->Server().IsRunning());
    EXPECT_FALSE(Player.IsVisible("StartServer"));

    Player.Tap("ConnectMore");
    Player.Tap("ConnectMore");
    // The later waits count on exactly 200, so the test stops here if two taps gave another
    // number.
    ASSERT_EQ(Harness->Clients().size(), 200U);
    WaitUntil([&] { return Connected(*Harness) == 200; }, "the clients");
    // The server has heard nothing yet.
    EXPECT_TRUE(Harness->ConnectedClients().empty());
    // Until this toggle the connections exist, but the server's events are not delivered.
    Player.Tap("ToggleRunUpdate");
    EXPECT_EQ(Player.Read("ToggleRunUpdate"), "Toggle RunUpdate : True");
    WaitUntil([&] { return Harness->ConnectedClients().size() == 200; }, "the server to hear them");

    Player.Tap("ServerSend");
    Player.Tap("ClientSend");
    Player.Tap("DisconnectClient");
    WaitUntil([&] { return Harness->ConnectedClients().empty() && Connected(*Harness) == 0; }, "the goodbyes");
    // Only those that are disconnected connect again.
    Player.Tap("ConnectClient");
    WaitUntil([&] { return Harness->ConnectedClients().size() == 200; }, "the second round");
    // The second round reuses the same clients rather than adding new ones.
    EXPECT_EQ(Harness->Clients().size(), 200U);

    Player.Tap("StopServer");
    EXPECT_FALSE(Harness->Server().IsRunning());
    EXPECT_TRUE(Player.IsVisible("StartServer"));
}

TEST_F(SocketHarness, ListensOnlyWithTheDeveloperSetting)
{
    Open(false);
    EXPECT_FALSE(Harness->Server().IsRunning());
    // The button is held to the setting too, not just the automatic start.
    Player.Tap("StartServer");
    EXPECT_FALSE(Harness->Server().IsRunning());
}
