#include "devserver/Dispatcher.h"
#include "engine/io/Database.h"
#include "engine/io/PackedContent.h"
#include "engine/runtime/DateTime.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <filesystem>
#include <fmt/format.h>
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
        for (int copy = 0; copy < copies; ++copy)
        {
            database.Run("INSERT INTO accounts (record, states, name) SELECT record, json_set(states, "
                         "'$.raidSeason.TotalPoint', 1 + abs(random()) % 5000), '' FROM accounts WHERE id = 1");
        }
        database.Run("UPDATE accounts SET record = json_set(record, '$.Id', id, '$.Name', 'raider' || id), "
                     "name = 'raider' || id WHERE id > 1");
        transaction.Commit();
    }

    std::filesystem::path mFolder;
    std::unique_ptr<DevServer::Dispatcher> mDispatcher;
    std::string mToken;
    int mSequence = 0;
};

// Goal: the ranking of 10,000 accounts within 2x of the ranking of one, as it reads only its top rows.
void RaidRanking(benchmark::State& state)
{
    ServerWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Ask("/raid/rankList"));
}
BENCHMARK(RaidRanking)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

// A request that reads the account and changes nothing writes nothing either.
void SyncRequest(benchmark::State& state)
{
    ServerWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Ask("/user/sync"));
}
BENCHMARK(SyncRequest)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace
