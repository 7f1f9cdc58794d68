#include "engine/io/Http.h"

#include "engine/io/TrustStore.h"
#include "engine/runtime/Frame.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <curl/curl.h>
#include <optional>

namespace
{
constexpr int kFirstErrorStatus = 400;
constexpr int kMaxRedirects = 8;
constexpr long kConnectSeconds = 30;
constexpr long kStalledSeconds = 60;
constexpr size_t kMaxBodySize = size_t{1} << 30;

const Frame::Hook kPoll(Frame::Phase::Poll, Http::Poll);

int sRunning = 0;

// Never freed: handles in static storage may outlive any destructor.
CURLM* Multi()
{
    static CURLM* const sMulti = (curl_global_init(CURL_GLOBAL_DEFAULT), curl_multi_init());
    return sMulti;
}

std::string UrlPart(const std::string& url, CURLUPart part)
{
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    char* text = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), part, &text, 0) != CURLUE_OK)
        return {};
    const std::unique_ptr<char, decltype(&curl_free)> cleanUp(text, curl_free);
    return text;
}
} // namespace

struct HttpRequest::Transfer
{
    std::string Url;
    std::optional<std::string> Upload;
    std::string ContentType;
    std::vector<std::string> ExtraHeaders;
    bool IsPut = false;
    std::string Body;
    std::string Error;
    int Status = 0;
    int Redirects = 0;
    bool Done = false;
    bool CertificateRefused = false;
    char Detail[CURL_ERROR_SIZE] = {};
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;

    ~Transfer() { Release(); }

    static size_t Receive(char* bytes, size_t, size_t count, void* self)
    {
        std::string& body = static_cast<Transfer*>(self)->Body;
        if (body.size() + count > kMaxBodySize)
            return 0;
        body.append(bytes, count);
        return count;
    }

    void Start(const std::string& url)
    {
        CURLM* multi = Multi();
        const std::string scheme = UrlPart(url, CURLUPART_SCHEME);
        const bool loopback = Http::IsLoopback(UrlPart(url, CURLUPART_HOST));
        if (scheme != "https" && !(scheme == "http" && loopback))
            return Fail("Not an https address: " + url);

        Easy = curl_easy_init();
        curl_easy_setopt(Easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(Easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &Receive);
        curl_easy_setopt(Easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(Easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        curl_easy_setopt(Easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(Easy, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
        if (loopback)
            curl_easy_setopt(Easy, CURLOPT_PROXY, "");
        Detail[0] = '\0';
        curl_easy_setopt(Easy, CURLOPT_ERRORBUFFER, Detail);
        if (const std::string file = TrustStore::CertificateFile(); !file.empty())
            curl_easy_setopt(Easy, CURLOPT_CAINFO, file.c_str());
        if (const std::string folder = TrustStore::CertificateFolder(); !folder.empty())
            curl_easy_setopt(Easy, CURLOPT_CAPATH, folder.c_str());
        for (const std::string& line : ExtraHeaders)
            Headers = curl_slist_append(Headers, line.c_str());
        if (Upload)
        {
            Headers = curl_slist_append(Headers, ("Content-Type: " + ContentType).c_str());
            Headers = curl_slist_append(Headers, "Expect:");
            curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Upload->size()));
            curl_easy_setopt(Easy, CURLOPT_POSTFIELDS, Upload->data());
            if (IsPut)
                curl_easy_setopt(Easy, CURLOPT_CUSTOMREQUEST, "PUT");
        }
        if (Headers)
            curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, Headers);
        curl_multi_add_handle(multi, Easy);
        ++sRunning;
    }

    void Finish(CURLcode code)
    {
        if (code == CURLE_GOT_NOTHING || code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR)
            return Fail(std::string("Unknown Error: ") + curl_easy_strerror(code));
        if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE)
        {
            const std::string reason = Detail[0] ? Detail : curl_easy_strerror(code);
            Log::Warning("The certificate of " + UrlPart(Url, CURLUPART_HOST) + " was refused: " + reason);
            Fail("The server's certificate was refused: " + reason);
            CertificateRefused = true;
            return;
        }
        if (code != CURLE_OK)
            return Fail(Detail[0] ? Detail : curl_easy_strerror(code));

        char* redirect = nullptr;
        curl_easy_getinfo(Easy, CURLINFO_REDIRECT_URL, &redirect);
        if (redirect)
            return Follow(redirect);

        long status = 0;
        curl_easy_getinfo(Easy, CURLINFO_RESPONSE_CODE, &status);
        Status = static_cast<int>(status);
        if (Status >= kFirstErrorStatus)
            Error = "HTTP status " + std::to_string(Status);
        Release();
        Done = true;
    }

    // By hand, so that every address on the way passes the check of Start.
    void Follow(const std::string& url)
    {
        if (++Redirects > kMaxRedirects)
            return Fail("Too many redirects");
        Release();
        Body.clear();
        // Credentials are for the address they were given for, not for wherever it sends the request on.
        ExtraHeaders.clear();
        Start(url);
    }

    void Fail(std::string error)
    {
        Release();
        Error = std::move(error);
        Body.clear();
        Done = true;
    }

    void Release()
    {
        if (!Easy)
            return;
        curl_multi_remove_handle(Multi(), Easy);
        curl_easy_cleanup(Easy);
        curl_slist_free_all(Headers);
        Easy = nullptr;
        Headers = nullptr;
        --sRunning;
    }
};

HttpRequest::HttpRequest() : mTransfer(std::make_shared<Transfer>())
{
    mTransfer->Fail("No request");
}

HttpRequest HttpRequest::PrepareGet(std::string url)
{
    HttpRequest request;
    request.mTransfer->Url = std::move(url);
    request.mTransfer->Error.clear();
    request.mTransfer->Done = false;
    return request;
}

HttpRequest HttpRequest::PreparePost(std::string url, std::string body, std::string contentType)
{
    HttpRequest request = PrepareGet(std::move(url));
    request.mTransfer->Upload = std::move(body);
    request.mTransfer->ContentType = std::move(contentType);
    return request;
}

HttpRequest HttpRequest::PreparePut(std::string url, std::string body, std::string contentType)
{
    HttpRequest request = PreparePost(std::move(url), std::move(body), std::move(contentType));
    request.mTransfer->IsPut = true;
    return request;
}

void HttpRequest::AddHeader(std::string line)
{
    mTransfer->ExtraHeaders.push_back(std::move(line));
}

void HttpRequest::Send()
{
    if (mTransfer->Done || mTransfer->Easy)
        return;
    mTransfer->Start(mTransfer->Url);
    // The transfer leaves now, where the next frame's poll would have held it back by a frame. What finishes meanwhile
    // is told in that poll, as ever.
    int running = 0;
    if (mTransfer->Easy)
        curl_multi_perform(Multi(), &running);
}

HttpRequest HttpRequest::Get(std::string url)
{
    HttpRequest request = PrepareGet(std::move(url));
    request.Send();
    return request;
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType)
{
    HttpRequest request = PreparePost(std::move(url), std::move(body), std::move(contentType));
    request.Send();
    return request;
}

void HttpRequest::Abort()
{
    if (!mTransfer->Done)
        mTransfer->Fail("Request aborted");
}

const std::string& HttpRequest::Url() const
{
    return mTransfer->Url;
}
bool HttpRequest::IsDone() const
{
    return mTransfer->Done;
}
bool HttpRequest::IsSuccess() const
{
    return IsDone() && Error().empty();
}
bool HttpRequest::IsCertificateRefused() const
{
    return mTransfer->CertificateRefused;
}

bool HttpRequest::IsNetworkError() const
{
    return IsDone() && Status() == 0;
}
bool HttpRequest::IsHttpError() const
{
    return Status() >= kFirstErrorStatus;
}
int HttpRequest::Status() const
{
    return mTransfer->Status;
}
const std::string& HttpRequest::Error() const
{
    return mTransfer->Error;
}
const std::string& HttpRequest::Body() const
{
    return mTransfer->Body;
}
uint64_t HttpRequest::DownloadedBytes() const
{
    return Body().size();
}

float HttpRequest::Progress() const
{
    if (IsDone())
        return 1;
    curl_off_t total = 0;
    if (mTransfer->Easy)
        curl_easy_getinfo(mTransfer->Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    return total > 0 ? std::min(static_cast<float>(DownloadedBytes()) / static_cast<float>(total), 1.0f) : 0;
}

bool Http::HasTransfers()
{
    return sRunning > 0;
}

void Http::Poll()
{
    if (!HasTransfers())
        return;
    int count = 0;
    curl_multi_perform(Multi(), &count);
    while (const CURLMsg* message = curl_multi_info_read(Multi(), &count))
    {
        HttpRequest::Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        transfer->Finish(message->data.result);
    }
}

void Http::WaitForTransfers(double seconds)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    const int running = sRunning;
    for (Poll(); HasTransfers() && sRunning == running && Clock::now() < deadline; Poll())
    {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        curl_multi_poll(Multi(), nullptr, 0, std::max(static_cast<int>(left.count()), 0), nullptr);
    }
}

bool Http::IsLoopback(const std::string& host)
{
    constexpr uint32_t kLoopbackNetwork = 127;
    in_addr address{};
    return host == "localhost" || host == "[::1]" ||
           (inet_pton(AF_INET, host.c_str(), &address) == 1 && ntohl(address.s_addr) >> 24 == kLoopbackNetwork);
}
