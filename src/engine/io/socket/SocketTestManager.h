#pragma once

#include "engine/io/socket/TcpPeers.h"
#include "engine/scene/Component.h"

#include <memory>

class Label;
class TextInput;

// Writes what the peers report to the application's log.
class TestLogger : public MessageSocket::ILogReceiver
{
public:
    void Debug(std::string_view text) override;
    void Exception(std::string_view text) override;
};

// A developer's harness of the TCP peers in one running game: a server on the loopback interface, up to hundreds of
// clients, and texts sent both ways and logged as they arrive. Its server listens only with the setting
// "developer.socket_harness".
class TestManager : public Component
{
public:
    static constexpr int kPort = 54321;
    static constexpr int kMaxConnections = 10000;
    static constexpr int kClientsAtOnce = 100;
    static constexpr const char* kAddress = "127.0.0.1";

    static void Describe(Members<TestManager>& m);

    const MessageSocket::Server& Server() const { return *m_Server; }
    const std::vector<std::unique_ptr<MessageSocket::Client>>& Clients() const { return m_Clients; }
    const std::vector<int>& ConnectedClients() const { return m_ConnectedClients; }
    bool UpdatesPeers() const { return m_UpdatePeers; }

    // The controls.
    void OnServerSend();
    void OnClientSend();
    void OnConnectClient();
    void OnConnectMore();
    void OnDisconnectClient();
    void OnStartServer();
    void OnStopServer();
    void OnToggleRunUpdate();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static bool IsAllowed();
    void Refresh();
    void StartServer();

    std::unique_ptr<MessageSocket::Server> m_Server;
    std::vector<std::unique_ptr<MessageSocket::Client>> m_Clients;
    std::vector<int> m_ConnectedClients;
    std::string defaultVal = "Default";
    bool m_UpdatePeers = false;
    TestLogger mLogger;

    Ref<TextInput> mInput;
    Ref<Object> mStartServerButton;
    Ref<Object> mStopServerButton;
    Ref<Label> mToggleLabel;
};
