/*
 * Sends hand-made JSON requests over HTTP to a development server and checks that forged sign-ins
 * and receipts, odd device ids, repeated rewards and extreme numbers are refused or harmless. A
 * refusal still arrives with HTTP status 200, so the tests read the error's name from the body. A
 * player's requests go through the Post that takes a Login, which adds the token and a rising
 * sequence number. Genuine proofs and receipts are signed with the installation's key, the one the
 * server checks against. Tests that need more than new accounts call StartServer again before
 * logging in the players they go on with.
 */
#include "devserver/Route.h"
#include "devserver/account/Account.h"
#include "devserver/routes/FriendRoutes.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SigningKey.h"
#include "engine/reflect/JsonValue.h"
#include "engine/runtime/Strings.h"
#include "net/WireFormat.h"
#include "tests/support/game/NetworkFixture.h"

#include <climits>
#include <regex>

// What anyone can send the development server with no client at all: claims of who they are, what they paid and how
// often they renamed, which the server must check for itself.
namespace
{
constexpr int kHandfulOfGems = 1000001;
constexpr int kPurseOfGems = 1000002;

// HMAC-SHA256 as 64 hex digits, the same length as the made-up proof and receipt signature below.
// The default key is fetched at each call, so it follows a changed setting or key file.
std::string Signed(const std::string& text, const std::string& key = SigningKey::Get())
{
    return Strings::ToHex(Crypto::HmacSha256(key, text));
}

// As the platform's sign-in and store sign them.
std::string ProofOf(const std::string& platform, const std::string& user)
{
    // The first word keeps a sign-in proof from serving as a receipt, and the line breaks keep the
    // fields apart: without them "ab" with "c" and "a" with "bc" would sign the same text.
    return Signed("identity\n" + platform + "\n" + user);
}
std::string ReceiptOf(const std::string& order, int product, uint64_t account)
{
    // The order is sent in the open before the dot, but product and account appear only in the
    // signed text, so the server has to take them from the request and the login when it checks.
    return order + "." + Signed("receipt\n" + order + "\n" + std::to_string(product) + "\n" + std::to_string(account));
}

// One player's login, as a client without the game would hold it.
struct Login
{
    std::string Token;
    int Sequence = 1;
    uint64_t Id = 0;
};

class ForgedRequests : public NetworkFixture
{
protected:
    ForgedRequests() { StartServer(); }

    JsonValue Post(const std::string& path, const JsonValue& body)
    {
        const HttpRequest answer = Complete(HttpRequest::Post(Server->Url() + path, body.ToJson()));
        EXPECT_EQ(answer.Status(), 200);
        return JsonValue::Parse(WireFormat::GetDecodedString(answer.Body()));
    }

    // A rename hands out a new token, which the login then goes on with.
    JsonValue Post(Login& login, const std::string& path, JsonValue body = JsonValue::Object())
    {
        // The number rises with refused requests too. Sent again, an old number would be taken for
        // a repeat and could get the earlier answer. The body is a copy, so a caller can reuse its
        // template for several requests.
        JsonValue answer = Post(path, body.Set("authToken", login.Token).Set("sequenceId", login.Sequence++));
        if (answer.Has("authToken"))
            login.Token = answer["authToken"].Text();
        return answer;
    }

    static JsonValue Body(std::string_view json) { return JsonValue::Parse(json); }

    JsonValue LogInAnswer(const JsonValue& body) { return Post("/user/login", body); }

    Login LogIn(const JsonValue& body)
    {
        const JsonValue answer = LogInAnswer(body);
        Login login{.Token = answer["authToken"].Text()};
        EXPECT_FALSE(login.Token.empty()) << answer.ToJson();
        // The id comes from loading the state, which uses up sequence number 1, so the caller goes
        // on with 2.
        login.Id = std::stoull(Post(login, "/user/load")["id"].Text());
        return login;
    }

    Login Guest(const std::string& device)
    {
        return LogIn(Body(R"({"platform": "guest", "nationId": 410})").Set("deviceId", device));
    }

    Login SignedIn(const std::string& user)
    {
        return LogIn(Body(R"({"platform": "google"})").Set("uid", user).Set("idToken", ProofOf("google", user)));
    }

    int Accounts()
    {
        int count = 0;
        Server->EditAccounts([&](DevServer::Account&) { ++count; });
        return count;
    }

    static std::string ErrorOf(const JsonValue& answer) { return answer["error"]["name"].Text(); }
};
} // namespace

TEST_F(ForgedRequests, ASignInIsBelievedOnlyWithItsPlatformsProof)
{
    struct Case
    {
        const char* Name;
        // No value leaves idToken out of the request, which is another case than sending it empty.
        std::optional<std::string> Proof;
    };
    // Each forgery but the first three is a real signature that is wrong in one respect. The last
    // holds the first 32 of the right 64 digits, which a comparison of only the shorter length
    // would accept.
    const Case forgeries[] = {
        {"no proof", std::nullopt},
        {"an empty proof", ""},
        {"a made-up proof", std::string(64, 'a')},
        {"another user's proof", ProofOf("google", "eve")},
        {"another platform's proof", ProofOf("facebook", "ada")},
        {"a proof signed with another key", Signed("identity\ngoogle\nada", "not the key")},
        {"a proof cut short", ProofOf("google", "ada").substr(0, 32)},
    };
    const int accounts = Accounts();
    for (const Case& forgery : forgeries)
    {
        JsonValue body = Body(R"({"platform": "google", "uid": "ada", "deviceId": "a1b2"})");
        if (forgery.Proof)
            body.Set("idToken", *forgery.Proof);
        EXPECT_EQ(ErrorOf(LogInAnswer(body)), "PermissionDenied") << forgery.Name;
    }
    EXPECT_EQ(Accounts(), accounts) << "A refused login makes no account.";

    // With its true proof the same user gets an account, and signing in again leads back to it.
    const uint64_t ada = SignedIn("ada").Id;
    EXPECT_GT(Accounts(), accounts);
    EXPECT_EQ(SignedIn("ada").Id, ada);
}

TEST_F(ForgedRequests, NoOneTakesOverOrLooksUpAnotherPlayersSignIn)
{
    // A guest account that then links a sign-in, so it can be reached in two ways: by its device
    // and by its sign-in. Both are checked after the refused attempts.
    Login victim = Guest("victim-device");
    ASSERT_EQ(Post(victim, "/user/changeAccount",
                   Body(R"({"platform": "google", "uid": "victim", "deviceId": "victim-device"})")
                       .Set("idToken", ProofOf("google", "victim")))["result"],
              JsonValue(true));
    Login attacker = Guest("attacker-device");

    const JsonValue check = Body(R"({"platform": "google", "uid": "victim", "deviceId": "attacker-device"})");
    EXPECT_EQ(ErrorOf(Post("/user/checkAccount", check)), "PermissionDenied");
    EXPECT_EQ(ErrorOf(Post("/user/checkAccount", JsonValue(check).Set("idToken", ProofOf("google", "eve")))),
              "PermissionDenied");
    EXPECT_EQ(ErrorOf(Post(attacker, "/user/changeAccount", check)), "PermissionDenied");
    EXPECT_EQ(ErrorOf(Post(attacker, "/user/changeAccount",
                           Body(R"({"platform": "guest", "uid": "", "deviceId": "victim-device"})"))),
              "InvalidParameter")
        << "Nobody links another's device.";
    EXPECT_EQ(SignedIn("victim").Id, victim.Id);
    EXPECT_EQ(Guest("victim-device").Id, victim.Id);

    // Whoever holds the sign-in may be told of its account, and linking it elsewhere leaves it with that account.
    const JsonValue proven = JsonValue(check).Set("idToken", ProofOf("google", "victim"));
    EXPECT_EQ(Post("/user/checkAccount", proven)["result"], JsonValue(true));
    EXPECT_EQ(Post(attacker, "/user/changeAccount", proven)["result"], JsonValue(true));
    EXPECT_EQ(SignedIn("victim").Id, victim.Id);
}

TEST_F(ForgedRequests, APaymentIsCreditedOnceAndOnlyWithItsOwnReceipt)
{
    Login player = Guest("buyer");
    const uint64_t other = Guest("someone-else").Id;
    const auto gems = [&] {
        const JsonValue state = Post(player, "/user/load");
        return std::stoi(state["paidGem"].Text()) + std::stoi(state["bonusGem"].Text());
    };
    const int before = gems();
    struct Case
    {
        const char* Name;
        std::optional<std::string> Receipt;
    };
    // The forgeries that name an order use order1, which is paid for afterwards, so a refusal must
    // not use it up. The last one is signed correctly for an empty order, with 1000001 written out
    // for kHandfulOfGems, so its empty order alone can be the reason to refuse it.
    const Case forgeries[] = {
        {"no receipt", std::nullopt},
        {"an empty receipt", ""},
        {"a made-up receipt", "order1." + std::string(64, 'f')},
        {"another product's receipt", ReceiptOf("order1", kPurseOfGems, player.Id)},
        {"another account's receipt", ReceiptOf("order1", kHandfulOfGems, other)},
        {"a receipt signed with another key",
         "order1." + Signed("receipt\norder1\n" + std::to_string(kHandfulOfGems) + "\n" + std::to_string(player.Id),
                            "not the key")},
        {"a receipt without its order", "." + Signed("receipt\n\n1000001\n" + std::to_string(player.Id))},
    };
    const JsonValue buy = Body(R"({"platformId": "desktop"})").Set("itemId", kHandfulOfGems);
    for (const Case& forgery : forgeries)
    {
        JsonValue body = buy;
        if (forgery.Receipt)
            body.Set("receipt", *forgery.Receipt);
        EXPECT_EQ(ErrorOf(Post(player, "/shop/buy", body)), "PermissionDenied") << forgery.Name;
    }
    EXPECT_EQ(gems(), before);

    const JsonValue paid = JsonValue(buy).Set("receipt", ReceiptOf("order1", kHandfulOfGems, player.Id));
    EXPECT_FALSE(Post(player, "/shop/buy", paid).Has("error"));
    const int after = gems();
    EXPECT_GT(after, before);
    // The repeat goes out under a new sequence number, so it reaches the shop as a second purchase
    // and is not answered as a resend of the first.
    EXPECT_EQ(ErrorOf(Post(player, "/shop/buy", paid)), "PermissionDenied") << "A receipt is credited once.";
    EXPECT_EQ(gems(), after);
}

TEST_F(ForgedRequests, ADeviceIdOfAnotherShapeMakesNoAccount)
{
    // The embedded zero byte needs the explicit length 8; without it the string would end after
    // "nul" and be a plain id. The last entry is UTF-8 text whose accented letters take two bytes
    // each, outside ASCII.
    const std::string refused[] = {"",
                                   std::string(100 * 1024, '7'),
                                   std::string(65, 'a'),
                                   "with space",
                                   "../../server.db",
                                   std::string("nul\0byte", 8),
                                   "line\nbreak",
                                   "\xc3\xa9t\xc3\xa9"};
    const int accounts = Accounts();
    for (const std::string& id : refused)
        EXPECT_EQ(ErrorOf(LogInAnswer(Body(R"({"platform": "guest"})").Set("deviceId", id))), "InvalidParameter")
            << id.substr(0, 20);
    EXPECT_EQ(Accounts(), accounts);

    const JsonValue device = Body(R"({"platform": "guest"})").Set("deviceId", std::string(32, 'c'));
    EXPECT_EQ(LogInAnswer(device)["isNewAccount"], JsonValue(true));
    EXPECT_EQ(LogInAnswer(device)["isNewAccount"], JsonValue(false));
}

TEST_F(ForgedRequests, ANameChangesOnlyAsOftenAsTheTablesAllow)
{
    // The sample tables grant one free change and price no other.
    Login player = Guest("renamer");
    EXPECT_EQ(Post(player, "/user/changeName", Body(R"({"name": "Adalind"})"))["changeNameCount"].Text(), "1");
    EXPECT_EQ(ErrorOf(Post(player, "/user/changeName", Body(R"({"name": "Brigid"})"))), "NameChangesUsedUp");
    const JsonValue state = Post(player, "/user/load");
    EXPECT_EQ(state["name"].Text(), "Adalind");
    EXPECT_EQ(state["changeNameCount"].Text(), "1");
}

TEST_F(ForgedRequests, AWithdrawnAccountLeavesNoGhostBehind)
{
    // Founding a clan is refused to a new account as LowLevel, so this test needs veterans.
    StartServer({.Accounts = DevServer::Preset::Veteran});
    Login master = Guest("master");
    Login member = Guest("member");
    Login waiting = Guest("waiting");
    Login alone = Guest("alone");
    const std::string masterName = Post(master, "/user/load")["name"].Text();
    const auto found = [&](Login& login, const std::string& name) {
        const JsonValue body = Body(R"({"emblemId": 1, "joinRank": 0, "joinType": 1, "introduce": "", "notice": ""})");
        return std::stoull(Post(login, "/n_clan/create", JsonValue(body).Set("clanName", name))["clanId"].Text());
    };
    const uint64_t clan = found(master, "Lanterns");
    ASSERT_EQ(Post(member, "/n_clan/join", Body("{}").Set("clanId", clan))["joinResult"].Text(), "1");
    found(alone, "Embers");
    Post(master, "/friend/request", Body("{}").Set("targetUserId", member.Id));
    Post(member, "/friend/accept", Body("{}").Set("friendUserId", master.Id));
    // This request stays unanswered, so the withdrawal has to clear a pending request as well as
    // the friendship made above.
    Post(master, "/friend/request", Body("{}").Set("targetUserId", waiting.Id));

    // Pointers, since Post must advance the sequence numbers of the logins themselves, not of
    // copies.
    for (Login* leaving : {&master, &alone})
        ASSERT_EQ(Post(*leaving, "/user/withDrawal")["result"].Text(), "1");

    const JsonValue info = Post(member, "/n_clan/info");
    EXPECT_EQ(info["clanid"].Text(), std::to_string(clan));
    EXPECT_EQ(info["clanInfo"]["masterId"].Text(), std::to_string(member.Id)) << "The clan is handed on.";
    EXPECT_EQ(info["clanUsers"].Elements().size(), 1u);
    EXPECT_EQ(Post(waiting, "/clan/checkName", Body(R"({"name": "Embers"})"))["result"], JsonValue(true))
        << "A clan left with nobody is disbanded.";
    Server->EditAccounts([&](DevServer::Account& account) {
        const DevServer::FriendBook& book = account.State<DevServer::FriendBook>();
        for (const std::vector<uint64_t>* list : {&book.Friends, &book.Sent, &book.Received})
            EXPECT_EQ(std::ranges::count(*list, master.Id), 0) << account.Id;
    });
    EXPECT_EQ(Post(waiting, "/user/changeName", Body("{}").Set("name", masterName))["result"], JsonValue(true))
        << "The name is free again.";
}

TEST_F(ForgedRequests, ADaysRewardIsPaidOnceToTheAccountWhateverItJoinedOrLeft)
{
    StartServer({.Accounts = DevServer::Preset::Veteran});
    Login player = Guest("checker");
    Login other = Guest("other-master");
    const auto found = [&](Login& login, const std::string& name) {
        const JsonValue body = Body(R"({"emblemId": 1, "joinRank": 0, "joinType": 1, "introduce": "", "notice": ""})");
        return std::stoull(Post(login, "/n_clan/create", JsonValue(body).Set("clanName", name))["clanId"].Text());
    };
    const auto purse = [&] {
        const JsonValue state = Post(player, "/user/load");
        return state["gold"].Text() + " gold, " + state["clanPoint"].Text() + " clan points";
    };
    // Checks the refusal by its effect too: the purse is read before and after, so a refused
    // check-in that still paid would show.
    const auto refusedAgain = [&](const char* where) {
        const std::string before = purse();
        EXPECT_EQ(ErrorOf(Post(player, "/n_clan/attend")), "Already clan attend") << where;
        EXPECT_EQ(purse(), before) << where;
    };
    found(player, "Firstlight");
    const std::string unpaid = purse();
    ASSERT_FALSE(Post(player, "/n_clan/attend").Has("error"));
    ASSERT_NE(purse(), unpaid);
    const uint64_t second = found(other, "Secondwind");

    // Founding a clan anew, joining another, leaving it and joining it again: each is the same day's account.
    ASSERT_EQ(Post(player, "/n_clan/delete")["isSuccess"], JsonValue(true));
    found(player, "Thirdtry");
    refusedAgain("in a clan of its own");
    ASSERT_EQ(Post(player, "/n_clan/delete")["isSuccess"], JsonValue(true));
    ASSERT_EQ(Post(player, "/n_clan/join", Body("{}").Set("clanId", second))["joinResult"].Text(), "1");
    // The player joined last and so stands at the end of the member list, after the founder.
    EXPECT_EQ(Post(player, "/n_clan/info")["clanUsers"].Elements().back()["isAttend"].Text(), "1")
        << "The clan shows the day's check-in as done.";
    refusedAgain("in another clan");
    ASSERT_EQ(Post(player, "/n_clan/withdraw")["isSuccess"], JsonValue(true));
    ASSERT_EQ(Post(player, "/n_clan/join", Body("{}").Set("clanId", second))["joinResult"].Text(), "1");
    refusedAgain("back in that clan");

    // Sending a friend point, unfriending and befriending again sends none the same day.
    const uint64_t friendId = other.Id;
    Post(player, "/friend/request", Body("{}").Set("targetUserId", friendId));
    Post(other, "/friend/accept", Body("{}").Set("friendUserId", player.Id));
    const auto points = [&] { return Post(player, "/user/load")["friendPoint"].Text(); };
    ASSERT_FALSE(Post(player, "/friend/send_point", Body("{}").Set("targetUserId", friendId)).Has("error"));
    // The friends that every new account starts with have theirs too.
    Post(player, "/friend/all_send_point");
    // Taken after both ways of sending. Had the starting friends not been sent theirs first, the
    // rounds below would find them in sendList and it would not be empty.
    const std::string sent = points();
    const auto mails = [&] { return Post(other, "/user/load_mail")["mails"].Elements().size(); };
    const size_t mailed = mails();
    // In each round one side deletes the friendship, the other asks again and the deleter accepts.
    // With player and other each deleting once, the day's mark must survive deletion and renewal
    // from either side.
    for (Login* deleter : {&player, &other})
    {
        Login& asker = deleter == &player ? other : player;
        Login& accepter = deleter == &player ? player : other;
        const uint64_t target = deleter == &player ? friendId : player.Id;
        ASSERT_EQ(Post(*deleter, "/friend/delete", Body("{}").Set("friendUserId", target))["isDeleted"],
                  JsonValue(true));
        Post(asker, "/friend/request", Body("{}").Set("targetUserId", accepter.Id));
        Post(accepter, "/friend/accept", Body("{}").Set("friendUserId", asker.Id));
        EXPECT_EQ(ErrorOf(Post(player, "/friend/send_point", Body("{}").Set("targetUserId", friendId))),
                  "NotSendFriendPoint");
        EXPECT_EQ(Post(player, "/friend/all_send_point")["sendList"].Elements().size(), 0u);
    }
    EXPECT_EQ(points(), sent);
    EXPECT_EQ(mails(), mailed);
}

namespace
{
// The member that a refusal of a missing or malformed value names.
std::optional<std::string> NamedMember(const JsonValue& answer)
{
    // The pattern contains a bracket followed by a quote, which would end a plain raw string,
    // hence the delimiter re. A message saying that "clanId" is missing or malformed, with those
    // quotes around the name, yields clanId.
    static const std::regex kNamed(R"re(^"([^"]+)" is missing or malformed$)re");
    std::smatch match;
    // Kept in a variable because the match points into this text; the part is copied out before it
    // goes.
    const std::string message = answer["error"]["message"].Text();
    if (!std::regex_match(message, match, kNamed))
        return std::nullopt;
    return match[1].str();
}
} // namespace

// Every route, with the members that its refusals ask for, then each number among them at its extremes: each is
// answered with a game error or a success, never with undefined arithmetic (the sanitizers stop the test) or an
// uncaught error. A number or text that the route refuses for what it names is tried with the ids of what the player
// holds and with other texts, so that the members read after it are reached too.
TEST_F(ForgedRequests, NoNumberThatAClientSendsBreaksARoute)
{
    StartServer({.Accounts = DevServer::Preset::Veteran, .DeveloperRoutes = true});
    // Numbers the device ids, so a replacement login is a new account and not the old one again.
    int logins = 0;
    Login player = Guest("numbers-0");
    const JsonValue state = Post(player, "/user/load");
    const auto keys = [&](const char* member) {
        std::vector<JsonValue> ids;
        for (const auto& [key, value] : state[member].Entries())
            ids.emplace_back(static_cast<uint64_t>(std::stoull(key)));
        return ids;
    };
    std::vector<JsonValue> candidates{JsonValue(1), JsonValue(player.Id), JsonValue(10101011), JsonValue(0)};
    for (const char* held : {"characters", "items"})
    {
        const std::vector<JsonValue> ids = keys(held);
        ASSERT_FALSE(ids.empty()) << held;
        candidates.insert(candidates.end(), {ids.front(), ids.back()});
    }
    // The clan's routes reach further in a clan of the player's own.
    ASSERT_FALSE(Post(player, "/n_clan/create",
                      Body(R"({"clanName": "Numbers", "emblemId": 1, "joinRank": 0, "joinType": 1, "introduce": "",
                               "notice": ""})"))
                     .Has("error"));
    const std::vector<JsonValue> texts{JsonValue("a"), JsonValue("Lanternroad"), JsonValue("1")};
    const auto post = [&](std::string_view path, const JsonValue& body) {
        const JsonValue answer = Post(player, std::string(path), body);
        // A withdrawal or a link ends the login; the next route starts with a new one.
        if (ErrorOf(answer) == "InvalidToken" || path == "/user/withDrawal" || path == "/user/changeAccount")
            player = Guest("numbers-" + std::to_string(++logins));
        return answer;
    };
    // The order carries meaning: a member refused as malformed moves on to the next kind, those up
    // to kNumbers have candidates to go through, and kKinds marks that none is left.
    enum Kind : size_t
    {
        kNumber,
        kText,
        kNumbers,
        kObject,
        kBool,
        kKinds
    };
    const auto valueOf = [&](size_t kind, size_t candidate) {
        switch (kind)
        {
        case kNumber: return candidates[candidate];
        case kText: return texts[candidate];
        case kNumbers: return JsonValue::Array().Append(candidates[candidate]);
        case kObject: return JsonValue::Object();
        default: return JsonValue(true);
        }
    };
    // The values lie at and beyond the limits of 32-bit and 64-bit integers, as numbers and as
    // text: "2147483648" is one more than INT_MAX, and the text of nines exceeds UINT64_MAX. 1e300
    // and 0.5 have no integer to match them.
    const JsonValue extremes[] = {JsonValue(INT_MIN),
                                  JsonValue(INT_MAX),
                                  JsonValue(-1),
                                  JsonValue(0),
                                  JsonValue(int64_t{INT64_MAX}),
                                  JsonValue(int64_t{INT64_MIN}),
                                  JsonValue(uint64_t{UINT64_MAX}),
                                  JsonValue(1e300),
                                  JsonValue(-1e300),
                                  JsonValue(0.5),
                                  JsonValue("-2147483648"),
                                  JsonValue("2147483648"),
                                  JsonValue("99999999999999999999"),
                                  JsonValue("seven")};
    int numbers = 0;
    for (const std::string_view path : DevServer::Route::Paths())
    {
        if (path.starts_with("/test/"))
            continue;
        // Builds a body that gets as far into the route as it can by following the refusals. If a
        // route reads clanId, the empty body is refused naming it and it is set to 1; if that is
        // refused without naming a member, the next candidate replaces it; if clanId is named
        // again, a text is tried.
        JsonValue body = JsonValue::Object();
        struct Tried
        {
            size_t Kind = kNumber;
            size_t Candidate = 0;
        };
        // Holds the kind and candidate reached for each member. A refusal that names no member is
        // put down to last, the member set most recently, which is empty until a first one is
        // named.
        std::map<std::string, Tried> tried;
        std::string last;
        for (int step = 0; step < 64; ++step)
        {
            const JsonValue answer = post(path, body);
            const std::optional<std::string> member = NamedMember(answer);
            if (!member)
            {
                // Refused for what the last value named: another of the player's ids, or another text, may pass.
                Tried* number = last.empty() ? nullptr : &tried[last];
                // A success, a refusal before anything was set, and an object or boolean end the
                // search here. The increment is part of the test and runs only after the other
                // parts let it: with three texts, candidate 0 moves to 1, then 2, and at 3 the
                // list is used up.
                if (!answer.Has("error") || !number || number->Kind > kNumbers ||
                    ++number->Candidate == (number->Kind == kText ? texts.size() : candidates.size()))
                    break;
                body.Set(last, valueOf(number->Kind, number->Candidate));
                continue;
            }
            // A new member starts as a number with the first candidate; one named again keeps its
            // entry, and its kind moves on because the last value was malformed.
            const auto [entry, isNew] = tried.try_emplace(*member);
            if (!isNew && ++entry->second.Kind == kKinds)
                break;
            // A candidate reached in one kind's list may lie beyond a shorter one, so each kind
            // starts from the first.
            entry->second.Candidate = 0;
            body.Set(*member, valueOf(entry->second.Kind, 0));
            last = *member;
        }
        // Only one member is pushed to an extreme at a time, while the others keep the values
        // found above, so that the request can reach the code that uses the number.
        for (const auto& [member, kind] : tried)
        {
            if (kind.Kind != kNumber && kind.Kind != kNumbers)
                continue;
            ++numbers;
            for (const JsonValue& extreme : extremes)
            {
                const JsonValue sent = kind.Kind == kNumber ? extreme : JsonValue::Array().Append(extreme);
                const JsonValue answer = post(path, JsonValue(body).Set(member, sent));
                // SystemError is the one answer that counts as broken; a success or a refusal
                // under another name passes.
                EXPECT_NE(ErrorOf(answer), "SystemError")
                    << path << " with " << member << " = " << sent.ToJson() << ": " << answer.ToJson();
            }
        }
    }
    // Guards the search itself: if refusals no longer named members, the loops would try nothing
    // and pass.
    EXPECT_GT(numbers, 90) << "The refusals name the numbers that the routes read.";
}

// Founding asks for what a new account lacks; where the clans fill the server, those that their players left give way.
TEST_F(ForgedRequests, ClansThatTheirPlayersLeftNeverLockOutTheNextFounder)
{
    const JsonValue clan = Body(R"({"emblemId": 1, "joinRank": 0, "joinType": 1, "introduce": "", "notice": ""})");
    const auto found = [&](Login& founder, const std::string& name) {
        return Post(founder, "/n_clan/create", JsonValue(clan).Set("clanName", name));
    };
    Login fresh = Guest("fresh");
    EXPECT_EQ(ErrorOf(found(fresh, "Newcomers")), "LowLevel");

    StartServer({.Accounts = DevServer::Preset::Veteran});
    std::vector<Login> founders;
    for (int index = 0;; ++index)
    {
        const JsonValue login =
            LogInAnswer(Body(R"({"platform": "guest"})").Set("deviceId", "founder" + std::to_string(index)));
        Login founder{.Token = login["authToken"].Text()};
        const JsonValue answer = found(founder, "Founded" + std::to_string(index));
        if (answer.Has("error"))
        {
            EXPECT_EQ(ErrorOf(answer), "InvalidRequest");
            break;
        }
        founders.push_back(founder);
        ASSERT_LT(founders.size(), 1000u) << "The clans are bounded.";
    }
    ASSERT_GT(founders.size(), 400u);

    // The first founder comes back on day 6. On day 8 that clan was idle for two days and the
    // others for eight, more than the week after which a clan may give way.
    Server->AdvanceTime(TimeSpan::FromDays(6));
    ASSERT_NE(Post(founders[0], "/n_clan/info")["clanid"].Text(), "0");
    Server->AdvanceTime(TimeSpan::FromDays(2));
    Login next = Guest("next-founder");
    EXPECT_FALSE(found(next, "NextFounder").Has("error")) << "A clan that nobody came to for a week gave way.";
    EXPECT_NE(Post(founders[0], "/n_clan/info")["clanid"].Text(), "0") << "A clan in use stays.";
    // Founder 0 founded earliest but has visited since, so founder 1 has the clan left longest; a
    // clanid of 0 means none.
    EXPECT_EQ(Post(founders[1], "/n_clan/info")["clanid"].Text(), "0") << "The one left longest gave way.";
}

// With no key in the settings, as shipped, the installation makes its own, which only its owner can read: the key that
// every copy of the game once carried signs nothing.
TEST_F(ForgedRequests, EachInstallationSignsWithAKeyOfItsOwn)
{
    // A key in the settings would be used instead of a generated one, as the last lines show, and
    // the checks between would test nothing.
    ASSERT_EQ(Settings::Get("platform.signing_key"), "");
    const std::string key = SigningKey::Get();
    EXPECT_THAT(key, testing::MatchesRegex("[0-9a-f]{64}"));
    EXPECT_EQ(Files::Read(SigningKey::File()), key);
    EXPECT_EQ(std::filesystem::status(SigningKey::File()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(SigningKey::Get(), key);

    // The signed text is the right one for this user, so only the key can be what refuses it; the
    // same request with the installation's key passes next.
    const std::string shipped = "3251980935723e0799af82c46c98ae36";
    EXPECT_EQ(ErrorOf(LogInAnswer(Body(R"({"platform": "google", "uid": "ada", "deviceId": "a1b2"})")
                                      .Set("idToken", Signed("identity\ngoogle\nada", shipped)))),
              "PermissionDenied");
    EXPECT_FALSE(LogInAnswer(Body(R"({"platform": "google", "uid": "ada", "deviceId": "a1b2"})")
                                 .Set("idToken", ProofOf("google", "ada")))
                     .Has("error"));

    // A file without a well-formed key is replaced by a new key, not used as it stands; proofs
    // signed with the former key then no longer match.
    Files::WriteAtomically(SigningKey::File(), "damaged");
    EXPECT_THAT(SigningKey::Get(), testing::AllOf(testing::MatchesRegex("[0-9a-f]{64}"), testing::Ne(key)));
    // A key in the settings wins over the file and is taken as it is, without the shape asked of
    // generated ones.
    Settings::Set("platform.signing_key", "the deployment's");
    EXPECT_EQ(SigningKey::Get(), "the deployment's");
}
