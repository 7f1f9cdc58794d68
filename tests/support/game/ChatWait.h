#pragma once

#include "engine/drive/Driver.h"

#include <functional>
#include <span>
#include <string_view>

class SocketIoClient;

// Runs frames until the condition holds, as `Driver::WaitUntil` does, for what comes over the chat: the game's chat
// connection and the test's own `peers`, which it polls. Frames run far faster than real time, and what the server has
// on its way needs real time however fast they run. So once anything has been sent, by the test before the wait or by a
// connection or a request during it, every connection probes the server (`SocketIoClient::Probe`) before the next frame
// counts, and again before the one after: once a round is answered, the server has taken all that was sent to it before
// and written all that it had for each connection, so a line that it relays from one connection to another has arrived
// after the second. While a probe, a connection or an acknowledgement is under way, the wait runs frames without
// counting them, and counts the real time instead.
void AwaitChat(Driver& player, const std::function<bool()>& condition, std::string_view what,
               std::span<SocketIoClient* const> peers = {}, float limit = Driver::kTimeLimit);
