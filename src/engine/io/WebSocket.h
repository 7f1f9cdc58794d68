#pragma once

#include <memory>
#include <optional>
#include <string>

// One WebSocket connection, moved on by polling. Certificates are verified, and plain ws reaches loopback only.
class WebSocket
{
public:
    // Starts connecting. "http" and "https" stand for "ws" and "wss"; a bad address leaves it closed, with an error.
    explicit WebSocket(const std::string& url);
    ~WebSocket();

    bool IsClosed() const;
    const std::string& Error() const;

    // Queued until the connection is open.
    void Send(std::string text);
    // The next text message that has arrived, without blocking.
    std::optional<std::string> Receive();

    class Connection;

private:
    std::unique_ptr<Connection> mConnection;
};
