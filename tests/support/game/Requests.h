#pragma once

#include "engine/drive/Driver.h"
#include "engine/runtime/DateTime.h"
#include "net/NetworkManager.h"

#include <string>

// Requests that a test sends itself, past the screens.
namespace TestRequests
{
// Sends the message and runs the game until its answer is in. A refusal stays on the handle, unless the options hand
// it to the player as the screens do.
template <class Request>
auto Send(Driver& player, const Request& message, SendOptions options = {.HandleErrors = false})
{
    auto request = NetworkManager::Instance().SendRequest(message, options);
    player.WaitUntil([&] { return request.IsDone(); }, "the answer");
    return request;
}

// For a test that reports a battle won without fighting it: moves the clock on by longer than any battle takes, as the
// server believes no win that comes sooner after its start than the battle could have been fought.
inline void LetBattleRun()
{
    WallClock::Advance(TimeSpan::FromSeconds(10));
}

// The name of the refusal, or empty when the request went through.
template <class Request>
std::string ErrorOf(Driver& player, const Request& message)
{
    const auto request = Send(player, message);
    return request.IsSucceeded() ? std::string() : request.GameError().TypeString;
}
} // namespace TestRequests
