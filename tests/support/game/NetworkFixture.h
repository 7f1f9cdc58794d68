#pragma once

#include "devserver/Server.h"
#include "net/NetworkEvents.h"
#include "net/NetworkManager.h"

#include <gmock/gmock.h>

// The request pipeline against a real development server, with the test in the place of the popups and the restart.
class NetworkFixture : public testing::Test
{
protected:
    NetworkFixture();
    ~NetworkFixture() override;

    // Replaces the running server; the accounts stay in the profile's database.
    void StartServer(DevServer::ServerOptions options = {});
    // The version request and a guest's login, as the title does them.
    void LogIn(const std::string& deviceId = "test-device");

    // Runs frames until the condition holds; throws when it never does.
    static void RunUntil(const std::function<bool()>& condition);

    template <class Handle>
    static Handle Complete(Handle request)
    {
        RunUntil([&] { return request.IsDone(); });
        return request;
    }

    template <ServerRequest Request>
    static auto Send(const Request& request, SendOptions options = {})
    {
        return Complete(NetworkManager::Instance().SendRequest(request, options));
    }

    // Sends the request, and has the server answer with this JSON text instead of running its route.
    template <ServerRequest Request>
    auto Exchange(const Request& request, std::string answer)
    {
        Server->Stage(std::string(Request::kUri.Uri), {DevServer::Fault::Answer, std::move(answer)});
        return Send(request, {.HandleErrors = false});
    }

    // The latest request's own members as compact JSON, without the token and the sequence number.
    std::string LastBody() const;
    // Waits for the pipeline's next popup.
    Shared<NetworkPrompt> NextPrompt();

    std::unique_ptr<DevServer::Server> Server;
    std::deque<Shared<NetworkPrompt>> Prompts;
    std::vector<std::string> Toasts;
    int Restarts = 0;
    bool InputBlocked = false;

private:
    static void ClearEvents();
};
