#pragma once

#include <cstdint>
#include <memory>
#include <string>

// One HTTP(S) transfer, moved on by Http::Poll. Copies share it, and dropping the last one aborts it.
// Certificates are verified against `TrustStore`, and plain http reaches loopback addresses only.
class HttpRequest
{
public:
    // No transfer: done, and failed.
    HttpRequest();

    // These two only prepare; Send starts the transfer.
    static HttpRequest PrepareGet(std::string url);
    static HttpRequest PreparePost(std::string url, std::string body, std::string contentType);
    // Stores the body at the address.
    static HttpRequest PreparePut(std::string url, std::string body, std::string contentType);
    // Before Send: a header line such as "Authorization: Bearer ...".
    void AddHeader(std::string line);
    void Send();

    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string body, std::string contentType = "application/json");

    void Abort();

    const std::string& Url() const;
    bool IsDone() const;
    // Done, with a status below 400.
    bool IsSuccess() const;
    // Done without a whole HTTP answer.
    bool IsNetworkError() const;
    // A network error because the server's certificate was not trusted, had the wrong name or had expired.
    bool IsCertificateRefused() const;
    // How often the request went out: twice when the transport found a kept connection closed and sent it anew.
    int Attempts() const;
    // Answered with a status of 400 or above.
    bool IsHttpError() const;
    // 0 until an answer has arrived.
    int Status() const;
    // Empty on success. Begins with "Unknown" when the peer reset or closed the connection without answering.
    const std::string& Error() const;
    const std::string& Body() const;
    // Of the download, from 0 to 1.
    float Progress() const;
    uint64_t DownloadedBytes() const;

    struct Transfer;

private:
    std::shared_ptr<Transfer> mTransfer;
};

// The transfers of the main thread.
namespace Http
{
// Moves every transfer on without blocking; the frame loop calls it.
void Poll();
bool HasTransfers();
// Blocks until a transfer completes or the time is up, for callers that run frames faster than real time.
void WaitForTransfers(double seconds);
// Whether a host, as an address writes it, is this machine.
bool IsLoopback(const std::string& host);
} // namespace Http
