#pragma once

#include "devserver/ServerOptions.h"
#include "devserver/http/HttpServer.h"
#include "devserver/http/ReplayHost.h"
#include "engine/runtime/DateTime.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>

struct GameTables;

namespace DevServer
{
class Account;
class ChatRoom;
struct ChatUser;
class Dispatcher;

// A failure to stage on a path.
struct Fault
{
    enum Kind
    {
        // Answers with the game error named by `Text`, without running the route.
        Refuse,
        // Runs the route, then closes the connection without its answer.
        Drop,
        // Runs the route and holds its answer back for `Milliseconds`.
        Delay,
        // Answers with `Status`, without running the route.
        HttpError,
        // Answers with `Text` as the whole body, without running the route.
        Garbage,
        // Answers with `Text` in a proper envelope, without running the route.
        Answer,
    };

    Kind What;
    std::string Text;
    int Status = 500;
    int Milliseconds = 0;
    // How many requests it strikes.
    int Times = 1;
};

// The stand-in for the version server, the game server and the CDN. It serves from construction to destruction,
// on a thread of its own; its operations are safe to call meanwhile.
class Server
{
public:
    explicit Server(ServerOptions options = {});
    ~Server();

    // Such as "http://127.0.0.1:8470".
    std::string Url() const;
    // The processor time that serving has used, for benchmarks.
    double CpuSeconds() const { return mHttp.CpuSeconds(); }

    // The server's clock is the wall clock, moved by whatever these two have added.
    DateTime Now() const;
    void SetTime(DateTime utc);
    void AdvanceTime(TimeSpan span);

    // Faults on one path strike in the order of their staging.
    void Stage(const std::string& path, Fault fault);
    // Replaces the packed tables.
    void SetTables(std::shared_ptr<GameTables> tables);
    // The latest game requests, oldest first: some hundreds, fewer where they are large.
    std::vector<HttpQuery> Received() const;
    // The chat stand-in, at the same address under "/socket.io/".
    ChatRoom& Chat() { return *mChat; }
    // For a test that starts from an account that has come so far: changes every account as it stands.
    void EditAccounts(const std::function<void(Account&)>& edit);
    // A recording that a client uploaded, or a seeded one, by its key.
    std::optional<std::string> Replay(std::string_view key) const;
    // Offers the seeded battles of another folder in place of those it offered, as after the seeder ran again.
    void SeedReplays(const std::filesystem::path& folder);

private:
    HttpReply Handle(const HttpQuery& query);
    HttpReply HandleLocked(const HttpQuery& query);
    HttpReply Execute(const HttpQuery& query);
    std::optional<Fault> TakeFault(const std::string& path);
    std::optional<ChatUser> ChatUserOf(const std::string& token);
    std::optional<uint64_t> AccountNamed(const std::string& name);
    // The account whose current login holds the token.
    std::optional<uint64_t> UploaderOf(const std::string& token);

    mutable std::recursive_mutex mMutex;
    std::filesystem::path mCdnFolder;
    TimeSpan mClockOffset;
    std::map<std::string, std::deque<Fault>> mFaults;
    std::deque<HttpQuery> mReceived;
    // What the bodies of those hold.
    size_t mReceivedBytes = 0;
    ReplayHost mReplays;
    HttpServer mHttp;
    std::unique_ptr<Dispatcher> mDispatcher;
    std::unique_ptr<ChatRoom> mChat;
};
} // namespace DevServer
