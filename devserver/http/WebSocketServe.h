#pragma once

#include "devserver/http/SocketLink.h"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <functional>
#include <list>
#include <optional>
#include <unordered_map>

namespace DevServer
{
// The WebSockets that a server holds, counted apart from its other connections so that they never take the places of
// ordinary requests. A link that has not logged in (`SocketLink::Trust`) within `kTrustTime` is closed, whatever it
// sends meanwhile. Those links have a room of their own, where a new one takes the place of the oldest once it is full,
// so that they never stand in the way of a login. Of the links that have logged in, the first `kSettledLinks` to do so
// keep their places, and the others make room for the next in the order they came. A link takes the place that its
// account holds, whether by another link or, for `kReturnTime` after its link ended, kept for its return. So a crowd
// that comes later never pushes out the players who were in before it, even those who drop and come back, and a
// player who comes after a crowd that filled the pool still gets in. It belongs to the thread that serves the links.
class SocketPool
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Links that have logged in. Well below the usual limits on descriptors, beside the server's other connections.
    static constexpr size_t kMostLinks = 500;
    // The rest is the room of those who come later.
    static constexpr size_t kSettledLinks = 400;
    // Links that have not logged in yet, at most: a player's stays while a client that opens links as fast as it can
    // opens as many more, some thousands a second. The room is smaller where the descriptors allow fewer (`Room`).
    static constexpr size_t kMostStrangers = 16384;
    // A chat client logs in a second after its socket opens.
    static constexpr std::chrono::seconds kTrustTime{10};
    // A dropped chat client reconnects within 15 seconds; a nickname change reconnects at once.
    static constexpr std::chrono::seconds kReturnTime{60};

    // The room for links that have not logged in that the descriptors allow beside the server's others, once the
    // process may open as many as the system lets it.
    static size_t Room();

    explicit SocketPool(size_t strangers = Room(), Clock clock = std::chrono::steady_clock::now);

    class Member;

private:
    struct Place
    {
        uint64_t Account = 0;
        // Null while the place waits for its account to come back.
        Member* Link = nullptr;
        std::chrono::steady_clock::time_point Left;
    };

public:
    // A link's place in the pool while it is served.
    class Member
    {
    public:
        // `close` ends the link, whose member leaves the pool as its serving ends.
        Member(SocketPool& pool, std::function<void()> close);
        Member(const Member&) = delete;
        ~Member();
        // The link has logged in for `account`: it takes the place that the account holds, which its other link
        // leaves, or else comes as the newest; once the pool is full, the first of those who came after the settled
        // ones makes room. A link logs in once.
        void Trusted(uint64_t account);
        // Ends the link to make room: its account keeps no place.
        void Close();

    private:
        friend SocketPool;

        SocketPool& mPool;
        std::function<void()> mClose;
        bool mIsTrusted = false;
        std::optional<std::list<Member*>::iterator> mStranger;
        std::optional<std::list<Place>::iterator> mPlace;
    };

    // False when the room of links that have not logged in is full and what it closed to make room has not left yet.
    bool MakeRoom();
    // The links served.
    size_t Size() const { return mStrangerCount + mTrustedCount; }

private:
    // Places kept for an account whose link ended longer than `kReturnTime` ago are given up.
    void ForgetLeavers();
    bool IsSettled(std::list<Place>::iterator place) const;

    size_t mRoom;
    Clock mClock;
    size_t mStrangerCount = 0;
    size_t mTrustedCount = 0;
    // Oldest first.
    std::list<Member*> mStrangers;
    // In the order they logged in.
    std::list<Place> mPlaces;
    std::unordered_map<uint64_t, std::list<Place>::iterator> mPlaceOf;
    // Places that hold a link.
    size_t mLinked = 0;
};

// Accepts a WebSocket on a connection whose request asked for one, hands the link to `handler`, and serves it until
// either side closes it. Call it once the pool has room.
boost::asio::awaitable<void> ServeWebSocket(boost::asio::ip::tcp::socket socket,
                                            boost::beast::http::request<boost::beast::http::string_body> request,
                                            SocketHandler handler, SocketPool& pool);
} // namespace DevServer
