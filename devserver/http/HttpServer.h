#pragma once

#include "devserver/http/SocketLink.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace DevServer
{
struct HttpQuery
{
    // Without the query string, and not yet decoded.
    std::string Path;
    std::string Body;
    // A PUT stores the body at the path; anything else asks.
    bool IsPut = false;
    // The login token of an "Authorization: Bearer" header, where there is one.
    std::string Bearer;
};

// A body that is sent a piece at a time as the client takes it, rather than held whole: a large file. Its pieces are
// read on the thread that answers the requests, between their answers.
class HttpStream
{
public:
    virtual ~HttpStream() = default;
    virtual uint64_t Size() const = 0;
    // Up to `most` bytes from `offset`, which lies before the end; none when the body has gone meanwhile, which cuts
    // the answer short.
    virtual std::string Read(uint64_t offset, size_t most) = 0;
};

struct HttpReply
{
    int Status = 200;
    // Unless `Stream` is set.
    std::string Body;
    std::shared_ptr<HttpStream> Stream;
    std::string ContentType = "text/plain";
    std::chrono::milliseconds Delay{};
    // Closes the connection instead of answering.
    bool HangUp = false;
};

// Serves HTTP on the loopback address: one thread reads and writes the connections, another answers the requests
// one at a time.
class HttpServer
{
public:
    using Handler = std::function<HttpReply(const HttpQuery&)>;

    // Port 0 takes any free one. Throws when the port is in use.
    explicit HttpServer(int port);
    ~HttpServer();

    void Start(Handler handler);
    // Call before `Start`: without it, requests for a WebSocket get ordinary answers. Only requests for `path`, such
    // as "/chat/", become WebSockets.
    void ServeSockets(std::string path, SocketHandler handler);
    void Stop();
    int Port() const;
    // The processor time that the serving threads have used, for benchmarks.
    double CpuSeconds() const;

private:
    struct Network;
    std::unique_ptr<Network> mNetwork;
};
} // namespace DevServer
