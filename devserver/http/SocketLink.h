#pragma once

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
    // The peer has shown who it is, so the link is no longer closed for having not (see `SocketPool`). A link that
    // takes the place of another of the same peer's, its `predecessor`, keeps that one's standing in the pool.
    virtual void Trust(const std::shared_ptr<SocketLink>& predecessor) = 0;

    // Set these in the handler that receives the link, before it returns.
    std::function<void(const std::string&)> OnText;
    std::function<void()> OnClosed;
};

using SocketHandler = std::function<void(const std::shared_ptr<SocketLink>&)>;
} // namespace DevServer
