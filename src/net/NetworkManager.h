#pragma once

#include "engine/scene/Object.h"
#include "net/Message.h"
#include "net/NetworkRequest.h"
#include "net/ServerList.h"

class NetworkClickBlocker;
struct NetworkPrompt;

struct SendOptions
{
    // Leaves the input blocker down.
    bool Background = false;
    // The pipeline tells the player of failures, and retries or restarts; otherwise it only marks the handle.
    bool HandleErrors = true;
    // Goes to the version server.
    bool Version = false;
};

// The single road to the game server: one queue, one request on the wire at a time, and the handling of its
// failures. It also holds the login's token, the servers' addresses and the server's clock.
class NetworkManager : public Component
{
public:
    static void Describe(Members<NetworkManager>& m);
    // The scene's manager; without one, a lasting one is made.
    static NetworkManager& Instance();

    // Null until the version answer, and after a restart.
    static inline Shared<ServerList::ServerInfo> ServerInfo;
    static inline std::string CommunityURL;
    static inline std::string NoticeURL;
    static inline bool ShowNoticeAtFirst = false;
    static inline std::string CustomerServiceURL;
    // Absent until the first login, and empty after a restart.
    static inline std::optional<std::string> AuthToken;
    // The number handed out last.
    static inline int SequenceID = 0;
    static inline DateTime LastSyncedServerDateTime;
    // The device's clock minus the server's.
    static inline TimeSpan CurrentTimeDiff;

    static void SetServerInformation(Shared<ServerList::ServerInfo> serverInfo) { ServerInfo = std::move(serverInfo); }
    static void SetURLs(std::string noticeURL, bool showNotice, std::string communityURL, std::string csURL);
    static void SetAuthToken(std::string authToken, bool resetSequencedId = true);
    static int GetNextSequenceID() { return ++SequenceID; }
    static void ClearServerData();
    static bool IsAuthToken() { return AuthToken && !AuthToken->empty(); }

    static void UpdateCurrentServerDate(DateTime currentServerDateTime);
    // The server's clock, in UTC.
    static DateTime Now() { return DateTime::UtcNow() - CurrentTimeDiff; }
    static int64_t NowSecond() { return Now().UnixSeconds(); }
    static std::string AppendUTCTick(std::string_view value);

    // Queues the request and returns at once. Throws when the game server is not known yet.
    template <ServerRequest Request>
    NetworkRequest<typename Request::Response> SendRequest(const Request& data, SendOptions options = {})
    {
        NetworkRequest<typename Request::Response> request;
        Send(request, TypeOrNull<typename Request::Response>(), Request::kUri, TypeOrNull<Request>(), &data, options);
        return request;
    }

    // A GET of a full address, without body, token or sequence number.
    template <class Response>
    NetworkRequest<Response> SendRequest(std::string uri, SendOptions options = {})
    {
        NetworkRequest<Response> request;
        Enqueue(request, TypeOrNull<Response>(), {}, std::move(uri), options);
        return request;
    }

    // Sends a prepared transfer in its turn, behind the blocker, with no decoding or error handling.
    RoutineHandle SendCustomRequest(HttpRequest request, std::function<void(const HttpRequest&)> callback = {});
    static void RequestPendingSystemChatMessages();

    // Forgets the login and ends every request; their handles never complete.
    void Restart();

    bool IsBlocking() const;
    // While a request's question (retry, restart) waits for the player's answer; the requests behind it wait too.
    bool IsAskingPlayer() const { return mIsCheckingUserInput; }
    void BlockerRequest(bool add);
    void RefreshBlocker();
    void SetVisibleBlocker(bool visible);

private:
    using RequestState = NetworkRequestBase::State;

    // What becomes of a request after an attempt.
    enum class Verdict
    {
        Finish,
        Resend,
        Restart
    };

    // A message without members needs no description.
    template <class T>
    static const Type* TypeOrNull()
    {
        if constexpr (std::is_empty_v<T>)
            return nullptr;
        else
            return &TypeOf<T>();
    }

    void OnCreate() override;

    void Send(NetworkRequestBase& request, const Type* answerType, ServerUri uri, const Type* dataType,
              const void* data, SendOptions options);
    void Enqueue(NetworkRequestBase& request, const Type* answerType, std::string json, std::string uri,
                 SendOptions options);
    Wait TakeTurn();
    Routine CoSendRequest(std::string json, std::string uri, std::shared_ptr<RequestState> request,
                          SendOptions options);
    Routine CoSendCustomRequest(HttpRequest request, std::function<void(const HttpRequest&)> callback);
    RoutineOf<Verdict> CoJudgeAttempt(std::shared_ptr<RequestState> request, bool handleErrors);
    RoutineOf<Verdict> CoPresentGameError(std::shared_ptr<RequestState> request);
    RoutineOf<bool> CoAsk(NetworkPrompt prompt);

    Ref<NetworkClickBlocker> mClickBlocker;
    bool mIsCheckingUserInput = false;
    int mBlockingRequestCount = 0;
    // The next ticket to hand out, and the one whose turn it is.
    int mQueuedIndex = 0;
    int mNextIndex = 0;
};
