/*
 * Runs the development server and checks its answers, its file of accounts, its connections and
 * its chat. Most tests send requests with the client's own token and sequence number, while raw
 * sockets stand in for clients that stall, flood or never read, and the chat rooms are mostly
 * driven directly through recorded links. The tests share the wall clock, the login kept by
 * NetworkManager and the database file in the profile's folder, which some of them edit through a
 * second connection. A restart keeps that file and logs in again. A rename or a new login replaces
 * the token, so later requests must carry the new one.
 */
#include "core/data/ArenaRules.h"
#include "core/data/GameTables.h"
#include "core/data/enums/SupportedLanguage.h"
#include "core/storage/TutorialTarget.h"
#include "devserver/Notices.h"
#include "devserver/Route.h"
#include "devserver/account/AccountStore.h"
#include "devserver/chat/ChatRoom.h"
#include "engine/io/Database.h"
#include "engine/io/Files.h"
#include "engine/platform/Profile.h"
#include "engine/reflect/Json.h"
#include "engine/runtime/Log.h"
#include "net/WireFormat.h"
#include "tests/support/game/NetworkFixture.h"

#include <csignal>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using DevServer::Currency;
using DevServer::Fault;
using namespace testing;

namespace
{
// Grants first and charges afterwards, so that a refusal has something to undo.
DevServer::JsonObject Buy(DevServer::Call& call)
{
    DevServer::Account& player = call.Player();
    // Two of the item are granted. The tests read them back as two separate entries for the sword
    // and as one stack with a count of 2 for the herb.
    player.GrantItem(call.Body["item"].Int(), 2, 2);
    player.Spend(Currency::Gold, call.Body["gold"].Int());
    // Takes a full store of battle points from 20 to 15, which gives the clock test something to
    // grow back.
    player.Spend(Currency::BattlePoint, 5);
    return DevServer::Wire::WithMoney(player, {{"items", DevServer::Wire::ChangedItems(player)}});
}

// Constructing the route is what makes its path answerable. Nothing else refers to the object, and
// the server finds it by the path.
const DevServer::Route kBuy("/test/buy", Buy);

// The first time, another connection renames the player after the request has read the account and before it writes:
// as another program that commits in between.
int gRenamedOutside = 0;
DevServer::JsonObject RenamedMeanwhile(DevServer::Call& call)
{
    DevServer::Account& player = call.Player();
    // The counter lives outside the handler because the request is run again after the outside
    // commit. The first run finds 0 and renames, the second finds 1 and leaves the file alone, so
    // the counter ends at 2.
    if (gRenamedOutside++ == 0)
        Database(Profile::ServerDatabase())
            .Run("UPDATE accounts SET record = json_set(record, '$.Name', 'Outside'), name = 'outside'");
    player.Grant(Currency::Gold, 5);
    return DevServer::Wire::WithMoney(player, {});
}

const DevServer::Route kRenamedMeanwhile("/test/renamedMeanwhile", RenamedMeanwhile);

// Renames the player and answers with the raid ranking as it shows the new name, then is refused.
DevServer::JsonObject RankedThenRefused(DevServer::Call& call)
{
    call.Player().Name = "Refused";
    // The ranking runs within the same call, so it sees the new name before anything is committed.
    // Its answer is dropped, and what matters is what the server may have kept of it.
    DevServer::Route::Find("/raid/rankList")->Handle(call);
    throw DevServer::Refusal("NotEnoughGold", "refused after the ranking");
}

const DevServer::Route kRankedThenRefused("/test/rankedThenRefused", RankedThenRefused);

struct BuyRequest
{
    static constexpr ServerUri kUri{"/test/buy"};
    using Response = NetworkMessages::SimpleResponse;

    int item = 0;
    int gold = 0;

    // The member names become the JSON keys that Buy reads from the body, hence their lower case.
    static void Describe(Members<BuyRequest>& m) { m.Json(NAMED(item)).Json(NAMED(gold)); }
};

constexpr int kSword = 100;
constexpr int kHerb = 200;

// Makes a new set at each call, so a test may change its own copy before it hands it to the
// server.
std::shared_ptr<GameTables> SmallTables()
{
    auto tables = std::make_shared<GameTables>();
    tables->GameSettings.InitialSouls = {1};
    tables->GameSettings.SoulLimitLevels = {10, 20, 30, 40, 50, 60};
    // Room for every rename that these tests make.
    tables->GameSettings.FreeNickNameChangeMaxCount = 10;
    for (int id = 1; id <= 7; ++id)
        tables->Souls.Add(id,
                          {.ID = id, .iSkillID01 = 11, .iSkillID02 = 12, .iDefaultGrade = 1, .iNumberPieces = {10}});
    for (int level = 1; level <= 3; ++level)
        tables->AccountStats.Add(level, {.Level = level, .Exp = 100, .MaxBattlePoint = 20});

    const auto sword = MakeShared<ProtoData::EquipmentItemProto>();
    sword->ID = kSword;
    sword->eSubType = Enumerations::EquipmentItemType::WEAPON;
    tables->Items.Add(sword);
    const auto herb = MakeShared<ProtoData::ConsumableItemProto>();
    herb->ID = kHerb;
    tables->Items.Add(herb);
    // The one property in these tables, and it has weight for weapons, so the property rolled for
    // a new sword is known in advance.
    tables->ItemProperties[2].Add(Enumerations::ItemPropertyType::Hp, {.prob_weapon = 1});
    // Only this one can be summoned.
    tables->Souls.Add(8, {.ID = 8, .iDefaultGrade = 1, .iNumberPieces = {10}, .GachaRate = 1});
    tables->GameSettings.SoulGachaPercent = {1};
    return tables;
}

class DevelopmentServer : public NetworkFixture
{
protected:
    DevelopmentServer()
    {
        // The clock is set before the server starts and the account is made, so the dates in the
        // account's first state are fixed.
        WallClock::Set(DateTime(2024, 5, 1, 12));
        Restart();
    }

    void Restart(DevServer::ServerOptions options = {})
    {
        StartServer(std::move(options));
        // The tables must be in place before the login, since a login from an unknown device makes
        // an account, and that takes its first souls from them.
        Server->SetTables(SmallTables());
        LogIn();
    }

    // Sends one request with a token and sequence number of the test's choosing, which is how old
    // tokens and repeated requests are tried. A refusal also comes with status 200, since the
    // error travels inside the encoded body.
    JsonValue Post(const std::string& path, const std::string& token, int sequence, const std::string& members = "{}")
    {
        const JsonValue body = JsonValue::Parse(members).Set("authToken", token).Set("sequenceId", sequence);
        const HttpRequest answer = Complete(HttpRequest::Post(Server->Url() + path, body.ToJson()));
        EXPECT_EQ(answer.Status(), 200);
        return JsonValue::Parse(WireFormat::GetDecodedString(answer.Body()));
    }

    // Sends as the current login, with the next sequence number, so no two such calls look like a
    // repeat of one request.
    JsonValue Post(const std::string& path, const std::string& members = "{}")
    {
        return Post(path, *NetworkManager::AuthToken, NetworkManager::GetNextSequenceID(), members);
    }

    // Gives an empty text for an answer without an error, so comparing with "" checks for success.
    static std::string ErrorOf(const JsonValue& answer) { return answer["error"]["name"].Text(); }
};
} // namespace

TEST_F(DevelopmentServer, ANewAccountHasWhatTheClientReliesOn)
{
    const JsonValue state = Post("/user/load");
    EXPECT_EQ(state["party"]["1"]["charId_0"].Text(), "1");
    EXPECT_EQ(state["soulInfos"].Entries().size(), 7u);
    EXPECT_EQ(state["chapters"]["10101011"]["isCleared"], JsonValue(false));
    EXPECT_EQ(state["characters"]["1"]["skill"].ToJson(), R"({"0":11,"1":12})");
    EXPECT_EQ(state["characters"]["1"]["equip_runes"].ToJson(), R"({"1":0,"2":0,"3":0,"4":0,"5":0})");
    // The server's day runs nine hours ahead of the test's clock: 12:00 on 1 May is 21:00 there,
    // so the next midnight begins 2 May.
    EXPECT_EQ(state["initAt"].Text(), "2024-05-02 00:00:00");
    for (const char* name :
         {"timeLimit", "items", "cardPieces", "quests", "achievements", "stores", "tutorialComplete"})
        EXPECT_TRUE(state[name].IsObject()) << name;
    EXPECT_EQ(Post("/user/sync")["server_time"].Text(), "2024-05-01 21:00:00");
}

TEST_F(DevelopmentServer, AccountsSurviveARestartAndStayApart)
{
    const JsonValue bought = Post("/test/buy", R"({"item": 100, "gold": 1})");
    Post("/user/setCustomData", R"({"idx": 1, "customData": "mine"})");
    const JsonValue before = Post("/user/load");
    ASSERT_EQ(bought["items"].Elements().size(), 2u);
    EXPECT_EQ(bought["items"].Elements()[0]["property_type_01"].Text(), "HP_ABS_BONUS");

    // The veteran accounts are kept apart from the ordinary ones. The restart without options
    // below finds the first player again, just as he was.
    Restart({.Accounts = DevServer::Preset::Veteran});
    const JsonValue veteran = Post("/user/load");
    EXPECT_EQ(veteran["level"].Text(), "3");
    EXPECT_EQ(veteran["party"]["1"]["charId_4"].Text(), "6");
    EXPECT_EQ(veteran["tutorialComplete"]["25"].Text(), "1");

    Restart();
    EXPECT_EQ(Post("/user/load"), before);
    EXPECT_EQ(Post("/user/getCustomData", R"({"idx": 0})")["customDatas"].ToJson(), R"({"1":{"customData":"mine"}})");
    LogIn("another-device");
    EXPECT_NE(Post("/user/load")["id"], before["id"]);
}

TEST_F(DevelopmentServer, AnExecutedButUnansweredRequestTakesEffectOnce)
{
    // The server carries out the request twice without answering, and the client sends it again
    // until the third sending is answered.
    Server->Stage("/test/buy", {.What = Fault::Drop, .Times = 2});
    const auto request = Send(BuyRequest{.item = kHerb, .gold = 1000});

    const auto received = Server->Received();
    // The three bodies are identical, sequence number included, which lets the server know a
    // repeat. So the gold falls once, from 10000 to 9000, and there are 2 herbs instead of 6.
    EXPECT_EQ(std::ranges::count(received, received.back().Body, &DevServer::HttpQuery::Body), 3);
    EXPECT_EQ(request.JsonObject()["gold"].Text(), "9000");
    EXPECT_EQ(Post("/user/load")["items"].Entries().at(0).second["count"].Text(), "2");
}

TEST_F(DevelopmentServer, ARefusalUndoesTheWholeRequest)
{
    const JsonValue before = Post("/user/load");
    // A new account has 10000 gold. By the time the price of 10001 is refused, the two herbs have
    // been granted, and they must be gone again in the last comparison.
    EXPECT_EQ(ErrorOf(Post("/test/buy", R"({"item": 200, "gold": 10001})")), "NotEnoughGold");
    EXPECT_EQ(ErrorOf(Post("/test/buy", R"({"item": 200, "gold": -5})")), "InvalidParameter");
    EXPECT_EQ(ErrorOf(Post("/test/buy", R"({"item": 200, "gold": []})")), "InvalidParameter");
    EXPECT_EQ(ErrorOf(Post("/no/such/route")), "ShowRawMessage");
    EXPECT_EQ(Post("/user/load"), before);
}

TEST_F(DevelopmentServer, SetsADamagedFileOfAccountsAsideAndStartsAfresh)
{
    const std::string rubbish(5000, 'x');
    // The server has to be gone before its file is replaced, so that it does not hold the database
    // open meanwhile.
    Server.reset();
    Files::WriteAtomically(Profile::ServerDatabase(), rubbish);
    Restart();
    EXPECT_EQ(Post("/user/load")["level"].Text(), "1");
    // The damaged bytes are kept unchanged beside the new file.
    EXPECT_EQ(Files::TryRead(Profile::ServerDatabase().string() + ".damaged"), rubbish);
}

TEST_F(DevelopmentServer, ChecksTokensAndReplaysOnlyWithinALogin)
{
    const std::string first = *NetworkManager::AuthToken;
    // A token that was never given out is told apart from one that has been replaced, which gets
    // ExpiredToken below.
    EXPECT_EQ(ErrorOf(Post("/user/sync", "made-up", 2)), "InvalidToken");

    const JsonValue renamed = Post("/user/changeName", first, 9, R"({"name": "Adalind"})");
    // The rename has already replaced this token, yet the repeat of the same request with sequence
    // 9 gets the same answer as before. Sequence 10 with the old token is a new request and is
    // refused.
    EXPECT_EQ(Post("/user/changeName", first, 9, R"({"name": "Adalind"})"), renamed);
    EXPECT_EQ(ErrorOf(Post("/user/sync", first, 10)), "ExpiredToken");
    const std::string second = renamed["authToken"].Text();
    // The count is 1, so the repeat was answered without a second rename.
    EXPECT_EQ(Post("/user/load", second, 10)["changeNameCount"].Text(), "1");

    LogIn();
    // This is an exact repeat of the last request, but a new login has come in between, and that
    // ends the replays of the login before.
    EXPECT_EQ(ErrorOf(Post("/user/load", second, 10)), "ExpiredToken");
    // Sequence 10 was used by the login before. Under the new one it counts as a fresh request and
    // gets the answer to its own path.
    EXPECT_TRUE(Post("/user/sync", *NetworkManager::AuthToken, 10).Has("server_time"));
}

// Files from before kept all of an account's states in one text, and the world's in another.
TEST_F(DevelopmentServer, AFileThatKeptEachAccountsStatesInOneTextLoadsWhole)
{
    // These two requests leave something to move: the custom data is stored as a state of the
    // account, and the clan list as a state of the world.
    Post("/user/setCustomData", R"({"idx": 1, "customData": "mine"})");
    Post("/n_clan/list");
    const JsonValue before = Post("/user/load");
    // Opens a connection for each reading and closes it again, so none is left open over a
    // restart. The order is fixed so that two readings can be compared as a whole.
    const auto states = [] {
        Database accounts(Profile::ServerDatabase());
        return std::pair(accounts.Run("SELECT account, kind, state FROM account_states ORDER BY account, kind"),
                         accounts.Run("SELECT kind, state FROM world_states ORDER BY kind"));
    };
    const auto stored = states();
    ASSERT_FALSE(stored.first.empty());
    ASSERT_FALSE(stored.second.empty());
    {
        Database accounts(Profile::ServerDatabase());
        // Builds the older layout out of the present one: the rows of each account are gathered
        // into one object, keyed by kind, and the tables of single states are then dropped.
        accounts.Run("UPDATE accounts SET states = (SELECT json_group_object(kind, json(state)) FROM account_states "
                     "WHERE account = accounts.id)");
        accounts.Run("UPDATE world SET states = (SELECT json_group_object(kind, json(state)) FROM world_states)");
        accounts.Run("DROP TABLE account_states");
        accounts.Run("DROP TABLE world_states");
    }
    Restart();
    EXPECT_EQ(states(), stored);
    EXPECT_EQ(Post("/user/load"), before);
    EXPECT_EQ(Post("/user/getCustomData", R"({"idx": 0})")["customDatas"].ToJson(), R"({"1":{"customData":"mine"}})");

    // A text that cannot move keeps the account shut, and stays where it was.
    {
        Database accounts(Profile::ServerDatabase());
        accounts.Run("UPDATE accounts SET states = 'damaged'");
        accounts.Run("DROP TABLE account_states");
    }
    // Starts the server without Restart, which would log in, because here the login itself is
    // expected to fail.
    StartServer();
    EXPECT_EQ(ErrorOf(Post("/user/login", "", 0, R"({"platform": "guest", "deviceId": "test-device"})")),
              "SystemError");
    EXPECT_THAT(Log::TakeUncaught(), ElementsAre(HasSubstr("cannot be read")));
    // The text that could not be read is still in its column, so nothing was overwritten by the
    // failed login.
    EXPECT_EQ(Database(Profile::ServerDatabase()).Run("SELECT states FROM accounts")[0][0], Database::Value("damaged"));
}

TEST_F(DevelopmentServer, ItsClockGrowsBattlePointsAndTurnsTheDay)
{
    // Spends 5 of the 20 battle points, since points grow only while they are below the maximum.
    Post("/test/buy", R"({"item": 200, "gold": 0})");
    Server->AdvanceTime(TimeSpan::FromSeconds(700));
    const JsonValue early = Post("/user/initUser");
    // 700 seconds hold two full intervals of 300 with 100 left over: 15 points become 17, and the
    // next one is 200 seconds away.
    EXPECT_EQ(early["battlePoint"].ToJson(), R"({"cur":17,"max":20,"interval":300,"remainTime":200,"produce":1})");
    EXPECT_EQ(early["initAt"].Text(), "2024-05-02 00:00:00");

    // With the nine hours added this is exactly midnight at the start of Monday, 6 May. The new
    // day has begun, so the next daily turn is on the 7th and the next weekly one on Monday the
    // 13th, and Monday is day 2.
    Server->SetTime(DateTime(2024, 5, 5, 15));
    const JsonValue later = Post("/user/initUser");
    // Days have passed, but growth stops at the maximum of 20.
    EXPECT_EQ(later["battlePoint"]["cur"].Text(), "20");
    EXPECT_EQ(later["initAt"].Text(), "2024-05-07 00:00:00");
    EXPECT_EQ(later["initWeek"].Text(), "2024-05-13 00:00:00");
    EXPECT_EQ(later["dayDungeon"]["dayOfWeek"].Text(), "2");
}

TEST_F(DevelopmentServer, TheCdnServesNothingOutsideItsFolder)
{
    const auto cdn = Profile::Directory() / "cdn";
    Files::WriteAtomically(cdn / "pages/a b.html", "page");
    Files::WriteAtomically(Profile::Directory() / "secret", "secret");
    // A link inside the served folder that leads out of it, for the case where the path itself
    // looks harmless.
    std::filesystem::create_symlink(Profile::Directory(), cdn / "link");
    Restart({.CdnFolder = cdn});

    const auto fetch = [](const std::string& path) {
        return Complete(HttpRequest::Get(NetworkManager::ServerInfo->Cdn + path));
    };
    // The escaped space is decoded and the query plays no part in finding the file.
    EXPECT_EQ(fetch("/pages/a%20b.html?t=1").Body(), "page");
    // These try encoded dots, encoded slashes, the symbolic link, a folder in place of a file, and
    // an absolute path. The secret file exists, so a 404 for it means that it was withheld.
    const std::string escapes[] = {"/..%2Fsecret", "/pages%2F%2E%2E%2F%2E%2E%2Fsecret", "/link/secret", "/pages",
                                   "/" + (Profile::Directory() / "secret").string()};
    for (const std::string& path : escapes)
        EXPECT_EQ(fetch(path).Status(), 404) << path;
}

TEST_F(DevelopmentServer, ThePagesItNamesArePackedAndServed)
{
    // No folder is given for the CDN in this test, so both pages come from what the server serves
    // by default.
    for (const std::string& url :
         {NetworkManager::ServerInfo->GuideUrl, NetworkManager::ServerInfo->Cdn + "/list.json"})
        EXPECT_TRUE(Complete(HttpRequest::Get(url)).IsSuccess()) << url;
}

namespace
{
// A plain TCP connection to the server, for what no well-behaved client sends.
class RawConnection
{
public:
    explicit RawConnection(int port) : mFd(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (mFd < 0 || connect(mFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("no connection");
    }
    // The destructor closes the descriptor, so a copy would close it a second time.
    RawConnection(const RawConnection&) = delete;
    ~RawConnection() { close(mFd); }

    void Send(std::string_view bytes) const
    {
        // The kernel may take a part of the bytes at a time, so the loop goes on from where the
        // last call stopped.
        while (!bytes.empty())
        {
            // Without this flag, writing to a connection that the server has closed would raise
            // SIGPIPE and end the whole test process. The loop just stops instead, since some
            // tests expect to be cut off.
            const ssize_t sent = send(mFd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return;
            bytes.remove_prefix(sent);
        }
    }

    // Whether the server has begun to answer within `seconds`, reading nothing.
    bool IsAnswering(double seconds) const
    {
        pollfd readable{.fd = mFd, .events = POLLIN};
        return poll(&readable, 1, static_cast<int>(seconds * 1000)) > 0;
    }

    // What arrives until the server closes the connection, or until `seconds` pass.
    std::string Receive(double seconds) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::string received;
        for (;;)
        {
            // The time left is worked out anew in each round, so data that trickles in cannot push
            // the deadline back.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd readable{.fd = mFd, .events = POLLIN};
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0)
                return received;
            char buffer[4096];
            const ssize_t count = recv(mFd, buffer, sizeof buffer, 0);
            if (count <= 0)
            {
                // A count of 0 is an orderly close and a negative one is an error, and both end
                // the connection. Running out of time returns earlier and leaves these flags
                // unset, which is how IsClosed tells the two apart.
                mClosed = true;
                mReset = count < 0 && errno == ECONNRESET;
                return received;
            }
            received.append(buffer, count);
        }
    }

    // Up to `most` bytes of what has arrived, waiting for some as long as `seconds`.
    std::string ReceiveSome(size_t most, double seconds) const
    {
        pollfd readable{.fd = mFd, .events = POLLIN};
        if (poll(&readable, 1, static_cast<int>(seconds * 1000)) <= 0)
            return {};
        // Makes a single recv call, so it may return less than asked for. The clamp below turns an
        // error's -1 into an empty text, because as a size it would be enormous. Neither flag is
        // set here, so a test that asks about closing must call Receive.
        std::string received(most, '\0');
        const ssize_t count = recv(mFd, received.data(), most, 0);
        received.resize(static_cast<size_t>(std::max<ssize_t>(count, 0)));
        return received;
    }

    bool IsClosed() const { return mClosed; }
    // Whether the server closed the connection abortively, dropping what it had not sent.
    bool IsReset() const { return mReset; }

private:
    int mFd;
    // Receive is const, because the tests hold const connections, and still has to record how the
    // connection ended.
    mutable bool mClosed = false;
    mutable bool mReset = false;
};

// The connection closes after the answer, unless `keepAlive`.
std::string PostRequest(std::string_view path, std::string_view body, bool keepAlive = false)
{
    return fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}Content-Length: {}\r\n\r\n{}", path,
                       keepAlive ? "" : "Connection: close\r\n", body.size(), body);
}

// A WebSocket request for `path` with `key`.
std::string Upgrade(std::string_view path, std::string_view key)
{
    return fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                       "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: {}\r\n\r\n",
                       path, key);
}

int PortOf(const DevServer::Server& server)
{
    // The port stands after the last colon of the URL, since an earlier one belongs to the scheme.
    return std::stoi(server.Url().substr(server.Url().rfind(':') + 1));
}

constexpr int kDescriptorLimit = 256;
} // namespace

// Each language the game offers reads the notice board in its own words; any other code reads the English one.
TEST(DevelopmentServerNotices, EveryLanguageHasItsOwnBoard)
{
    const auto titles = [](std::string_view language) {
        std::vector<std::string> result;
        for (const auto& notice : DevServer::Notices::For(language))
            result.emplace_back(notice.as_object().at("title").as_string());
        return result;
    };
    const auto english = titles("EN");
    ASSERT_FALSE(english.empty());
    EXPECT_EQ(titles("XX"), english);
    for (const SupportedLanguage language : EnumValues<SupportedLanguage>())
    {
        if (language == SupportedLanguage::EN)
            continue;
        const auto own = titles(EnumName(language));
        EXPECT_EQ(own.size(), english.size()) << EnumName(language);
        // Titles are compared place by place. Both sizes bound the loop, so a board of the wrong
        // length fails the check above without reading past its end.
        for (std::size_t notice = 0; notice < own.size() && notice < english.size(); ++notice)
            EXPECT_NE(own[notice], english[notice]) << EnumName(language);
    }
}

TEST(DevelopmentServerUnderLoad, OutOfDescriptorsItKeepsAcceptingAndAnswers)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // The server runs in a process of its own because the descriptor limit applies to a whole
    // process. The parent needs more descriptors than that for its side of the connections.
    const pid_t child = fork();
    if (child == 0)
    {
        const rlimit limit{kDescriptorLimit, kDescriptorLimit};
        // The limit has to be in force before the server opens anything.
        setrlimit(RLIMIT_NOFILE, &limit);
        const DevServer::Server server;
        const int port = PortOf(server);
        write(ends[1], &port, sizeof port);
        // Keeps the process alive while the server answers, until the parent kills it. Should
        // pause return, _exit leaves without running the test program's own exit handlers.
        pause();
        _exit(0);
    }
    // With the parent's writing end closed, a child that dies early ends the pipe. The poll then
    // returns at once and the read fails its check, instead of waiting out the 30 seconds.
    close(ends[1]);
    int port = 0;
    pollfd readable{.fd = ends[0], .events = POLLIN};
    ASSERT_GT(poll(&readable, 1, 30'000), 0);
    ASSERT_EQ(read(ends[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
    close(ends[0]);

    std::vector<std::unique_ptr<RawConnection>> idle;
    // Opens 256 + 44 = 300 connections, more than the child can have descriptors. Half of them
    // send nothing at all, and the other half begin a request whose headers never end.
    for (int connection = 0; connection < kDescriptorLimit + 44; ++connection)
    {
        idle.push_back(std::make_unique<RawConnection>(port));
        if (connection % 2 == 0)
            idle.back()->Send("POST /version HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    const RawConnection asking(port);
    asking.Send(PostRequest("/version", "{}"));
    const std::string answer = asking.Receive(20);
    // The child would wait in pause for good, so it is killed, and waitpid then clears it from the
    // process table.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
}

TEST_F(DevelopmentServer, CutsOffASlowRequestAndRefusesAnOversizedOne)
{
    const int port = PortOf(*Server);
    const RawConnection slow(port);
    // The request stops in the middle of a header's name, so the server can never find it
    // complete. It must close the connection within the 15 seconds, without an answer.
    slow.Send("POST /version HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le");
    EXPECT_EQ(slow.Receive(15), "");
    EXPECT_TRUE(slow.IsClosed());

    const RawConnection large(port);
    // The body is 2 MiB of spaces, announced in full by Content-Length.
    large.Send(PostRequest("/version", std::string(2 << 20, ' ')));
    EXPECT_TRUE(large.Receive(10).starts_with("HTTP/1.1 413")) << "a body beyond the largest request";
}

// A large file goes out a piece at a time, and its downloads that are never read make room for others.
TEST_F(DevelopmentServer, SendsALargeFileWholeAndUnreadDownloadsLeaveRoomForOthers)
{
    // The letters step by 7 through the alphabet, a, h, o, v, c and so on, and repeat after 26.
    // Since 26 divides no power of two, a piece of such a size that is lost, doubled or out of
    // place changes the text.
    std::string large(3 << 20, '\0');
    for (size_t at = 0; at < large.size(); ++at)
        large[at] = static_cast<char>('a' + at * 7 % 26);
    const auto cdn = Profile::Directory() / "cdn";
    Files::WriteAtomically(cdn / "large.bin", large);
    Restart({.CdnFolder = cdn});
    const HttpRequest whole = Complete(HttpRequest::Get(NetworkManager::ServerInfo->Cdn + "/large.bin"));
    EXPECT_EQ(whole.Status(), 200);
    EXPECT_TRUE(whole.Body() == large) << whole.Body().size();

    const int port = PortOf(*Server);
    std::vector<std::unique_ptr<RawConnection>> unread;
    // Each connection asks for the whole 3 MiB and reads none of it, so the server is left with
    // data that it cannot pass on.
    for (int connection = 0; connection < 220; ++connection)
    {
        unread.push_back(std::make_unique<RawConnection>(port));
        unread.back()->Send("GET /asset/large.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }
    // Those that room was made for are closed, and so readable too.
    for (const auto& connection : unread)
        ASSERT_TRUE(connection->IsAnswering(10));
    // Once none of them has been read for a while, they make room.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const RawConnection asking(port);
    // A newcomer must still be answered while all those downloads stand unread.
    asking.Send(PostRequest("/version", "{}"));
    const std::string answer = asking.Receive(10);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer.substr(0, 100);
}

// A download that the client reads stays open however many connections come after it; one that it does not read is
// closed abortively to make room, so that the kernel drops what it held of the file.
TEST_F(DevelopmentServer, ADownloadThatIsReadKeepsItsConnectionAndAnUnreadOneIsResetToMakeRoom)
{
    // Larger than what the kernel holds for a connection, so that a closed one cannot deliver the rest.
    const std::string large(12 << 20, 'd');
    const auto cdn = Profile::Directory() / "cdn";
    Files::WriteAtomically(cdn / "large.bin", large);
    Restart({.CdnFolder = cdn});
    const int port = PortOf(*Server);
    // Asking to close lets Receive return as soon as the file is complete, without waiting for its
    // deadline.
    const std::string request = "GET /asset/large.bin HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    const RawConnection unread(port);
    unread.Send(request);
    // Leaves the first download unread for a second, so that it counts as idle by the time the
    // crowd arrives.
    std::this_thread::sleep_for(std::chrono::seconds(1));

    const RawConnection read(port);
    read.Send(request);
    std::string received;
    std::vector<std::unique_ptr<RawConnection>> crowd;
    // Each turn reads at most 32 KiB and adds two connections. In 200 turns that is at most 6.25
    // of the 12 MiB, so the download is still under way while 400 connections come after it.
    for (int turn = 0; turn < 200 && received.size() < large.size(); ++turn)
    {
        received += read.ReceiveSome(32 << 10, 5);
        for (int connection = 0; connection < 2; ++connection)
            crowd.push_back(std::make_unique<RawConnection>(port));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    received += read.Receive(10);
    ASSERT_GT(crowd.size(), 300U);
    // The blank line that ends the headers must be followed by the file and nothing else, which a
    // gap or a cut would break.
    EXPECT_TRUE(received.ends_with("\r\n\r\n" + large)) << received.size();

    // What arrived before the reset may have to be read first, so Receive goes on until it meets
    // the end, and then IsReset has its answer.
    unread.Receive(10);
    EXPECT_TRUE(unread.IsReset());
}

TEST_F(DevelopmentServer, AnswersRequestAfterRequestOnAConnectionThatIsKept)
{
    const RawConnection connection(PortOf(*Server));
    for (int request = 0; request < 3; ++request)
    {
        connection.Send(PostRequest("/version", "{}", request < 2));
        // On a kept connection Receive returns only when its time is up, so it is given one
        // second. After the last request the server's close ends the wait, and five seconds is
        // just the limit.
        const std::string answer = connection.Receive(request < 2 ? 1 : 5);
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << request;
        EXPECT_EQ(connection.IsClosed(), request == 2) << "only the last request asked to close";
    }
}

TEST_F(DevelopmentServer, AcceptsAWebSocketOnlyOnChatsPathWithAValidKey)
{
    const int port = PortOf(*Server);
    constexpr std::string_view kValidKey = "dGhlIHNhbXBsZSBub25jZQ==";
    // With a valid key, the chat's path switches protocols, while another path ignores the upgrade
    // and answers as usual. The last key is the valid one without its closing equals signs, and it
    // is refused too.
    const std::pair<std::string, std::string_view> cases[] = {
        {Upgrade("/socket.io/?EIO=3&transport=websocket", kValidKey), "HTTP/1.1 101"},
        {Upgrade("/version", kValidKey), "HTTP/1.1 200"},
        {Upgrade("/socket.io/?EIO=3&transport=websocket", "not a key"), "HTTP/1.1 400"},
        {Upgrade("/socket.io/", "dGhlIHNhbXBsZSBub25jZQ"), "HTTP/1.1 400"},
    };
    for (const auto& [request, status] : cases)
    {
        const RawConnection connection(port);
        connection.Send(request);
        EXPECT_TRUE(connection.Receive(1).starts_with(status)) << request;
    }
}

TEST_F(DevelopmentServer, KeepsOnlyTheCustomDataSlotsAndSizesThatTheClientUses)
{
    EXPECT_EQ(Post("/user/setCustomData", R"({"idx": 1, "customData": "team"})")["result"].Text(), "OK");
    // Two slots out of range, then an allowed slot with a text of 5000 characters. The refusals
    // must leave "team" in slot 1.
    const std::string cases[] = {R"({"idx": 2, "customData": "x"})", R"({"idx": -1, "customData": "x"})",
                                 R"({"idx": 1, "customData": ")" + std::string(5000, 'x') + R"("})"};
    for (const std::string& request : cases)
        EXPECT_EQ(ErrorOf(Post("/user/setCustomData", request)), "InvalidParameter") << request.substr(0, 40);
    EXPECT_EQ(Post("/user/getCustomData", R"({"idx": 0})")["customDatas"].ToJson(), R"({"1":{"customData":"team"}})");
}

TEST_F(DevelopmentServer, TheLessonsFreeSummonServesOnlyWhileTheLessonIsOpenAndIsKeptOnce)
{
    constexpr auto kDraw = R"({"itemId": 4})";
    EXPECT_EQ(Post("/shop/t_gacha_request", kDraw)["list"].Elements().size(), 10u);
    EXPECT_EQ(Post("/shop/t_gacha_request", kDraw)["list"].Elements().size(), 10u) << "the lesson may draw again";
    // The request carries no souls, so the server keeps the draw that it remembers, and it does so
    // once.
    EXPECT_EQ(Post("/shop/t_gacha_accept")["cardPieces"].Elements().size(), 10u);
    const JsonValue kept = Post("/user/load");
    // Even before the client's own record of the lesson, the next start finds it done.
    EXPECT_EQ(kept["tutorialComplete"][std::to_string(int(TUTORIAL_TARGET::OPEN_GACHASOUL))].Text(), "1");
    EXPECT_EQ(ErrorOf(Post("/shop/t_gacha_accept")), "InvalidStoreItem");
    EXPECT_EQ(ErrorOf(Post("/shop/t_gacha_request", kDraw)), "InvalidStoreItem");
    // Neither refusal after the accepted draw may change the account.
    EXPECT_EQ(Post("/user/load"), kept);

    // The client's number for the lesson closes it.
    LogIn("another-device");
    // This account closes the lesson without ever drawing, and both the draw and its acceptance
    // are refused from then on. The doubled braces are how fmt writes a literal brace.
    Post("/user/tutorial/save", fmt::format(R"({{"tutorialTarget": {}}})", int(TUTORIAL_TARGET::OPEN_GACHASOUL)));
    EXPECT_EQ(ErrorOf(Post("/shop/t_gacha_request", kDraw)), "InvalidStoreItem");
    EXPECT_EQ(ErrorOf(Post("/shop/t_gacha_accept")), "InvalidStoreItem");

    // The veteran's lessons are complete from the start, so the free draw was never open to him.
    Restart({.Accounts = DevServer::Preset::Veteran});
    EXPECT_EQ(ErrorOf(Post("/shop/t_gacha_request", kDraw)), "InvalidStoreItem");
}

TEST_F(DevelopmentServer, NamesFollowTheClientsRuleAndStayUniqueInAnyCase)
{
    struct Case
    {
        std::string Name;
        bool Allowed;
    };
    // The refused names cover excessive length, three letters, a space, a NUL, a control
    // character, a direction override, a zero-width space, the replacement character, markup and
    // an insult. The NUL case passes its length of 8, since the text would otherwise end after
    // "Ada" and repeat the case of three letters.
    const Case cases[] = {
        {std::string(20000, 'a'), false},
        {"Ada", false},
        {"Ada lind", false},
        {std::string("Ada\0lind", 8), false},
        {"Ada\x01lind", false},
        {"Ada\u202Elind", false},
        {"Ada\u200Blind", false},
        {"Ada\uFFFDlind", false},
        {"<b>Adalind</b>", false},
        {"idiotking", false},
        {"한국어이름", true},
        {"Adalind", true},
    };
    for (const auto& [name, allowed] : cases)
    {
        const JsonValue answer = Post("/user/changeName", JsonValue::Object().Set("name", JsonValue(name)).ToJson());
        EXPECT_EQ(ErrorOf(answer), allowed ? "" : "badName") << name.substr(0, 20);
        // An accepted rename replaces the token, so the next request must carry the one from this
        // answer.
        if (answer.Has("authToken"))
            NetworkManager::SetAuthToken(answer["authToken"].Text(), false);
    }
    LogIn("another-device");
    // The first account now holds "Adalind", and a name that differs in case alone counts as the
    // same.
    EXPECT_EQ(ErrorOf(Post("/user/changeName", R"({"name": "ADALIND"})")), "alreadyUseName");
}

// A lookup by name or the newest accounts reads no account but those it answers with.
TEST_F(DevelopmentServer, LookingUpANameOrTheNewestAccountsReadsNoOthers)
{
    {
        Database accounts(Profile::ServerDatabase());
        // This account's record is not JSON, so a request that tried to read it would fail. The
        // answers below show that it was left alone.
        accounts.Run("INSERT INTO accounts (id, record, states) VALUES (-1, 'damaged', '{}')");
    }
    // The last of the ten devices does the asking. That leaves the nine others and the fixture's
    // account, just the ten that the list is expected to show.
    for (int device = 0; device < 10; ++device)
        LogIn("device-" + std::to_string(device));
    EXPECT_EQ(Post("/friend/soulList")["recommend"].Elements().size(), 10u);
    EXPECT_EQ(ErrorOf(Post("/user/changeName", R"({"name": "Adalind"})")), "");
}

TEST_F(DevelopmentServer, ARequestThatChangesNothingWritesNothing)
{
    // The first reading of a feature stores its starting state.
    for (const char* path : {"/user/load", "/user/sync", "/raid/rankList"})
        Post(path);
    // Two values of data_version can be compared only when they come from the same connection, so
    // the watcher stays open for the whole test.
    Database watcher(Profile::ServerDatabase());
    // Changes whenever another connection has committed a change.
    const auto version = [&] { return std::get<int64_t>(watcher.Run("PRAGMA data_version")[0][0]); };
    const int64_t before = version();
    Post("/user/load");
    Post("/user/sync");
    Post("/raid/rankList");
    EXPECT_EQ(version(), before);
    // A request that does write must move the number, or the equality above would prove nothing.
    Post("/user/setCustomData", R"({"idx": 1, "customData": "team"})");
    EXPECT_NE(version(), before);
}

// A ranking places the player's own account on the boards first; where its rows hold as the last request left them,
// it reads while another connection holds the right to write, rather than wait for it.
TEST_F(DevelopmentServer, ARankingReadAgainTakesNoRightToWrite)
{
    // The fixture's account has no raid points, and so no row on the season's board.
    Post("/raid/rankList");
    Post("/clan/clanRaidRank");
    Database other(Profile::ServerDatabase());
    // Takes the right to write at once and holds it, so a ranking that tried to write would have
    // to wait and could not succeed.
    other.Run("BEGIN IMMEDIATE");
    EXPECT_EQ(ErrorOf(Post("/raid/rankList")), "");
    EXPECT_EQ(ErrorOf(Post("/clan/clanRaidRank")), "");
    other.Run("ROLLBACK");
}

// The server keeps the accounts that it has read from one request to the next; what another program writes to the
// file in between is what the next request finds.
TEST_F(DevelopmentServer, ARequestReadsWhatAnotherConnectionWroteSinceTheLastOne)
{
    Post("/user/setCustomData", R"({"idx": 1, "customData": "mine"})");
    const JsonValue before = Post("/user/load");
    {
        Database other(Profile::ServerDatabase());
        // The name is kept twice, inside the record as it is shown and in a column in lower case,
        // and the other program changes both.
        other.Run("UPDATE accounts SET record = json_set(record, '$.Name', 'Edited'), name = 'edited'");
        other.Run("UPDATE account_states SET state = json_set(state, '$.Slots[0][1]', 'theirs') "
                  "WHERE kind = 'customData'");
    }
    EXPECT_EQ(Post("/user/load")["name"].Text(), "Edited");
    EXPECT_EQ(Post("/user/getCustomData", R"({"idx": 1})")["customDatas"].ToJson(), R"({"1":{"customData":"theirs"}})");
    // Its own changes, and those of a refused request, hold as they would without the kept accounts.
    Post("/user/setCustomData", R"({"idx": 1, "customData": "again"})");
    // The herbs are granted and the price is then refused. If the kept account held on to the
    // grant, the items compared below would differ from those at the start.
    EXPECT_EQ(ErrorOf(Post("/test/buy", R"({"item": 200, "gold": 10001})")), "NotEnoughGold");
    EXPECT_EQ(Post("/user/getCustomData", R"({"idx": 1})")["customDatas"].ToJson(), R"({"1":{"customData":"again"}})");
    EXPECT_EQ(Post("/user/load")["items"], before["items"]);
}

// A request begins as one that only reads; one that writes after another connection wrote starts again.
TEST_F(DevelopmentServer, ARequestThatWritesAfterAnotherConnectionWroteStartsAgainFromWhatThatWrote)
{
    const int gold = std::stoi(Post("/user/load")["gold"].Text());
    // The 5 gold are added once, although the handler runs twice: what the first run granted is
    // dropped when the request starts again.
    EXPECT_EQ(Post("/test/renamedMeanwhile")["gold"].Text(), std::to_string(gold + 5));
    EXPECT_EQ(gRenamedOutside, 2);
    const JsonValue after = Post("/user/load");
    // The retry read the account afresh, so writing it back with the new gold did not restore the
    // old name.
    EXPECT_EQ(after["name"].Text(), "Outside");
    EXPECT_EQ(after["gold"].Text(), std::to_string(gold + 5));
}

TEST_F(DevelopmentServer, TheRaidSeasonRanksByPointsThenAgeAndAFileFromBeforeItsBoardIsRankedToo)
{
    // The fixture's account, then four more, by age.
    std::vector<std::string> ids{Post("/user/load")["id"].Text()};
    for (int device = 0; device < 4; ++device)
    {
        LogIn("raider-" + std::to_string(device));
        ids.push_back(Post("/user/load")["id"].Text());
    }
    {
        Database accounts(Profile::ServerDatabase());
        // The sample world's nine raiders have from 4820 down to 95 points.
        constexpr int kPoints[] = {300, 700, 5000, 700, 0};
        for (size_t account = 0; account < ids.size(); ++account)
        {
            // Gives a row to an account that has no raid state yet. The update after it then sets
            // the points alone and keeps whatever else an existing state holds.
            accounts.Run("INSERT OR IGNORE INTO account_states VALUES (?, 'raidSeason', '{}')",
                         {std::stoll(ids[account])});
            accounts.Run("UPDATE account_states SET state = json_set(state, '$.TotalPoint', ?) "
                         "WHERE account = ? AND kind = 'raidSeason'",
                         {int64_t{kPoints[account]}, std::stoll(ids[account])});
        }
        // Without this table the file looks like one from before the board, so the restart has to
        // build the board from the accounts' states.
        accounts.Run("DROP TABLE boards");
    }
    Restart();
    const auto ranks = [&] {
        const JsonValue list = Post("/raid/rankList");
        std::vector<std::string> ranked;
        for (const JsonValue& row : list["raidRank"].Elements())
            ranked.push_back(row["userId"].Text());
        return std::pair(ranked, list["raidMyRank"]["rank"].Text());
    };
    const auto [ranked, mine] = ranks();
    // The account with 0 points is left out. The one with 5000 stands above the best raider's
    // 4820, and the one with 300 is at index 10, which is rank 11.
    ASSERT_EQ(ranked.size(), 13u) << "nine raiders and the four accounts with points";
    EXPECT_EQ(ranked[0], ids[2]);
    EXPECT_EQ(std::vector(ranked.begin() + 7, ranked.begin() + 9), (std::vector{ids[1], ids[3]})) << "older first";
    EXPECT_EQ(ranked[10], ids[0]);
    EXPECT_EQ(mine, "11");

    // raider-1 is ids[2], the leader with 5000 points, because the fixture's own account comes
    // first in the list. When it withdraws, 13 rows become 12 and rank 11 becomes 10.
    LogIn("raider-1");
    Post("/user/withDrawal");
    LogIn();
    const auto [left, mineAfter] = ranks();
    EXPECT_EQ(left.size(), 12u);
    EXPECT_EQ(std::ranges::count(left, ids[2]), 0) << "a withdrawn account leaves the board";
    EXPECT_EQ(mineAfter, "10");
}

namespace
{
// The row of the account on the raid season board, as one ranking answer shows it.
JsonValue RowOf(const JsonValue& ranking, const std::string& id)
{
    for (const JsonValue& row : ranking["raidRank"].Elements())
        if (row["userId"].Text() == id)
            return row;
    return JsonValue();
}
} // namespace

TEST_F(DevelopmentServer, TheRaidSeasonBoardShowsARenameAtOnceAndAGradeOfANewArenaSeason)
{
    // A set of its own, changed before the server gets it: one free rename, so that the second is
    // refused.
    auto tables = SmallTables();
    tables->GameSettings.FreeNickNameChangeMaxCount = 1;
    // Diamond from 4000: the score of 5000 goes halfway back to the first score of 1000 as the next season starts.
    tables->GameSettings.ArenaDiamondScore = 4000;
    Server->SetTables(tables);
    const std::string id = Post("/user/load")["id"].Text();
    {
        Database accounts(Profile::ServerDatabase());
        accounts.Run("INSERT OR REPLACE INTO account_states VALUES (?, 'raidSeason', '{\"TotalPoint\": 9000}')",
                     {std::stoll(id)});
        // Places the account in the arena season of 1 May with a score of 5000 and grade 13, as if
        // it had fought there.
        accounts.Run("INSERT OR REPLACE INTO account_states VALUES (?, 'arena', json_object('Started', json('true'), "
                     "'Season', ?, 'Score', json_object('Exp', 5000, 'Grade', 13)))",
                     {std::stoll(id), int64_t{ArenaRules::SeasonOf(DateTime(2024, 5, 1, 12))}});
    }
    const JsonValue renamed = Post("/user/changeName", R"({"name": "Adalind"})");
    NetworkManager::SetAuthToken(renamed["authToken"].Text(), false);
    // A refused rename keeps the name and the login that it was sent with.
    EXPECT_EQ(ErrorOf(Post("/user/changeName", R"({"name": "Brigid"})")), "NameChangesUsedUp");
    const JsonValue own = Post("/raid/rankList");
    EXPECT_EQ(own["raidMyRank"]["name"].Text(), "Adalind");
    EXPECT_EQ(RowOf(own, id)["name"].Text(), "Adalind");

    LogIn("onlooker");
    const JsonValue seen = Post("/raid/rankList");
    EXPECT_EQ(RowOf(seen, id)["name"].Text(), "Adalind");
    EXPECT_EQ(RowOf(seen, id)["arenaGrade"].Text(), "13");
    // A month later a new season runs. Halfway from 5000 back to 1000 is 3000, below the 4000 for
    // Diamond, so the onlooker must see grade 0 although the account's stored state still names
    // 13.
    WallClock::Set(DateTime(2024, 6, 1, 12));
    EXPECT_EQ(RowOf(Post("/raid/rankList"), id)["arenaGrade"].Text(), "0") << "the account has not been back since";
    LogIn();
    // The account's own answer after its return agrees with what the onlooker was shown.
    EXPECT_EQ(Post("/raid/rankList")["raidMyRank"]["arenaGrade"].Text(), "0");
}

// Every player sees the same first rows, which the server keeps from one request to the next.
TEST_F(DevelopmentServer, TheRaidSeasonPageShowsWhatAnotherConnectionOrTheServerChangedAndNoRefusedRequest)
{
    const std::string id = Post("/user/load")["id"].Text();
    {
        Database accounts(Profile::ServerDatabase());
        accounts.Run("INSERT OR REPLACE INTO account_states VALUES (?, 'raidSeason', '{\"TotalPoint\": 9000}')",
                     {std::stoll(id)});
    }
    // The player's own request puts the row on the board, from where the onlooker can then see it.
    const std::string name = Post("/raid/rankList")["raidMyRank"]["name"].Text();
    LogIn("onlooker");
    EXPECT_EQ(RowOf(Post("/raid/rankList"), id)["name"].Text(), name);

    // Changes the board alone, while the account's state still says 9000. The onlooker is shown
    // 9100, so the kept page was read again after the outside commit.
    Database(Profile::ServerDatabase()).Run("UPDATE boards SET points = 9100 WHERE account = ?", {std::stoll(id)});
    EXPECT_EQ(RowOf(Post("/raid/rankList"), id)["point"].Text(), "9100");

    LogIn();
    // The ranking inside this request saw the name "Refused". If the page made from it were kept,
    // the onlooker would find that name next.
    EXPECT_EQ(ErrorOf(Post("/test/rankedThenRefused")), "NotEnoughGold");
    LogIn("onlooker");
    EXPECT_EQ(RowOf(Post("/raid/rankList"), id)["name"].Text(), name) << "the refused rename is undone";

    LogIn();
    // The same change, this time accepted, has to reach the page that others see.
    const JsonValue renamed = Post("/user/changeName", R"({"name": "Adalind"})");
    NetworkManager::SetAuthToken(renamed["authToken"].Text(), false);
    LogIn("onlooker");
    EXPECT_EQ(RowOf(Post("/raid/rankList"), id)["name"].Text(), "Adalind");
}

// Files from before kept what a board's row shows in one text.
TEST_F(DevelopmentServer, AFileThatKeptWhatTheBoardsShowInOneTextMovesItToColumns)
{
    const std::string id = Post("/user/load")["id"].Text();
    LogIn("raider");
    const std::string raider = Post("/user/load")["id"].Text();
    LogIn();
    {
        Database accounts(Profile::ServerDatabase());
        accounts.Run("INSERT OR REPLACE INTO account_states VALUES (?, 'raidSeason', '{\"TotalPoint\": 9000}')",
                     {std::stoll(raider)});
        accounts.Run("DROP TABLE boards");
        // The older layout of the table, with the name, level, nation and grade together in the
        // column "shown".
        accounts.Run("CREATE TABLE boards (board TEXT, account INTEGER, points INTEGER, shown TEXT, "
                     "PRIMARY KEY (board, account)) WITHOUT ROWID");
        accounts.Run("CREATE INDEX boards_in_order ON boards (board, points DESC, account, shown)");
        accounts.Run("INSERT INTO boards VALUES ('raidSeason', ?, 9000, "
                     "'{\"name\": \"Brigid\", \"level\": 7, \"nationId\": 410, \"grade\": 3}')",
                     {std::stoll(raider)});
        // The second row's text is not JSON, to show that one unreadable row does not stop the
        // others from moving.
        accounts.Run("INSERT INTO boards VALUES ('raidSeason', ?, 5, 'damaged')", {std::stoll(id)});
    }
    Server.reset();
    {
        Database accounts(Profile::ServerDatabase());
        // The tables are converted by hand while no server runs, so the moved columns can be read
        // before a ranking request renews them.
        DevServer::AccountStore::CreateTables(accounts);
        // The unreadable text leaves an empty name and zeros, but its row and its 5 points stay.
        EXPECT_EQ(accounts.Run("SELECT account, points, name, level, nation, grade FROM boards ORDER BY points"),
                  (std::vector<Database::Row>{
                      {std::stoll(id), int64_t{5}, "", int64_t{0}, int64_t{0}, int64_t{0}},
                      {std::stoll(raider), int64_t{9000}, "Brigid", int64_t{7}, int64_t{410}, int64_t{3}}}));
    }
    Restart();
    // Rows that were moved are made afresh from their accounts as they are read.
    const JsonValue ranking = Post("/raid/rankList");
    // "Brigid" was stored on the board alone, so the name that the account itself has takes its
    // place.
    EXPECT_EQ(RowOf(ranking, raider)["name"].Text(), "Keeper" + raider);
    EXPECT_EQ(RowOf(ranking, raider)["point"].Text(), "9000");
}

namespace
{
// A chat connection that keeps what the room sends it.
class RecordedLink : public DevServer::SocketLink
{
public:
    void Send(std::string text) override { Sent.push_back(std::move(text)); }
    void Close() override { Closed = true; }
    void Trust(uint64_t account) override { Accounts.push_back(account); }

    bool Heard(std::string_view text) const
    {
        return std::ranges::any_of(Sent, [&](const std::string& frame) { return frame.find(text) != frame.npos; });
    }

    std::vector<std::string> Sent;
    bool Closed = false;
    // Those it was trusted for.
    std::vector<uint64_t> Accounts;
};

// A connection that has sent a chat login with the token.
std::shared_ptr<RecordedLink> ChatLogin(DevServer::ChatRoom& room, const std::string& token)
{
    auto link = std::make_shared<RecordedLink>();
    // The room has to know the link before the login text arrives on it.
    room.Accept(link);
    // The digit after 42 numbers the request, and the room's answer begins with 43 and the same
    // digit: 421 is answered by 431, and 422 by 432.
    link->OnText(fmt::format(R"(421["data",{{"type":1,"authToken":"{}"}}])", token));
    return link;
}
} // namespace

TEST(ChatRoomWhispers, AreFiledByAccountAndNeedSomeoneWhoHoldsTheName)
{
    // The room's lookups refer to these two maps, so changing them later in the test renames
    // accounts while the room runs.
    std::map<std::string, DevServer::ChatUser> logins{{"ada", {1, "Ada"}}, {"bob", {2, "Bob"}}, {"cy", {3, "Cy"}}};
    std::map<std::string, uint64_t> names{{"Ada", 1}, {"Bob", 2}, {"Cy", 3}};
    DevServer::ChatRoom room(
        [&](const std::string& token) { return std::optional(logins.at(token)); },
        [&](const std::string& name) { return names.contains(name) ? std::optional(names.at(name)) : std::nullopt; },
        [] { return DateTime(2024, 5, 1, 12); });
    const auto connect = [&](const std::string& token) { return ChatLogin(room, token); };
    const auto ada = connect("ada");
    const auto bob = connect("bob");
    bob->OnText(R"(42["data",{"type":5,"msg":"for Ada","receiver":"Ada"}])");
    bob->OnText(R"(42["data",{"type":5,"msg":"for whoever","receiver":"Nobody"}])");
    EXPECT_TRUE(ada->Heard("for Ada"));
    EXPECT_FALSE(bob->Heard("for whoever")) << "a whisper to a free name goes nowhere";

    // Ada takes another name, and Cy takes hers.
    names = {{"Adalind", 1}, {"Bob", 2}, {"Ada", 3}};
    logins.at("cy").Name = "Ada";
    const auto cy = connect("cy");
    // Asks for the whispers kept on channel 5. Cy holds the name Ada now, but the whisper was
    // filed under account 1 and his is 3, so his list is empty.
    cy->OnText(R"(421["data",{"type":7,"channel":5}])");
    EXPECT_EQ(cy->Sent.back(), R"(431[{"channel":5,"data":[]}])");
    // Account 1 is called Adalind in the name lookup by now and still gets the whisper that was
    // sent to it as Ada.
    const auto adaAgain = connect("ada");
    adaAgain->OnText(R"(422["data",{"type":7,"channel":5}])");
    EXPECT_TRUE(adaAgain->Sent.back().starts_with("432") && adaAgain->Heard("for Ada"));
    EXPECT_FALSE(adaAgain->Heard("for whoever"));
}

TEST(ChatRoomWhispers, OfAnAccountThatIsGoneAreForgottenWhileTheirReceiversKeepThem)
{
    const std::map<std::string, DevServer::ChatUser> logins{{"ada", {1, "Ada"}}, {"bob", {2, "Bob"}}};
    DevServer::ChatRoom room([&](const std::string& token) { return std::optional(logins.at(token)); },
                             [](const std::string& name) { return std::optional<uint64_t>(name == "Ada" ? 1 : 2); },
                             [] { return DateTime(2024, 5, 1, 12); });
    const auto ada = ChatLogin(room, "ada");
    const auto bob = ChatLogin(room, "bob");
    bob->OnText(R"(42["data",{"type":5,"msg":"for Ada","receiver":"Ada"}])");
    // Tells the room that account 2 is gone, which closes its open link and forgets its whispers.
    room.Tell({.To = 2, .Gone = true});
    EXPECT_TRUE(bob->Closed);

    // Logs in on a new link for each reading, and the last text sent to it is the answer to the
    // request just made.
    const auto fetched = [&](const std::string& token) {
        const auto link = ChatLogin(room, token);
        link->OnText(R"(422["data",{"type":7,"channel":5}])");
        return link->Sent.back();
    };
    // Bob sent the whisper, so it would have been in his list as well, while Ada's copy must
    // outlive his account.
    EXPECT_EQ(fetched("bob"), R"(432[{"channel":5,"data":[]}])");
    EXPECT_THAT(fetched("ada"), HasSubstr("for Ada"));
}

// A server that keeps founding and disbanding clans keeps none of their lines.
TEST(ChatRoomClans, ADisbandedClansLinesAreForgottenWhileOtherClansKeepTheirs)
{
    // The third value is the clan, 7 for Ada and 8 for Bob, so each line below belongs to a
    // different clan.
    const std::map<std::string, DevServer::ChatUser> logins{{"ada", {1, "Ada", 7}}, {"bob", {2, "Bob", 8}}};
    DevServer::ChatRoom room([&](const std::string& token) { return std::optional(logins.at(token)); },
                             [](const std::string&) { return std::nullopt; }, [] { return DateTime(2024, 5, 1, 12); });
    const auto ada = ChatLogin(room, "ada");
    const auto bob = ChatLogin(room, "bob");
    ada->OnText(R"(42["data",{"type":4,"msg":"seven","channelType":4}])");
    bob->OnText(R"(42["data",{"type":4,"msg":"eight","channelType":4}])");
    const auto fetched = [&](const std::string& token) {
        const auto link = ChatLogin(room, token);
        link->OnText(R"(422["data",{"type":7,"channel":4}])");
        return link->Sent.back();
    };
    // Makes sure the line was kept at all, so that the empty list after the disbanding means
    // something.
    ASSERT_THAT(fetched("ada"), HasSubstr("seven"));

    room.Tell({.DisbandedClan = 7});
    EXPECT_EQ(fetched("ada"), R"(432[{"channel":4,"data":[]}])");
    EXPECT_THAT(fetched("bob"), HasSubstr("eight"));
}

TEST_F(DevelopmentServer, DropsAChatListenerThatNeverReads)
{
    const RawConnection listener(PortOf(*Server));
    listener.Send(Upgrade("/socket.io/?EIO=3&transport=websocket", "dGhlIHNhbXBsZSBub25jZQ=="));
    ASSERT_TRUE(listener.Receive(1).starts_with("HTTP/1.1 101"));
    // 512 frames of 64 KiB come to 32 MiB, more than the connection's buffers are expected to
    // hold, so the unread frames pile up at the server until it drops the listener.
    const std::string frame = "42" + std::string(64 << 10, 'x');
    for (int sent = 0; sent < 512; ++sent)
        Server->Chat().SendFrame(frame);
    // Reads what had already been sent, up to the point where the server closed the connection.
    listener.Receive(20);
    EXPECT_TRUE(listener.IsClosed());
}

TEST(ChatRoomLogins, AnAccountHearsOnItsNewestConnectionAloneWhichTakesThePlaceOfTheOneBefore)
{
    DevServer::ChatRoom room(
        [](const std::string& token) { return std::optional(DevServer::ChatUser{token == "ada" ? 1u : 2u, token}); },
        [](const std::string&) { return std::nullopt; }, [] { return DateTime(2024, 5, 1, 12); });
    const auto first = ChatLogin(room, "ada");
    const auto bob = ChatLogin(room, "bob");
    const auto second = ChatLogin(room, "ada");
    // The same account's second login closes its first link, and Bob's link is not touched.
    EXPECT_TRUE(first->Closed && !bob->Closed && !second->Closed);
    EXPECT_THAT(second->Accounts, ElementsAre(1u));
    EXPECT_THAT(bob->Accounts, ElementsAre(2u));
    // Three links have logged in, but the count is of accounts that are present.
    EXPECT_EQ(room.LoggedIn(), 2);

    bob->OnText(R"(42["data",{"type":4,"msg":"hello","channelType":3}])");
    EXPECT_TRUE(second->Heard("hello"));
    EXPECT_FALSE(first->Heard("hello"));
}

TEST(ChatRoomLogins, ALinkStaysWithTheAccountThatLoggedItInWhateverLoginFollows)
{
    const std::map<std::string, DevServer::ChatUser> logins{{"ada", {1, "Ada"}}, {"bob", {2, "Bob"}}};
    DevServer::ChatRoom room(
        [&](const std::string& token) {
            return logins.contains(token) ? std::optional(logins.at(token)) : std::nullopt;
        },
        [](const std::string&) { return std::nullopt; }, [] { return DateTime(2024, 5, 1, 12); });
    const auto ada = ChatLogin(room, "ada");
    // An empty token, an unknown one, another player's and her own: on a link that has logged in,
    // all four are refused.
    for (const std::string token : {"", "expired", "bob", "ada"})
    {
        ada->OnText(fmt::format(R"(422["data",{{"type":1,"authToken":"{}"}}])", token));
        EXPECT_THAT(ada->Sent.back(), StartsWith(R"(432[{"result":false)")) << token;
    }
    EXPECT_FALSE(ada->Closed);
    // The link was trusted once, for account 1, and the later attempts add nothing, Bob's valid
    // token included.
    EXPECT_THAT(ada->Accounts, ElementsAre(1u));
    EXPECT_EQ(room.LoggedIn(), 1);

    // So her next connection still takes its place, and Bob's first is a place of his own.
    const auto next = ChatLogin(room, "ada");
    const auto bob = ChatLogin(room, "bob");
    EXPECT_TRUE(ada->Closed && !next->Closed && !bob->Closed);
    // Ada's new link replaced her old one and Bob has his own, so two accounts are present.
    EXPECT_EQ(room.LoggedIn(), 2);
}

TEST_F(DevelopmentServer, ATokenThatANewerLoginReplacedOpensNeitherTheChatNorAnUpload)
{
    // Logs in at the server's chat room directly, without a socket, and looks for the success in
    // the room's answer.
    const auto chatTakes = [&](const std::string& token) {
        return ChatLogin(Server->Chat(), token)->Heard(R"("result":true)");
    };
    int upload = 0;
    // The counter gives each upload a file name of its own, so the outcome depends on the token
    // and not on a file that is already there.
    const auto uploads = [&](const std::string& token) {
        HttpRequest put = HttpRequest::PreparePut(
            fmt::format("{}/replay/1.8.8/1.8.8_TOKEN{}_1.replay", Server->Url(), ++upload), "{}", "application/json");
        put.AddHeader("Authorization: Bearer " + token);
        put.Send();
        return Complete(put).Status() == 200;
    };

    // A rename's token replaces the one before, and the next login's replaces the rename's.
    const std::string beforeRename = *NetworkManager::AuthToken;
    const std::string renamed = Post("/user/changeName", R"({"name": "Adalind"})")["authToken"].Text();
    // Both doors are tried with the old token and with the new one after each change, so a door
    // that refused everyone would fail the test as well.
    EXPECT_FALSE(chatTakes(beforeRename));
    EXPECT_FALSE(uploads(beforeRename));
    EXPECT_TRUE(chatTakes(renamed));
    EXPECT_TRUE(uploads(renamed));
    LogIn();
    EXPECT_FALSE(chatTakes(renamed));
    EXPECT_FALSE(uploads(renamed));
    EXPECT_TRUE(chatTakes(*NetworkManager::AuthToken));
    EXPECT_TRUE(uploads(*NetworkManager::AuthToken));
}
