#pragma once

#include "devserver/http/SocketLink.h"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <functional>
#include <list>

namespace DevServer
{
// The WebSockets that a server holds, counted apart from its other connections so that they never take the places of
// ordinary requests. A link that has not shown who it is (`SocketLink::Trust`) within `kTrustTime` is closed, whatever
// it sends meanwhile. Once the pool is full, a new link takes the place of the oldest that has not shown who it is; of
// those that have, the first `kSettledLinks` to show it keep their places, and the others make room in the order they
// came. So a crowd that comes later never pushes out the players who were in before it, and a player who comes after
// a crowd that filled the pool still gets in. It belongs to the thread that serves the links.
class SocketPool
{
public:
    // Well below the usual limits on descriptors, beside the server's other connections.
    static constexpr size_t kMostLinks = 500;
    // The rest is the room of those who come later.
    static constexpr size_t kSettledLinks = 400;
    // A chat client logs in as soon as its socket opens.
    static constexpr std::chrono::seconds kTrustTime{10};

    // A link's place in the pool while it is served.
    class Member
    {
    public:
        // `close` ends the link, whose member leaves the pool as its serving ends.
        Member(SocketPool& pool, std::function<void()> close);
        Member(const Member&) = delete;
        ~Member();
        // Listed among the trusted: at the place of `predecessor` where that holds one, which it leaves, or else as
        // the newest of them.
        void Trusted(Member* predecessor = nullptr);
        void Close();

    private:
        void Unlist();

        SocketPool& mPool;
        std::function<void()> mClose;
        // Null once closed.
        std::list<Member*>* mList;
        std::list<Member*>::iterator mPlace;
    };

    // False when the pool is full and what it closed to make room has not left yet.
    bool MakeRoom();
    size_t Size() const { return mSize; }

private:
    size_t mSize = 0;
    // Oldest first.
    std::list<Member*> mUntrusted;
    // In the order they showed who they are, or took the place of one that had.
    std::list<Member*> mTrusted;
};

// Accepts a WebSocket on a connection whose request asked for one, hands the link to `handler`, and serves it until
// either side closes it. Call it once the pool has room.
boost::asio::awaitable<void> ServeWebSocket(boost::asio::ip::tcp::socket socket,
                                            boost::beast::http::request<boost::beast::http::string_body> request,
                                            SocketHandler handler, SocketPool& pool);
} // namespace DevServer
