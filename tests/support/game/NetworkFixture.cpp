/*
 * Runs the request pipeline against a development server that the fixture owns, and records what
 * the pipeline asks of the player. The constructor subscribes to the shared NetworkEvents and then
 * starts the server, after which prompts, toasts, input blocks and restarts land in the fixture's
 * members. Waiting goes through RunUntil, which alternates between network transfers and game
 * frames.
 */
#include "tests/support/game/NetworkFixture.h"

#include "core/data/json/JsonConverters.h"
#include "engine/platform/Profile.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Scenes.h"
#include "net/messages/AccountMessages.h"
#include "tests/support/Frames.h"

NetworkFixture::NetworkFixture()
{
    ClearEvents();
    NetworkEvents& events = NetworkEvents::Instance();
    events.PopupRequested.Subscribe([this](Shared<NetworkPrompt> prompt) { Prompts.push_back(std::move(prompt)); });
    events.ToastRequested.Subscribe([this](const std::string& text, float) { Toasts.push_back(text); });
    events.InputBlockChanged.Subscribe([this](bool blocked) { InputBlocked = blocked; });
    events.RestartRequested.Subscribe([this] {
        ++Restarts;
        NetworkManager::Instance().Restart();
    });
    StartServer();
}

NetworkFixture::~NetworkFixture()
{
    // The subscriptions hold `this`, so they go before the members they write to; an event raised
    // later would otherwise reach a destroyed fixture.
    ClearEvents();
    Scenes::DestroyAll();
}

void NetworkFixture::ClearEvents()
{
    NetworkEvents::Instance() = {};
}

void NetworkFixture::StartServer(DevServer::ServerOptions options)
{
    // The old server is destroyed first, so that the two never have the same database open
    // together.
    Server.reset();
    options.Database = Profile::ServerDatabase();
    options.Seed = options.Seed.value_or(1);
    Server = std::make_unique<DevServer::Server>(std::move(options));
    Settings::Set("servers.version", Server->Url());
    NetworkManager::SetServerInformation(
        MakeShared<ServerList::ServerInfo>(ServerList::ServerInfo{.GameServer = Server->Url()}));
}

void NetworkFixture::LogIn(const std::string& deviceId)
{
    using namespace NetworkMessages;
    Send(VersionReqeust("android", "1.0"), {.Version = true}).Result().Apply();
    // Dates in the login's answer are read without a difference left by an earlier login, and the
    // new difference is in place before the answer is applied.
    JsonConverters::DateTimeUtcConverter::ClearTimeDifference();
    const LoginResponse login = Send(LoginRequest{.DeviceID = deviceId}).Result();
    NetworkManager::SetAuthToken(login.AuthToken);
    JsonConverters::DateTimeUtcConverter::SetTimeDifference(login.DateTime, login.UtcDateTime);
    login.Apply();
}

void NetworkFixture::RunUntil(const std::function<bool()>& condition)
{
    constexpr int kMaxFrames = 600;
    constexpr double kTransferSeconds = 0.05;
    for (int frame = 0; !condition(); ++frame)
    {
        // The condition is tested before each round, so one that already holds costs no frame, and
        // one that never does throws after 600 rounds.
        if (frame == kMaxFrames)
            throw std::runtime_error("Waited in vain; the last log line is: " +
                                     (Log::Recent().empty() ? "" : Log::Recent().back().Text));
        Http::WaitForTransfers(kTransferSeconds);
        RunFrames();
    }
}

std::string NetworkFixture::LastBody() const
{
    // Needs at least one received request. A body of {"authToken":"t","sequenceId":3,"id":7} comes
    // back as {"id":7}.
    JsonValue own = JsonValue::Object();
    for (const auto& [name, value] : JsonValue::Parse(Server->Received().back().Body).Entries())
        if (name != "authToken" && name != "sequenceId")
            own.Set(name, value);
    return own.ToJson();
}

Shared<NetworkPrompt> NetworkFixture::NextPrompt()
{
    RunUntil([this] { return !Prompts.empty(); });
    const Shared<NetworkPrompt> prompt = Prompts.front();
    Prompts.pop_front();
    return prompt;
}
