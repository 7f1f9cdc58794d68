#include "tests/support/game/ChatWait.h"

#include "engine/io/SocketIoClient.h"
#include "social/chat/ChattingHandler.h"

#include <chrono>
#include <thread>

namespace
{
constexpr std::chrono::milliseconds kNap(1);
} // namespace

void AwaitChat(Driver& player, const std::function<bool()>& condition, std::string_view what,
               std::span<SocketIoClient* const> peers, float limit)
{
    using Clock = std::chrono::steady_clock;
    ChattingHandler& chat = *ChattingHandler::Instance();
    const auto isBusy = [&] { return chat.IsBusy() || std::ranges::any_of(peers, &SocketIoClient::IsBusy); };
    double waited = 0;
    bool isProbed = false;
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
            // The game's connection reads what has come in its frames only.
            const Clock::time_point start = Clock::now();
            std::this_thread::sleep_for(kNap);
            player.RunFrames();
            waited += std::chrono::duration<double>(Clock::now() - start).count();
        }
        else if (!isProbed)
        {
            chat.Probe();
            for (SocketIoClient* peer : peers)
                peer->Probe();
            isProbed = true;
        }
        else
        {
            player.RunFrames();
            waited += Driver::kFrameSeconds;
            isProbed = false;
        }
    }
}
