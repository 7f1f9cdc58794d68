#pragma once

#include "devserver/http/SocketLink.h"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

namespace DevServer
{
// Accepts a WebSocket on a connection whose request asked for one, hands the link to `handler`, and serves it until
// either side closes it.
boost::asio::awaitable<void> ServeWebSocket(boost::asio::ip::tcp::socket socket,
                                            boost::beast::http::request<boost::beast::http::string_body> request,
                                            SocketHandler handler);
} // namespace DevServer
