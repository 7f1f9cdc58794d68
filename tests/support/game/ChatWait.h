#pragma once

#include "engine/drive/Driver.h"

#include <functional>
#include <span>
#include <string_view>

class SocketIoClient;

// Runs frames until the condition holds, as `Driver::WaitUntil` does, for what comes over the chat: the game's chat
// connection and the test's own `peers`, which it polls. Frames run far faster than real time, and what the server has
// on its way needs real time however fast they run. So before each frame that counts, every connection probes the
// server (`SocketIoClient::Probe`); while a probe, a connection or an acknowledgement is under way, the wait sleeps and
// runs frames without counting them, and counts the real time instead. A frame counts only once the server has answered
// every probe: it has taken all that was sent to it before and written all that it had for each connection, so a line
// that it relays from one connection to another has arrived within two counted frames.
void AwaitChat(Driver& player, const std::function<bool()>& condition, std::string_view what,
               std::span<SocketIoClient* const> peers = {}, float limit = Driver::kTimeLimit);
