#include "core/data/ArenaRules.h"
#include "devserver/Dispatcher.h"
#include "engine/io/Database.h"
#include "engine/io/PackedContent.h"
#include "engine/runtime/DateTime.h"

#include <boost/json.hpp>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <iostream>
#include <optional>
#include <unistd.h>

namespace
{
// Players who found and join clans, rename themselves, fight their clans' bosses and hold arena grades of their own,
// beside the sample clans, with the clock in the server's hands.
class ClanRankings : public testing::Test
{
protected:
    ClanRankings() : mFolder(std::filesystem::temp_directory_path() / fmt::format("clan-rankings-{}", getpid()))
    {
        std::filesystem::remove_all(mFolder);
        mServer.emplace(DevServer::ServerOptions{.Database = mFolder / "server.db",
                                                 .CdnFolder = PackedContent::Installed().CdnFolder(),
                                                 .Accounts = DevServer::Preset::Veteran,
                                                 .Seed = 1},
                        "http://127.0.0.1");
    }
    ~ClanRankings() override
    {
        mServer.reset();
        std::filesystem::remove_all(mFolder);
    }

    struct Player
    {
        std::string Token;
        uint64_t Id = 0;
        int Sequence = 0;
    };

    Player LogIn(const std::string& device)
    {
        const std::string answer = mServer->Answer(
            "/user/login", fmt::format(R"({{"platform":"guest","deviceId":"{}","lang":"EN"}})", device), mNow);
        Player player{std::string(boost::json::parse(answer).at("authToken").as_string())};
        player.Id = boost::json::parse(Ask(player, "/user/load")).at("id").to_number<uint64_t>();
        return player;
    }

    std::string Ask(Player& player, const std::string& path, boost::json::object body = {})
    {
        body["authToken"] = player.Token;
        body["sequenceId"] = ++player.Sequence;
        const std::string answer = mServer->Answer(path, boost::json::serialize(body), mNow);
        const boost::json::object parsed = boost::json::parse(answer).as_object();
        EXPECT_FALSE(parsed.contains("error")) << path << ": " << answer;
        // A new name comes with a new token.
        if (const boost::json::value* token = parsed.if_contains("authToken"))
            player.Token = token->as_string();
        return answer;
    }

    uint64_t Found(Player& master, const std::string& name, int emblem)
    {
        const std::string answer = Ask(master, "/n_clan/create",
                                       {{"clanName", name},
                                        {"emblemId", emblem},
                                        {"joinRank", 0},
                                        {"joinType", 1},
                                        {"introduce", "About " + name},
                                        {"notice", ""}});
        return boost::json::parse(answer).at("clanId").to_number<uint64_t>();
    }

    // A battle against the clan's boss that deals this much damage.
    void Fight(Player& player, int damage)
    {
        const boost::json::object bosses =
            boost::json::parse(Ask(player, "/clan/clanRaidList")).at("clanRaidInfo").as_object();
        ASSERT_FALSE(bosses.empty());
        const uint64_t raid = bosses.begin()->value().at("raidId").to_number<uint64_t>();
        const std::string token(
            boost::json::parse(Ask(player, "/clan/clan_raid_start", {{"teamPos", 1}, {"raidId", raid}}))
                .at("battleToken")
                .as_string());
        mNow = mNow + TimeSpan::FromMinutes(20);
        Ask(player, "/clan/clan_raid_end", {{"battleToken", token}, {"damage", damage}});
    }

    // Written beside the server, as by a tool: the account's next change shows it.
    void HoldArenaScore(const Player& player, int score, int grade)
    {
        Database(mFolder / "server.db")
            .Run(
                "INSERT OR REPLACE INTO account_states VALUES (?, 'arena', json_object('Started', json('true'), "
                "'Season', ?, 'Score', json_object('Exp', ?, 'Grade', ?)))",
                {static_cast<int64_t>(player.Id), int64_t{ArenaRules::SeasonOf(mNow)}, int64_t{score}, int64_t{grade}});
    }

    void HoldWarScore(uint64_t clan, int wins, int loses)
    {
        Database(mFolder / "server.db")
            .Run("INSERT OR REPLACE INTO world_states VALUES ('clanWar', json_object('Clans', json_array(json_array(?, "
                 "json_object('Season', ?, 'Included', json('false'), 'Roster', json_array(), 'Wins', ?, 'Loses', ?, "
                 "'Score', ?, 'Current', json('null'), 'History', json_array()))), 'Members', json_array()))",
                 {static_cast<int64_t>(clan), int64_t{ArenaRules::SeasonOf(mNow)}, int64_t{wins}, int64_t{loses},
                  int64_t{wins * 100}});
    }

    std::filesystem::path mFolder;
    DateTime mNow{2027, 3, 10, 12};
    std::optional<DevServer::Dispatcher> mServer;
};
} // namespace

// A ranking reads its clans' members from what their accounts keep beside them; a clan's own page reads the accounts.
// Both show the same of each clan: its master's name now, its members and their arena grades.
TEST_F(ClanRankings, ShowEachClansMasterAndMembersAsTheyAreNow)
{
    Player ash = LogIn("ash");
    Player birch = LogIn("birch");
    Player cedar = LogIn("cedar");
    Player dogwood = LogIn("dogwood");
    Player elm = LogIn("elm");
    Player fir = LogIn("fir");
    HoldArenaScore(birch, 5000, 13);
    HoldArenaScore(dogwood, 2600, 7);

    const uint64_t alder = Found(ash, "Alder", 3);
    Ask(birch, "/n_clan/join", {{"clanId", alder}});
    Ask(cedar, "/n_clan/join", {{"clanId", alder}});
    const uint64_t delta = Found(dogwood, "Deltawood", 5);
    Ask(elm, "/n_clan/join", {{"clanId", delta}});
    const uint64_t firside = Found(fir, "Firside", 7);
    HoldWarScore(delta, 3, 1);
    // The new names, and the arena grades written beside the server, show once the accounts change, as they do with
    // these names and battles.
    Ask(ash, "/user/changeName", {{"name", "Ashling"}});
    Ask(birch, "/user/changeName", {{"name", "Birchard"}});
    Fight(ash, 40000);
    Fight(dogwood, 9000);

    // Each ranked clan as its own page shows it; the place on the page is the ranking's own.
    const auto expectSameAsPage = [&](Player& asker, const std::string& ranking, uint64_t clan) {
        boost::json::object row;
        const boost::json::value answer = boost::json::parse(ranking);
        for (const boost::json::value& ranked : answer.at("raidRank").as_array())
            if (ranked.at("id").to_number<uint64_t>() == clan)
                row = ranked.as_object();
        boost::json::object page =
            boost::json::parse(Ask(asker, "/clan/memberInfoList", {{"clanId", clan}})).at("clanInfo").as_object();
        row.erase("rank");
        page.erase("rank");
        EXPECT_EQ(row, page) << clan;
        return row;
    };
    const std::string raid = Ask(fir, "/clan/clanRaidRank");
    const boost::json::array rows = boost::json::parse(raid).at("raidRank").as_array();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("id").to_number<uint64_t>(), alder);
    EXPECT_EQ(rows[1].at("id").to_number<uint64_t>(), delta);
    const boost::json::object alderRow = expectSameAsPage(fir, raid, alder);
    const boost::json::object deltaRow = expectSameAsPage(fir, raid, delta);
    const boost::json::object firRow = expectSameAsPage(fir, raid, firside);
    EXPECT_EQ(alderRow.at("masterName"), "Ashling");
    EXPECT_EQ(alderRow.at("memberCount"), 3);
    // Fir's grade is that of every account that has not played the arena.
    const int64_t grade = firRow.at("avgTier").as_int64();
    EXPECT_EQ(alderRow.at("avgTier"), (2 * grade + 13) / 3);
    EXPECT_EQ(deltaRow.at("avgTier"), (grade + 7) / 2);

    const boost::json::array war = boost::json::parse(Ask(elm, "/n_clan/war/rank_list")).at("clanRankList").as_array();
    ASSERT_FALSE(war.empty());
    EXPECT_EQ(war[0].at("clanId").to_number<uint64_t>(), delta);
    EXPECT_EQ(war[0].at("name"), "Deltawood");
    EXPECT_EQ(war[0].at("winCount"), 3);

    // A member who leaves, a master who hands the clan on and is renamed after, and a new arena season, whose grades
    // and points the ranking works out afresh.
    Ask(cedar, "/n_clan/withdraw");
    Ask(dogwood, "/n_clan/master_transfer", {{"targetUserId", elm.Id}});
    Ask(elm, "/user/changeName", {{"name", "Elmore"}});
    const std::string renamed = Ask(ash, "/clan/clanRaidRank");
    EXPECT_EQ(expectSameAsPage(ash, renamed, alder).at("memberCount"), 2);
    const boost::json::object handedOn = expectSameAsPage(ash, renamed, delta);
    EXPECT_EQ(handedOn.at("masterName"), "Elmore");
    EXPECT_EQ(handedOn.at("masterInfo").at("userId").to_number<uint64_t>(), elm.Id);

    // A member whose account is withdrawn leaves the clan, and the grade it held leaves the clan's average.
    Ask(birch, "/user/withDrawal");
    const boost::json::object withdrawn = expectSameAsPage(ash, Ask(ash, "/clan/clanRaidRank"), alder);
    EXPECT_EQ(withdrawn.at("memberCount"), 1);
    EXPECT_EQ(withdrawn.at("avgTier"), grade);

    mNow = mNow.AddDays(40);
    const std::string season = Ask(fir, "/clan/clanRaidRank");
    for (const uint64_t clan : {alder, delta, firside})
        EXPECT_EQ(expectSameAsPage(fir, season, clan).at("point"), 0);
}

// Last season's points are those of the season just ended: a clan that sat out a season has none, though nobody looked
// at the clans meanwhile.
TEST_F(ClanRankings, LastSeasonsPointsAreThoseOfTheSeasonJustEnded)
{
    Player ash = LogIn("ash");
    Player birch = LogIn("birch");
    const uint64_t alder = Found(ash, "Alder", 3);
    const uint64_t birchwood = Found(birch, "Birchwood", 4);
    Fight(ash, 40000);
    Fight(birch, 9000);
    const auto clanInfo = [&](Player& asker, uint64_t clan) {
        return boost::json::parse(Ask(asker, "/clan/memberInfoList", {{"clanId", clan}})).at("clanInfo").as_object();
    };
    const boost::json::value birchPoints = clanInfo(birch, birchwood).at("point");
    EXPECT_NE(birchPoints, 0);
    EXPECT_NE(clanInfo(ash, alder).at("point"), 0);

    mNow = mNow.AddDays(40);
    EXPECT_EQ(clanInfo(birch, birchwood).at("lastClanRaidTotalPoint"), birchPoints);
    mNow = mNow.AddDays(31);
    EXPECT_EQ(clanInfo(ash, alder).at("lastClanRaidTotalPoint"), 0);
    EXPECT_EQ(clanInfo(birch, birchwood).at("lastClanRaidTotalPoint"), 0);
}

// A clans' list stored whole, as before each clan was stored by itself, is read as it was and stored anew.
TEST_F(ClanRankings, ReadClansStoredInOneList)
{
    Player ash = LogIn("ash");
    Player birch = LogIn("birch");
    Player cedar = LogIn("cedar");
    const uint64_t alder = Found(ash, "Alder", 3);
    Ask(birch, "/n_clan/join", {{"clanId", alder}});
    Found(cedar, "Cedarhold", 4);
    const std::string before = Ask(ash, "/clan/clanRaidRank");
    {
        Database database(mFolder / "server.db");
        database.Run("UPDATE world_states SET state = json_remove(json_set(state, '$.ById', (SELECT "
                     "json_group_array(json_array(CAST(substr(kind, 6) AS INTEGER), json(state))) FROM world_states "
                     "WHERE kind LIKE 'clan.%')), '$.Ids') WHERE kind = 'clans'");
        database.Run("DELETE FROM world_states WHERE kind LIKE 'clan.%'");
    }

    EXPECT_EQ(Ask(ash, "/clan/clanRaidRank"), before);
    Ask(cedar, "/n_clan/delete");
    const boost::json::array rows = boost::json::parse(Ask(birch, "/clan/clanRaidRank")).at("raidRank").as_array();
    EXPECT_EQ(std::ranges::count_if(rows, [](const auto& row) { return row.at("name") == "Cedarhold"; }), 0);
    EXPECT_EQ(std::ranges::count_if(rows, [](const auto& row) { return row.at("name") == "Alder"; }), 1);
    const auto stored = Database(mFolder / "server.db")
                            .Run("SELECT json_extract(state, '$.ById') FROM world_states WHERE kind = 'clans'");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(std::get<std::string>(stored[0][0]), "[]");
}
