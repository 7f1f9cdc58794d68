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

SocketPool::Member::Member(SocketPool& pool, std::function<void()> close)
    : mPool(pool),
      mClose(std::move(close)),
      mList(&pool.mUntrusted),
      mPlace(pool.mUntrusted.insert(pool.mUntrusted.end(), this))
{
    ++mPool.mSize;
}

SocketPool::Member::~Member()
{
    Unlist();
    --mPool.mSize;
}

void SocketPool::Member::Trusted(Member* predecessor)
{
    if (mList != &mPool.mUntrusted)
        return;
    Unlist();
    const bool succeeds = predecessor && predecessor->mList == &mPool.mTrusted;
    mList = &mPool.mTrusted;
    mPlace = mPool.mTrusted.insert(succeeds ? predecessor->mPlace : mPool.mTrusted.end(), this);
    if (succeeds)
        predecessor->Unlist();
}

void SocketPool::Member::Close()
{
    Unlist();
    mClose();
}

void SocketPool::Member::Unlist()
{
    if (mList)
        std::exchange(mList, nullptr)->erase(mPlace);
}

bool SocketPool::MakeRoom()
{
    if (mSize < kMostLinks)
        return true;
    // Its coroutine ends as it learns of it; the room counts as made meanwhile.
    if (!mUntrusted.empty())
        mUntrusted.front()->Close();
    else if (mTrusted.size() > kSettledLinks)
        (*std::prev(mTrusted.end(), static_cast<ptrdiff_t>(mTrusted.size() - kSettledLinks)))->Close();
    else
        return false;
    return true;
}

namespace
{
class Link final : public SocketLink, public std::enable_shared_from_this<Link>
{
public:
    explicit Link(asio::ip::tcp::socket socket) : mStream(std::move(socket)), mTrustDeadline(mStream.get_executor())
    {
        mStream.read_message_max(kLargestMessage);
        mStream.set_option(beast::websocket::stream_base::timeout{
            .handshake_timeout = kHandshakeTime, .idle_timeout = kSilenceLimit, .keep_alive_pings = false});
    }

    void Send(std::string text) override
    {
        asio::post(mStream.get_executor(), [self = shared_from_this(), text = std::move(text)]() mutable {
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

    void Trust(const std::shared_ptr<SocketLink>& predecessor) override
    {
        asio::post(mStream.get_executor(),
                   [self = shared_from_this(), predecessor = std::dynamic_pointer_cast<Link>(predecessor)] {
                       self->mTrusted = true;
                       self->mTrustDeadline.cancel();
                       if (self->mMember)
                           self->mMember->Trusted(predecessor ? predecessor->mMember : nullptr);
                   });
    }

    // Once the link has been accepted, on the serving thread; nothing of the pool is touched once it has left.
    void Joins(SocketPool::Member* member)
    {
        mMember = member;
        if (mTrusted)
            return member->Trusted();
        mTrustDeadline.expires_after(SocketPool::kTrustTime);
        mTrustDeadline.async_wait([weak = weak_from_this()](beast::error_code error) {
            if (const auto self = weak.lock(); self && !error && !self->mTrusted)
                self->Drop();
        });
    }
    void Leaves()
    {
        mMember = nullptr;
        mTrustDeadline.cancel();
    }

    void Drop()
    {
        beast::error_code ignored;
        beast::get_lowest_layer(mStream).shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(mStream).close(ignored);
        // A write under way still reads its message.
        mOutgoing.erase(mOutgoing.begin() + (mIsWriting ? 1 : 0), mOutgoing.end());
        mBacklog = mOutgoing.empty() ? 0 : mOutgoing.front().size();
    }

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
    bool mTrusted = false;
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
    handler(link);
    link->Joins(&member);
    const ScopeGuard leaves([&] { link->Leaves(); });
    beast::flat_buffer buffer;
    while (true)
    {
        co_await link->mStream.async_read(buffer, asio::redirect_error(asio::use_awaitable, error));
        if (error)
            break;
        if (link->mStream.got_text() && link->OnText)
            link->OnText(beast::buffers_to_string(buffer.data()));
        buffer.clear();
    }
    if (link->OnClosed)
        link->OnClosed();
}
} // namespace DevServer
