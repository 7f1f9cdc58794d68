#include "engine/io/Http.h"

#include <csignal>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <thread>

namespace
{
// Answers one connection on loopback with fixed bytes, optionally over TLS with a self-signed certificate.
class OneShotServer
{
public:
    OneShotServer(std::string reply, bool tls) : mListener(socket(AF_INET, SOCK_STREAM, 0))
    {
        std::signal(SIGPIPE, SIG_IGN);
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(mListener, reinterpret_cast<sockaddr*>(&address), size), 0);
        listen(mListener, 1);
        getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &size);
        Url = std::string(tls ? "https" : "http") + "://localhost:" + std::to_string(ntohs(address.sin_port));
        mThread = std::thread([=, this] {
            const int peer = accept(mListener, nullptr, nullptr);
            tls ? AnswerOverTls(peer, reply) : Answer(peer, reply);
            close(peer);
        });
    }

    ~OneShotServer()
    {
        shutdown(mListener, SHUT_RDWR);
        mThread.join();
        close(mListener);
    }

    std::string Url;

private:
    static void Answer(int peer, const std::string& reply)
    {
        char request[4096];
        if (read(peer, request, sizeof request) > 0)
            send(peer, reply.data(), reply.size(), 0);
    }

    static void AnswerOverTls(int peer, const std::string& reply)
    {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = X509_new();
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_sign(certificate, key, EVP_sha256());

        SSL_CTX* context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(context, certificate);
        SSL_CTX_use_PrivateKey(context, key);
        SSL* connection = SSL_new(context);
        SSL_set_fd(connection, peer);
        char request[4096];
        if (SSL_accept(connection) == 1 && SSL_read(connection, request, sizeof request) > 0)
            SSL_write(connection, reply.data(), static_cast<int>(reply.size()));
        SSL_free(connection);
        SSL_CTX_free(context);
        X509_free(certificate);
        EVP_PKEY_free(key);
    }

    int mListener;
    std::thread mThread;
};

HttpRequest Fetch(const std::string& url)
{
    const HttpRequest request = HttpRequest::Get(url);
    Http::WaitForTransfers(20);
    return request;
}

const std::string kHello = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";

std::string RedirectTo(const std::string& url)
{
    return "HTTP/1.1 302 Found\r\nContent-Length: 0\r\nLocation: " + url + "\r\n\r\n";
}
} // namespace

TEST(Http, RefusesAnUntrustedCertificate)
{
    const HttpRequest request = Fetch(OneShotServer(kHello, true).Url);
    EXPECT_TRUE(request.IsNetworkError());
    EXPECT_THAT(request.Error(), testing::HasSubstr("certificate"));
}

TEST(Http, FollowsRedirectsButNotToPlainHttpElsewhere)
{
    const OneShotServer target(kHello, false);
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
