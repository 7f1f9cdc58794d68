/*
 * Serves WebSocket connections and bounds how many are held. `ServeWebSocket` shares a `Link`,
 * which owns the stream, with the handler and keeps a pool `Member` in its own coroutine frame,
 * counted from the handshake until the coroutine ends. `Trust` turns that member from a stranger
 * into the holder of its account's place. `Send`, `Close` and `Trust` post their work to the
 * stream's executor instead of acting at once. Closing only shuts the socket: the pending read
 * then fails, and the coroutine unwinds and takes the member out of the counts.
 */
#include "devserver/http/WebSocketServe.h"

#include "engine/runtime/ScopeGuard.h"

#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <sys/resource.h>

namespace asio = boost::asio;
namespace beast = boost::beast;

namespace DevServer
{
namespace
{
// Far above the largest packet that a client sends: a login with its token, or a chat message of the longest.
constexpr size_t kLargestMessage = 64 << 10;
// A listener that lets this much pile up unread, some hundreds of messages, is not reading, and is dropped.
constexpr size_t kLargestBacklog = 256 << 10;
// Chat clients ping every 25 seconds.
constexpr std::chrono::seconds kSilenceLimit{60};
constexpr std::chrono::seconds kHandshakeTime{10};
} // namespace

// Raises the soft descriptor limit as far as the hard one allows, then gives what `kOthers`
// leaves. A hard limit of 4096 gives room for 2048; one of 1024 leaves nothing, so `kFewest` is
// given.
size_t SocketPool::Room()
{
    // The links that have logged in, the server's connections and the files that they send, its database and logs.
    constexpr rlim_t kOthers = 2048;
    constexpr size_t kFewest = 100;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return kFewest;
    const rlim_t wanted = std::min<rlim_t>(limit.rlim_max, kOthers + kMostStrangers);
    if (limit.rlim_cur < wanted)
    {
        limit.rlim_cur = wanted;
        // The structure already holds the wished value, so after a failure the limit in force is
        // read again.
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
            getrlimit(RLIMIT_NOFILE, &limit);
    }
    // `rlim_t` is unsigned: without the comparison a limit below `kOthers` would wrap to a huge
    // room.
    return std::clamp<size_t>(limit.rlim_cur > kOthers ? limit.rlim_cur - kOthers : 0, kFewest, kMostStrangers);
}

SocketPool::SocketPool(size_t strangers, Clock clock) : mRoom(strangers), mClock(std::move(clock)) {}

SocketPool::Member::Member(SocketPool& pool, std::function<void()> close)
    : mPool(pool), mClose(std::move(close)), mStranger(pool.mStrangers.insert(pool.mStrangers.end(), this))
{
    ++mPool.mStrangerCount;
}

// A settled link leaves its place behind, empty and stamped with the time, for its account to
// return to. A member that was closed or whose place another link took has no `mPlace` by now and
// only leaves the counts.
SocketPool::Member::~Member()
{
    if (mPlace)
    {
        const auto place = *mPlace;
        --mPool.mLinked;
        if (mPool.IsSettled(place))
            *place = {.Account = place->Account, .Link = nullptr, .Left = mPool.mClock()};
        else
        {
            mPool.mPlaceOf.erase(place->Account);
            mPool.mPlaces.erase(place);
        }
    }
    if (mStranger)
        mPool.mStrangers.erase(*mStranger);
    --(mIsTrusted ? mPool.mTrustedCount : mPool.mStrangerCount);
}

void SocketPool::Member::Trusted(uint64_t account)
{
    if (mIsTrusted)
        return;
    mIsTrusted = true;
    --mPool.mStrangerCount;
    ++mPool.mTrustedCount;
    // One that was closed meanwhile stays out of the places.
    if (!mStranger)
        return;
    // Emptied as it is erased, so that the destructor does not erase the same iterator again.
    mPool.mStrangers.erase(*std::exchange(mStranger, std::nullopt));

    mPool.ForgetLeavers();
    auto& places = mPool.mPlaces;
    const auto [held, isNew] = mPool.mPlaceOf.try_emplace(account, places.end());
    if (isNew)
        held->second = places.insert(places.end(), {.Account = account});
    Place& place = *held->second;
    // The account's other link gives up the place without being closed here; one link replaces
    // another, so `mLinked` stays as it is.
    if (place.Link)
        place.Link->mPlace.reset();
    else
        ++mPool.mLinked;
    place.Link = this;
    mPlace = held->second;

    if (mPool.mLinked <= kMostLinks)
        return;
    // Skips the first 400 places and takes the oldest linked one after them, but never the link
    // that has just logged in. With 501 linked places the search starts at index 400.
    auto outgoing = std::next(places.begin(), static_cast<ptrdiff_t>(std::min(kSettledLinks, places.size())));
    while (outgoing != places.end() && (!outgoing->Link || outgoing->Link == this))
        ++outgoing;
    if (outgoing != places.end())
        outgoing->Link->Close();
}

// Gives up the list entry and the place before the link is told to end, so the destructor finds
// nothing to keep for the account. The member still counts in `Size` until its coroutine ends.
void SocketPool::Member::Close()
{
    if (mStranger)
        mPool.mStrangers.erase(*std::exchange(mStranger, std::nullopt));
    if (mPlace)
    {
        const auto place = *std::exchange(mPlace, std::nullopt);
        --mPool.mLinked;
        mPool.mPlaceOf.erase(place->Account);
        mPool.mPlaces.erase(place);
    }
    mClose();
}

bool SocketPool::MakeRoom()
{
    if (mStrangerCount < mRoom)
        return true;
    // Its coroutine ends as it learns of it; the room counts as made meanwhile.
    if (mStrangers.empty())
        return false;
    // `Close` takes it off the list, so the next call reaches the next oldest. The count may
    // exceed `mRoom` until the closed ones have left.
    mStrangers.front()->Close();
    return true;
}

// Runs only when a link logs in, so a place past its time can stay in the list, and count in
// `IsSettled`, until then.
void SocketPool::ForgetLeavers()
{
    const auto now = mClock();
    for (auto place = mPlaces.begin(); place != mPlaces.end();)
        if (!place->Link && place->Left + kReturnTime <= now)
        {
            mPlaceOf.erase(place->Account);
            place = mPlaces.erase(place);
        }
        else
            ++place;
}

// Empty places count too, and the walk stops after 400 steps: index 399 is settled, index 400 is
// not.
bool SocketPool::IsSettled(std::list<Place>::iterator place) const
{
    size_t before = 0;
    for (auto other = mPlaces.begin(); other != place && before < kSettledLinks; ++other)
        ++before;
    return before < kSettledLinks;
}

namespace
{
class Link final : public SocketLink, public std::enable_shared_from_this<Link>
{
public:
    // The timer takes its executor from the stream, so `mStream` has to be declared before
    // `mTrustDeadline`.
    explicit Link(asio::ip::tcp::socket socket) : mStream(std::move(socket)), mTrustDeadline(mStream.get_executor())
    {
        mStream.read_message_max(kLargestMessage);
        // The server sends no pings of its own, so a peer that stays silent for `kSilenceLimit` is
        // timed out.
        mStream.set_option(beast::websocket::stream_base::timeout{
            .handshake_timeout = kHandshakeTime, .idle_timeout = kSilenceLimit, .keep_alive_pings = false});
    }

    void Send(std::string text) override
    {
        asio::post(mStream.get_executor(), [self = shared_from_this(), text = std::move(text)]() mutable {
            // The backlog includes the message being written: 200 KiB unsent and 100 KiB more
            // exceed the limit and drop the link.
            self->mBacklog += text.size();
            self->mOutgoing.push_back(std::move(text));
            if (self->mBacklog > kLargestBacklog)
                return self->Drop();
            self->Flush();
        });
    }

    void Close() override
    {
        asio::post(mStream.get_executor(), [self = shared_from_this()] { self->Drop(); });
    }

    void Trust(uint64_t account) override
    {
        asio::post(mStream.get_executor(), [self = shared_from_this(), account] {
            // With no member joined yet the account is only remembered, and `Joins` passes it on.
            // After `Leaves` the pool is no longer touched.
            self->mAccount = account;
            self->mTrustDeadline.cancel();
            if (self->mMember)
                self->mMember->Trusted(account);
        });
    }

    // Once the link has been accepted, on the serving thread; nothing of the pool is touched once it has left.
    void Joins(SocketPool::Member* member)
    {
        mMember = member;
        if (mAccount)
            return member->Trusted(*mAccount);
        mTrustDeadline.expires_after(SocketPool::kTrustTime);
        // The weak pointer keeps the timer from prolonging the link's life. The account is checked
        // as well, since a wait that has already expired can no longer be cancelled.
        mTrustDeadline.async_wait([weak = weak_from_this()](beast::error_code error) {
            if (const auto self = weak.lock(); self && !error && !self->mAccount)
                self->Drop();
        });
    }
    void Leaves()
    {
        mMember = nullptr;
        mTrustDeadline.cancel();
    }

    // Ends the TCP connection at once, without a WebSocket closing handshake, which makes the
    // pending read in `ServeWebSocket` fail.
    void Drop()
    {
        beast::error_code ignored;
        beast::get_lowest_layer(mStream).shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(mStream).close(ignored);
        // A write under way still reads its message.
        mOutgoing.erase(mOutgoing.begin() + (mIsWriting ? 1 : 0), mOutgoing.end());
        mBacklog = mOutgoing.empty() ? 0 : mOutgoing.front().size();
    }

    // Beast allows one write at a time on a stream, so each completion starts the next. The buffer
    // points into the front string, which must stay in the queue until then; `push_back` on a
    // deque does not move it.
    void Flush()
    {
        if (mIsWriting || mOutgoing.empty() || !mStream.is_open())
            return;
        mIsWriting = true;
        mStream.async_write(asio::buffer(mOutgoing.front()),
                            [self = shared_from_this()](beast::error_code error, size_t) {
                                self->mIsWriting = false;
                                self->mBacklog -= self->mOutgoing.front().size();
                                self->mOutgoing.pop_front();
                                if (!error)
                                    self->Flush();
                            });
    }

public:
    beast::websocket::stream<asio::ip::tcp::socket> mStream;

private:
    std::deque<std::string> mOutgoing;
    size_t mBacklog = 0;
    bool mIsWriting = false;
    // Once it has logged in.
    std::optional<uint64_t> mAccount;
    asio::steady_timer mTrustDeadline;
    SocketPool::Member* mMember = nullptr;
};
} // namespace

asio::awaitable<void> ServeWebSocket(asio::ip::tcp::socket socket,
                                     beast::http::request<beast::http::string_body> request, SocketHandler handler,
                                     SocketPool& pool)
{
    const auto link = std::make_shared<Link>(std::move(socket));
    // Counted from the upgrade on, so that handshakes under way take room as well.
    SocketPool::Member member(pool, [weak = std::weak_ptr(link)] {
        if (const auto link = weak.lock())
            link->Close();
    });
    beast::error_code error;
    co_await link->mStream.async_accept(request, asio::redirect_error(asio::use_awaitable, error));
    if (error)
        co_return;
    // The handler runs before the first read, so its callbacks are in place for the first message.
    handler(link);
    link->Joins(&member);
    // The handler may keep the link longer than this coroutine lives, so the link has to forget
    // `member` first. Declared after `member`, the guard runs before it is destroyed.
    const ScopeGuard leaves([&] { link->Leaves(); });
    beast::flat_buffer buffer;
    while (true)
    {
        co_await link->mStream.async_read(buffer, asio::redirect_error(asio::use_awaitable, error));
        if (error)
            break;
        if (link->mStream.got_text() && link->OnText)
            link->OnText(beast::buffers_to_string(buffer.data()));
        // `async_read` appends to the buffer, so the next message would otherwise follow this one.
        buffer.clear();
    }
    if (link->OnClosed)
        link->OnClosed();
}
} // namespace DevServer
