/*
 * Ties the HTTP listener, the game's dispatcher, the replays, the content files and the chat into
 * one server with a clock that can be moved. A request enters at `Handle`, is checked for a staged
 * fault under `mMutex` and goes to the part that its path names; its chat notes are passed on once
 * the lock is free. The mutex is recursive, which lets methods that lock, such as `Now`, be called
 * from code that holds it already. The constructor starts listening last, when everything the
 * callbacks use exists.
 */
#include "devserver/Server.h"

#include "devserver/Dispatcher.h"
#include "devserver/account/Account.h"
#include "devserver/account/AccountStore.h"
#include "devserver/chat/ChatRoom.h"
#include "devserver/http/Cdn.h"
#include "devserver/http/Envelope.h"
#include "devserver/routes/ClanRoutes.h"
#include "engine/io/PackedContent.h"
#include "engine/platform/BuildPaths.h"
#include "engine/platform/SigningKey.h"
#include "engine/runtime/Format.h"

namespace DevServer
{
namespace
{
// The latest requests are kept for tests to read, as many as this while their bodies together hold no more than
// `kRememberedRequestBytes`: a few of the largest that are taken.
constexpr size_t kRememberedRequests = 200;
constexpr size_t kRememberedRequestBytes = 4 << 20;
constexpr std::string_view kChatPath = "/socket.io/";

// The added slash keeps out paths that only begin with the same letters.
bool IsCdnPath(const std::string& path)
{
    return path.starts_with(std::string(kCdnPath) + "/");
}

// A body read under the server's lock, as the replays' rows are.
class LockedStream final : public HttpStream
{
public:
    // Holds the mutex by reference, so the stream must not outlive the server that owns it.
    LockedStream(std::recursive_mutex& mutex, std::shared_ptr<HttpStream> body) : mMutex(mutex), mBody(std::move(body))
    {
    }

    uint64_t Size() const override { return mBody->Size(); }
    std::string Read(uint64_t offset, size_t most) override
    {
        const std::lock_guard lock(mMutex);
        return mBody->Read(offset, most);
    }

private:
    std::recursive_mutex& mMutex;
    std::shared_ptr<HttpStream> mBody;
};
} // namespace

Preset ParsePreset(std::string_view name)
{
    if (name != "new" && name != "veteran")
        throw std::invalid_argument(Format("There is no prepared account \"{0}\"; choose new or veteran", name));
    return name == "new" ? Preset::New : Preset::Veteran;
}

Server::Server(ServerOptions options) : mHttp(options.Port)
{
    if (options.CdnFolder.empty())
        options.CdnFolder = PackedContent::Installed().CdnFolder();
    // Copied out here, as `options` is moved into the dispatcher below; the seed folder is read
    // before that too.
    mCdnFolder = options.CdnFolder;
    // Made now, so that a stand-in of the same profile finds it before the first sign-in.
    SigningKey::Get();
    mReplays.Seed(options.SeedFolder.empty() ? BuildPaths::SeededReplays() : options.SeedFolder);
    mDispatcher = std::make_unique<Dispatcher>(std::move(options), Url(), &mReplays);
    mChat = std::make_unique<ChatRoom>([this](const std::string& token) { return ChatUserOf(token); },
                                       [this](const std::string& name) { return AccountNamed(name); },
                                       [this] { return Now(); });
    mHttp.ServeSockets(std::string(kChatPath),
                       [this](const std::shared_ptr<SocketLink>& link) { mChat->Accept(link); });
    mHttp.Start([this](const HttpQuery& query) { return Handle(query); });
}

Server::~Server()
{
    // Stopped before the members are destroyed, since its callbacks reach them through `this`.
    mHttp.Stop();
}

std::string Server::Url() const
{
    return Format("http://127.0.0.1:{0}", mHttp.Port());
}

DateTime Server::Now() const
{
    const std::lock_guard lock(mMutex);
    return DateTime::UtcNow() + mClockOffset;
}

void Server::SetTime(DateTime utc)
{
    // Only the offset changes, so the clock runs on from the new time: with `Now` at 10:00,
    // setting 15:00 adds five hours.
    AdvanceTime(utc - Now());
}

void Server::AdvanceTime(TimeSpan span)
{
    const std::lock_guard lock(mMutex);
    mClockOffset += span;
}

void Server::Stage(const std::string& path, Fault fault)
{
    const std::lock_guard lock(mMutex);
    mFaults[path].push_back(std::move(fault));
}

void Server::SetTables(std::shared_ptr<GameTables> tables)
{
    const std::lock_guard lock(mMutex);
    mDispatcher->SetTables(std::move(tables));
}

std::vector<HttpQuery> Server::Received() const
{
    const std::lock_guard lock(mMutex);
    return {mReceived.begin(), mReceived.end()};
}

// The chat hears of a request's changes only after the server's lock is released: a chat login takes the two locks in
// the other order.
HttpReply Server::Handle(const HttpQuery& query)
{
    std::vector<ChatNote> notes;
    HttpReply reply;
    {
        const std::lock_guard lock(mMutex);
        reply = HandleLocked(query);
        notes = mDispatcher->TakeChatNotes();
    }
    for (const ChatNote& note : notes)
        mChat->Tell(note);
    return reply;
}

HttpReply Server::HandleLocked(const HttpQuery& query)
{
    if (!IsCdnPath(query.Path) && !ReplayHost::IsReplayPath(query.Path))
    {
        mReceived.push_back(query);
        // Path and body are counted here just as they are subtracted below; the two sums must stay
        // alike or the total drifts.
        mReceivedBytes += query.Path.size() + query.Body.size();
        // The newest stays, however large.
        while (mReceived.size() > kRememberedRequests ||
               (mReceived.size() > 1 && mReceivedBytes > kRememberedRequestBytes))
        {
            mReceivedBytes -= mReceived.front().Path.size() + mReceived.front().Body.size();
            mReceived.pop_front();
        }
    }

    // Asked for each path, content and replays included, so those can be staged to fail too.
    const std::optional<Fault> fault = TakeFault(query.Path);
    if (!fault)
        return Execute(query);
    // The first four kinds answer without running the request, so its route changes nothing.
    // `Garbage` goes out without the envelope. `Drop` and `Delay` run the request first.
    switch (fault->What)
    {
    case Fault::Refuse: return {.Body = WrapInEnvelope(Dispatcher::ErrorAnswer(fault->Text, "Refused on purpose"))};
    case Fault::HttpError: return {.Status = fault->Status};
    case Fault::Garbage: return {.Body = fault->Text};
    case Fault::Answer: return {.Body = WrapInEnvelope(fault->Text)};
    case Fault::Drop:
    case Fault::Delay: break;
    }
    // The request takes effect even when `Drop` then hangs up, as when an answer is lost on its
    // way.
    HttpReply reply = Execute(query);
    reply.HangUp = fault->What == Fault::Drop;
    reply.Delay = std::chrono::milliseconds(fault->Milliseconds);
    return reply;
}

HttpReply Server::Execute(const HttpQuery& query)
{
    if (IsCdnPath(query.Path))
        return ServeFile(mCdnFolder, query.Path.substr(kCdnPath.size()));
    if (ReplayHost::IsReplayPath(query.Path))
    {
        HttpReply reply = mReplays.Handle(query, query.IsPut ? UploaderOf(query.Bearer) : std::nullopt);
        // The body is read after `Handle` has let go of the lock, so each read takes it again.
        if (reply.Stream)
            reply.Stream = std::make_shared<LockedStream>(mMutex, std::move(reply.Stream));
        return reply;
    }
    return {.Body = WrapInEnvelope(mDispatcher->Answer(query.Path, query.Body, Now()))};
}

void Server::EditAccounts(const std::function<void(Account&)>& edit)
{
    const std::lock_guard lock(mMutex);
    mDispatcher->ReadStore(DateTime::UtcNow() + mClockOffset, [&](AccountStore& accounts) {
        for (Account* account : accounts.All())
            edit(*account);
        // One commit serves all the accounts; if an edit throws, it is not reached.
        accounts.Commit();
    });
}

std::optional<std::string> Server::Replay(std::string_view key) const
{
    const std::lock_guard lock(mMutex);
    return mReplays.Find(key);
}

void Server::SeedReplays(const std::filesystem::path& folder)
{
    const std::lock_guard lock(mMutex);
    mReplays.Seed(folder);
}

std::optional<ChatUser> Server::ChatUserOf(const std::string& token)
{
    const std::lock_guard lock(mMutex);
    // Filled with copies, as the store that the account belongs to is gone once the call returns.
    std::optional<ChatUser> user;
    mDispatcher->ReadAccountOf(
        token, DateTime::UtcNow() + mClockOffset, [&](const Account& account, AccountStore& accounts) {
            user = ChatUser{.Id = account.Id, .Name = account.Name, .ClanId = ClanOfMember(accounts, account.Id)};
        });
    return user;
}

// Takes no lock for the lookup, as `Execute` calls it with the lock held. No token means no
// sender.
std::optional<uint64_t> Server::UploaderOf(const std::string& token)
{
    std::optional<uint64_t> id;
    if (!token.empty())
        mDispatcher->ReadAccountOf(token, Now(), [&](const Account& account, AccountStore&) { id = account.Id; });
    return id;
}

std::optional<uint64_t> Server::AccountNamed(const std::string& name)
{
    const std::lock_guard lock(mMutex);
    std::optional<uint64_t> id;
    mDispatcher->ReadAccountNamed(name, DateTime::UtcNow() + mClockOffset,
                                  [&](const Account& account, AccountStore&) { id = account.Id; });
    return id;
}

std::optional<Fault> Server::TakeFault(const std::string& path)
{
    const auto staged = mFaults.find(path);
    if (staged == mFaults.end() || staged->second.empty())
        return std::nullopt;
    // Copied before the count goes down. With `Times` at 3 the fault serves three requests and is
    // then removed; 1 or less serves one. The emptied queue stays in the map, hence the check
    // above.
    Fault fault = staged->second.front();
    if (--staged->second.front().Times <= 0)
        staged->second.pop_front();
    return fault;
}
} // namespace DevServer
