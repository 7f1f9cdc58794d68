#include "tests/support/game/ChatWait.h"

#include "engine/io/Http.h"
#include "engine/io/SocketIoClient.h"
#include "social/chat/ChattingHandler.h"

#include <chrono>
#include <thread>

namespace
{
constexpr std::chrono::microseconds kNap(100);
// A line that one connection sends and the server relays to another has arrived once the second round is answered.
constexpr int kRoundsForARelay = 2;
} // namespace

void AwaitChat(Driver& player, const std::function<bool()>& condition, std::string_view what,
               std::span<SocketIoClient* const> peers, float limit)
{
    using Clock = std::chrono::steady_clock;
    ChattingHandler& chat = *ChattingHandler::Instance();
    const auto isBusy = [&] { return chat.IsBusy() || std::ranges::any_of(peers, &SocketIoClient::IsBusy); };
    double waited = 0;
    // What the test did before the wait may have put something on its way.
    int roundsOwed = kRoundsForARelay;
    uint64_t sentAtProbe = SocketIoClient::FramesSent();
    bool isProbed = false;
    bool wasBusy = false;
    for (;;)
    {
        for (SocketIoClient* peer : peers)
            peer->Poll();
        if (condition())
            return;
        if (waited >= limit)
            player.Fail(fmt::format("Waited {} s in vain for {}", limit, what));
        if (isBusy())
        {
            // The game's connection reads what has come in its frames only. An answer on loopback often comes within
            // a frame, so the wait naps only once a frame has gone by without it.
            const Clock::time_point start = Clock::now();
            if (std::exchange(wasBusy, true))
                std::this_thread::sleep_for(kNap);
            player.RunFrames();
            waited += std::chrono::duration<double>(Clock::now() - start).count();
            continue;
        }
        wasBusy = false;
        if (SocketIoClient::FramesSent() != sentAtProbe)
            roundsOwed = kRoundsForARelay;
        if (roundsOwed > 0 && !isProbed)
        {
            chat.Probe();
            for (SocketIoClient* peer : peers)
                peer->Probe();
            sentAtProbe = SocketIoClient::FramesSent();
            --roundsOwed;
            isProbed = true;
            continue;
        }
        // An answer to a request may come with a word that the server has sent the chat.
        const bool hadTransfers = Http::HasTransfers();
        player.RunFrames();
        waited += Driver::kFrameSeconds;
        isProbed = false;
        if (hadTransfers || Http::HasTransfers())
            roundsOwed = kRoundsForARelay;
    }
}
