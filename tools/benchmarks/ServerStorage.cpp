#include "devserver/Dispatcher.h"
#include "devserver/Server.h"
#include "engine/io/Database.h"
#include "engine/io/Http.h"
#include "engine/io/PackedContent.h"
#include "engine/runtime/DateTime.h"
#include "net/WireFormat.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <unistd.h>

namespace
{
// A database of `accounts` accounts, each with its own season points, and the first of them logged in.
class ServerWorld
{
public:
    explicit ServerWorld(int accounts)
        : mFolder(std::filesystem::temp_directory_path() / fmt::format("server-storage-{}-{}", getpid(), accounts))
    {
        std::filesystem::remove_all(mFolder);
        Start();
        Login();
        if (accounts > 1)
            CopyPlayer(accounts - 1);
        // A fresh start fills the boards from the copies, as it does for a database from before them.
        mDispatcher.reset();
        Database(File()).Run("DROP TABLE IF EXISTS boards");
        Start();
        Login();
        Ask("/raid/rankList");
    }
    ~ServerWorld()
    {
        mDispatcher.reset();
        std::filesystem::remove_all(mFolder);
    }

    std::string Ask(const std::string& path)
    {
        const boost::json::object body{{"authToken", mToken}, {"sequenceId", ++mSequence}};
        return mDispatcher->Answer(path, boost::json::serialize(body), DateTime::Now());
    }

private:
    std::filesystem::path File() const { return mFolder / "server.db"; }

    void Start()
    {
        mDispatcher = std::make_unique<DevServer::Dispatcher>(
            DevServer::ServerOptions{
                .Database = File(), .CdnFolder = PackedContent::Installed().CdnFolder(), .Seed = 1},
            "http://127.0.0.1");
    }

    void Login()
    {
        const std::string answer = mDispatcher->Answer(
            "/user/login", R"({"platform":"guest","deviceId":"storage-bench","lang":"EN"})", DateTime::Now());
        mToken = boost::json::parse(answer).at("authToken").as_string();
        mSequence = 0;
    }

    void CopyPlayer(int copies)
    {
        Database database(File());
        Database::Transaction transaction(database);
        const Database::Value made = database.Run("SELECT max(id) FROM accounts")[0][0];
        for (int copy = 0; copy < copies; ++copy)
            database.Run(
                "INSERT INTO accounts (record, states, name) SELECT record, states, '' FROM accounts WHERE id = 1");
        database.Run("UPDATE accounts SET record = json_set(record, '$.Id', id, '$.Name', 'raider' || id), "
                     "name = 'raider' || id WHERE id > 1");
        database.Run("INSERT INTO account_states SELECT accounts.id, kind, state FROM accounts, account_states "
                     "WHERE accounts.id > ? AND account_states.account = 1",
                     {made});
        database.Run("INSERT OR IGNORE INTO account_states SELECT id, 'raidSeason', '{}' FROM accounts WHERE id > ?",
                     {made});
        database.Run("UPDATE account_states SET state = json_set(state, '$.TotalPoint', 1 + abs(random()) % 5000) "
                     "WHERE kind = 'raidSeason' AND account > ?",
                     {made});
        transaction.Commit();
    }

    std::filesystem::path mFolder;
    std::unique_ptr<DevServer::Dispatcher> mDispatcher;
    std::string mToken;
    int mSequence = 0;
};

// Goal: the ranking of 10,000 accounts within 2x of the ranking of one, as it reads only its top rows. One account's
// answer holds the sample raiders alone; from 100 accounts on the answer is a full page of rows.
void RaidRanking(benchmark::State& state)
{
    ServerWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Ask("/raid/rankList"));
}
BENCHMARK(RaidRanking)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same goal for the clans' raid ranking and the arena's.
void ClanRanking(benchmark::State& state)
{
    ServerWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Ask("/clan/clanRaidRank"));
}
BENCHMARK(ClanRanking)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

void ArenaRanking(benchmark::State& state)
{
    ServerWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Ask("/arena/load_rank"));
}
BENCHMARK(ArenaRanking)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

// Clans founded and joined by `members` accounts through the routes, in clans of `kClanSize`, beside the sample
// world's clans; the first account founded the first of them. One more account, outside every clan, joins and leaves.
class ClanWorld
{
public:
    static constexpr int kClanSize = 21;

    static ClanWorld& Of(int members)
    {
        // Made once for each size, as the benchmark's runs of one size share it.
        static std::map<int, std::unique_ptr<ClanWorld>> sWorlds;
        std::unique_ptr<ClanWorld>& world = sWorlds[members];
        if (!world)
            world = std::make_unique<ClanWorld>(members);
        return *world;
    }

    explicit ClanWorld(int members)
        : mFolder(std::filesystem::temp_directory_path() / fmt::format("server-clans-{}-{}", getpid(), members))
    {
        std::filesystem::remove_all(mFolder);
        mDispatcher = std::make_unique<DevServer::Dispatcher>(
            DevServer::ServerOptions{
                .Database = mFolder / "server.db", .CdnFolder = PackedContent::Installed().CdnFolder(), .Seed = 1},
            "http://127.0.0.1");
        for (int member = 0; member <= members; ++member)
            mPlayers.push_back(Login(fmt::format("clan-bench-{}", member)));
        // Clans open at a level that a new account has not reached, and founding one costs more gold than it holds.
        {
            Database database(mFolder / "server.db");
            database.Run(
                "UPDATE accounts SET record = json_set(record, '$.Level', 30, '$.Wallet', json('[[0, 1000000]]'))");
        }
        uint64_t clan = 0;
        for (int member = 0; member < members; ++member)
        {
            if (member % kClanSize == 0)
            {
                const boost::json::object body{{"clanName", fmt::format("Bench{}", member / kClanSize)},
                                               {"emblemId", 1},
                                               {"joinRank", 0},
                                               {"joinType", 1},
                                               {"introduce", "Benchmark clan"},
                                               {"notice", ""}};
                const std::string made = Ask(mPlayers[member], "/n_clan/create", body);
                Check(made);
                clan = boost::json::parse(made).at("clanId").to_number<uint64_t>();
                mFirstClan = mFirstClan ? mFirstClan : clan;
            }
            else
                Check(Ask(mPlayers[member], "/n_clan/join", {{"clanId", clan}}));
        }
    }
    ~ClanWorld()
    {
        mDispatcher.reset();
        std::filesystem::remove_all(mFolder);
    }

    // As the first account.
    std::string Ask(const std::string& path) { return Ask(mPlayers.front(), path, {}); }

    // The account outside the clans joins the first clan and leaves it again.
    void JoinAndLeave()
    {
        Check(Ask(mPlayers.back(), "/n_clan/join", {{"clanId", mFirstClan}}));
        Check(Ask(mPlayers.back(), "/n_clan/withdraw", {}));
    }

private:
    struct Player
    {
        std::string Token;
        int Sequence = 0;
    };

    Player Login(const std::string& device)
    {
        const std::string answer = mDispatcher->Answer(
            "/user/login", fmt::format(R"({{"platform":"guest","deviceId":"{}","lang":"EN"}})", device),
            DateTime::Now());
        return {std::string(boost::json::parse(answer).at("authToken").as_string())};
    }

    std::string Ask(Player& player, const std::string& path, boost::json::object body)
    {
        body["authToken"] = player.Token;
        body["sequenceId"] = ++player.Sequence;
        std::string answer = mDispatcher->Answer(path, boost::json::serialize(body), DateTime::Now());
        // As the server hands them to the chat after each request.
        mDispatcher->TakeChatNotes();
        return answer;
    }

    static void Check(const std::string& answer)
    {
        if (boost::json::parse(answer).as_object().contains("error"))
            throw std::runtime_error("The clans' benchmark was refused: " + answer);
    }

    std::filesystem::path mFolder;
    std::unique_ptr<DevServer::Dispatcher> mDispatcher;
    std::vector<Player> mPlayers;
    uint64_t mFirstClan = 0;
};

// Goal: both clan rankings within 2x of one clan's from a full page on, as they read no member's account.
void ClanRankings(benchmark::State& state)
{
    ClanWorld& world = ClanWorld::Of(static_cast<int>(state.range(1)));
    const char* path = state.range(0) == 0 ? "/clan/clanRaidRank" : "/n_clan/war/rank_list";
    state.SetLabel(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Ask(path));
}
BENCHMARK(ClanRankings)
    ->ArgNames({"war", "members"})
    ->ArgsProduct({{0, 1}, {1, 1000, 10000}})
    ->Unit(benchmark::kMillisecond);

// Goal: a join costs the same however many members the clans have.
void ClanJoin(benchmark::State& state)
{
    ClanWorld& world = ClanWorld::Of(static_cast<int>(state.range(0)));
    for (auto _ : state)
        world.JoinAndLeave();
}
BENCHMARK(ClanJoin)->ArgName("members")->Arg(1)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A request that reads the account and changes nothing writes nothing either.
void SyncRequest(benchmark::State& state)
{
    ServerWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Ask("/user/sync"));
}
BENCHMARK(SyncRequest)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

struct Served
{
    double Count = 0;
    double PerSecond = 0;
    double P50 = 0;
    double P99 = 0;
};

// The latencies of requests to `url`, each client sending its next as soon as its last one is answered, for `seconds`.
// A client's sequence numbers go on from one call to the next, as a request that repeated one would be a resend.
class Load
{
public:
    explicit Load(std::vector<std::string> tokens) : mTokens(std::move(tokens)), mSequences(mTokens.size()) {}

    void Serve(const std::string& url, double seconds)
    {
        using Clock = std::chrono::steady_clock;
        struct Client
        {
            HttpRequest Request;
            Clock::time_point Sent;
            bool Answered = false;
        };
        std::vector<Client> clients(mTokens.size());
        const auto send = [&](size_t index) {
            Client& client = clients[index];
            const boost::json::object body{{"authToken", mTokens[index]}, {"sequenceId", ++mSequences[index]}};
            client.Sent = Clock::now();
            client.Request = HttpRequest::Post(url, boost::json::serialize(body));
        };
        const auto start = Clock::now();
        for (size_t index = 0; index < clients.size(); ++index)
            send(index);
        const auto end = start + std::chrono::duration<double>(seconds);
        // Past the end, the requests still on their way are answered before the next call sends any.
        size_t waiting = clients.size();
        while (waiting > 0)
        {
            Http::WaitForTransfers(0.01);
            const bool ended = Clock::now() >= end;
            for (size_t index = 0; index < clients.size(); ++index)
            {
                Client& client = clients[index];
                if (client.Answered || !client.Request.IsDone())
                    continue;
                if (!client.Request.IsSuccess())
                    throw std::runtime_error(url + ": " + client.Request.Error());
                mLatencies[url].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - client.Sent).count());
                if (ended)
                {
                    client.Answered = true;
                    --waiting;
                }
                else
                    send(index);
            }
        }
        mSeconds[url] += std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Of every call to the url so far.
    Served Of(const std::string& url)
    {
        std::vector<double>& latencies = mLatencies.at(url);
        std::ranges::sort(latencies);
        const auto at = [&](double share) { return latencies[static_cast<size_t>(share * (latencies.size() - 1))]; };
        const auto count = static_cast<double>(latencies.size());
        return {count, count / mSeconds.at(url), at(0.5), at(0.99)};
    }

private:
    std::vector<std::string> mTokens;
    std::vector<int> mSequences;
    std::map<std::string, std::vector<double>> mLatencies;
    std::map<std::string, double> mSeconds;
};

// Logs in `clients` accounts of the preset on the server, one for each client.
std::vector<std::string> LogIn(DevServer::Server& server, int clients)
{
    std::vector<std::string> tokens;
    for (int client = 0; client < clients; ++client)
    {
        HttpRequest login =
            HttpRequest::Post(server.Url() + "/user/login",
                              fmt::format(R"({{"platform":"guest","deviceId":"load-{}","lang":"EN"}})", client));
        while (!login.IsDone())
            Http::WaitForTransfers(0.1);
        tokens.emplace_back(boost::json::parse(WireFormat::GetDecodedString(login.Body())).at("authToken").as_string());
    }
    return tokens;
}

// A server of its own, for a benchmark of requests over the wire.
class ServedWorld
{
public:
    explicit ServedWorld(DevServer::Preset accounts)
        : mFolder(std::filesystem::temp_directory_path() / fmt::format("server-load-{}", getpid()))
    {
        std::filesystem::remove_all(mFolder);
        mServer.emplace(DevServer::ServerOptions{.Database = mFolder / "server.db", .Accounts = accounts, .Seed = 1});
    }
    ~ServedWorld()
    {
        mServer.reset();
        std::filesystem::remove_all(mFolder);
    }
    DevServer::Server& Server() { return *mServer; }

private:
    std::filesystem::path mFolder;
    std::optional<DevServer::Server> mServer;
};

void NoteLoad(benchmark::State& state)
{
    // The tail follows how busy the machine was.
    if (double load = 0; getloadavg(&load, 1) == 1)
        state.counters["load"] = load;
}

// Goal: the sync at 0.8x the requests per second of the version, at 1, 8 and 64 clients, with its p99 within 3x
// of its p50, for a new account and for a veteran, whose account holds far more. The two take turns in short spells,
// so that each meets the machine as the other does.
void SyncAgainstVersion(benchmark::State& state)
{
    ServedWorld world(state.range(1) == 0 ? DevServer::Preset::New : DevServer::Preset::Veteran);
    DevServer::Server& server = world.Server();
    Load load(LogIn(server, static_cast<int>(state.range(0))));
    const std::string versionUrl = server.Url() + "/version";
    const std::string syncUrl = server.Url() + "/user/sync";
    // The serving threads' processor time for each: what a machine of its own gives, where the rates follow its load.
    std::map<std::string, double> cpu;
    const auto serve = [&](const std::string& url) {
        const double before = server.CpuSeconds();
        load.Serve(url, 0.25);
        cpu[url] += server.CpuSeconds() - before;
    };
    for (auto _ : state)
    {
        for (int spell = 0; spell < 8; ++spell)
        {
            serve(versionUrl);
            serve(syncUrl);
        }
        const Served version = load.Of(versionUrl);
        const Served sync = load.Of(syncUrl);
        const double versionCpu = cpu[versionUrl] / version.Count, syncCpu = cpu[syncUrl] / sync.Count;
        state.counters["version cpu us"] = versionCpu * 1e6;
        state.counters["sync cpu us"] = syncCpu * 1e6;
        state.counters["sync cpu share"] = versionCpu / syncCpu;
        state.counters["version/s"] = version.PerSecond;
        state.counters["sync/s"] = sync.PerSecond;
        state.counters["sync share"] = sync.PerSecond / version.PerSecond;
        state.counters["sync p50 ms"] = sync.P50;
        state.counters["sync p99/p50"] = sync.P99 / sync.P50;
        // The version does no work of its own: its tail is the one the machine's load gives every request.
        state.counters["version p50 ms"] = version.P50;
        state.counters["version p99/p50"] = version.P99 / version.P50;
        NoteLoad(state);
    }
}
BENCHMARK(SyncAgainstVersion)
    ->ArgNames({"clients", "veteran"})
    ->ArgsProduct({{1, 8, 64}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Goal: the veteran's load at twice the rate of the build before, at 8 clients.
void VeteranLoad(benchmark::State& state)
{
    ServedWorld world(DevServer::Preset::Veteran);
    DevServer::Server& server = world.Server();
    Load load(LogIn(server, static_cast<int>(state.range(0))));
    const std::string url = server.Url() + "/user/load";
    for (auto _ : state)
    {
        load.Serve(url, 3);
        const Served served = load.Of(url);
        state.counters["load/s"] = served.PerSecond;
        state.counters["load p50 ms"] = served.P50;
        state.counters["load p99 ms"] = served.P99;
        NoteLoad(state);
    }
}
BENCHMARK(VeteranLoad)->ArgName("clients")->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
