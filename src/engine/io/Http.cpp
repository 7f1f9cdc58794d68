/*
 * Runs HTTP transfers without threads of its own: they share one curl multi handle and advance
 * when Send or Poll drives it. Start creates a transfer's curl handle; Poll passes each finished
 * one to Finish, which completes it, fails it, or follows a redirect through another Start. A
 * request object only points to its Transfer, where the outcome stays readable. The shared state
 * has no locks, so requests and polling belong on one thread.
 */
#include "engine/io/Http.h"

#include "engine/io/TrustStore.h"
#include "engine/runtime/Frame.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <curl/curl.h>
#include <dlfcn.h>
#include <optional>
#include <stdexcept>

namespace
{
constexpr int kFirstErrorStatus = 400;
constexpr int kMaxRedirects = 8;
constexpr long kConnectSeconds = 30;
constexpr long kStalledSeconds = 60;
constexpr size_t kMaxBodySize = size_t{1} << 30;

constexpr const char* kCurlLibrary = "libcurl.so.4";

// Ties polling to the frame. Poll returns early while nothing runs, so an idle frame does not load
// curl.
const Frame::Hook kPoll(Frame::Phase::Poll, Http::Poll);

// The number of transfers that hold a curl handle: Start raises it, Release lowers it.
int sRunning = 0;

// The transfer library is loaded on the first request rather than linked: linked, it and the many libraries it stands
// on would be loaded and bound at every start, before the first frame, which asks nothing of the network.
struct CurlLibrary
{
    // decltype takes only the type from curl's header, so naming the functions here creates no
    // link dependency.
    decltype(&curl_global_init) GlobalInit = nullptr;
    decltype(&curl_multi_init) MultiInit = nullptr;
    decltype(&curl_url) Url = nullptr;
    decltype(&curl_url_cleanup) UrlCleanup = nullptr;
    decltype(&curl_url_set) UrlSet = nullptr;
    decltype(&curl_url_get) UrlGet = nullptr;
    decltype(&curl_free) Free = nullptr;
    decltype(&curl_easy_init) EasyInit = nullptr;
    decltype(&curl_easy_setopt) EasySetopt = nullptr;
    decltype(&curl_slist_append) SlistAppend = nullptr;
    decltype(&curl_multi_add_handle) MultiAddHandle = nullptr;
    decltype(&curl_easy_strerror) EasyStrerror = nullptr;
    decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
    decltype(&curl_multi_remove_handle) MultiRemoveHandle = nullptr;
    decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&curl_slist_free_all) SlistFreeAll = nullptr;
    decltype(&curl_multi_perform) MultiPerform = nullptr;
    decltype(&curl_multi_info_read) MultiInfoRead = nullptr;
    decltype(&curl_multi_poll) MultiPoll = nullptr;
};

const CurlLibrary& Curl()
{
    // Filled on the first call. If loading throws, the static stays uninitialised and the next
    // call tries again.
    static const CurlLibrary sCurl = [] {
        // Kept to the end of the process, as a linked library would be.
        void* library = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            throw std::runtime_error(std::string("Cannot load the transfer library: ") + dlerror());
        CurlLibrary curl;
        // Deduces the pointer type from the member and throws on a missing symbol, so no member is
        // null once Curl() has returned.
        const auto find = [&]<class Function>(Function& function, const char* name) {
            function = reinterpret_cast<Function>(dlsym(library, name));
            if (!function)
                throw std::runtime_error(std::string("The transfer library lacks ") + name);
        };
        find(curl.GlobalInit, "curl_global_init");
        find(curl.MultiInit, "curl_multi_init");
        find(curl.Url, "curl_url");
        find(curl.UrlCleanup, "curl_url_cleanup");
        find(curl.UrlSet, "curl_url_set");
        find(curl.UrlGet, "curl_url_get");
        find(curl.Free, "curl_free");
        find(curl.EasyInit, "curl_easy_init");
        find(curl.EasySetopt, "curl_easy_setopt");
        find(curl.SlistAppend, "curl_slist_append");
        find(curl.MultiAddHandle, "curl_multi_add_handle");
        find(curl.EasyStrerror, "curl_easy_strerror");
        find(curl.EasyGetinfo, "curl_easy_getinfo");
        find(curl.MultiRemoveHandle, "curl_multi_remove_handle");
        find(curl.EasyCleanup, "curl_easy_cleanup");
        find(curl.SlistFreeAll, "curl_slist_free_all");
        find(curl.MultiPerform, "curl_multi_perform");
        find(curl.MultiInfoRead, "curl_multi_info_read");
        find(curl.MultiPoll, "curl_multi_poll");
        return curl;
    }();
    return sCurl;
}

// Never freed: handles in static storage may outlive any destructor.
CURLM* Multi()
{
    // The comma fixes the order: curl's global initialisation has to precede its other calls.
    static CURLM* const sMulti = (Curl().GlobalInit(CURL_GLOBAL_DEFAULT), Curl().MultiInit());
    return sMulti;
}

// Empty when the address cannot be parsed or lacks the part. No scheme is guessed, so
// "example.com/x" gives nothing for any part.
std::string UrlPart(const std::string& url, CURLUPart part)
{
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(Curl().Url(), Curl().UrlCleanup);
    char* text = nullptr;
    if (Curl().UrlSet(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        Curl().UrlGet(parsed.get(), part, &text, 0) != CURLUE_OK)
        return {};
    const std::unique_ptr<char, decltype(&curl_free)> cleanUp(text, Curl().Free);
    // The returned string is built from the text before cleanUp frees it.
    return text;
}
} // namespace

// Passes through three states: prepared (no Easy, not Done), running (Easy set) and finished
// (Done, Easy null again). While it runs, curl holds raw pointers to this object and into its
// members, so it must stay where it is.
struct HttpRequest::Transfer
{
    std::string Url;
    // Its presence, not its size, makes the request a POST or PUT: an empty text still uploads an
    // empty body.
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
    // Times the request went out: the transport sends it again by itself when a kept connection turns out closed.
    int Attempts = 0;
    // Curl writes its error text here for as long as the handle lives, hence a member and not a
    // local of Start.
    char Detail[CURL_ERROR_SIZE] = {};
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;

    // Letting go of the last reference to a running transfer cancels it.
    ~Transfer() { Release(); }

    static size_t Receive(char* bytes, size_t, size_t count, void* self)
    {
        std::string& body = static_cast<Transfer*>(self)->Body;
        // Returning fewer bytes than were delivered makes curl end the transfer with a write
        // error. The limit is 1 GiB, or 1073741824 bytes.
        if (body.size() + count > kMaxBodySize)
            return 0;
        body.append(bytes, count);
        return count;
    }

    // Curl calls this when the connection is ready and the request is about to go out. Follow does
    // not reset the count, so each redirect adds to it too.
    static int Sending(void* self, char*, char*, int, int)
    {
        ++static_cast<Transfer*>(self)->Attempts;
        return CURL_PREREQFUNC_OK;
    }

    void Start(const std::string& url)
    {
        // Fetched first, so that curl is initialised before the address is parsed.
        CURLM* multi = Multi();
        const std::string scheme = UrlPart(url, CURLUPART_SCHEME);
        const bool loopback = Http::IsLoopback(UrlPart(url, CURLUPART_HOST));
        if (scheme != "https" && !(scheme == "http" && loopback))
            return Fail("Not an https address: " + url);

        Easy = Curl().EasyInit();
        Curl().EasySetopt(Easy, CURLOPT_URL, url.c_str());
        // Lets Poll find its way from the curl handle back to this object.
        Curl().EasySetopt(Easy, CURLOPT_PRIVATE, this);
        Curl().EasySetopt(Easy, CURLOPT_WRITEFUNCTION, &Receive);
        Curl().EasySetopt(Easy, CURLOPT_WRITEDATA, this);
        Curl().EasySetopt(Easy, CURLOPT_PREREQFUNCTION, &Sending);
        Curl().EasySetopt(Easy, CURLOPT_PREREQDATA, this);
        // Keeps curl from using signals for its timeouts, which would affect the whole process.
        Curl().EasySetopt(Easy, CURLOPT_NOSIGNAL, 1L);
        Curl().EasySetopt(Easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        // Gives up after 60 seconds below one byte per second. Total time is not limited, so a
        // slow but steady download can finish.
        Curl().EasySetopt(Easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        Curl().EasySetopt(Easy, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
        // An empty proxy also overrides the environment's proxy settings; a proxy would take a
        // loopback address for its own machine.
        if (loopback)
            Curl().EasySetopt(Easy, CURLOPT_PROXY, "");
        // After a redirect the buffer may still hold text from the previous address, which Finish
        // would report.
        Detail[0] = '\0';
        Curl().EasySetopt(Easy, CURLOPT_ERRORBUFFER, Detail);
        // Without a file or folder from the trust store, curl's own defaults stay in force. Curl
        // copies both strings, so the locals may go.
        if (const std::string file = TrustStore::CertificateFile(); !file.empty())
            Curl().EasySetopt(Easy, CURLOPT_CAINFO, file.c_str());
        if (const std::string folder = TrustStore::CertificateFolder(); !folder.empty())
            Curl().EasySetopt(Easy, CURLOPT_CAPATH, folder.c_str());
        for (const std::string& line : ExtraHeaders)
            Headers = Curl().SlistAppend(Headers, line.c_str());
        if (Upload)
        {
            Headers = Curl().SlistAppend(Headers, ("Content-Type: " + ContentType).c_str());
            // A header without a value removes it: otherwise curl may announce a larger body and
            // wait for the server's consent before sending it.
            Headers = Curl().SlistAppend(Headers, "Expect:");
            // The explicit size lets the body contain zero bytes. Curl does not copy the body, so
            // Upload must stay unchanged until Release.
            Curl().EasySetopt(Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Upload->size()));
            Curl().EasySetopt(Easy, CURLOPT_POSTFIELDS, Upload->data());
            // Changes only the method's name; the body still travels as for a POST.
            if (IsPut)
                Curl().EasySetopt(Easy, CURLOPT_CUSTOMREQUEST, "PUT");
        }
        // The list is not copied either; it belongs to this object until Release.
        if (Headers)
            Curl().EasySetopt(Easy, CURLOPT_HTTPHEADER, Headers);
        Curl().MultiAddHandle(multi, Easy);
        ++sRunning;
    }

    void Finish(CURLcode code)
    {
        // The connection broke while sending or receiving. These cases are reported in curl's
        // general words, with a fixed prefix.
        if (code == CURLE_GOT_NOTHING || code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR)
            return Fail(std::string("Unknown Error: ") + Curl().EasyStrerror(code));
        if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE)
        {
            const std::string reason = Detail[0] ? Detail : Curl().EasyStrerror(code);
            Log::Warning("The certificate of " + UrlPart(Url, CURLUPART_HOST) + " was refused: " + reason);
            Fail("The server's certificate was refused: " + reason);
            CertificateRefused = true;
            return;
        }
        if (code != CURLE_OK)
            return Fail(Detail[0] ? Detail : Curl().EasyStrerror(code));

        // Curl is not told to follow redirects, so it reports the target here, already made
        // absolute.
        char* redirect = nullptr;
        Curl().EasyGetinfo(Easy, CURLINFO_REDIRECT_URL, &redirect);
        // The address belongs to the curl handle. Passing it as a std::string copies it before
        // Follow releases that handle.
        if (redirect)
            return Follow(redirect);

        long status = 0;
        Curl().EasyGetinfo(Easy, CURLINFO_RESPONSE_CODE, &status);
        Status = static_cast<int>(status);
        // An error status keeps its body, unlike Fail, so the server's explanation can still be
        // read.
        if (Status >= kFirstErrorStatus)
            Error = "HTTP status " + std::to_string(Status);
        Release();
        Done = true;
    }

    // By hand, so that every address on the way passes the check of Start.
    void Follow(const std::string& url)
    {
        // Eight redirects are followed; the ninth fails.
        if (++Redirects > kMaxRedirects)
            return Fail("Too many redirects");
        Release();
        // Drops what the redirecting answer itself contained, so that it does not precede the real
        // body.
        Body.clear();
        // Credentials are for the address they were given for, not for wherever it sends the request on.
        ExtraHeaders.clear();
        Start(url);
    }

    // Leaves Status alone. It is still 0 at this point, which is how IsNetworkError recognises
    // such an end, be it a lost connection, a refused address or an abort.
    void Fail(std::string error)
    {
        Release();
        Error = std::move(error);
        Body.clear();
        Done = true;
    }

    void Release()
    {
        // Makes repeated calls harmless and keeps sRunning from being lowered twice.
        if (!Easy)
            return;
        // The order matters: the handle leaves the multi handle before it is destroyed, and the
        // headers it refers to are freed last.
        Curl().MultiRemoveHandle(Multi(), Easy);
        Curl().EasyCleanup(Easy);
        Curl().SlistFreeAll(Headers);
        Easy = nullptr;
        Headers = nullptr;
        --sRunning;
    }
};

HttpRequest::HttpRequest() : mTransfer(std::make_shared<Transfer>())
{
    // A default request counts as finished and failed, so its readers need no special case and
    // Send ignores it.
    mTransfer->Fail("No request");
}

HttpRequest HttpRequest::PrepareGet(std::string url)
{
    HttpRequest request;
    request.mTransfer->Url = std::move(url);
    // Lifts the failed state that the constructor set, leaving a request that is ready to send.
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
    // Has to come before Send: Start hands the lines to curl, and later ones are not sent.
    mTransfer->ExtraHeaders.push_back(std::move(line));
}

void HttpRequest::Send()
{
    // A request goes out once; sending it again while it runs or after it has ended does nothing.
    if (mTransfer->Done || mTransfer->Easy)
        return;
    mTransfer->Start(mTransfer->Url);
    // The transfer leaves now, where the next frame's poll would have held it back by a frame. What finishes meanwhile
    // is told in that poll, as ever.
    int running = 0;
    // Start may have refused the address, and then there is no handle to drive.
    if (mTransfer->Easy)
        Curl().MultiPerform(Multi(), &running);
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
    // A finished request keeps its result. One that was never sent ends here too, and a later Send
    // ignores it.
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
int HttpRequest::Attempts() const
{
    return mTransfer->Attempts;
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
        Curl().EasyGetinfo(mTransfer->Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    // An unknown length leaves the total at 0 or below and reports 0 until the end; 250 of 1000
    // bytes give 0.25.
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
    Curl().MultiPerform(Multi(), &count);
    // Finish may remove the handle, which invalidates the message, so the result is read as its
    // argument and the message is not touched again.
    while (const CURLMsg* message = Curl().MultiInfoRead(Multi(), &count))
    {
        HttpRequest::Transfer* transfer = nullptr;
        Curl().EasyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        transfer->Finish(message->data.result);
    }
}

void Http::WaitForTransfers(double seconds)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    // Taken before the first Poll, so a transfer that finishes there ends the wait at once. A
    // followed redirect lowers and raises the count, so the wait goes on.
    const int running = sRunning;
    for (Poll(); HasTransfers() && sRunning == running && Clock::now() < deadline; Poll())
    {
        // Rounded up, as 0.4 ms cut to 0 would make the loop spin. The deadline may have passed
        // since the check, hence the lower bound of 0.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        Curl().MultiPoll(Multi(), nullptr, 0, std::max(static_cast<int>(left.count()), 0), nullptr);
    }
}

bool Http::IsLoopback(const std::string& host)
{
    constexpr uint32_t kLoopbackNetwork = 127;
    in_addr address{};
    return host == "localhost" || host == "[::1]" ||
           (inet_pton(AF_INET, host.c_str(), &address) == 1 && ntohl(address.s_addr) >> 24 == kLoopbackNetwork);
}
