#pragma once

#include "devserver/http/SocketLink.h"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <list>

namespace DevServer
{
// The WebSockets that a server holds, counted apart from its other connections so that they never take the places of
// ordinary requests. A link that has not shown who it is (`SocketLink::Trust`) within `kTrustTime` is closed, whatever
// it sends meanwhile, and the oldest such link makes room for a new one once the pool is full. It belongs to the
// thread that serves the links.
class SocketPool
{
public:
    // Well below the usual limits on descriptors, beside the server's other connections.
    static constexpr size_t kMostLinks = 500;
    // A chat client logs in as soon as its socket opens.
    static constexpr std::chrono::seconds kTrustTime{10};

    class Member;
    // False when the pool is full of trusted links.
    bool MakeRoom();
    size_t Size() const { return mSize; }

private:
    friend class Member;
    size_t mSize = 0;
    // Oldest first.
    std::list<Member*> mUntrusted;
};

// Accepts a WebSocket on a connection whose request asked for one, hands the link to `handler`, and serves it until
// either side closes it. Call it once the pool has room.
boost::asio::awaitable<void> ServeWebSocket(boost::asio::ip::tcp::socket socket,
                                            boost::beast::http::request<boost::beast::http::string_body> request,
                                            SocketHandler handler, SocketPool& pool);
} // namespace DevServer
