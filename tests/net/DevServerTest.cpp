#include "core/data/GameTables.h"
#include "devserver/Route.h"
#include "engine/io/Files.h"
#include "engine/platform/Profile.h"
#include "engine/reflect/Json.h"
#include "net/WireFormat.h"
#include "tests/support/game/NetworkFixture.h"

using DevServer::Currency;
using DevServer::Fault;
using namespace testing;

namespace
{
// Grants first and charges afterwards, so that a refusal has something to undo.
DevServer::JsonObject Buy(DevServer::Call& call)
{
    DevServer::Account& player = call.Player();
    player.GrantItem(call.Body["item"].Int(), 2, 2);
    player.Spend(Currency::Gold, call.Body["gold"].Int());
    player.Spend(Currency::BattlePoint, 5);
    return DevServer::Wire::WithMoney(player, {{"items", DevServer::Wire::ChangedItems(player)}});
}

const DevServer::Route kBuy("/test/buy", Buy);

struct BuyRequest
{
    static constexpr ServerUri kUri{"/test/buy"};
    using Response = NetworkMessages::SimpleResponse;

    int item = 0;
    int gold = 0;

    static void Describe(Members<BuyRequest>& m) { m.Json(NAMED(item)).Json(NAMED(gold)); }
};

constexpr int kSword = 100;
constexpr int kHerb = 200;

std::shared_ptr<GameTables> SmallTables()
{
    auto tables = std::make_shared<GameTables>();
    tables->GameSettings.InitialSouls = {1};
    tables->GameSettings.SoulLimitLevels = {10, 20, 30, 40, 50, 60};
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
    tables->ItemProperties[2].Add(Enumerations::ItemPropertyType::Hp, {.prob_weapon = 1});
    return tables;
}

class DevelopmentServer : public NetworkFixture
{
protected:
    DevelopmentServer()
    {
        WallClock::Set(DateTime(2024, 5, 1, 12));
        Restart();
    }

    void Restart(DevServer::ServerOptions options = {})
    {
        StartServer(std::move(options));
        Server->SetTables(SmallTables());
        LogIn();
    }

    JsonValue Post(const std::string& path, const std::string& token, int sequence, const std::string& members = "{}")
    {
        const JsonValue body = JsonValue::Parse(members).Set("authToken", token).Set("sequenceId", sequence);
        const HttpRequest answer = Complete(HttpRequest::Post(Server->Url() + path, body.ToJson()));
        EXPECT_EQ(answer.Status(), 200);
        return JsonValue::Parse(WireFormat::GetDecodedString(answer.Body()));
    }

    JsonValue Post(const std::string& path, const std::string& members = "{}")
    {
        return Post(path, *NetworkManager::AuthToken, NetworkManager::GetNextSequenceID(), members);
    }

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
    Server->Stage("/test/buy", {.What = Fault::Drop, .Times = 2});
    const auto request = Send(BuyRequest{.item = kHerb, .gold = 1000});

    const auto received = Server->Received();
    EXPECT_EQ(std::ranges::count(received, received.back().Body, &DevServer::HttpQuery::Body), 3);
    EXPECT_EQ(request.JsonObject()["gold"].Text(), "9000");
    EXPECT_EQ(Post("/user/load")["items"].Entries().at(0).second["count"].Text(), "2");
}

TEST_F(DevelopmentServer, ARefusalUndoesTheWholeRequest)
{
    const JsonValue before = Post("/user/load");
    EXPECT_EQ(ErrorOf(Post("/test/buy", R"({"item": 200, "gold": 10001})")), "NotEnoughGold");
    EXPECT_EQ(ErrorOf(Post("/test/buy", R"({"item": 200, "gold": -5})")), "InvalidParameter");
    EXPECT_EQ(ErrorOf(Post("/test/buy", R"({"item": 200, "gold": []})")), "InvalidParameter");
    EXPECT_EQ(ErrorOf(Post("/no/such/route")), "ShowRawMessage");
    EXPECT_EQ(Post("/user/load"), before);
}

TEST_F(DevelopmentServer, ChecksTokensAndReplaysOnlyWithinALogin)
{
    const std::string first = *NetworkManager::AuthToken;
    EXPECT_EQ(ErrorOf(Post("/user/sync", "made-up", 2)), "InvalidToken");

    const JsonValue renamed = Post("/user/changeName", first, 9, R"({"name": "Ada"})");
    EXPECT_EQ(Post("/user/changeName", first, 9, R"({"name": "Ada"})"), renamed);
    EXPECT_EQ(ErrorOf(Post("/user/sync", first, 10)), "ExpiredToken");
    const std::string second = renamed["authToken"].Text();
    EXPECT_EQ(Post("/user/load", second, 10)["changeNameCount"].Text(), "1");

    LogIn();
    EXPECT_EQ(ErrorOf(Post("/user/load", second, 10)), "ExpiredToken");
    EXPECT_TRUE(Post("/user/sync", *NetworkManager::AuthToken, 10).Has("server_time"));
}

TEST_F(DevelopmentServer, ItsClockGrowsBattlePointsAndTurnsTheDay)
{
    Post("/test/buy", R"({"item": 200, "gold": 0})");
    Server->AdvanceTime(TimeSpan::FromSeconds(700));
    const JsonValue early = Post("/user/initUser");
    EXPECT_EQ(early["battlePoint"].ToJson(), R"({"cur":17,"max":20,"interval":300,"remainTime":200,"produce":1})");
    EXPECT_EQ(early["initAt"].Text(), "2024-05-02 00:00:00");

    Server->SetTime(DateTime(2024, 5, 5, 15));
    const JsonValue later = Post("/user/initUser");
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
    std::filesystem::create_symlink(Profile::Directory(), cdn / "link");
    Restart({.CdnFolder = cdn});

    const auto fetch = [](const std::string& path) {
        return Complete(HttpRequest::Get(NetworkManager::ServerInfo->Cdn + path));
    };
    EXPECT_EQ(fetch("/pages/a%20b.html?t=1").Body(), "page");
    const std::string escapes[] = {"/..%2Fsecret", "/pages%2F%2E%2E%2F%2E%2E%2Fsecret", "/link/secret", "/pages",
                                   "/" + (Profile::Directory() / "secret").string()};
    for (const std::string& path : escapes)
        EXPECT_EQ(fetch(path).Status(), 404) << path;
}

TEST_F(DevelopmentServer, ThePagesItNamesArePackedAndServed)
{
    for (const std::string& url :
         {NetworkManager::ServerInfo->GuideUrl, NetworkManager::ServerInfo->Cdn + "/list.json"})
        EXPECT_TRUE(Complete(HttpRequest::Get(url)).IsSuccess()) << url;
}
