/*
 * Runs a server and a growing list of clients inside one component and logs the texts that pass
 * between them. OnCreate prepares the server and tries to start it, and the controls then start,
 * stop, connect and send. What the peers receive reaches the handlers only through OnUpdate, and
 * only while m_UpdatePeers is on. The list of connected ids is kept by those handlers, so it too
 * stands still while updating is off.
 */
#include "engine/io/socket/SocketTestManager.h"

#include "engine/io/socket/MessageReader.h"
#include "engine/io/socket/MessageWriter.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"

REGISTER_COMPONENT(TestManager);

using namespace MessageSocket;

namespace
{
// In UTF-8 this takes 33 bytes: ten syllables of three bytes, two spaces and a full stop.
constexpr std::string_view kSentence = "하하 이건 메시지입니다.";
constexpr int kServerRepeats = 15;
constexpr std::string_view kServerTail = "하하 이건aa";
constexpr int kClientRepeats = 22;
constexpr size_t kClientLetters = 283;

std::string Repeated(std::string_view text, int count)
{
    std::string repeated;
    for (int index = 0; index < count; ++index)
        repeated += text;
    return repeated;
}

// Each call takes its own message from the pool. WriteString throws if the text is too long or not
// UTF-8.
MessageHandle MessageOf(std::string_view text)
{
    MessageHandle message = Message::Pop();
    MessageWriter::WriteString(*message, text);
    return message;
}

std::string TextOf(const MessageHandle& message)
{
    // A record that does not hold a readable string becomes a log text, so the exception does not
    // leave the receive handler and cut the peer's Update short. An absent string reads as empty.
    try
    {
        return MessageReader::ReadString(*message).value_or("");
    }
    catch (const std::exception& error)
    {
        return std::string("(unreadable: ") + error.what() + ")";
    }
}
} // namespace

// Peers log from their own threads as well as from the caller's, so this can run outside the
// game's thread.
void TestLogger::Debug(std::string_view text)
{
    Log::Info(text);
}

void TestLogger::Exception(std::string_view text)
{
    Log::Info(text);
}

void TestManager::Describe(Members<TestManager>& m)
{
    m.Base<Component>().Optional(NAMED(mInput)).Optional(NAMED(mStartServerButton));
    m.Optional(NAMED(mStopServerButton)).Optional(NAMED(mToggleLabel));
    m.Action(NAMED(OnServerSend)).Action(NAMED(OnClientSend)).Action(NAMED(OnConnectClient));
    m.Action(NAMED(OnConnectMore)).Action(NAMED(OnDisconnectClient)).Action(NAMED(OnStartServer));
    m.Action(NAMED(OnStopServer)).Action(NAMED(OnToggleRunUpdate));
}

bool TestManager::IsAllowed()
{
    // Only the exact text "true" allows it; a missing setting counts as false.
    return Settings::Find("developer.socket_harness").value_or("false") == "true";
}

void TestManager::OnCreate()
{
    m_Server = std::make_unique<MessageSocket::Server>(kMaxConnections);
    // Fills the pool of connection tokens, which must happen before the server starts accepting.
    m_Server->Init();
    m_Server->SetLogger(&mLogger);
    m_Server->OnDataReceived.Subscribe(
        this, [](int, const MessageHandle& message) { Log::Info("OnServerDataReceived : " + TextOf(message)); });
    // Ids are added and removed while Update delivers records, so the list is changed by the
    // thread that calls Update and needs no lock.
    m_Server->OnConnected.Subscribe(this, [this](int id) { m_ConnectedClients.push_back(id); });
    m_Server->OnDisconnected.Subscribe(this, [this](int id) { std::erase(m_ConnectedClients, id); });
    if (mInput)
    {
        // Set before subscribing and without raising Changed, as the text comes from defaultVal
        // itself.
        mInput->SetTextSilently(defaultVal);
        mInput->Changed.Subscribe(this, [this](const std::string& text) { defaultVal = text; });
    }
    StartServer();
}

void TestManager::StartServer()
{
    if (!IsAllowed())
        Log::Warning("The socket harness stays closed: set developer.socket_harness to true to let it listen");
    else
    {
        // A port that cannot be opened ends as a warning, and the component goes on without a
        // listening server.
        try
        {
            m_Server->Start(kPort);
        }
        catch (const std::exception& error)
        {
            Log::Warning(error.what());
        }
    }
    Refresh();
}

void TestManager::OnUpdate()
{
    // While this is off, records wait in the peers' queues; turning it on delivers them at the
    // next update.
    if (!m_UpdatePeers)
        return;
    m_Server->Update();
    for (const std::unique_ptr<Client>& client : m_Clients)
        client->Update();
}

void TestManager::OnDestroy()
{
    m_Server->Stop();
    for (const std::unique_ptr<Client>& client : m_Clients)
        client->Disconnect();
}

void TestManager::Refresh()
{
    // The scene references are optional, so each is tested. The two buttons show opposite states:
    // start while stopped, stop while running.
    if (mStartServerButton)
        mStartServerButton->SetActive(!m_Server->IsRunning());
    if (mStopServerButton)
        mStopServerButton->SetActive(m_Server->IsRunning());
    if (mToggleLabel)
        mToggleLabel->SetText(fmt::format("Toggle RunUpdate : {}", m_UpdatePeers ? "True" : "False"));
}

void TestManager::OnServerSend()
{
    // 15 sentences of 33 bytes and a tail of 15 make 510 bytes of text. With no ids delivered yet,
    // nothing is sent.
    m_Server->Send(m_ConnectedClients, MessageOf(Repeated(kSentence, kServerRepeats) + std::string(kServerTail)));
}

void TestManager::OnClientSend()
{
    // Each connected client draws for itself, sending either 22 sentences (726 bytes) or 283
    // letters.
    for (const std::unique_ptr<Client>& client : m_Clients)
        if (client->Status() == ConnectionStatus::Connected)
            client->Send(MessageOf(Random::Value() < 0.5f ? Repeated(kSentence, kClientRepeats)
                                                          : std::string(kClientLetters, 'a')));
}

void TestManager::OnConnectClient()
{
    for (const std::unique_ptr<Client>& client : m_Clients)
        if (client->Status() == ConnectionStatus::Disconnected)
            client->Connect(kAddress, kPort);
}

void TestManager::OnConnectMore()
{
    for (int count = 0; count < kClientsAtOnce; ++count)
    {
        // All these clients share the id -1 without clashing, since each has its own connection
        // table. Handlers are attached before Connect so that no record precedes them.
        auto& client = m_Clients.emplace_back(std::make_unique<Client>(-1));
        client->SetLogger(&mLogger);
        client->OnDataReceived.Subscribe(
            this, [](int, const MessageHandle& message) { Log::Info("OnClientDataReceived : " + TextOf(message)); });
        client->Connect(kAddress, kPort);
    }
}

void TestManager::OnDisconnectClient()
{
    for (const std::unique_ptr<Client>& client : m_Clients)
        if (client->Status() == ConnectionStatus::Connected)
            client->Disconnect();
}

void TestManager::OnStartServer()
{
    StartServer();
}

void TestManager::OnStopServer()
{
    m_Server->Stop();
    Refresh();
}

void TestManager::OnToggleRunUpdate()
{
    // Starts or stops delivery only; the peers' threads keep sending and receiving either way.
    m_UpdatePeers = !m_UpdatePeers;
    Refresh();
}
