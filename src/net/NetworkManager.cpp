/*
 * Runs requests one at a time and decides what follows each attempt. `Send` turns the message into
 * JSON at once, and `Enqueue` starts a coroutine that draws a ticket, waits for its turn,
 * transfers, and lets `CoJudgeAttempt` choose between finishing, resending and restarting.
 * Finishing marks the shared state done and passes the turn on; a restart verdict leaves the queue
 * standing until `Restart` resets it. A count of foreground requests drives the input blocker,
 * which is lowered while the player is being asked something.
 */
#include "net/NetworkManager.h"

#include "core/log/Debug.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/runtime/Strings.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scenes.h"
#include "net/NetworkClickBlocker.h"
#include "net/NetworkEvents.h"
#include "net/WireFormat.h"
#include "net/messages/AccountMessages.h"

REGISTER_COMPONENT(NetworkManager);

namespace
{
constexpr int kMaxSilentResends = 3;
constexpr int kInternalServerError = 500;
constexpr float kToastSeconds = 1;

Ref<NetworkManager> sInstance;

std::string BaseAddress(bool version)
{
    if (version)
        return Settings::Get(Debug::DevelopmentBuild() ? "servers.version_development" : "servers.version");
    if (!NetworkManager::ServerInfo)
        throw std::logic_error("A request was sent before the version answer named the game server");
    return NetworkManager::ServerInfo->GameServer;
}

// Only a network error whose text begins with "Unknown", in whatever case, is resent silently;
// other failures go to `CoJudgeAttempt` at once.
bool WasCutOff(const HttpRequest& attempt)
{
    return attempt.IsNetworkError() && Strings::StartsWithIgnoreCase(attempt.Error(), "Unknown");
}

bool TryReadAnswer(NetworkRequestBase::State& request)
{
    try
    {
        WireFormat::ReadAnswer(request.WebRequest.Body(), request);
        return true;
    }
    catch (const std::exception& error)
    {
        Log::Error(Format("{0} occured in Message : {1}", error.what(), request.WebRequest.Url()));
        return false;
    }
}

std::string DescribeError(const NetworkMessages::ErrorResponse& error, const std::string& uri)
{
    // The text index is separated from the handling flags first, so an error marked as a toast or
    // as needing a restart still finds its text.
    const uint64_t index = NetworkErrorExtension::GetStringIndexPart(error.Type);
    switch (static_cast<NetworkError>(index))
    {
    case NetworkError::ShowRawMessage: return error.Message;
    case NetworkError::ShowRawErrorName: return EnumName(error.Type);
    case NetworkError::UnImplemented:
    case NetworkError::InvalidError:
        if (std::string known = StringTable::ProcessErrorMessage(uri, error.TypeString); !known.empty())
            return known;
        return StringTable::GetString(StringConstants::UNKNOWNERROR_DESCRIPTION) + " \n (ERRCODE:" + error.TypeString +
               ")";
    default: return StringTable::GetString(static_cast<int>(index));
    }
}

bool IsGlobalPopupShown()
{
    bool shown = false;
    NetworkEvents::Instance().GlobalPopupPolled(shown);
    return shown;
}
} // namespace

void NetworkManager::Describe(Members<NetworkManager>& m)
{
    m.Base<Component>().Optional(NAMED(mClickBlocker));
}

NetworkManager& NetworkManager::Instance()
{
    if (!sInstance)
        Scenes::MakeLasting(Object::Create("NetworkManager")->Add<NetworkManager>()->Owner());
    return *sInstance;
}

void NetworkManager::OnCreate()
{
    sInstance = this;
    CurrentTimeDiff = {};
    if (!mClickBlocker)
    {
        // The cover is switched off before the blocker is added, so that creating it does not
        // announce a block that no request asked for.
        const Ref<Object> cover = Object::Create("NetworkClickBlocker", Owner());
        cover->SetActive(false);
        mClickBlocker = cover->Add<NetworkClickBlocker>();
    }
    RefreshBlocker();
    // Comes last, so that listeners find the instance and its blocker in place.
    NetworkEvents::Instance().ManagerCreated(Owner());
}

void NetworkManager::SetURLs(std::string noticeURL, bool showNotice, std::string communityURL, std::string csURL)
{
    NoticeURL = std::move(noticeURL);
    ShowNoticeAtFirst = showNotice;
    CommunityURL = std::move(communityURL);
    CustomerServiceURL = std::move(csURL);
}

// A reset leaves the number handed out last at 1, so the next in-game request carries 2. Without a
// reset the numbering runs on under the new token.
void NetworkManager::SetAuthToken(std::string authToken, bool resetSequencedId)
{
    AuthToken = std::move(authToken);
    if (resetSequencedId)
        SequenceID = 1;
}

void NetworkManager::ClearServerData()
{
    ServerInfo = nullptr;
    AuthToken = "";
}

// If the device reads 12:00:05 when the server says 12:00:00, the difference is 5 seconds, which
// `Now` subtracts from the device's clock.
void NetworkManager::UpdateCurrentServerDate(DateTime currentServerDateTime)
{
    LastSyncedServerDateTime = currentServerDateTime;
    CurrentTimeDiff = DateTime::UtcNow() - currentServerDateTime;
}

std::string NetworkManager::AppendUTCTick(std::string_view value)
{
    return Format("{0}?t={1}", value, DateTime::UtcNow().Ticks());
}

// The handle is dropped, so an ordinary failure goes unseen by the player. An internal server
// error still leads to a restart, as that is checked before `HandleErrors`.
void NetworkManager::RequestPendingSystemChatMessages()
{
    Instance().SendRequest(NetworkMessages::SendPendingSystemChatMessageRequest{},
                           {.Background = true, .HandleErrors = false});
}

void NetworkManager::Restart()
{
    ClearServerData();
    StopAllRoutines();
    // Stopped coroutines neither lower the blocker nor pass on their turn, so the counts are reset
    // by hand. Tickets start again at 0 for both counters; resetting one alone would stall the
    // queue.
    mQueuedIndex = mNextIndex = mBlockingRequestCount = 0;
    mIsCheckingUserInput = false;
    RefreshBlocker();
    NetworkEvents::Instance().Restarted();
}

bool NetworkManager::IsBlocking() const
{
    return mClickBlocker && mClickBlocker->Owner().IsActive();
}

// Calls must come in pairs: with two foreground requests the count is 2, and the blocker stays up
// until both have released it.
void NetworkManager::BlockerRequest(bool add)
{
    mBlockingRequestCount += add ? 1 : -1;
    RefreshBlocker();
}

void NetworkManager::RefreshBlocker()
{
    SetVisibleBlocker(!mIsCheckingUserInput && mBlockingRequestCount > 0);
}

void NetworkManager::SetVisibleBlocker(bool visible)
{
    if (mClickBlocker)
        mClickBlocker->SetVisible(visible);
}

void NetworkManager::Send(NetworkRequestBase& request, const Type* answerType, ServerUri uri, const Type* dataType,
                          const void* data, SendOptions options)
{
    // Token and sequence number are fixed when the request is queued, not when it leaves. A resend
    // repeats the same body, and a token set meanwhile does not reach requests already waiting.
    std::string json = uri.InGame ? WireFormat::InGameBody(dataType, data, AuthToken, GetNextSequenceID())
                                  : WireFormat::OpenBody(dataType, data);
    Enqueue(request, answerType, std::move(json), BaseAddress(options.Version) + std::string(uri.Uri), options);
}

void NetworkManager::Enqueue(NetworkRequestBase& request, const Type* answerType, std::string json, std::string uri,
                             SendOptions options)
{
    request.mState->AnswerType = answerType;
    Start(CoSendRequest(std::move(json), std::move(uri), request.mState, options));
}

Wait NetworkManager::TakeTurn()
{
    // The ticket is drawn when the lambda is made, the comparison repeated while waiting. Three
    // requests hold 0, 1 and 2; the second goes once the first has raised `mNextIndex` to 1.
    return Until([this, requestIndex = mQueuedIndex++] { return requestIndex == mNextIndex; });
}

Routine NetworkManager::CoSendRequest(std::string json, std::string uri, std::shared_ptr<RequestState> request,
                                      SendOptions options)
{
    if (!options.Background)
        BlockerRequest(true);
    co_await TakeTurn();
    // Runs however the coroutine ends, so `StopAllRoutines` also cancels the transfer under way.
    const ScopeGuard abortWhenStopped([request] { request->WebRequest.Abort(); });

    // Every time the request went out counts, also the transport's own second try on a kept connection.
    for (int sent = 0;;)
    {
        const double startTime = Time::PreciseUnscaledNow();
        WireFormat::LogRequest(uri, json);
        request->WebRequest = json.empty() ? HttpRequest::Get(uri) : HttpRequest::Post(uri, json);
        // Even a transfer that fails at once leaves the caller a handle to wait on.
        co_await Wait{[request] { return request->WebRequest.IsDone(); }};
        sent += std::max(request->WebRequest.Attempts(), 1);
        // With one attempt per pass, cut-offs at 1, 2 and 3 are resent and the fourth is judged.
        // The blocker stays up meanwhile, since it is lowered only below. The count is not reset
        // when the player chooses to retry, so a later cut-off may be judged at once.
        if (WasCutOff(request->WebRequest) && sent <= kMaxSilentResends)
            continue;

        if (!options.Background)
            BlockerRequest(false);
        WireFormat::LogResponse(request->WebRequest, (Time::PreciseUnscaledNow() - startTime) * 1000);
        const Verdict verdict = co_await CoJudgeAttempt(request, options.HandleErrors);
        if (verdict == Verdict::Finish)
            break;
        if (verdict == Verdict::Restart)
        {
            NetworkEvents::Instance().RestartRequested();
            co_return;
        }
        // The player now waits for the result, so even a background request raises the blocker;
        // clearing the flag makes the next pass lower it again.
        options.Background = false;
        BlockerRequest(true);
    }
    request->IsDone = true;
    ++mNextIndex;
}

RoutineOf<NetworkManager::Verdict> NetworkManager::CoJudgeAttempt(std::shared_ptr<RequestState> request,
                                                                  bool handleErrors)
{
    const HttpRequest attempt = request->WebRequest;
    if (attempt.IsSuccess() && TryReadAnswer(*request))
        co_return request->HasGameError&& handleErrors ? co_await CoPresentGameError(request) : Verdict::Finish;

    if (!attempt.IsSuccess())
        Debug::LogError(attempt.IsHttpError() ? Format("Http Error Code : {0}", attempt.Status())
                                              : "Network Error : " + attempt.Error());
    // Tested before `handleErrors`, so callers that handle failures themselves cannot opt out of
    // this restart.
    if (attempt.Status() == kInternalServerError)
        co_return Verdict::Restart;
    if (!handleErrors)
    {
        request->HasNetworkError = true;
        co_return Verdict::Finish;
    }
    // The transfer worked but its answer could not be decoded; the popup offers a restart only, so
    // its result is not needed.
    if (attempt.IsSuccess())
    {
        co_await CoAsk({.Contents = StringTable::GetString(StringConstants::UNKNOWNERROR_DESCRIPTION),
                        .YesId = StringConstants::RESTART});
        co_return Verdict::Restart;
    }
    const bool retry =
        co_await CoAsk({.Contents = StringTable::GetString(StringConstants::SERVER_CONNECT_FAIL_DESCRIPTION),
                        .YesId = StringConstants::RETRY,
                        .NoId = StringConstants::RESTART});
    co_return retry ? Verdict::Resend : Verdict::Restart;
}

RoutineOf<NetworkManager::Verdict> NetworkManager::CoPresentGameError(std::shared_ptr<RequestState> request)
{
    using namespace NetworkErrorExtension;
    const NetworkError code = request->GameError.Type;
    // Leaves before `ErrorCode` is set, so the caller sees 0 there and must look at `GameError`.
    if (IsDefined(code, NetworkError::HandleFromLogic))
        co_return Verdict::Finish;

    const std::string errorDescription = DescribeError(request->GameError, request->WebRequest.Url());
    request->ErrorCode = static_cast<int>(GetStringIndexPart(code));
    // Tested before the restart flag: an error with both is shown as a toast and the request
    // finishes.
    if (IsDefined(code, NetworkError::AsToastMessage))
    {
        NetworkEvents::Instance().ToastRequested(errorDescription, kToastSeconds);
        co_return Verdict::Finish;
    }

    const bool needRestart = IsDefined(code, NetworkError::NeedRestart);
    co_await CoAsk({.Contents = errorDescription,
                    .YesId = needRestart ? StringConstants::RESTART : StringConstants::CONFIRM,
                    .ClosesOnBackKey = true});
    co_return needRestart || code == NetworkError::SERVER_STOP ? Verdict::Restart : Verdict::Finish;
}

RoutineOf<bool> NetworkManager::CoAsk(NetworkPrompt prompt)
{
    co_await While(IsGlobalPopupShown);
    mIsCheckingUserInput = true;
    RefreshBlocker();

    prompt.TitleId = StringConstants::UNKNOWNERROR_TITLE;
    const auto shown = MakeShared<NetworkPrompt>(std::move(prompt));
    while (!shown->Result)
    {
        // A count of 1 means that only this coroutine holds the prompt: before the first showing,
        // and again when a popup was dropped unanswered. While a popup keeps its pointer the count
        // is higher and nothing is requested twice.
        if (shown.use_count() == 1)
            NetworkEvents::Instance().PopupRequested(shown);
        co_await NextFrame();
    }

    mIsCheckingUserInput = false;
    RefreshBlocker();
    co_return *shown->Result;
}

RoutineHandle NetworkManager::SendCustomRequest(HttpRequest request, std::function<void(const HttpRequest&)> callback)
{
    return Start(CoSendCustomRequest(std::move(request), std::move(callback)));
}

Routine NetworkManager::CoSendCustomRequest(HttpRequest request, std::function<void(const HttpRequest&)> callback)
{
    BlockerRequest(true);
    co_await TakeTurn();
    request.Send();
    co_await request;
    // The turn is passed on whether or not the transfer succeeded, and before the callback, which
    // has to check the outcome itself.
    ++mNextIndex;
    BlockerRequest(false);
    if (callback)
        callback(request);
}
