#include "devserver/http/WebSocketServe.h"

#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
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

class Link final : public SocketLink, public std::enable_shared_from_this<Link>
{
public:
    explicit Link(asio::ip::tcp::socket socket) : mStream(std::move(socket))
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

    beast::websocket::stream<asio::ip::tcp::socket> mStream;

private:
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

    std::deque<std::string> mOutgoing;
    size_t mBacklog = 0;
    bool mIsWriting = false;
};
} // namespace

asio::awaitable<void> ServeWebSocket(asio::ip::tcp::socket socket,
                                     beast::http::request<beast::http::string_body> request, SocketHandler handler)
{
    const auto link = std::make_shared<Link>(std::move(socket));
    co_await link->mStream.async_accept(request, asio::use_awaitable);
    handler(link);
    beast::flat_buffer buffer;
    while (true)
    {
        beast::error_code error;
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
