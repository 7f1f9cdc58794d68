/*
 * Runs the HTTP client against a throwaway server on loopback and checks what the finished request
 * reports. A test builds a OneShotServer, which is already listening when its constructor returns,
 * hands its Url to Fetch, and reads the body or the error off the request it gets back. The
 * server's thread answers one connection and ends, so each fetch and each redirect hop has a
 * server of its own. The last test sends through NetworkManager instead, to see a refused
 * certificate reach the player as a prompt.
 */
#include "engine/io/Http.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/io/PackedContent.h"
#include "engine/runtime/Log.h"
#include "tests/support/game/NetworkFixture.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <thread>

namespace
{
// Answers one connection on loopback with fixed bytes, optionally over TLS with a self-signed certificate.
class OneShotServer
{
public:
    OneShotServer(std::string reply, bool tls, std::string_view certifiedName = "localhost")
        : mListener(socket(AF_INET, SOCK_STREAM, 0))
    {
        if (tls)
            Certify(certifiedName);
        // A client that refuses the certificate may hang up while the server is still writing.
        // Unignored, the signal would end the whole test process instead of failing that one
        // write.
        std::signal(SIGPIPE, SIG_IGN);
        // The port stays zero, so the system picks a free one, and getsockname reads it back for
        // the Url.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(mListener, reinterpret_cast<sockaddr*>(&address), size), 0);
        // Listening begins before the thread does, so a client that connects at once is queued
        // rather than refused.
        listen(mListener, 1);
        getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &size);
        Url = std::string(tls ? "https" : "http") + "://localhost:" + std::to_string(ntohs(address.sin_port));
        // The reply is copied into the closure, as the parameter is gone once the constructor
        // returns. The key and certificate are read through this, and Certify has finished with
        // them by now.
        mThread = std::thread([=, this] {
            const int peer = accept(mListener, nullptr, nullptr);
            IsReached = peer >= 0;
            tls ? AnswerOverTls(peer, reply, mKey, mCertificate) : Answer(peer, reply);
            close(peer);
        });
    }

    ~OneShotServer()
    {
        // Wakes a thread still waiting in accept when no client came, which join would otherwise
        // wait for. The certificate and key are freed after the join, since a handshake may be
        // using them until then.
        shutdown(mListener, SHUT_RDWR);
        mThread.join();
        close(mListener);
        X509_free(mCertificate);
        EVP_PKEY_free(mKey);
    }

    // Its self-signed certificate, as a file that can be trusted.
    std::filesystem::path CertificateFile() const
    {
        // The name holds only the process id, so a second server's certificate replaces the first
        // one's in the same file.
        const auto file = std::filesystem::temp_directory_path() / ("one-shot-" + std::to_string(getpid()) + ".pem");
        FILE* out = std::fopen(file.c_str(), "w");
        PEM_write_X509(out, mCertificate);
        std::fclose(out);
        return file;
    }

    std::string Url;
    // Once a client has connected.
    std::atomic<bool> IsReached = false;

private:
    static void Answer(int peer, const std::string& reply)
    {
        char request[4096];
        if (read(peer, request, sizeof request) > 0)
            send(peer, reply.data(), reply.size(), 0);
    }

    void Certify(std::string_view name)
    {
        mKey = EVP_EC_gen("P-256");
        mCertificate = X509_new();
        X509_NAME* subject = X509_get_subject_name(mCertificate);
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name.data()),
                                   static_cast<int>(name.size()), -1, 0);
        X509_set_issuer_name(mCertificate, subject);
        // Starting a minute back keeps the certificate from being not yet valid at the moment it
        // is made.
        X509_gmtime_adj(X509_getm_notBefore(mCertificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(mCertificate), 3600);
        X509_set_pubkey(mCertificate, mKey);
        // Signing comes last because the signature covers the names, dates and key set above.
        X509_sign(mCertificate, mKey, EVP_sha256());
    }

    static void AnswerOverTls(int peer, const std::string& reply, EVP_PKEY* key, X509* certificate)
    {
        SSL_CTX* context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(context, certificate);
        SSL_CTX_use_PrivateKey(context, key);
        SSL* connection = SSL_new(context);
        SSL_set_fd(connection, peer);
        char request[4096];
        // When the client refuses the certificate the handshake fails here, and the reply is never
        // sent.
        if (SSL_accept(connection) == 1 && SSL_read(connection, request, sizeof request) > 0)
            SSL_write(connection, reply.data(), static_cast<int>(reply.size()));
        SSL_free(connection);
        SSL_CTX_free(context);
    }

    int mListener;
    EVP_PKEY* mKey = nullptr;
    X509* mCertificate = nullptr;
    std::thread mThread;
};

HttpRequest Fetch(const std::string& url)
{
    const HttpRequest request = HttpRequest::Get(url);
    Http::WaitForTransfers(20);
    return request;
}

// The length matches the five letters of the body. ACutShortBodyIsAFailure drops the last letter
// and so breaks that promise.
const std::string kHello = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";

std::string RedirectTo(const std::string& url)
{
    return "HTTP/1.1 302 Found\r\nContent-Length: 0\r\nLocation: " + url + "\r\n\r\n";
}
} // namespace

// The frame loop polls transfers as a frame begins: a request sent during a frame sets out at once, rather than at the
// next frame's poll, which held every answer back by up to a frame.
TEST(Http, ARequestSetsOutAsItIsSentWithoutWaitingForAPoll)
{
    OneShotServer server(kHello, false);
    // The numeric address replaces the nine letters of localhost, so connecting needs no name
    // lookup.
    const HttpRequest request = HttpRequest::Get(server.Url.replace(server.Url.find("localhost"), 9, "127.0.0.1"));
    // This loop never polls the client, so only the sending itself can have made the connection.
    // The deadline turns a miss into a failed check instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.IsReached && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(server.IsReached);
    Http::WaitForTransfers(20);
    EXPECT_EQ(request.Body(), "hello");
}

TEST(Http, RefusesAnUntrustedCertificateAndLogsWhy)
{
    // The temporary server lives to the end of this statement, so it outlasts the fetch.
    const HttpRequest request = Fetch(OneShotServer(kHello, true).Url);
    EXPECT_TRUE(request.IsNetworkError());
    EXPECT_TRUE(request.IsCertificateRefused());
    EXPECT_THAT(request.Error(), testing::HasSubstr("certificate"));
    EXPECT_THAT(Log::Recent(), testing::Contains(testing::Field(
                                   &Log::Line::Text, testing::HasSubstr("The certificate of localhost was refused"))));
}

// The same override as the chat's WebSocket.
TEST(Http, TrustsTheCertificatesThatTheOverrideNamesButNotForAnotherName)
{
    const OneShotServer trusted(kHello, true);
    setenv("SSL_CERT_FILE", trusted.CertificateFile().c_str(), 1);
    EXPECT_EQ(Fetch(trusted.Url).Body(), "hello");

    // The override now names this server's own certificate, which leaves the name to object to: it
    // is made out to elsewhere.test while the Url says localhost.
    const OneShotServer misnamed(kHello, true, "elsewhere.test");
    setenv("SSL_CERT_FILE", misnamed.CertificateFile().c_str(), 1);
    EXPECT_TRUE(Fetch(misnamed.Url).IsCertificateRefused());
}

TEST(Http, FollowsRedirectsButNotToPlainHttpElsewhere)
{
    const OneShotServer target(kHello, false);
    // A plain http target is followed when it is on localhost, while the one at a.test is turned
    // down.
    EXPECT_EQ(Fetch(OneShotServer(RedirectTo(target.Url), false).Url).Body(), "hello");
    EXPECT_THAT(Fetch(OneShotServer(RedirectTo("http://a.test/"), false).Url).Error(),
                testing::StartsWith("Not an https address"));
}

TEST(Http, ACutShortBodyIsAFailure)
{
    const HttpRequest request = Fetch(OneShotServer(kHello.substr(0, kHello.size() - 1), false).Url);
    EXPECT_TRUE(request.IsNetworkError());
    EXPECT_EQ(request.Body(), "");
}

namespace
{
struct NothingResponse
{
};
struct NothingRequest
{
    static constexpr ServerUri kUri{"/nothing"};
    using Response = NothingResponse;
};
} // namespace

class RefusedCertificate : public NetworkFixture
{
protected:
    RefusedCertificate() { PackedContent::Installed().OpenBuiltIn(); }
};

// A refused certificate is a failed connection like any other: the player may try again.
TEST_F(RefusedCertificate, ARefusedCertificateAsksToRetryAsAnyFailedConnectionDoes)
{
    const OneShotServer server(kHello, true);
    // A copy is changed and then installed, so the settings other than the address carry over.
    auto info = MakeShared<ServerList::ServerInfo>(*NetworkManager::ServerInfo);
    info->GameServer = server.Url;
    NetworkManager::SetServerInformation(info);
    const auto request = NetworkManager::Instance().SendRequest(NothingRequest{});
    const auto prompt = NextPrompt();
    EXPECT_EQ(std::tuple(prompt->TitleId, prompt->Contents, prompt->YesId, prompt->NoId),
              std::tuple(108, StringTable::GetString(700168), 3066, 3067));
}
