#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace DevServer
{
// One accepted WebSocket connection, carrying text messages. Its callbacks run on the server's thread; `Send` and
// `Close` may be called from any thread.
class SocketLink
{
public:
    virtual ~SocketLink() = default;

    virtual void Send(std::string text) = 0;
    virtual void Close() = 0;
    // The peer has logged in as `account`, so the link is no longer closed for having not, and takes the place in
    // the pool that the account holds (see `SocketPool`). Called once for a link.
    virtual void Trust(uint64_t account) = 0;

    // Set these in the handler that receives the link, before it returns.
    std::function<void(const std::string&)> OnText;
    std::function<void()> OnClosed;
};

using SocketHandler = std::function<void(const std::shared_ptr<SocketLink>&)>;
} // namespace DevServer
