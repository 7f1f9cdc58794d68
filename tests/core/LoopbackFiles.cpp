/*
 * Answers HTTP requests on a thread of its own, one connection at a time, from a table of complete
 * responses. The test's thread fills that table and collects the requested paths, so both sides
 * take the same mutex.
 */
#include "tests/core/LoopbackFiles.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
std::string Response(int status, std::string_view body)
{
    return fmt::format("HTTP/1.1 {} -\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}", status, body.size(), body);
}
} // namespace

LoopbackFiles::LoopbackFiles() : mListener(socket(AF_INET, SOCK_STREAM, 0))
{
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // The address leaves the port at zero, so the system picks one and getsockname reads it back.
    if (bind(mListener, generic, size) || listen(mListener, SOMAXCONN) || getsockname(mListener, generic, &size))
        throw std::runtime_error("No loopback port");
    mPort = ntohs(address.sin_port);

    mThread = std::thread([this] {
        for (int connection; (connection = accept(mListener, nullptr, nullptr)) >= 0; close(connection))
            Answer(connection);
    });
}

LoopbackFiles::~LoopbackFiles()
{
    // The shutdown makes the blocked accept fail, which ends the loop. The socket is closed only
    // after the join, while no thread uses it any more.
    shutdown(mListener, SHUT_RDWR);
    mThread.join();
    close(mListener);
}

std::string LoopbackFiles::Url() const
{
    return fmt::format("http://127.0.0.1:{}", mPort);
}

void LoopbackFiles::Serve(const std::string& path, std::string body)
{
    const std::scoped_lock lock(mMutex);
    mResponses[path] = Response(200, body);
}

void LoopbackFiles::CutShort(const std::string& path)
{
    const std::scoped_lock lock(mMutex);
    std::string& response = mResponses.at(path);
    // The header still promises the full length: of a 100-byte body, 48 bytes remain. The path
    // must have been served before, or at() throws.
    response.resize(std::midpoint(response.find("\r\n\r\n"), response.size()));
}

std::vector<std::string> LoopbackFiles::TakeRequests()
{
    const std::scoped_lock lock(mMutex);
    return std::exchange(mRequests, {});
}

void LoopbackFiles::Answer(int connection)
{
    std::string request;
    for (char letter; !request.ends_with("\r\n\r\n"); request += letter)
        if (recv(connection, &letter, 1, 0) != 1)
            return;

    const size_t start = request.find('/') + 1;
    // Paths are kept without their leading slash: "GET /a.txt HTTP/1.1" asks for "a.txt".
    const std::string path = request.substr(start, request.find(' ', start) - start);
    const std::scoped_lock lock(mMutex);
    mRequests.push_back(path);
    const std::string response = mResponses.contains(path) ? mResponses[path] : Response(404, "");
    send(connection, response.data(), response.size(), MSG_NOSIGNAL);
}
