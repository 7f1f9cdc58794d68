/*
 * Sends the client's requests to a development server and fails for each key of an answer that the
 * client's message type would leave unread. Ask, AskFirst and Fetch all end in Checked, which has
 * Unread walk the answer's JSON beside the reflected type and then drops the paths that the tables
 * at the top excuse. The same three register their routes in Asked, and the cover test compares
 * that set with the routes written in the message sources, so a new message without a test fails
 * there. Inside a test the requests build on one another: an end carries the token of its start,
 * and a claim needs something earned before it, so their order cannot be changed freely.
 */
#include "clans/raid/MainClanRaidPanel.h"
#include "core/app/GameInstance.h"
#include "core/data/GameTables.h"
#include "core/data/enums/ContentEnums.h"
#include "core/data/records/ItemProto.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/MissionData.h"
#include "core/state/PartyData.h"
#include "core/state/RaidData.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "devserver/routes/ArenaRules.h"
#include "engine/io/Files.h"
#include "engine/platform/BuildPaths.h"
#include "engine/reflect/Json.h"
#include "engine/runtime/ScopeGuard.h"
#include "net/ReplayFiles.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/BattleEndMessages.h"
#include "net/messages/BattleStartMessages.h"
#include "net/messages/ClanMessages.h"
#include "net/messages/ClanRaidMessages.h"
#include "net/messages/ClanWarMessages.h"
#include "net/messages/ColosseumMessages.h"
#include "net/messages/DispatchMessages.h"
#include "net/messages/EventMessages.h"
#include "net/messages/FriendMessages.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/MailMessages.h"
#include "net/messages/OfferMessages.h"
#include "net/messages/RaidMessages.h"
#include "net/messages/RatingMessages.h"
#include "net/messages/RewardMessages.h"
#include "net/messages/SoulMessages.h"
#include "net/messages/StoreMessages.h"
#include "net/messages/TeamInfoMessages.h"
#include "net/messages/UserMessages.h"
#include "shell/platform/ZidAvezedizAver.h"
#include "tests/support/game/ModeSteps.h"
#include "tests/support/game/ScreenFixture.h"

#include <regex>
#include <set>
#include <typeindex>

using namespace NetworkMessages;
using Enumerations::DailyDungeonType;
using Enumerations::WinResult;

namespace
{
// Shared by the adventure, raid and event mission tests, so another stage here has to be one that
// the account can start, win and sweep and on which a raid can be found.
constexpr int kStage = 10101011;
// A Tuesday, a ready day of the clan war in the sample settings; Thursday is a battle day.
const DateTime kReadyDay(2027, 1, 5, 10, 0, 0);

// Keys that the server sends and the client's message leaves unread on purpose.
const std::set<std::pair<std::string_view, std::string_view>> kIgnored = {
    // The temple's record is the one of the player's state; the end reads its counts and progress.
    {"/day_dungeon/end", "dayDungeon.dayOfWeek"},
    // The tower answers all its counters; each answer reads those that its screen shows.
    {"/adventure/tower_end", "tower_sweep_free_count"},
    {"/adventure/tower_sweep", "maxFloor"},
    {"/adventure/tower_sweep", "tower_count"},
    {"/adventure/tower_sweep", "tower_max_sweep_count"},
    // The lobby reads the war's weekdays inside "clanWarInfo".
    {"/n_clan/war/lobby", "readyDay"},
    {"/n_clan/war/lobby", "battleDay"},
    // A claimed event mission answers the new list as well; the page asks for the list again.
    {"/event/event_mission_reward", "eventList"},
    // A request answered by a message without members still says that it went through.
    {"/friend/request", "result"},
    {"/friend/cancelRequest", "result"},
    // The clan raid's tickets ride on the sync; the lobby takes them from the load and the raid's own answers.
    {"/user/sync", "clanRaidTicket"},
};

// Answers that spend or pay carry the whole purse, of which each message reads what its screen shows.
const std::set<std::string_view> kPurse = {"gold", "paidGem", "bonusGem"};

// Routes whose answer is, beyond its message, the player's state as the load answers it, of which the client takes
// only the day's part.
const std::map<std::string_view, const Type* (*)()> kAlsoState = {
    {"/user/initUser", [] { return &TypeOf<UserData>(); }},
};

// Client routes that no table below reaches, and why.
const std::map<std::string_view, std::string_view> kUnreached = {
    {"/clan/boardList", "declared, but sent by no flow of the client, and not served"},
    {"/user/connectStayReward", "declared, but sent by no flow of the client, and not served"},
};

// The members that a record's after-read hook picks out of its extension data.
const std::map<std::type_index, std::regex>& ExtensionMembers()
{
    // Unread matches the whole key against these patterns. For an item "property_type_03" passes
    // while "property_type_10" does not, since a zero must precede the last digit; for a party
    // "charId_12" passes and a bare "charId_" does not. A hook that learns to pick out a new key
    // needs its pattern widened here, or the key is reported.
    static const std::map<std::type_index, std::regex> members = {
        {typeid(ItemData), std::regex("property_(type|level|lock)_0[0-9]")},
        {typeid(PartyData), std::regex("charId_[0-9]+")},
    };
    return members;
}

// Every key of `json` that `type` does not read, as a path such as "souls[].skill".
void Unread(const JsonValue& json, const Type& type, const std::string& path, std::set<std::string>& unread)
{
    // The walk is led by the type and not by the JSON: the category decides how the value is taken
    // apart, and each step down takes the matching inner type along.
    switch (type.Category)
    {
    // An optional adds nothing to the path, so a key is named alike whether or not its member may
    // be absent.
    case Type::Kind::Optional: Unread(json, type.As<OptionalType>().Inner(), path, unread); break;
    // The keys of an element come under check only when the answer holds an element. An empty list
    // passes whatever its element type reads, so asking a list again once something is in it
    // checks more than asking it empty.
    case Type::Kind::List:
        for (const JsonValue& element : json.Elements())
            Unread(element, type.As<ListType>().Element(), path + "[]", unread);
        break;
    case Type::Kind::Map:
        for (const JsonValue& element : json.Elements())
            Unread(element, type.As<MapType>().Mapped(), path + "{}", unread);
        // A map may also be written as an object. Entries is asked of an object alone, and another
        // form gets an empty range instead. The map's own key is dropped from the path: an unread
        // "x" under keys 7 and 9 is the single path "{}.x" after the map's name.
        for (const auto& [key, value] : json.IsObject() ? json.Entries() : decltype(json.Entries())())
            Unread(value, type.As<MapType>().Mapped(), path + "{}", unread);
        break;
    case Type::Kind::Record: {
        // Listed gives both the members matched by name and the extension members, which take in
        // keys that have no member of their own.
        const MemberList& listed = type.As<RecordType>().Listed();
        for (const auto& [key, value] : json.Entries())
        {
            // At the root the key stands alone, below it a dot joins the two: path "dayDungeon"
            // with key "dayOfWeek" gives "dayDungeon.dayOfWeek", the form in which kIgnored must
            // spell it.
            const std::string at = path.empty() ? key : path + "." + key;
            // Names are compared exactly, so a key that differs from its member in the case of one
            // letter counts as unread.
            const auto member = std::ranges::find(listed.JsonMembers, key, &Member::Name);
            if (member == listed.JsonMembers.end())
            {
                // A key without a member is excused only if three things hold: the type has
                // extension data, ExtensionMembers lists the type, and the pattern matches.
                // Extension data alone is not enough, because it would swallow any key and hide
                // the drift that these tests look for.
                const auto extension = ExtensionMembers().find(type.Id);
                if (listed.JsonExtensions.empty() || extension == ExtensionMembers().end() ||
                    !std::regex_match(key, extension->second))
                    unread.insert(at);
            }
            // A converter reads its member's own form.
            else if (!member->Converter)
                Unread(value, member->GetType(), at, unread);
        }
        break;
    }
    // Any other category ends the walk. Its value counts as read as soon as the member is found,
    // and nothing inside the value is looked at.
    default: break;
    }
}

// The routes that the tests below ask: each `Ask<Request>` names its route here as the program starts, so that every
// test's process knows them all.
std::set<std::string_view>& Asked()
{
    // A static inside the function exists from the first call on, whichever initialiser makes that
    // call. A namespace variable could still be unbuilt when the templates below insert into it.
    // The set holds views, so the route names must live as long as the program.
    static std::set<std::string_view> routes;
    return routes;
}
// The insert is what matters, not the resulting bool, which is false if another message has
// already named the route. Naming the variable in the body of Ask or AskFirst instantiates it, and
// its initialiser then runs even if a test filter leaves out the test that makes the call.
template <class Request>
const bool kAsked = Asked().insert(Request::kUri.Uri).second;
// The counterpart for Fetch, where the path belongs to the answer's type because there is no
// request type.
template <class Response>
const bool kFetched = Asked().insert(Response::kPath).second;

// Tests go through Ask where the server must accept, through AskFirst where it may choose among
// candidates, and through the inherited Send where a step only prepares the state or a refusal is
// expected.
class AnswerKeys : public ScreenFixture
{
protected:
    // The tests lean on what this account owns, such as fifteen souls for the colosseum teams or
    // eight unworn pieces of gear, and assert these needs before they index into the lists.
    explicit AnswerKeys(std::string account = "veteran") : ScreenFixture(std::move(account)) {}

    // Sends the request, which must go through, and holds every key of its answer against the client's message.
    template <class Request>
    typename Request::Response Ask(const Request& message, SendOptions options = {.HandleErrors = false})
    {
        (void)kAsked<Request>;
        // The answer is returned even after a failure has been recorded, so a caller that takes a
        // first element or an id from it should assert first that it is there.
        return Checked(Request::kUri.Uri, Send(message, options));
    }

    // The first of the requests that the server takes, asked as above; nothing when it takes none.
    template <class Request>
    std::optional<Request> AskFirst(const std::vector<Request>& candidates)
    {
        (void)kAsked<Request>;
        // Candidates are really sent, in order, and the loop stops at the first success, so at
        // most one of them takes effect. A refusal is passed over without a failure and its answer
        // is not checked. An empty list also gives nothing, so the caller's ASSERT_TRUE covers
        // both "none fits" and "all refused".
        for (const Request& candidate : candidates)
            if (const auto request = Send(candidate); request.IsSucceeded())
            {
                Checked(Request::kUri.Uri, request);
                // The accepted request is returned and not its answer, so that a caller can undo
                // the same change, as the equipment tests do.
                return candidate;
            }
        return std::nullopt;
    }

    // The same for a message that is fetched from its path.
    template <class Response>
    Response Fetch()
    {
        (void)kFetched<Response>;
        // With no request object to name the route, the address is put together here from the
        // current game server and the path. SendRequest comes back before the answer does, and
        // Checked needs a finished request, hence the wait.
        auto request = NetworkManager::Instance().SendRequest<Response>(
            NetworkManager::ServerInfo->GameServer + std::string(Response::kPath), {.HandleErrors = false});
        Player.WaitUntil([&] { return request.IsDone(); }, "the answer");
        return Checked(Response::kPath, request);
    }

private:
    // The uri is the lookup key into kAlsoState and kIgnored, so it must be the route exactly as
    // the message declares it, without the server's address.
    template <class Response>
    static Response Checked(std::string_view uri, const NetworkRequest<Response>& request)
    {
        // This expectation does not end the test; the keys that did arrive are still compared.
        EXPECT_TRUE(request.IsSucceeded()) << uri << " " << request.GameError().TypeString;
        // A set, so that a key left unread in each of fifty list elements is reported once, under
        // its "[]" path.
        std::set<std::string> unread;
        // A message without members reads nothing.
        if constexpr (std::is_empty_v<Response>)
            for (const auto& [key, value] : request.JsonObject().Entries())
                unread.insert(key);
        else
            Unread(request.JsonObject(), TypeOf<Response>(), "", unread);
        // For these routes the same answer is walked a second time, against the further type.
        if (const auto state = kAlsoState.find(uri); state != kAlsoState.end())
        {
            std::set<std::string> unreadByState;
            Unread(request.JsonObject(), *state->second(), "", unreadByState);
            // Only keys that neither type reads stay. Both walks begin at the root with an empty
            // path, so the same key has the same string in both sets.
            std::erase_if(unread, [&](const std::string& key) { return !unreadByState.contains(key); });
        }
        // Both tables compare the full path. The purse therefore covers keys at the top of an
        // answer only: "gold" is passed over on every route, while "reward.gold" would be reported
        // unless kIgnored named it with its route.
        for (const std::string& key : unread)
            if (!kIgnored.contains({uri, key}) && !kPurse.contains(key))
                ADD_FAILURE() << uri << " answers \"" << key << "\", which its message does not read";
        return request.Result();
    }
};

// The routes that the client's messages name.
std::set<std::string> ClientRoutes()
{
    // Three spellings count as a route: one right after "kUri{", after ".Uri = " and after "kPath
    // = ". For kPath = "/a/b" the first group is /a/b. A message must keep to one of them, spaces
    // included; otherwise the cover test reports its asked route as one that the sources lack. The
    // raw string carries the delimiter "re" because the pattern itself contains a closing bracket
    // followed by a quote.
    static const std::regex kRoute(R"re((?:kUri\{|\.Uri = |kPath = )"([^"]+)")re");
    std::set<std::string> routes;
    // The message sources are read while the test runs, so the source tree must be present. The
    // iterator does not descend into subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(BuildPaths::Source() / "src/net/messages"))
    {
        // The text needs a name of its own, since the matches below point into it and would dangle
        // if it were a temporary.
        const std::string text = Files::Read(entry.path());
        for (auto found = std::sregex_iterator(text.begin(), text.end(), kRoute); found != std::sregex_iterator();
             ++found)
            routes.insert((*found)[1]);
    }
    return routes;
}
} // namespace

// A route that no test asks is one whose keys can drift unseen.
TEST(AnswerKeysCover, EveryRouteOfTheClientIsAskedOrListedWithTheReason)
{
    // Needs no account and no server, as the asked routes are already registered when the first
    // test starts. It gives the same result when run alone.
    const std::set<std::string> routes = ClientRoutes();
    // A wrong folder or a pattern that no longer matches would leave few routes or none, and the
    // first loop below would then pass without checking anything.
    ASSERT_GT(routes.size(), 150u) << "the sources were read";
    // The two sides must differ, so exactly one of them holds. A route neither asked nor listed
    // fails, and so does one that is both, which forces the entry out of kUnreached once a test
    // asks the route.
    for (const std::string& route : routes)
        EXPECT_NE(Asked().contains(route), kUnreached.contains(route)) << route;
    // The other direction catches a route that is asked but not found in the sources. The copy
    // into a string is needed because the set of routes cannot be searched with a view.
    for (const std::string_view route : Asked())
        EXPECT_TRUE(routes.contains(std::string(route))) << route;
}

TEST_F(AnswerKeys, TheAccount)
{
    Ask(VersionReqeust("android", "1.0"), {.HandleErrors = false, .Version = true});
    Ask(LoadRequest{});
    Ask(UserSyncRequest{});
    Ask(InitUserRequest{});
    Ask(LobbyBannerInfoRequest{});
    Ask(UpdatePushRequest{.RemotePush = true});
    Ask(SetSaveCustomDataRequest{.Idx = static_cast<Enumerations::CustomDataType>(1), .customData = "{}"});
    Ask(SetLoadCustomDataRequest{});
    Ask(UpdateReadStoryRequest{});
    // A platform's sign-in, checked and then linked to this account.
    const Ref<ZidAvezedizAver> platform = GameInstance::Platform();
    ASSERT_TRUE(platform);
    // The last supported type is used for the sign-in and again for both account requests, which
    // must name the type that the proof was issued for.
    const auto type = platform->GetSupportedLoginTypes().back();
    // Login returns before anyone has signed in; the result fills in after the dialog has been
    // answered. The user id and proof are therefore read only after the wait and the success check
    // below.
    const Shared<SocialLoginCallback> login = platform->Login(type, "");
    Player.Wait("SignInDialog/UserId");
    Player.Tap("SignInDialog/UserId");
    Player.Type("key.holder");
    Player.Tap("SignInDialog/Confirm");
    Player.WaitUntil([&] { return login->IsDone(); }, "the sign-in");
    ASSERT_TRUE(login->IsSucceeded);
    Ask(CheckAccountRequest{.LoginType = type, .UserID = login->UserID, .DeviceID = "keys", .IdToken = login->Proof});
    Ask(ChangeAccountRequest{.LoginType = type, .UserID = login->UserID, .DeviceID = "keys", .IdToken = login->Proof});
    Ask(TeamInfoRequest{{.UserID = DataManager::UserData()->ID, .TeamNumber = 1}});
    Ask(ChangeNicknameRequest{.Nickname = "Keyholder"}).Apply("Keyholder");
    Ask(SendPendingSystemChatMessageRequest{});
    Ask(LoginRequest{.DeviceID = "answer-keys"});
    Ask(RequestwithDrwal{});
}

// The test battle's teams come from a server started for developers.
TEST_F(AnswerKeys, TheDevelopersTeams)
{
    DevServer::Server developers({.DeveloperRoutes = true});
    const Shared<ServerList::ServerInfo> before = NetworkManager::ServerInfo;
    // A copy of the present information in which only the game server changes. Editing the shared
    // object itself would change "before" too, and there would be nothing to go back to.
    auto info = MakeShared<ServerList::ServerInfo>(*before);
    info->GameServer = developers.Url();
    NetworkManager::SetServerInformation(info);
    // Runs on every way out, including the early return of a failed assertion. Being declared
    // after the server, it is destroyed first, so the client points back to the usual server
    // before this one goes away.
    const ScopeGuard restore([&] { NetworkManager::SetServerInformation(before); });
    // The id is taken from the invented players of the current tables and not written out, so it
    // stays valid when the tables change.
    const auto& invented = DevServer::ArenaRules::InventedPlayers(GameTables::Current());
    ASSERT_FALSE(invented.empty());
    Ask(TeamInfoRequestDev{.UserID = invented.front().Id});
}

// Battles in these tests keep one order: the start answers a token, LetBattleRun follows, and the
// end hands that token back. The sweep and the chapter reward come after the win they build on.
TEST_F(AnswerKeys, Adventure)
{
    Ask(RequestStageClear{.mChapter = 1, .mDifficulty = 1});
    Ask(RequestDropLimitInfo{});
    Ask(StageFriendSoulListRequest{});
    const auto start = Ask(AdventureStartRequest{.StageID = kStage, .TeamNumber = 1});
    TestRequests::LetBattleRun();
    Ask(AdventureEndRequest{.BattleToken = start.BattleToken, .Result = WinResult::Win, .StarCount = 0b111});
    Ask(AdventureSweepRequest{.StageID = kStage, .TeamPos = 1, .SweepCount = 1});
    Ask(ChapterClearRewardRequest{.RewardIdx = 0, .Chapter = 1, .Difficulty = 1});
}

TEST_F(AnswerKeys, TowerAndTemples)
{
    // The floor comes from the player's state, so the test follows the account if its progress is
    // changed.
    const auto tower =
        Ask(InfinityTowerStartRequest{.TeamIndex = 1, .CurrentFloor = DataManager::UserData()->MaxFloor});
    TestRequests::LetBattleRun();
    Ask(InfinityTowerEndRequest{.BattleToken = tower.BattleToken, .Result = WinResult::Win});
    Ask(InfinityTowerSweepRequest{.Type = 0});
    Ask(InfinityTowerFriendRequest{});
    // Taking the day from the state and not from a constant keeps the request valid on whichever
    // weekday the test runs.
    const int today = static_cast<int>(DataManager::UserData()->DailyDungeon.DayOfWeek);
    const auto temple = Ask(DailyDungeonStartRequest{
        .TeamIndex = 1, .DayOfWeek = today, .DifficultyType = 1, .Kind = static_cast<int>(DailyDungeonType::Piece)});
    TestRequests::LetBattleRun();
    Ask(DailyDungeonEndRequest{.BattleToken = temple.BattleToken, .Result = WinResult::Win});
}

TEST_F(AnswerKeys, ArenaAndColosseum)
{
    Ask(ArenaInfoRequest{});
    Ask(ArenaRankRequest{{.NationId = static_cast<int>(SupportedCountry::WOR)}});
    Ask(ArenaNationRankRequest{});
    Ask(ArenaFriendRequest{});
    Ask(ArenaBattleRecordRequest{});
    Ask(ArenaBattleReplayRequest{});
    Ask(RandomReplayRequest{.Prefix = std::string(ReplayFiles::kPrefix)});
    Ask(ArenaWorldBattleRecordRequest{.TargetNation = SupportedCountry::WOR});
    Ask(ArenaRewardBoxListRequest{});
    Ask(CheckArenaSeasonRewardRequest{.BattleType = "arena"});
    // AvailableSouls also lists souls that the account does not have, so HasSoul has to pick out
    // those that can fight.
    std::vector<int> team;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        if (soul->HasSoul())
            team.push_back(id);
    // Fifteen are enough because the colosseum teams reuse the five of the arena team. The check
    // also makes the range of the first five below valid.
    ASSERT_GE(team.size(), 15u) << "an arena team and three colosseum teams";
    Ask(SetPartyRequest{.PartyType = "ARENA", .Parties = {{"1", {team.begin(), team.begin() + 5}}}});
    const auto arena = Ask(ArenaStartRequest{});
    Ask(ArenaUserInfoRequest{.OpponentId = arena.Opponent->id, .Nation = arena.Opponent->Nation});
    TestRequests::LetBattleRun();
    Ask(ArenaEndRequest{.BattleToken = arena.BattleToken, .ResultArena = "win"});
    // A second win earns a second box, so that ending a box with gems and opening one can each
    // have a box of its own.
    const auto again = Ask(ArenaStartRequest{});
    TestRequests::LetBattleRun();
    Ask(ArenaEndRequest{.BattleToken = again.BattleToken, .ResultArena = "win"});
    // The slots are read from the answer, as a box's place in the list need not be its slot
    // number.
    const auto boxes = Ask(ArenaInfoRequest{}).Boxes;
    ASSERT_EQ(boxes.size(), 2u);
    Ask(ArenaRewardBoxEndRequest{.Slot = boxes[0].Slot, .UseGem = 1000});
    Ask(ArenaRewardBoxOpenRequest{.Slot = boxes[1].Slot});
    Ask(GetArenaSeasonRewardRequest{});

    OrderedMap<std::string, std::vector<int>> teams;
    // Places are cut into teams of five under the keys "1" to "3": places 0 to 4 give 0 / 5 + 1 =
    // 1, place 7 gives 2 and place 14 gives 3.
    for (size_t place = 0; place < 15 && place < team.size(); ++place)
        teams[std::to_string(place / 5 + 1)].push_back(team[place]);
    Ask(SetColosseumPartyRequest{.Parties = teams});
    Ask(ColosseumInfoRequest{});
    Ask(ColosseumRankRequest{{.NationId = static_cast<int>(SupportedCountry::WOR)}});
    Ask(ColosseumNationRankRequest{});
    Ask(ColosseumFriendRequest{});
    Ask(ColosseumBattleRecordRequest{});
    Ask(ColosseumWorldBattleRecordRequest{{.TargetNation = SupportedCountry::WOR}});
    Ask(HarvestArenaPointRequest{});
    const auto colosseum = Ask(ColosseumBattleStartRequest{});
    Ask(ColosseumUserInfoRequest{.OpponentId = colosseum.Opponent->id, .Nation = colosseum.Opponent->Nation});
    TestRequests::LetBattleRun();
    Ask(ColosseumBattleEndRequest{.Win = true, .BattleToken = colosseum.BattleToken});
    // One win brings one box here, and it serves both requests: it is opened first and then ended
    // with gems. The other order would leave nothing to open.
    const auto won = Ask(ColosseumInfoRequest{}).Boxes;
    ASSERT_EQ(won.size(), 1u);
    Ask(ColosseumRewardBoxOpenRequest{{.Slot = won[0].Slot}});
    Ask(ColosseumRewardBoxEndRequest{{.Slot = won[0].Slot, .UseGem = 1000}});
}

// These requests need nothing prepared. Where a list comes back empty only the outer keys are
// checked; the friend and mail tests ask several of the same lists again after adding to them.
TEST_F(AnswerKeys, SocialLists)
{
    Ask(LoadMailRequest{});
    Ask(LogMailRequest{});
    Ask(MyFriendListRequest{});
    Ask(ReciveFriendListRequest{});
    Ask(SendFriendListRequest{});
    Ask(RecommendFriendListRequest{});
    Ask(SearchFriendRequest{.Name = "a"});
    Ask(RequestEventMissionList{});
    Ask(GetEventInfoRequest{});
    Ask(NewEventRequest{});
    Ask(DispatchListRequest{});
}

// Store answers that can be asked at once, without buying anything first. The cost list of soul
// pieces and the purchase offers are asked again further down, where their contents are used.
TEST_F(AnswerKeys, StoreLists)
{
    Ask(ShopInstanceListRequest{});
    Ask(GetEventStoreInfoRequest{});
    Ask(WishListRequest{});
    Ask(RequestPrcShopShowLoad{});
    Ask(RequestPurchaseInductionCheckComplete{});
    Ask(MakeItemLimitRequest{});
    Ask(RequestSoulPieceUpGradeInfo{});
}

// Asked without founding a clan first, whereas the Clans test repeats ClanInfoRequest as a clan's
// master, so both forms of that answer are checked.
TEST_F(AnswerKeys, ClanLists)
{
    Ask(ClanInfoRequest{});
    Ask(ClanListRequest{.MinIdx = 0, .PagePerCount = 20});
    Ask(ClanSearchNameRequest{.SearchName = "a"});
    Ask(ClanCheckEventRequest{});
    Ask(ClanRaidTotalClanRankRequest{});
    Ask(FriendRaidListRequest{});
    Ask(FriendRaidTotalRankListRequest{});
}

TEST_F(AnswerKeys, Raids)
{
    const Shared<RaidData> found = ModeSteps::FindRaid(Player, kStage);
    ASSERT_TRUE(found);
    // The player found the raid, so the same id stands for the finder in every request below and
    // for the member whose record is looked up.
    const uint64_t me = DataManager::UserData()->ID;
    Ask(FriendRaidListRequest{});
    const auto start = Ask(RaidStartRequest{.TeamIndex = 1, .RaidID = found->RaidID, .RaidFinderID = me});
    TestRequests::LetBattleRun();
    // One point of damage leaves the raid alive, so that the user info, the ranking and the sweep
    // can be asked about a raid still running and already fought.
    Ask(RaidEndResultRequest{.BattleToken = start.BattleToken, .IsWinResult = WinResult::Win, .TotalDamage = 1});
    Ask(RaidUserInfoRequest{.FinderId = me, .RaidId = found->RaidID, .TargetMemberId = me});
    Ask(FriendRaidRankListRequest{.RaidId = found->RaidID, .FinderId = me});
    Ask(RaidSweepResultRequest{.ID = me});
    Ask(FriendRaidSupportRequest{});
    // The second fight deals the raid's full health, which is enough whatever the first one and
    // the sweep took off. The reward can only be claimed after it.
    const auto kill = Ask(RaidStartRequest{.TeamIndex = 1, .RaidID = found->RaidID, .RaidFinderID = me});
    TestRequests::LetBattleRun();
    Ask(RaidEndResultRequest{
        .BattleToken = kill.BattleToken, .IsWinResult = WinResult::Win, .TotalDamage = found->Proto()->MaxHp});
    Ask(RaidRewardRequest{.RaidFinderId = me, .RaidId = found->RaidID});
    Ask(FriendRaidTotalRankListRequest{});
}

TEST_F(AnswerKeys, SoulsAndItems)
{
    const UserData& user = *DataManager::UserData();
    const auto soul =
        std::ranges::find_if(user.AvailableSouls, [](const auto& entry) { return entry.second->HasSoul(); });
    ASSERT_NE(soul, user.AvailableSouls.end());
    const int soulId = soul->first;
    Ask(AssessmentListRequest{.SkinId = soulId, .OrderType = 1});
    Ask(AssessmentCommentRequest{.UserId = user.ID, .SkinId = soulId, .Star = 5, .Comment = "Fine"});
    // Asked again after the comment was written. The list now holds at least that review, so its
    // element keys are checked and there is an id to vote on.
    const auto reviews = Ask(AssessmentListRequest{.SkinId = soulId, .OrderType = 1}).RatingList;
    ASSERT_FALSE(reviews.empty());
    Ask(AssessmentRecommendRequest{.UserId = user.ID, .ID = reviews.front()->ID, .VoteType = 1});
    Ask(SoulUpgradeRequest{.ProtoID = soulId});
    Ask(SkillEnchantRequest{{.SoulProtoID = soulId, .SkillID = soul->second->Skills[0]}});
    // Each soul of grade 2 or higher is a candidate, and the server decides which one may change.
    std::vector<ChangeSoulAttributionRequest> attributions;
    for (const auto& [id, each] : user.AvailableSouls)
        if (each->Grade >= 2)
            attributions.push_back({.SoulID = id, .Grade = 2});
    ASSERT_TRUE(AskFirst(attributions));
    Ask(SoulSetRequest{.Dic_SkinIds = {{1, soulId}}});
    Ask(ExpansionInventoryRequest{});
}

TEST_F(AnswerKeys, MissionsAndStore)
{
    Ask(ShopBuyRequest{.ItemID = 92});
    Ask(ShopBuyRequest{.ItemID = 41});
    Ask(ShopAdBuyRequest{.Number = 1});
    Ask(WishUpdateRequest{{.KnightProtoId = 0}});
    Ask(CouponGetRewardRequest{.CouponCode = "LANTERNFALL"});
    // Read after the purchases and the coupon. One mail is then taken alone before all are taken
    // together, as the other order could leave no mail for the single request.
    const auto mails = Ask(LoadMailRequest{}).Mails;
    ASSERT_FALSE(mails.empty());
    Ask(ReceiveMailRequest{.MailID = mails.front()->ID});
    Ask(ReceiveAllMailRequest{});
    Ask(GetEventRewardRequest{});
}

TEST_F(AnswerKeys, Clans)
{
    // The name is checked before the clan is founded, while it is still free.
    Ask(CheckClanNameRequest{.Name = "Keepers"});
    const auto clan =
        static_cast<uint64_t>(Ask(CreateClanRequest{.ClanName = "Keepers", .EmblemId = 2, .JoinType = 2}).ClanId);
    Ask(ClanInfoRequest{});
    Ask(ClanAttendRequest{});
    Ask(ClanModifyInfoRequest{.EmblemId = 3, .Introduction = "Kind words", .JoinType = 2});
    Ask(ClanJoinWaitListRequest{});
    Ask(ClanMemberInfoListRequest{.ClanId = clan});
    Ask(ClanRaidInfoRequest{});
    Ask(RequestClanWarLobby{});
    Ask(RequestClanUserList{});
    Ask(RequestClanWarTeamList{});
    Ask(RequestClanRankList{});
    Ask(RequestClanWarBattleInfo{});
    Ask(RequestClanWarPersonalRecode{});
    Ask(RequestClanWarHistory{});
    Ask(ClanWarInfoRequest{});
    Ask(ClanWarJoinCheckRequest{.Mode = "OK"});
    // Stays last, because the requests above ask about the clan that this one deletes.
    Ask(ClanDeleteRequest{});
}

TEST_F(AnswerKeys, Friends)
{
    // Each account is logged in once just to learn its id, which the requests below need.
    Game.LogIn("keys-friend");
    const uint64_t other = DataManager::UserData()->ID;
    Game.LogIn("keys-stranger");
    const uint64_t stranger = DataManager::UserData()->ID;
    Game.LogIn();
    const uint64_t me = DataManager::UserData()->ID;
    Ask(RequestFriendRequest{.UserID = other});
    Ask(RequestFriendRequest{.UserID = stranger});
    Ask(CancelRequestFriendRequest{.UserID = stranger});
    // After the single cancel the stranger is asked again through the request for many, and the
    // cancel for all then withdraws what is still open.
    Ask(AllRequestFriendRequest{{{-1, stranger}}});
    Ask(AllCancelFriendRequest{});
    // The cancel for all left nothing pending, so both are asked anew: one to accept and one to
    // reject.
    Ask(RequestFriendRequest{.UserID = other});
    Ask(RequestFriendRequest{.UserID = stranger});
    Game.LogIn("keys-stranger");
    Ask(RejectFriendRequest{.UserID = me});
    // The only request sent to this account here has just been rejected, so the call for all must
    // go through with nothing left to do. The same holds for accepting all below.
    Ask(AllRejectFriendRequest{});
    Game.LogIn("keys-friend");
    Ask(ReciveFriendListRequest{});
    Ask(AcceptFriendRequest{.UserID = me});
    Ask(AllAcceptFriendRequest{});
    // Points go to a friend, so this has to follow the acceptance.
    Ask(SendPointFriendRequest{.UserID = me});
    Game.LogIn();
    Ask(AllSendPointFriendRequest{});
    Ask(MyFriendListRequest{});
    // Comes after the points and the friend list, both of which need the friendship still in
    // place.
    Ask(DeleteFriendRequest{.UserID = other});
}

TEST_F(AnswerKeys, ClanMembers)
{
    Game.LogIn("keys-member");
    const uint64_t member = DataManager::UserData()->ID;
    Game.LogIn();
    const auto clan =
        static_cast<uint64_t>(Ask(CreateClanRequest{.ClanName = "Keyward", .EmblemId = 2, .JoinType = 2}).ClanId);
    Game.LogIn("keys-member");
    Ask(ClanJoinRequest{.ClanId = clan});
    Ask(ClanCancelJoinRequest{.ClanId = clan});
    // The cancelled application is gone, and the master needs a new one to accept.
    Ask(ClanJoinRequest{.ClanId = clan});
    Game.LogIn();
    Ask(ClanJoinAcceptRequest{.TargetUserId = member, .Accept = 1});
    Ask(ClanSubmasterRequest{.TargetUserId = member, .Action = 1, .Order = 1});
    // Once the lead has passed on, the founder can withdraw without dissolving the clan, and the
    // member, now its master, asks for the waiting list.
    Ask(ClanMasterTransferRequest{.TargetUserId = member});
    Ask(ClanWithdrawRequest{});
    Game.LogIn("keys-member");
    Ask(ClanJoinWaitListRequest{});
}

TEST_F(AnswerKeys, ClanRaidAndWars)
{
    // Set before the first login, so that the clan, the raid and the war preparations all fall on
    // the ready day.
    WallClock::Set(kReadyDay);
    // The clock is shared by the whole process. The guard puts it back even when an assertion ends
    // the test early, so later tests do not run in 2027.
    const ScopeGuard resetClock([] { WallClock::Reset(); });
    Game.LogIn("keys-master");
    const uint64_t master = DataManager::UserData()->ID;
    // With JoinType 1 the warrior's join takes effect at once. The clans founded with 2 in the
    // ClanMembers test need the master to accept.
    const auto clan = Ask(CreateClanRequest{.ClanName = "Warhold", .EmblemId = 1, .JoinType = 1}).ClanId;
    Game.LogIn("keys-warrior");
    const uint64_t member = DataManager::UserData()->ID;
    Ask(ClanJoinRequest{.ClanId = static_cast<uint64_t>(clan)});

    Fetch<ContentsStatusResponse>();
    // The boss is picked from the answer just as the panel does it, and its FindUserID is what the
    // raid requests below send as the raid's id.
    const Shared<RaidData> boss = MainClanRaidPanel::BossOf(Ask(ClanRaidInfoRequest{}).ClanRaidInfo);
    ASSERT_TRUE(boss);
    const auto raid = Ask(ClanRaidStartRequest{.TeamIndex = 1, .RaidID = boss->FindUserID});
    ClanRaidEndResultRequest end;
    end.BattleToken = raid.BattleToken;
    end.TotalDamage = 1000;
    TestRequests::LetBattleRun();
    Ask(end);
    Ask(ClanRaidMemberRankingRequest{.RaidId = boss->FindUserID});
    Ask(ClanRaidSweepResultRequest{.ID = boss->FindUserID});

    const int soul = DataManager::UserData()->AvailableSouls.begin()->first;
    // One soul is enough for a war party; zeros fill the other four places.
    Ask(RequestClanWarSetParty{.Cp = 100, .Party = {soul, 0, 0, 0, 0}});
    Ask(RequestClanWarSetReady{.Ready = 1});
    // Both members set a party and report ready before the master names them for the war. The
    // setting is sent from the master's login.
    Game.LogIn("keys-master");
    Ask(RequestClanWarSetParty{.Cp = 100, .Party = {soul, 0, 0, 0, 0}});
    Ask(RequestClanWarSetReady{.Ready = 1});
    Ask(RequestClanWarSetting_modifiy{.UserCount = 10,
                                      .IncludeUserIds = {static_cast<int64_t>(master), static_cast<int64_t>(member)}});
    // Tuesday the 5th plus two days is Thursday the 7th, a battle day, so opponents can be listed
    // and fought.
    WallClock::Advance(TimeSpan::FromDays(2));
    const auto opponents = Ask(RequestClanOppenentUserList{}).OpponentList;
    ASSERT_FALSE(opponents.empty());
    const auto war = Ask(RequestClanWarStart{.TargetUserId = opponents.front()->UserId});
    TestRequests::LetBattleRun();
    Ask(RequestClanWarEnd{.BattleToken = war.BattleToken, .BattleResult = "win"});
    // The battle info and the personal record are asked after a fight, when they have entries to
    // check; the Clans test asks them without one.
    Ask(RequestClanWarBattleInfo{});
    Ask(RequestClanWarPersonalRecode{});
    // Three more days lead to Sunday the 10th, past the battle, before the history is asked.
    WallClock::Advance(TimeSpan::FromDays(3));
    Ask(RequestClanWarHistory{});
    Ask(ClanWithdrawUserRequest{.TargetUserId = member});
}

// The clan battles of the older kind.
TEST_F(AnswerKeys, ClanBattles)
{
    Ask(CreateClanRequest{.ClanName = "Oldward", .EmblemId = 2, .JoinType = 2});
    // The match precedes the battle, and the info is asked last, after a battle has been fought.
    Ask(ClanWarMatchRequest{.LimitTime = 1});
    const int soul = DataManager::UserData()->AvailableSouls.begin()->first;
    Ask(SetPartyRequest{.PartyType = "ARENA", .Parties = {{"1", {soul, 0, 0, 0, 0}}}});
    const std::string token = Ask(ClanWarStartRequest{}).BattleToken;
    TestRequests::LetBattleRun();
    Ask(ClanWarEndRequest{.BattleToken = token, .ResultClanWar = "win"});
    Ask(ClanWarInfoRequest{});
}

TEST_F(AnswerKeys, Dispatches)
{
    // Souls of no team may go.
    std::set<int> inTeams;
    // Both kinds of teams count, so a soul that stands only in an arena party is left out as well.
    for (const auto* teams : {&DataManager::UserData()->Parties, &DataManager::UserData()->ArenaParties})
        for (const auto& [key, party] : *teams)
            inTeams.insert(party->SoulIDs.begin(), party->SoulIDs.end());
    std::vector<int> free;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        if (soul->HasSoul() && !inTeams.contains(id))
            free.push_back(id);
    // Two dispatches of three souls each; no soul is sent twice.
    ASSERT_GE(free.size(), 6u);
    Ask(DispatchUpgradeRequest{.Type = "JEWEL"});
    Ask(DispatchStartRequest{.Type = "JEWEL", .Level = 1, .List_Proto = {free[0], free[1], free[2]}});
    Ask(DispatchStartRequest{.Type = "TRAINING", .Level = 1, .List_Proto = {free[3], free[4], free[5]}});
    const auto away = Ask(DispatchListRequest{}).Dic_DispatchData;
    ASSERT_EQ(away.size(), 2u);
    // Cancelled while still under way. After the day that passes next, the dispatch would be over
    // and there would be nothing to cancel.
    Ask(DispatchCancelRequest{.ID = away[1]->ID});
    // The server's time moves on, so the remaining dispatch is finished when its end is asked.
    Game.Server().AdvanceTime(TimeSpan::FromDays(1));
    Ask(DispatchEndRequest{.ID = away[0]->ID});
}

TEST_F(AnswerKeys, Lessons)
{
    // The lesson is saved as done before its reward is claimed.
    Ask(TutorialSaveRequest{TUTORIAL_TARGET::OPEN_DISPATCH});
    Ask(TutorialGetRewardRequest{TUTORIAL_TARGET::OPEN_DISPATCH});
}

TEST_F(AnswerKeys, ItemsAndGrowth)
{
    using Enumerations::ItemType;
    const UserData& user = *DataManager::UserData();
    std::map<ItemType, std::vector<Shared<ItemData>>> free;
    // The pieces are sorted by type, leaving out those that a soul wears and those without a
    // prototype, whose type could not be read.
    for (const auto& [id, item] : user.Items)
        if (item->Proto() && item->EquippedSoulID == 0)
            free[item->Proto()->eType].push_back(item);
    std::vector<Shared<BaseSoulData>> souls;
    for (const auto& [id, soul] : user.AvailableSouls)
        if (soul->HasSoul())
            souls.push_back(soul);
    ASSERT_GE(free[ItemType::EQUIPMENT].size(), 8u);
    // The reference stays good although free is indexed with other types later, as inserting into
    // a std::map does not move its existing values.
    const auto& gear = free[ItemType::EQUIPMENT];
    const auto& soul = *souls.front();

    // Wearing: the first free piece that fits a slot of the soul, then off again.
    const auto wear = [&](ItemType type, int slots) {
        // Pairs each item with slots 0 to "slots" inclusive, and the server's refusals find the
        // fit. The cap bounds the number of requests: with slots up to 4 an item gives five tries,
        // so forty items reach the 200.
        std::vector<SlotChange> tries;
        for (const Shared<ItemData>& item : free[type])
            for (int slot = 0; slot <= slots && tries.size() < 200; ++slot)
                tries.push_back({.SoulID = soul.ProtoID, .SlotIndex = slot, .ItemID = item->ID});
        return tries;
    };
    // The request is passed only for its type. Each kind of equip request is built from the same
    // SlotChange, which lets one list of tries serve gear, runes and costumes.
    const auto onto = [](const std::vector<SlotChange>& tries, auto request) {
        std::vector<decltype(request)> requests;
        for (const SlotChange& each : tries)
            requests.push_back({each});
        return requests;
    };
    const auto piece = AskFirst(onto(wear(ItemType::EQUIPMENT, 4), EquipItemRequest{}));
    ASSERT_TRUE(piece);
    // The accepted request names soul, slot and item, and the same three take the piece off again.
    // This must happen before the sales below, since the piece worn may be the first of the gear.
    Ask(UnEquipItemRequest{*piece});
    const auto rune = AskFirst(onto(wear(ItemType::RUNE, 5), EquipRuneRequest{}));
    ASSERT_TRUE(rune);
    Ask(UnEquipRuneRequest{*rune});
    const auto costume = AskFirst(onto(wear(ItemType::COSTUME, 3), EquipCostumeRequest{}));
    ASSERT_TRUE(costume);
    Ask(UnEquipCostumeRequest{*costume});

    // These two pieces are gone from the account afterwards but stay in the local list, which is
    // why the searches below begin at index 2.
    Ask(SellItemRequest{.List_ItemIds = {gear[0]->ID}});
    Ask(DismantleItemRequest{.List_ItemIds = {gear[1]->ID}});
    // Index 0 in the lock requests means the first property, so a piece is needed whose first
    // property is set. The unlock leaves the piece as it was for the steps that follow.
    const auto withOption = std::ranges::find_if(gear.begin() + 2, gear.end(), [](const Shared<ItemData>& item) {
        return !item->Properties.empty() && item->Properties[0].Type != Enumerations::ItemPropertyType::None;
    });
    ASSERT_NE(withOption, gear.end());
    Ask(ItemOptionLockRequest{.ItemID = (*withOption)->ID, .Index = 0});
    Ask(ItemOptionUnlockRequest{.ItemID = (*withOption)->ID, .Index = 0});

    std::vector<EnchantItemRequest> enchants;
    std::vector<UpgradeItemRequest> upgrades;
    std::vector<ItemOptionChangeRequest> changes;
    // An option change takes a spare piece of the same kind as its material.
    const auto sameKind = [](const ItemData& item, const ItemData& other) {
        const auto proto = item.ProtoAs<ProtoData::EquipmentItemProto>();
        const auto otherProto = other.ProtoAs<ProtoData::EquipmentItemProto>();
        return otherProto->Tier == proto->Tier && other.Grade == item.Grade &&
               otherProto->eSubType == proto->eSubType && otherProto->eClassType == proto->eClassType;
    };
    // Option changes are tried for each ordered pair of like pieces from the third tier up, never
    // a piece with itself: three alike give six candidates.
    for (const Shared<ItemData>& item : gear | std::views::drop(2))
    {
        enchants.push_back({.ItemID = item->ID});
        if (item->Tier() >= 3)
            for (const Shared<ItemData>& material : gear | std::views::drop(2))
                if (material != item && sameKind(*item, *material))
                    changes.push_back({.ChangeItemID = item->ID, .MaterialID = material->ID});
    }
    ASSERT_TRUE(AskFirst(enchants));
    ASSERT_TRUE(AskFirst(changes));
    // The third tier takes its next form once fully enchanted.
    for (const Shared<ItemData>& item : gear)
        if (item->Tier() == 3 && item->Grade >= 2 && upgrades.empty())
        {
            // Sent directly, because the loop ends on the server's refusal, which Ask would record
            // as a failure. The check for an empty list above keeps this spending to a single
            // piece.
            while (Send(EnchantItemRequest{.ItemID = item->ID}).IsSucceeded())
                ;
            upgrades.push_back({.ItemID = item->ID});
        }
    ASSERT_TRUE(AskFirst(upgrades));

    std::vector<ItemUseRequest> uses;
    std::vector<SoulExpTokenRequest> tokens;
    for (const Shared<ItemData>& item : free[ItemType::USABLE])
        uses.push_back({.ItemID = item->ID, .UseCount = 1});
    // Experience goes to the soul of the lowest level.
    const auto lowest = std::ranges::min(souls, {}, [](const Shared<BaseSoulData>& each) { return each->Level; });
    for (const Shared<ItemData>& item : free[ItemType::CONSUMABLE])
        tokens.push_back({.SkinID = lowest->ProtoID, .ItemID = static_cast<uint32_t>(item->ID), .Count = 1});
    ASSERT_TRUE(AskFirst(uses));
    ASSERT_TRUE(AskFirst(tokens));

    // Runes: one stack upgraded, one mixed, one pair of the highest level mixed to the next grade.
    const int perUpgrade = DataManager::GameSettings().RuneUpgradeCount;
    std::vector<RuneUpgradeRequest> runeUpgrades;
    std::vector<RuneMixRequest> mixes;
    std::vector<RuneMixGradeRequest> gradeMixes;
    for (const Shared<ItemData>& rune : free[ItemType::RUNE])
    {
        if (rune->Count >= perUpgrade)
        {
            runeUpgrades.push_back({{.Dic_Items = {{rune->ID, perUpgrade}}}});
            mixes.push_back({{.Dic_Items = {{rune->ID, perUpgrade}}}});
        }
        // The rune's level is not tested here; the server's refusal sorts out pairs that cannot
        // rise a grade.
        if (rune->Count >= 2)
            gradeMixes.push_back({{.Dic_Items = {{rune->ID, 2}}}});
    }
    ASSERT_TRUE(AskFirst(runeUpgrades));
    ASSERT_TRUE(AskFirst(mixes));
    ASSERT_TRUE(AskFirst(gradeMixes));

    std::vector<MakeItemRequest> recipes;
    // All recipes are offered once, and the first that the account can make is made.
    for (const auto& recipe : DataManager::Recipes().Values())
        recipes.push_back({.MakeId = recipe->ID, .MakeCount = 1});
    ASSERT_TRUE(AskFirst(recipes));

    std::vector<PassiveSkillEnchantRequest> passives;
    for (const Shared<BaseSoulData>& each : souls)
        passives.push_back({{.SoulProtoID = each->ProtoID, .SkillID = each->PassiveProtoID}});
    ASSERT_TRUE(AskFirst(passives));

    // The first cost row sets the conditions. If it asked for grade 3 and 20 pieces, a soul that
    // began at grade 3, now stands at 4 and has 25 pieces would be offered with 20 of them; one
    // still at grade 3 would not. The lists of ids and counts run in parallel.
    const std::vector<SoulPieceUpgradeCost> costs = Ask(RequestSoulPieceUpGradeInfo{}).listSoulPiece;
    ASSERT_FALSE(costs.empty());
    std::vector<RequestSoulPieceUpGradeResult> syntheses;
    for (const auto& [id, each] : user.AvailableSouls)
        if (each->Proto()->iDefaultGrade == costs.front().Grade && each->Grade != costs.front().Grade &&
            each->CardPieceCount() >= costs.front().NeedCount)
            syntheses.push_back({.mChangeGrade = costs.front().Grade,
                                 .mChangeType = costs.front().ChangeType,
                                 .mChangeCnt = 1,
                                 .mCardListIdx = {id},
                                 .mCardlistCnt = {costs.front().NeedCount}});
    ASSERT_TRUE(AskFirst(syntheses));
}

TEST_F(AnswerKeys, MailsMissionsAndOffers)
{
    // A soul chosen from a selection ticket in the mail.
    std::vector<SelectReceiveMailRequest> choices;
    // Each ticket is paired with every soul, but only one pair takes effect. The cast gives null
    // for a reward that is no usable item, and the test of the ticket passes over it. The loop
    // keeps the whole temporary answer alive, as it is bound through its member.
    for (const Shared<MailData>& mail : Ask(LoadMailRequest{}).Mails)
        if (const auto ticket = DataManager::Items()[mail->RewardProtoID].template As<ProtoData::UsableItemProto>();
            ticket && ticket->eSubType == Enumerations::UsableItemType::SOULSELECTTICKET)
            for (const auto& soul : DataManager::Souls().Values())
                choices.push_back({.MailID = mail->ID, .SelectID = soul->ID});
    ASSERT_TRUE(AskFirst(choices));

    // Ten stages won complete the first event mission.
    for (int won = 0; won < 10; ++won)
    {
        // Sent without the key check, which the Adventure test already makes for both routes. Each
        // win must still succeed, or the mission would fall short of ten.
        const std::string token = Send(AdventureStartRequest{.StageID = kStage, .TeamNumber = 1}).Result().BattleToken;
        TestRequests::LetBattleRun();
        ASSERT_TRUE(Send(AdventureEndRequest{.BattleToken = token, .Result = WinResult::Win}).IsSucceeded());
    }
    Ask(RequestEventMissionList{});
    Ask(RequestEventMissionReward{.ID = 1});
    // They complete a daily quest too.
    const UserData state = Ask(LoadRequest{});
    std::vector<QuestGetRewardRequest> quests;
    for (const auto& [id, quest] : state.Quests)
        if (quest->Status == Enumerations::ProgressStatus::Completed)
            quests.push_back({.ID = id});
    ASSERT_TRUE(AskFirst(quests));
    std::vector<AchievementGetRewardRequest> achievements;
    for (const auto& [id, achievement] : state.Achievements)
        if (achievement->Status == Enumerations::ProgressStatus::Completed)
            achievements.push_back({.ID = id});
    ASSERT_TRUE(AskFirst(achievements));

    // The starter package is offered to an account that grows to its level.
    Game.Server().EditAccounts([](DevServer::Account& account) {
        // One point short of the table's value: with 500 in the table the account gets 499, and
        // the experience of a single sweep carries it over the edge.
        account.Level = 11;
        account.Exp = GameTables::Current().AccountStats[11]->Exp - 1;
    });
    // The edit was made on the server's side; logging in again brings the changed account to the
    // client before the sweep.
    Game.LogIn();
    Ask(AdventureSweepRequest{.StageID = kStage, .TeamPos = 1, .SweepCount = 1});
    // Asked only after the level has risen, when there is an offer to take. Its own index is then
    // sent back to complete it.
    const auto offers = Ask(RequestPurchaseInductionCheckComplete{}).PuchaseInductionList;
    ASSERT_FALSE(offers.empty());
    Ask(RequestPurchaseInductionComplete{offers.front().Idx});
}

class NewAccountAnswerKeys : public AnswerKeys
{
protected:
    // Only the account differs; sending and checking are inherited.
    NewAccountAnswerKeys() : AnswerKeys("new") {}
};

TEST_F(NewAccountAnswerKeys, TheSummonLesson)
{
    // The summon is made first, since the accept refers to a result that must already be waiting.
    Ask(RequestTutorialGacha{.Itemid = 4});
    Ask(RequestGachaAccept{});
}
