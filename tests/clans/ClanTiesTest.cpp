/*
 * Drives a development server through its JSON routes and then reads its database file directly,
 * to check that two stored records of clan membership agree. One record is the member and
 * applicant lists inside each clan's row, the other the per-player rows of ties. The fixture owns
 * a server over a temporary file, LogIn() yields a player, and the helpers send requests with that
 * player's token and rising sequence number. StoredTies() folds both records into maps of the same
 * shape, so one comparison covers every player in the world. The tests cover ordinary changes, a
 * clan pushed out of a full server, and a file that has to have its ties rebuilt.
 */
#include "devserver/Dispatcher.h"
#include "engine/io/Database.h"
#include "engine/io/PackedContent.h"
#include "engine/runtime/DateTime.h"

#include <boost/json.hpp>
#include <fmt/format.h>
#include <functional>
#include <gmock/gmock.h>
#include <optional>
#include <set>
#include <unistd.h>

namespace
{
// The values go out as joinType when a clan is founded. With kAnyone a Join() makes the player a
// member at once; with kApproved it only leaves a request until the master answers.
enum JoinWay
{
    kAnyone = 1,
    kApproved = 2,
};

// Players who found, join, leave and disband clans through the routes, with the stored file at hand: what the server
// keeps of each player's clan and requests must be what the clans themselves hold.
class ClanTies : public testing::Test
{
protected:
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the folder, so it is emptied before each server starts.
    ClanTies() : mFolder(std::filesystem::temp_directory_path() / fmt::format("clan-ties-{}", getpid()))
    {
        std::filesystem::remove_all(mFolder);
        Open();
    }
    ~ClanTies() override
    {
        // The server goes first, so that it no longer holds the database when the folder is
        // deleted.
        mServer.reset();
        std::filesystem::remove_all(mFolder);
    }

    void Open()
    {
        // The old server is gone before the next one is built, so two never work on the same file.
        // A second call therefore starts a new server from whatever the file then holds.
        mServer.reset();
        mServer.emplace(DevServer::ServerOptions{.Database = File(),
                                                 .CdnFolder = PackedContent::Installed().CdnFolder(),
                                                 .Accounts = DevServer::Preset::Veteran,
                                                 .Seed = 1},
                        "http://127.0.0.1");
    }
    std::filesystem::path File() const { return mFolder / "server.db"; }

    struct Player
    {
        std::string Token;
        uint64_t Id = 0;
        // Raised before each request, so the first one carries 1. Every request must go through
        // the same Player object, not a copy, or the count falls behind.
        int Sequence = 0;
    };

    // Logging in with a device name used before is expected to give the same player again, which
    // the test that reopens the file relies on.
    Player LogIn(const std::string& device)
    {
        const std::string answer = mServer->Answer(
            "/user/login", fmt::format(R"({{"platform":"guest","deviceId":"{}","lang":"EN"}})", device), mNow);
        // Only the token is known at this point. It is enough for Ask() to load the player's id,
        // so the returned Player has already used sequence number 1.
        Player player{std::string(boost::json::parse(answer).at("authToken").as_string())};
        player.Id = Ask(player, "/user/load").at("id").to_number<uint64_t>();
        return player;
    }

    // The refusal's name, empty for none.
    std::string Refusal(Player& player, const std::string& path, boost::json::object body = {})
    {
        body["authToken"] = player.Token;
        body["sequenceId"] = ++player.Sequence;
        const boost::json::value answer = boost::json::parse(mServer->Answer(path, boost::json::serialize(body), mNow));
        const boost::json::value* error = answer.as_object().if_contains("error");
        // Unlike Ask(), this does not fail the test on an error, so it suits requests that are
        // meant to be refused.
        return error ? std::string(error->at("name").as_string()) : "";
    }

    boost::json::object Ask(Player& player, const std::string& path, boost::json::object body = {})
    {
        body["authToken"] = player.Token;
        body["sequenceId"] = ++player.Sequence;
        const std::string answer = mServer->Answer(path, boost::json::serialize(body), mNow);
        boost::json::object parsed = boost::json::parse(answer).as_object();
        // A refusal is reported with the path and the whole answer but does not stop the test
        // here. A caller that then reads a missing field with at() throws.
        EXPECT_FALSE(parsed.contains("error")) << path << ": " << answer;
        return parsed;
    }

    uint64_t Found(Player& master, const std::string& name, JoinWay way)
    {
        return Ask(master, "/n_clan/create",
                   {{"clanName", name},
                    {"emblemId", 1},
                    {"joinRank", 0},
                    {"joinType", static_cast<int>(way)},
                    {"introduce", ""},
                    {"notice", ""}})
            .at("clanId")
            .to_number<uint64_t>();
    }
    void Join(Player& player, uint64_t clan) { Ask(player, "/n_clan/join", {{"clanId", clan}}); }
    void Answer(Player& master, const Player& applicant, bool accept)
    {
        Ask(master, "/n_clan/join_accept", {{"targetUserId", applicant.Id}, {"accept", accept ? 1 : 0}});
    }
    // A player in no clan who has requests open is shown the clan asked last, so a value other
    // than 0 does not by itself prove membership.
    uint64_t ClanShown(Player& player) { return Ask(player, "/n_clan/info").at("clanid").to_number<uint64_t>(); }

    // Each person's clan, 0 for none, and the clans it asks to join.
    using Ties = std::map<uint64_t, std::pair<uint64_t, std::set<uint64_t>>>;
    struct Stored
    {
        // Gathered from the clans' own lists of members and applicants.
        Ties Held;
        // Gathered from the rows stored for each player.
        Ties Kept;
    };
    // As the clans hold them, and as they are kept for each person.
    Stored StoredTies()
    {
        Stored stored;
        // A connection of its own reads the file while the server runs, so only what the server
        // has already written counts.
        for (const Database::Row& row : Database(File()).Run("SELECT kind, state FROM world_states"))
        {
            const std::string& kind = std::get<std::string>(row[0]);
            const boost::json::value state = boost::json::parse(std::get<std::string>(row[1]));
            // The dot matters: it keeps out both the "clans" row and the "clanTies." rows.
            if (kind.starts_with("clan."))
            {
                const uint64_t clan = state.at("Id").to_number<uint64_t>();
                // A clan written beside the server may leave out those it has none of.
                const auto people = [&](const char* which) {
                    const boost::json::value* list = state.as_object().if_contains(which);
                    return list ? list->as_array() : boost::json::array();
                };
                // The first mention of a player creates an entry with clan 0 and no requests, so
                // someone who only asks keeps 0 here. A clan with no people adds no entry.
                for (const boost::json::value& member : people("Members"))
                    stored.Held[member.at("Id").to_number<uint64_t>()].first = clan;
                for (const boost::json::value& applicant : people("Applicants"))
                    stored.Held[applicant.at("Id").to_number<uint64_t>()].second.insert(clan);
            }
            else if (kind.starts_with("clanTies."))
            {
                // The prefix "clanTies." is nine characters long, so "clanTies.42" gives player
                // 42.
                auto& [clan, asked] = stored.Kept[std::stoull(kind.substr(9))];
                clan = state.at("Clan").to_number<uint64_t>();
                for (const boost::json::value& id : state.at("Asked").as_array())
                    asked.insert(id.to_number<uint64_t>());
            }
        }
        return stored;
    }
    static std::pair<uint64_t, std::set<uint64_t>> ValueOr(const Ties& ties, uint64_t id)
    {
        // A player without a row counts as clan 0 with no requests, the same value as Tied{}.
        const auto found = ties.find(id);
        return found == ties.end() ? std::pair<uint64_t, std::set<uint64_t>>{} : found->second;
    }

    std::filesystem::path mFolder;
    // The server is handed this time with every request, so time passes only when a test moves it.
    DateTime mNow{2027, 3, 10, 12};
    std::optional<DevServer::Dispatcher> mServer;
};
} // namespace

// Every way that a player comes into a clan, asks to, or goes, in one world: after each, the ties kept are those that
// the clans hold, and those of the players that it moved are what it made of them.
TEST_F(ClanTies, EveryChangeOfMembersAndRequestsKeepsThemAsTheClansHoldThem)
{
    // These masters and their clans serve all the cases, while the player under test is new in
    // each.
    Player master = LogIn("master");
    Player open = LogIn("open-master");
    const uint64_t asking = Found(master, "Askwell", kApproved);
    const uint64_t other = Found(open, "Otherway", kApproved);
    Player anyone = LogIn("anyone-master");
    const uint64_t free = Found(anyone, "Freehold", kAnyone);

    using Tied = std::pair<uint64_t, std::set<uint64_t>>;
    struct Case
    {
        const char* Name;
        // What the player's ties are to be after them.
        std::function<Tied(Player&)> Steps;
    };
    const std::vector<Case> cases{
        {"asking two clans",
         [&](Player& player) {
             Join(player, asking);
             Join(player, other);
             return Tied{0, {asking, other}};
         }},
        {"founding withdraws the requests",
         [&](Player& player) {
             Join(player, asking);
             return Tied{Found(player, "Ownway", kApproved), {}};
         }},
        {"joining a clan that admits anyone withdraws the requests",
         [&](Player& player) {
             Join(player, asking);
             Join(player, other);
             // This clan admits at once, so the two requests before it must vanish without any
             // master answering them.
             Join(player, free);
             return Tied{free, {}};
         }},
        {"an approval withdraws the other requests",
         [&](Player& player) {
             // The request that is not approved is made first, and its own master does nothing:
             // the approval alone has to remove it.
             Join(player, other);
             Join(player, asking);
             Answer(master, player, true);
             return Tied{asking, {}};
         }},
        {"a rejection ends that request alone",
         [&](Player& player) {
             Join(player, asking);
             Join(player, other);
             Answer(master, player, false);
             return Tied{0, {other}};
         }},
        {"a request cancelled",
         [&](Player& player) {
             Join(player, asking);
             Join(player, other);
             Ask(player, "/clan/cancelApply", {{"clanId", other}});
             return Tied{0, {asking}};
         }},
        {"leaving",
         [&](Player& player) {
             Join(player, free);
             Ask(player, "/n_clan/withdraw");
             return Tied{};
         }},
        {"expelled",
         [&](Player& player) {
             Join(player, free);
             Ask(anyone, "/n_clan/withdraw_user", {{"targetUserId", player.Id}});
             return Tied{};
         }},
        {"a clan disbanded with its requests",
         [&](Player& player) {
             Player founder = LogIn("short-lived");
             const uint64_t clan = Found(founder, "Brieflit", kApproved);
             Join(player, clan);
             Join(player, asking);
             // The player sends nothing here, yet loses one of two requests through what the
             // founder does.
             Ask(founder, "/n_clan/delete");
             return Tied{0, {asking}};
         }},
        {"a withdrawn master hands the clan on, and its requests stay",
         [&](Player& player) {
             Player founder = LogIn("leaving-master");
             Player heir = LogIn("heir");
             const uint64_t clan = Found(founder, "Handedon", kApproved);
             Join(heir, clan);
             // The heir has to be a member before the founder goes, or the clan would be left
             // empty and disbanded as in the next case.
             Answer(founder, heir, true);
             Join(player, clan);
             Ask(founder, "/user/withDrawal");
             // Succeeds only if the heir now has the master's rights and the player's request
             // outlived the change, so one call checks both.
             Answer(heir, player, true);
             return Tied{clan, {}};
         }},
        {"the last member withdrawn disbands the clan with its requests",
         [&](Player& player) {
             Player founder = LogIn("last-one");
             const uint64_t clan = Found(founder, "Lastlight", kApproved);
             Join(player, clan);
             Join(player, other);
             // The founder is the sole member, so nobody is left to take the clan over.
             Ask(founder, "/user/withDrawal");
             return Tied{0, {other}};
         }},
    };
    for (size_t index = 0; index < cases.size(); ++index)
    {
        const Case& test = cases[index];
        // The index makes a new device, and so a player with no ties, for each case.
        Player player = LogIn(fmt::format("player-{}", index));
        const Tied expected = test.Steps(player);
        const Stored stored = StoredTies();
        // Compares the whole world, so a stray tie of a founder, an heir or a player from an
        // earlier case shows up too.
        EXPECT_EQ(stored.Kept, stored.Held) << test.Name;
        // Two records could agree and both be wrong, so the player's own ties are checked against
        // the expected value as well.
        EXPECT_EQ(ValueOr(stored.Kept, player.Id), expected) << test.Name;
    }
    // The seeded clans' invented players are tied as well, and ties that hold nothing are not stored.
    const Stored stored = StoredTies();
    // Guards against the comparisons above passing on maps that are nearly empty.
    EXPECT_GT(stored.Kept.size(), 100u);
    for (const auto& [id, ties] : stored.Kept)
        EXPECT_TRUE(ties.first != 0 || !ties.second.empty()) << id;
}

// A clan that gives way on a full server is disbanded as any other: nobody is left a member of it or asking to join it.
TEST_F(ClanTies, AClanThatGivesWayOnAFullServerLeavesNoTies)
{
    Player master = LogIn("master");
    const uint64_t clan = Found(master, "Givesway", kApproved);
    Player member = LogIn("member");
    Join(member, clan);
    Answer(master, member, true);
    Player waiting = LogIn("waiting");
    Join(waiting, clan);
    // Clans that nobody has been in fill the server to its bound, as many founders' would.
    {
        Database database(File());
        // Adds as many rows as are missing from 500. With 20 clans stored, ids run from 1000 to
        // 1479, which is 480 rows. They carry only Id and Name, without lists of people.
        database.Run("WITH RECURSIVE filler(id) AS (SELECT 1000 UNION ALL SELECT id + 1 FROM filler WHERE id < 1000 + "
                     "500 - (SELECT count(*) FROM world_states WHERE kind LIKE 'clan.%') - 1) INSERT INTO world_states "
                     "SELECT 'clan.' || id, json_object('Id', id, 'Name', 'Filler' || id) FROM filler");
        // The "clans" row lists the ids of all clans, so it is rebuilt to include the new ones.
        // Dropping the five characters of "clan." turns "clan.1000" into 1000, and the cast stores
        // it as a number rather than text.
        database.Run("UPDATE world_states SET state = json_set(state, '$.Ids', (SELECT json_group_array(CAST(substr("
                     "kind, 6) AS INTEGER)) FROM world_states WHERE kind LIKE 'clan.%')) WHERE kind = 'clans'");
    }
    Player founder = LogIn("founder");
    // Shows that the bound has really been reached and that no clan gives way yet; otherwise the
    // founding further down would prove nothing.
    EXPECT_EQ(Refusal(founder, "/n_clan/create",
                      {{"clanName", "Toosoon"}, {"emblemId", 1}, {"joinRank", 0}, {"joinType", 1}}),
              "InvalidRequest");

    // With the server still full, the next founding can succeed only by displacing a clan, and the
    // checks below expect that to be the one with real people in it.
    mNow = mNow + TimeSpan::FromDays(8);
    Found(founder, "Nextfounder", kAnyone);
    EXPECT_EQ(ClanShown(member), 0u);
    const Stored stored = StoredTies();
    EXPECT_EQ(stored.Kept, stored.Held);
    // The rows must be gone altogether, not merely emptied, for the master, the member and the
    // applicant alike.
    for (const Player* player : {&master, &member, &waiting})
        EXPECT_FALSE(stored.Kept.contains(player->Id)) << player->Id;
}

// A file stored before the ties were has them made from its clans as it is opened, and answers as it did.
TEST_F(ClanTies, AFileFromBeforeThemHasThemMadeAndAnswersAsBefore)
{
    Player master = LogIn("master");
    Player second = LogIn("second");
    const uint64_t first = Found(master, "Firstkeep", kApproved);
    const uint64_t later = Found(second, "Laterkeep", kApproved);
    Player member = LogIn("member");
    Join(member, first);
    Answer(master, member, true);
    Player waiting = LogIn("waiting");
    Join(waiting, first);
    // Gives the two requests different times, so that it is clear which one was made last.
    mNow = mNow + TimeSpan::FromMinutes(1);
    Join(waiting, later);
    const Stored before = StoredTies();
    // Stops the test if the starting state is wrong, since everything below is measured against
    // it.
    ASSERT_EQ(ValueOr(before.Kept, waiting.Id), std::make_pair(uint64_t{0}, std::set{first, later}));
    {
        Database database(File());
        // Takes away every player's ties and then the Tied entry of the "clans" row, leaving the
        // clans themselves as the only source to rebuild from.
        database.Run("DELETE FROM world_states WHERE kind LIKE 'clanTies.%'");
        database.Run("UPDATE world_states SET state = json_remove(state, '$.Tied') WHERE kind = 'clans'");
    }

    // A new server has to read the altered file, because the running one started before the rows
    // were removed.
    Open();
    // New logins on the same devices bring tokens from the new server and restart the sequence
    // numbers, while the ids are expected to match those in the earlier snapshot.
    member = LogIn("member");
    waiting = LogIn("waiting");
    master = LogIn("master");
    EXPECT_EQ(ClanShown(member), first);
    const boost::json::object info = Ask(waiting, "/n_clan/info");
    EXPECT_EQ(info.at("clanid").to_number<uint64_t>(), later) << "The request made last shows.";
    EXPECT_EQ(info.at("clanInfo").at("userJoinType").to_number<int>(), 3);
    // The two refusals differ in cause: this player is already in a clan, the next one already has
    // a request with the clan named.
    EXPECT_EQ(Refusal(member, "/n_clan/join", {{"clanId", later}}), "Exist join clan");
    EXPECT_EQ(Refusal(waiting, "/n_clan/join", {{"clanId", later}}), "Already join request");
    // Covers the seeded players too, and shows that the refused requests changed nothing.
    EXPECT_EQ(StoredTies().Kept, before.Kept);

    // Checks that rebuilt ties can still be changed: the approval sets the clan and clears the
    // request to the other one.
    Answer(master, waiting, true);
    const Stored after = StoredTies();
    EXPECT_EQ(after.Kept, after.Held);
    EXPECT_EQ(ValueOr(after.Kept, waiting.Id), std::make_pair(first, std::set<uint64_t>{}));
}
