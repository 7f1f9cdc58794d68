#include "devserver/http/HttpServer.h"

#include "devserver/http/WebSocketServe.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <ctime>
#include <list>
#include <pthread.h>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Tcp = asio::ip::tcp;

namespace DevServer
{
namespace
{
// The largest request that the client sends, the sale of a whole inventory, takes some tens of kilobytes.
constexpr uint64_t kMaxRequestSize = 1 << 20;
// A client that has not sent its whole request by then, or not read its answer (or the next piece of a streamed one),
// is cut off; so is a kept connection that has been idle as long.
constexpr std::chrono::seconds kRequestTime{10};
// Beyond this many connections, the oldest one that is still sending its request, or not yet reading its answer,
// makes room, unless it is a streamed answer whose client took a piece as recently as `kProgressTime`. Well below
// the usual limits on descriptors, so that connections alone never use them up.
constexpr size_t kMaxConnections = 200;
constexpr std::chrono::milliseconds kProgressTime{500};
// Beyond this many such answers, the oldest of them makes room as well, so that a client that reads many downloads at
// once, however slowly, leaves room for others.
constexpr size_t kMostSparedStreams = kMaxConnections / 2;
// A streamed body is read and sent in pieces of this size, so that an answer that the client does not read holds
// no more than one, and the kernel no more than a few beside it: what it holds for a stream is sent as the client
// reads, so a piece taken is one that the client read.
constexpr size_t kStreamPiece = 16 << 10;
constexpr int kStreamSendBuffer = 4 * kStreamPiece;
// A connection's read buffer that a large request grew is let go before its next.
constexpr size_t kKeptReadBuffer = 16 << 10;
// After a failed accept that made no room, such as one short of descriptors.
constexpr std::chrono::milliseconds kAcceptPause{50};
// Clients that hold every descriptor keep the accepts failing.
Log::Repeated gFailedAccepts(Log::Level::Warning);

bool IsShortOfResources(const beast::error_code& error)
{
    return error == asio::error::no_descriptors || error == asio::error::no_buffer_space ||
           error == asio::error::no_memory || error.value() == ENFILE;
}
} // namespace

struct HttpServer::Network
{
    class Held;
    // These belong to the loop's thread. They outlive the loop, whose end unwinds the connections still open.
    size_t Connections = 0;
    // The connections that wait for their client, to send a request or to read an answer; oldest first.
    std::list<Held*> Waiting;
    // A connection that becomes a WebSocket leaves the connections for these.
    SocketPool Sockets;
    Handler Handle;
    std::string SocketPath;
    SocketHandler HandleSocket;
    asio::io_context Loop{1};
    Tcp::acceptor Acceptor;
    std::thread Thread;
    // Answers the requests one at a time on a thread of its own, while the loop reads and writes the connections.
    asio::io_context Answering{1};
    asio::executor_work_guard<asio::io_context::executor_type> KeepAnswering{Answering.get_executor()};
    std::thread AnsweringThread;

    explicit Network(int port) : Acceptor(Loop, {asio::ip::address_v4::loopback(), static_cast<uint16_t>(port)}) {}

    // Counts a connection while it lasts, and lists it as waiting until its request has arrived.
    class Held
    {
    public:
        Held(Network& network, beast::tcp_stream& stream)
            : mNetwork(network), mStream(stream), mWaiting(network.Waiting.insert(network.Waiting.end(), this))
        {
            ++mNetwork.Connections;
        }
        Held(const Held&) = delete;
        ~Held() { Leaves(); }
        // The connection is no longer counted, as it has become a WebSocket.
        void Leaves()
        {
            Arrived();
            if (std::exchange(mCounted, false))
                --mNetwork.Connections;
        }
        void Arrived()
        {
            if (mWaiting != mNetwork.Waiting.end())
                mNetwork.Waiting.erase(std::exchange(mWaiting, mNetwork.Waiting.end()));
        }
        // A kept connection waits for its next request as a new one does for its first, and so may make room.
        void Waits()
        {
            if (mWaiting == mNetwork.Waiting.end())
                mWaiting = mNetwork.Waiting.insert(mNetwork.Waiting.end(), this);
        }
        // The client took a piece of a streamed answer.
        void Progressed() { mProgress = std::chrono::steady_clock::now(); }
        bool IsProgressing(std::chrono::steady_clock::time_point now) const { return now - mProgress < kProgressTime; }
        // Its coroutine ends as it learns of it. The close is abortive, so that the kernel drops what the connection
        // has not sent rather than keep it for a client that does not read.
        void Close()
        {
            Arrived();
            beast::error_code ignored;
            mStream.socket().set_option(asio::socket_base::linger(true, 0), ignored);
            mStream.socket().close(ignored);
        }

    private:
        Network& mNetwork;
        beast::tcp_stream& mStream;
        std::list<Held*>::iterator mWaiting;
        bool mCounted = true;
        std::chrono::steady_clock::time_point mProgress{};
    };

    // False when no connection is waiting but those whose streamed answers are being read, and they are few enough to
    // be spared.
    bool CloseOldestWaiting()
    {
        const auto now = std::chrono::steady_clock::now();
        const auto isProgressing = [&](const Held* held) { return held->IsProgressing(now); };
        const bool spares = static_cast<size_t>(std::ranges::count_if(Waiting, isProgressing)) <= kMostSparedStreams;
        const auto oldest =
            std::ranges::find_if(Waiting, [&](const Held* held) { return isProgressing(held) != spares; });
        if (oldest == Waiting.end())
            return false;
        (*oldest)->Close();
        return true;
    }

    // Accepts until the server stops, whatever an accept meets.
    asio::awaitable<void> Accept()
    {
        while (Acceptor.is_open())
        {
            beast::error_code error;
            Tcp::socket socket = co_await Acceptor.async_accept(asio::redirect_error(asio::use_awaitable, error));
            if (error == asio::error::operation_aborted)
                co_return;
            if (error)
            {
                if (!IsShortOfResources(error) || !CloseOldestWaiting())
                {
                    gFailedAccepts("Development server: an accept failed: " + error.message());
                    asio::steady_timer pause(Loop, kAcceptPause);
                    co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, error));
                }
                continue;
            }
            if (Connections >= kMaxConnections && !CloseOldestWaiting())
                continue; // Every connection is busy, so the new one closes.
            asio::co_spawn(Loop, Serve(std::move(socket)), asio::detached);
        }
    }

    // Request after request while the client keeps the connection; a broken connection just ends its coroutine.
    asio::awaitable<void> Serve(Tcp::socket socket)
    {
        beast::tcp_stream stream(std::move(socket));
        Held held(*this, stream);
        beast::flat_buffer buffer;
        for (bool again = true; again;)
        {
            held.Waits();
            again = co_await ServeOne(stream, buffer, held);
            if (buffer.capacity() > kKeptReadBuffer)
                buffer.shrink_to_fit();
        }
    }

    // Whether the connection takes another request.
    asio::awaitable<bool> ServeOne(beast::tcp_stream& stream, beast::flat_buffer& buffer, Held& held)
    {
        http::request_parser<http::string_body> parser;
        parser.body_limit(kMaxRequestSize);
        beast::error_code error;
        stream.expires_after(kRequestTime);
        co_await http::async_read(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, error));
        held.Arrived();
        if (error == http::error::body_limit)
        {
            co_await Reply(stream, parser.get().version(), {.Status = 413, .Body = "Request too large"}, false);
            co_return false;
        }
        if (error)
            co_return false;

        http::request<http::string_body> request = parser.release();
        const std::string target(request.target());
        const std::string path = target.substr(0, target.find('?'));
        if (HandleSocket && path == SocketPath && beast::websocket::is_upgrade(request))
        {
            if (!IsValidSocketKey(request[http::field::sec_websocket_key]))
            {
                co_await Reply(stream, request.version(), {.Status = 400, .Body = "Bad WebSocket key"}, false);
                co_return false;
            }
            if (!Sockets.MakeRoom())
            {
                co_await Reply(stream, request.version(), {.Status = 503, .Body = "Too many WebSockets"}, false);
                co_return false;
            }
            held.Leaves();
            stream.expires_never();
            co_await ServeWebSocket(stream.release_socket(), std::move(request), HandleSocket, Sockets);
            co_return false;
        }
        const bool isPut = request.method() == http::verb::put;
        const std::string_view authorization = request[http::field::authorization];
        constexpr std::string_view kBearer = "Bearer ";
        std::string bearer(authorization.starts_with(kBearer) ? authorization.substr(kBearer.size()) : "");
        HttpReply reply = co_await asio::co_spawn(
            Answering, Answer(Handle, {path, std::move(request.body()), isPut, std::move(bearer)}),
            asio::use_awaitable);
        if (reply.Delay.count() > 0)
        {
            asio::steady_timer timer(Loop, reply.Delay);
            co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, error));
        }
        if (reply.HangUp)
            co_return false;
        // Until the client has read it, the connection may make room for another.
        held.Waits();
        const bool kept = reply.Stream
                              ? co_await Stream(stream, request.version(), std::move(reply), request.keep_alive(), held)
                              : co_await Reply(stream, request.version(), std::move(reply), request.keep_alive());
        held.Arrived();
        co_return kept;
    }

    static asio::awaitable<HttpReply> Answer(const Handler& handle, HttpQuery query) { co_return handle(query); }
    // None where the body cannot be read any more.
    static asio::awaitable<std::string> ReadPiece(std::shared_ptr<HttpStream> body, uint64_t offset)
    {
        try
        {
            co_return body->Read(offset, kStreamPiece);
        }
        catch (const std::exception& error)
        {
            Log::Warning(std::string("Development server: an answer was cut short: ") + error.what());
            co_return std::string();
        }
    }

    // Whether the answer went out on a connection that stays open.
    static asio::awaitable<bool> Reply(beast::tcp_stream& stream, unsigned version, HttpReply reply, bool keepAlive)
    {
        http::response<http::string_body> response(static_cast<http::status>(reply.Status), version,
                                                   std::move(reply.Body));
        response.set(http::field::content_type, reply.ContentType);
        response.keep_alive(keepAlive);
        response.prepare_payload();
        stream.expires_after(kRequestTime);
        beast::error_code error;
        co_await http::async_write(stream, response, asio::redirect_error(asio::use_awaitable, error));
        co_return keepAlive && !error;
    }

    // The same for a body that is read a piece at a time, each once the client has taken the one before.
    asio::awaitable<bool> Stream(beast::tcp_stream& stream, unsigned version, HttpReply reply, bool keepAlive,
                                 Held& held)
    {
        const uint64_t size = reply.Stream->Size();
        http::response<http::empty_body> response(static_cast<http::status>(reply.Status), version);
        response.set(http::field::content_type, reply.ContentType);
        response.content_length(size);
        response.keep_alive(keepAlive);
        http::response_serializer<http::empty_body> header(response);
        stream.expires_after(kRequestTime);
        beast::error_code error;
        stream.socket().set_option(asio::socket_base::send_buffer_size(kStreamSendBuffer), error);
        co_await http::async_write_header(stream, header, asio::redirect_error(asio::use_awaitable, error));
        for (uint64_t sent = 0; !error && sent < size;)
        {
            const std::string piece =
                co_await asio::co_spawn(Answering, ReadPiece(reply.Stream, sent), asio::use_awaitable);
            if (piece.empty() || piece.size() > size - sent)
                co_return false;
            stream.expires_after(kRequestTime);
            co_await asio::async_write(stream, asio::buffer(piece), asio::redirect_error(asio::use_awaitable, error));
            sent += piece.size();
            held.Progressed();
        }
        co_return keepAlive && !error;
    }

    // The Base64 of sixteen bytes, as a WebSocket client must send.
    static bool IsValidSocketKey(std::string_view key)
    {
        constexpr size_t kLength = 24;
        constexpr std::string_view kPadding = "==";
        const auto isBase64 = [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/';
        };
        return key.size() == kLength && key.ends_with(kPadding) &&
               std::ranges::all_of(key.substr(0, kLength - kPadding.size()), isBase64);
    }
};

HttpServer::HttpServer(int port) : mNetwork(std::make_unique<Network>(port)) {}
HttpServer::~HttpServer()
{
    Stop();
}

void HttpServer::Start(Handler handler)
{
    mNetwork->Handle = std::move(handler);
    asio::co_spawn(mNetwork->Loop, mNetwork->Accept(), asio::detached);
    mNetwork->Thread = std::thread([this] { mNetwork->Loop.run(); });
    mNetwork->AnsweringThread = std::thread([this] { mNetwork->Answering.run(); });
}

void HttpServer::ServeSockets(std::string path, SocketHandler handler)
{
    mNetwork->SocketPath = std::move(path);
    mNetwork->HandleSocket = std::move(handler);
}

void HttpServer::Stop()
{
    mNetwork->Loop.stop();
    if (mNetwork->Thread.joinable())
        mNetwork->Thread.join();
    // An answer under way finishes first.
    mNetwork->Answering.stop();
    if (mNetwork->AnsweringThread.joinable())
        mNetwork->AnsweringThread.join();
}

double HttpServer::CpuSeconds() const
{
    double seconds = 0;
    for (std::thread* thread : {&mNetwork->Thread, &mNetwork->AnsweringThread})
    {
        clockid_t clock{};
        timespec time{};
        if (thread->joinable() && pthread_getcpuclockid(thread->native_handle(), &clock) == 0 &&
            clock_gettime(clock, &time) == 0)
            seconds += static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
    }
    return seconds;
}

int HttpServer::Port() const
{
    return mNetwork->Acceptor.local_endpoint().port();
}
} // namespace DevServer
