#include "devserver/http/HttpServer.h"

#include "devserver/http/WebSocketServe.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <thread>

namespace asio = boost::asio;
namespace http = boost::beast::http;
using Tcp = asio::ip::tcp;

namespace DevServer
{
namespace
{
// Battle results carry their recording.
constexpr uint64_t kMaxRequestSize = 32 << 20;
} // namespace

struct HttpServer::Network
{
    asio::io_context Loop{1};
    Tcp::acceptor Acceptor;
    Handler Handle;
    SocketHandler HandleSocket;
    std::thread Thread;

    explicit Network(int port) : Acceptor(Loop, {asio::ip::address_v4::loopback(), static_cast<uint16_t>(port)}) {}

    asio::awaitable<void> Accept()
    {
        while (true)
            asio::co_spawn(Loop, Serve(co_await Acceptor.async_accept(asio::use_awaitable)), asio::detached);
    }

    // One request per connection; a broken connection just ends its coroutine.
    asio::awaitable<void> Serve(Tcp::socket socket)
    {
        boost::beast::flat_buffer buffer;
        http::request_parser<http::string_body> parser;
        parser.body_limit(kMaxRequestSize);
        co_await http::async_read(socket, buffer, parser, asio::use_awaitable);
        if (HandleSocket && boost::beast::websocket::is_upgrade(parser.get()))
            co_await ServeWebSocket(std::move(socket), parser.release(), HandleSocket);
        else
            co_await Answer(std::move(socket), parser.release());
    }

    asio::awaitable<void> Answer(Tcp::socket socket, http::request<http::string_body> request)
    {
        const std::string target(request.target());
        HttpReply reply = Handle({target.substr(0, target.find('?')), std::move(request.body())});
        if (reply.Delay.count() > 0)
        {
            asio::steady_timer timer(Loop, reply.Delay);
            co_await timer.async_wait(asio::use_awaitable);
        }
        if (reply.HangUp)
            co_return;

        http::response<http::string_body> response(static_cast<http::status>(reply.Status), request.version(),
                                                   std::move(reply.Body));
        response.set(http::field::content_type, reply.ContentType);
        response.keep_alive(false);
        response.prepare_payload();
        co_await http::async_write(socket, response, asio::use_awaitable);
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
}

void HttpServer::ServeSockets(SocketHandler handler)
{
    mNetwork->HandleSocket = std::move(handler);
}

void HttpServer::Stop()
{
    mNetwork->Loop.stop();
    if (mNetwork->Thread.joinable())
        mNetwork->Thread.join();
}

int HttpServer::Port() const
{
    return mNetwork->Acceptor.local_endpoint().port();
}
} // namespace DevServer
