/*
 * Runs one client connection on its own `io_context`, whose handlers run on the thread that calls
 * `Receive`, so nothing here is locked. `Link` goes through name lookup, TCP, TLS if the address
 * is secure, and the WebSocket upgrade, each handler starting the next step. Once open, it keeps
 * one read pending and has at most one write under way. The first error is kept, ends these chains
 * and marks the connection as closed; nothing here reconnects.
 */
#include "engine/io/WebSocket.h"

#include "engine/io/Http.h"
#include "engine/io/TrustStore.h"
#include "engine/runtime/Log.h"

#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <regex>

namespace asio = boost::asio;
namespace beast = boost::beast;

class WebSocket::Connection
{
public:
    virtual ~Connection() = default;
    virtual void Flush() {}

    // Lives in the base so that it outlasts the resolver and the stream of `Link`, which refer to
    // it.
    asio::io_context Io;
    std::deque<std::string> Incoming;
    std::deque<std::string> Outgoing;
    // Set once it is closed.
    std::string Error;
};

namespace
{
constexpr size_t kLargestMessage = 1 << 20;
// One span for TCP, TLS and upgrade together; the name lookup before them is not timed by it.
constexpr std::chrono::seconds kConnectTime{20};

struct Address
{
    bool IsSecure;
    // As written, with any brackets and port.
    std::string Authority;
    std::string Host;
    std::string Port;
    std::string Target;
};

// Gives nothing for an address that is malformed, too long, or plain without being loopback.
// "[::1]:8443" yields that authority, host "::1" and port "8443"; a missing port becomes 443 or
// 80, and a missing path "/".
std::optional<Address> ParseAddress(const std::string& url)
{
    static const std::regex kForm(R"((?:ws|http)(s?)://((\[[0-9a-f:]+\]|[\w.-]+)(?::(\d{1,5}))?)(/[!-~]*)?)",
                                  std::regex::icase);
    constexpr size_t kLongestAddress = 2048;
    std::smatch parts;
    if (url.size() > kLongestAddress || !std::regex_match(url, parts, kForm))
        return std::nullopt;
    const bool isSecure = parts[1].length() > 0;
    std::string host = parts[3];
    if (!isSecure && !Http::IsLoopback(host))
        return std::nullopt;
    std::erase_if(host, [](char letter) { return letter == '[' || letter == ']'; });
    return Address{isSecure, parts[2], host,
                   parts[4].matched ? parts[4].str()
                   : isSecure       ? "443"
                                    : "80",
                   parts[5].matched ? parts[5].str() : "/"};
}

asio::ssl::context& VerifyingContext()
{
    // Made for the first secure connection and shared by the later ones, so a change of the trust
    // store after that has no effect.
    static asio::ssl::context context = [] {
        asio::ssl::context made(asio::ssl::context::tls_client);
        // A file that cannot be read trusts nothing more, and the handshake says so.
        beast::error_code ignored;
        made.set_default_verify_paths(ignored);
        if (const std::string file = TrustStore::CertificateFile(); !file.empty())
            made.load_verify_file(file, ignored);
        if (const std::string folder = TrustStore::CertificateFolder(); !folder.empty())
            made.add_verify_path(folder, ignored);
        made.set_verify_mode(asio::ssl::verify_peer);
        return made;
    }();
    return context;
}

template <class Layer>
class Link final : public WebSocket::Connection
{
public:
    template <class... Context>
    explicit Link(Address address, Context&... context)
        : mAddress(std::move(address)), mResolver(Io), mStream(Io, context...)
    {
        mStream.read_message_max(kLargestMessage);
        mResolver.async_resolve(mAddress.Host, mAddress.Port, [this](beast::error_code error, const auto& endpoints) {
            if (Failed(error))
                return;
            beast::get_lowest_layer(mStream).expires_after(kConnectTime);
            beast::get_lowest_layer(mStream).async_connect(endpoints, Then(&Link::Secure));
        });
    }

    void Flush() override
    {
        // The flag is tested and set last, so it goes up only when a write does start. The front
        // text must stay in `Outgoing` until `OnWritten`, since the buffer only points to it;
        // adding at the back of a deque does not move it.
        if (mIsOpen && Error.empty() && !Outgoing.empty() && !std::exchange(mIsWriting, true))
            mStream.async_write(asio::buffer(Outgoing.front()), Then(&Link::OnWritten));
    }

private:
    // Also true without a new error once an earlier one is kept, so a write that completes after a
    // failed read starts nothing more.
    bool Failed(beast::error_code error)
    {
        if (error && Error.empty())
        {
            Error = error.message();
            if (error.category() == asio::error::get_ssl_category())
                Log::Warning("TLS with " + mAddress.Host + " failed: " + Error);
        }
        return !Error.empty();
    }

    auto Then(void (Link::*step)())
    {
        return [this, step](beast::error_code error, auto&&...) {
            if (!Failed(error))
                (this->*step)();
        };
    }

    void Secure()
    {
        beast::error_code ignored;
        beast::get_lowest_layer(mStream).socket().set_option(asio::ip::tcp::no_delay(true), ignored);
        if constexpr (std::is_same_v<Layer, beast::tcp_stream>)
            Upgrade();
        else
        {
            SSL_set_tlsext_host_name(mStream.next_layer().native_handle(), mAddress.Host.c_str());
            // Verifying the peer covers only the certificate's chain; this also ties it to the
            // host name.
            mStream.next_layer().set_verify_callback(asio::ssl::host_name_verification(mAddress.Host));
            mStream.next_layer().async_handshake(asio::ssl::stream_base::client, Then(&Link::Upgrade));
        }
    }

    void Upgrade() { mStream.async_handshake(mAddress.Authority, mAddress.Target, Then(&Link::OnOpen)); }

    void OnOpen()
    {
        // Otherwise the deadline for connecting would still run and end the open connection.
        beast::get_lowest_layer(mStream).expires_never();
        mIsOpen = true;
        Flush();
        Read();
    }

    void Read() { mStream.async_read(mBuffer, Then(&Link::OnRead)); }

    void OnRead()
    {
        if (mStream.got_text())
            Incoming.push_back(beast::buffers_to_string(mBuffer.data()));
        // A read appends to the buffer, so without this the next message would begin with this
        // one. Binary messages end here, dropped.
        mBuffer.clear();
        Read();
    }

    void OnWritten()
    {
        Outgoing.pop_front();
        mIsWriting = false;
        Flush();
    }

    Address mAddress;
    asio::ip::tcp::resolver mResolver;
    beast::flat_buffer mBuffer;
    beast::websocket::stream<Layer> mStream;
    bool mIsOpen = false;
    bool mIsWriting = false;
};
} // namespace

WebSocket::WebSocket(const std::string& url)
{
    const std::optional<Address> address = ParseAddress(url);
    if (!address)
    {
        mConnection = std::make_unique<Connection>();
        mConnection->Error = "Not a wss address: " + url;
    }
    else if (address->IsSecure)
        mConnection = std::make_unique<Link<beast::ssl_stream<beast::tcp_stream>>>(*address, VerifyingContext());
    else
        mConnection = std::make_unique<Link<beast::tcp_stream>>(*address);
}

WebSocket::~WebSocket() = default;

bool WebSocket::IsClosed() const
{
    return !mConnection->Error.empty() && mConnection->Incoming.empty();
}

const std::string& WebSocket::Error() const
{
    return mConnection->Error;
}

void WebSocket::Send(std::string text)
{
    mConnection->Outgoing.push_back(std::move(text));
    mConnection->Flush();
}

std::optional<std::string> WebSocket::Receive()
{
    // Queued texts after the first also leave from here, so an owner that only sends must still
    // call this.
    mConnection->Io.poll();
    if (mConnection->Incoming.empty())
        return std::nullopt;
    std::string message = std::move(mConnection->Incoming.front());
    mConnection->Incoming.pop_front();
    return message;
}
