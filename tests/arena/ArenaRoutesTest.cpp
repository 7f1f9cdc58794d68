/*
 * Sends arena, colosseum and replay requests straight to the development server and checks its
 * answers, without tapping through screens. A battle is a start request whose token the end
 * request must carry; between the two the tests let the battle's time pass, since a win sent at
 * once is refused. Standing, tickets and boxes are fetched again after each step, so the checks
 * see what the server stored and not what one answer said. Other tests work on the rules directly:
 * seasons, grades, offered opponents and the replay host with its database and seeded files.
 */
#include "core/data/GameTables.h"
#include "core/data/enums/ArenaEnums.h"
#include "core/state/ArenaData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Dice.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "devserver/http/ReplayHost.h"
#include "devserver/http/SeededReplays.h"
#include "devserver/routes/ArenaRules.h"
#include "devserver/routes/ArenaShared.h"
#include "engine/io/Database.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/platform/BuildPaths.h"
#include "engine/runtime/Format.h"
#include "net/NetworkManager.h"
#include "net/ReplayFiles.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ColosseumMessages.h"
#include "net/messages/FriendMessages.h"
#include "net/messages/SoulMessages.h"
#include "net/messages/TeamInfoMessages.h"
#include "net/messages/UserMessages.h"
#include "tests/support/game/ScreenFixture.h"
#include "tools/driver/OtherPlayer.h"

#include <set>

using namespace NetworkMessages;

namespace
{
// The id under which the end answer's changed achievements hold the count of arena wins.
constexpr int kArenaWins = 801;

class ArenaRoutes : public ScreenFixture
{
protected:
    ArenaRoutes() : ScreenFixture("veteran") {}

    // Takes the first five owned souls in the order of the map. The ASSERT ends only this helper
    // and not the test that called it, so a failed save shows up again in the steps that need the
    // team.
    void SaveArenaTeam()
    {
        std::vector<int> team;
        for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        {
            // The list also holds souls that the player does not own yet; those can't be fielded.
            if (soul->HasSoul() && team.size() < 5)
                team.push_back(id);
        }
        ASSERT_EQ(ErrorOf(SetPartyRequest{.PartyType = "ARENA", .Parties = {{"1", team}}}), "");
    }

    // Asks the server at every call, so two calls around a step compare the stored state before
    // and after it.
    ArenaInfoResponse Info() { return Send(ArenaInfoRequest{}).Result(); }

    // Saved empty, which keeps them so.
    void EmptyTeams()
    {
        // Five zeros are five empty places. The veteran starts with full teams, so a test of the
        // missing team has to clear them first.
        ASSERT_EQ(ErrorOf(SetPartyRequest{.PartyType = "ARENA", .Parties = {{"1", {0, 0, 0, 0, 0}}}}), "");
        ASSERT_EQ(ErrorOf(SetColosseumPartyRequest{.Parties = {{"1", {0, 0, 0, 0, 0}}}}), "");
    }

    // An invented player far on, who fields five souls in each team.
    static const DevServer::ArenaRules::Invented& FarOn()
    {
        return DevServer::ArenaRules::InventedPlayers(GameTables::Current()).back();
    }

    // Goes the client's own way, through ReplayFiles, so a key that the client refuses comes back
    // as a failed upload just as one that the server refuses does.
    bool Upload(const std::string& key, size_t bytes)
    {
        HttpRequest upload = ReplayFiles::Upload(key, std::string(bytes, '7'));
        Player.WaitUntil([&] { return upload.IsDone(); }, "the upload");
        return upload.IsSuccess();
    }

    // An upload as any client may send it, with that login token or none; the answer's status.
    int UploadAs(const std::string& token, const std::string& key, const std::string& body)
    {
        // Builds the request by hand and so passes by the client's key check and its login header;
        // what answers is the server's rule alone.
        HttpRequest upload =
            HttpRequest::PreparePut(ReplayFiles::ReplayURL() + "/" + key + ".replay", body, "application/json");
        // An empty token leaves the header out altogether, which is a request without a login and
        // not one with a blank login.
        if (!token.empty())
            upload.AddHeader("Authorization: Bearer " + token);
        upload.Send();
        Player.WaitUntil([&] { return upload.IsDone(); }, "the upload");
        return upload.Status();
    }
};
} // namespace

TEST_F(ArenaRoutes, ABattleNeedsATeamAndEndsOnceWithItsOwnToken)
{
    EmptyTeams();
    EXPECT_EQ(ErrorOf(ArenaStartRequest{}), "NoPartyMember");
    SaveArenaTeam();
    // Taken before the start, which spends one: the check after it expects exactly one fewer.
    const int freeTickets = Info().Info->FreeTicket;

    const auto start = Send(ArenaStartRequest{.TargetCountry = SupportedCountry::JPN});
    ASSERT_TRUE(start.IsSucceeded());
    EXPECT_EQ(start.Result().Opponent->Nation, SupportedCountry::JPN);
    const std::string token = start.Result().BattleToken;
    EXPECT_EQ(Info().Info->FreeTicket, freeTickets - 1);

    // A copy of the data, not the shared answer, to hold the standing as it was before the
    // refusals.
    const ArenaData before = *Info().Info;
    // Each case breaks one thing only: a token with a digit too many, a result that is neither a
    // win nor a loss, and a replay key that climbs out of its folder. The token itself stays good,
    // since the win below still uses it.
    for (const auto& [refused, error] :
         {std::pair{ArenaEndRequest{.BattleToken = token + "0", .ResultArena = "win"}, "NotFoundBattle"},
          std::pair{ArenaEndRequest{.BattleToken = token, .ResultArena = "draw"}, "InvalidParameter"},
          std::pair{ArenaEndRequest{.BattleToken = token, .ReplayData = "../x", .ResultArena = "win"},
                    "InvalidParameter"}})
    {
        EXPECT_EQ(ErrorOf(refused), error) << refused.BattleToken << " " << refused.ResultArena;
        EXPECT_EQ(Info().Info->Exp, before.Exp) << "a refusal changes nothing";
    }

    // A win that comes the moment its battle starts is refused, so the battle's time has to pass
    // first.
    TestRequests::LetBattleRun();
    const auto won = Send(ArenaEndRequest{.BattleToken = token, .ResultArena = "win"});
    ASSERT_TRUE(won.IsSucceeded());
    EXPECT_EQ(won.Result().Info->Wins, before.Wins + 1);
    EXPECT_GT(won.Result().Info->Exp, before.Exp);
    EXPECT_NE(won.Result().RewardBoxProtoId, 0);
    // The iterator points into the answer, which is held in a named variable for as long as it is
    // used.
    const auto wins = won.Result().ModifiedAchievements.find(kArenaWins);
    ASSERT_NE(wins, won.Result().ModifiedAchievements.end()) << "a win counts for the achievement of wins";
    EXPECT_EQ(wins->second->ProgressStep, 1);
    // The first end used the token up. Were it taken twice, the same battle would count two wins,
    // which the last check on the stored standing rules out too.
    EXPECT_EQ(ErrorOf(ArenaEndRequest{.BattleToken = token, .ResultArena = "win"}), "NotFoundBattle")
        << "a token ends one battle only";
    EXPECT_EQ(Info().Info->Wins, before.Wins + 1);
}

TEST_F(ArenaRoutes, ABoxOpensEarlyOnlyForItsPrice)
{
    SaveArenaTeam();
    const auto start = Send(ArenaStartRequest{});
    ASSERT_TRUE(start.IsSucceeded());
    TestRequests::LetBattleRun();
    ASSERT_TRUE(Send(ArenaEndRequest{.BattleToken = start.Result().BattleToken, .ResultArena = "win"}).IsSucceeded());
    const std::vector<ArenaRewardBoxListResponse::ArenaRewardBox> boxes = Info().Boxes;
    ASSERT_EQ(boxes.size(), 1u);
    // The smallest time stands for a box that has not begun to open.
    EXPECT_NE(boxes[0].StartTime, DateTime::Min()) << "the first box starts opening at once";

    // The slot is checked whatever is paid: 100 gems do not help where there is no such slot.
    EXPECT_EQ(ErrorOf(ArenaRewardBoxEndRequest{.Slot = 4, .UseGem = 100}), "InvalidParameter");
    // The box is still opening, so ending it for nothing is refused, and the check after it shows
    // that the refusal left the box in place.
    EXPECT_EQ(ErrorOf(ArenaRewardBoxEndRequest{.Slot = boxes[0].Slot, .UseGem = 0}), "NotEnoughGem");
    EXPECT_EQ(Info().Boxes.size(), 1u);
    // The request says how many gems the player offers; 1000 covers the price of a box that has
    // just begun to open.
    EXPECT_EQ(ErrorOf(ArenaRewardBoxEndRequest{.Slot = boxes[0].Slot, .UseGem = 1000}), "");
    EXPECT_TRUE(Info().Boxes.empty());
}

TEST_F(ArenaRoutes, TheDownloadHostKeepsPlainKeysOfBoundedSize)
{
    ASSERT_FALSE(ReplayFiles::ReplayURL().empty()) << "the version answer names it";
    EXPECT_TRUE(Upload("1.8.8_1x2x3", 1000));
    // The whole body is kept: 1000 bytes went up and 1000 come back.
    EXPECT_EQ(Game.Server().Replay("1.8.8_1x2x3")->size(), 1000u);
    // One byte over the limit, so the bound itself is tested and not merely a huge file.
    EXPECT_FALSE(Upload("1.8.8_big", DevServer::ReplayHost::kMaxReplayBytes + 1)) << "too large";
    EXPECT_FALSE(Game.Server().Replay("1.8.8_big"));
    // A key that is no plain segment never leaves the client.
    for (const char* key : {"../arena", "..", "a/b", "a b", "a%2fb", "", "a\\b"})
    {
        // Checked twice: the rule names the key as not plain, and the upload that uses the rule
        // fails as well.
        EXPECT_FALSE(ReplayFiles::IsPlainKey(key)) << key;
        EXPECT_FALSE(Upload(key, 10)) << key;
    }
    EXPECT_TRUE(ReplayFiles::IsPlainKey("1.8.8_AB-c"));
}

TEST_F(ArenaRoutes, AKeyIsItsUploadersAndNobodyStoresUnderItAgainNorWithoutALogin)
{
    OtherPlayer::Session other = OtherPlayer::LogIn(Game, "rival");
    ASSERT_TRUE(Upload("1.8.8_MINE_1", 100));
    // The rival and the uploader himself get the same 409: a stored key is never written again,
    // not even by its owner. The body tells the two apart, a hundred sevens against the new text.
    for (const auto& [token, status] :
         {std::pair{other.Token, 409}, std::pair{NetworkManager::AuthToken.value_or(""), 409}})
    {
        EXPECT_EQ(UploadAs(token, "1.8.8_MINE_1", "overwritten"), status);
        EXPECT_EQ(Game.Server().Replay("1.8.8_MINE_1"), std::string(100, '7')) << "the first upload stays";
    }
    // The empty token sends no login header and the other one is a login that the server never
    // gave out; both are answered with 401 and store nothing.
    for (const std::string token : {"", "0123456789abcdef"})
    {
        EXPECT_EQ(UploadAs(token, "1.8.8_NOBODY_1", "{}"), 401) << token;
        EXPECT_FALSE(Game.Server().Replay("1.8.8_NOBODY_1")) << token;
    }
}

TEST_F(ArenaRoutes, AnEndNamesOnlyThePlayersOwnUploadOfThatBattleAndNoWinComesBeforeTheBattle)
{
    SaveArenaTeam();
    OtherPlayer::Session other = OtherPlayer::LogIn(Game, "rival");
    const auto start = Send(ArenaStartRequest{});
    ASSERT_TRUE(start.IsSucceeded());
    const std::string token = start.Result().BattleToken;
    // The key is built from the battle's token, which is how the server can tell whether an upload
    // belongs to the battle being ended.
    const std::string theirs = ReplayFiles::BuildReplayFileName(token);
    // The rival takes the very key that this battle would use. It fits the battle but not the
    // player, while the next upload fits the player but not the battle, so each misses one
    // condition only.
    ASSERT_EQ(UploadAs(other.Token, theirs, "{}"), 200);
    const std::string ofAnotherBattle = ReplayFiles::BuildReplayFileName(token + "0");
    ASSERT_TRUE(Upload(ofAnotherBattle, 10));

    const ArenaData before = *Info().Info;
    // Fetches the standing again and compares it with the one before, so a refusal that had
    // already added score or a win would show.
    const auto expectUnchanged = [&](const std::string& what) {
        const ArenaData after = *Info().Info;
        EXPECT_EQ(after.Exp, before.Exp) << what << ": a refusal changes nothing";
        EXPECT_EQ(after.Wins, before.Wins) << what;
    };
    // No battle's time has passed yet, so the token is not accepted for a win, though it is the
    // right one and is accepted later.
    EXPECT_EQ(ErrorOf(ArenaEndRequest{.BattleToken = token, .ResultArena = "win"}), "NotFoundBattle");
    expectUnchanged("a win at once");
    TestRequests::LetBattleRun();
    for (const std::string& replay : {theirs, ofAnotherBattle})
    {
        EXPECT_EQ(ErrorOf(ArenaEndRequest{.BattleToken = token, .ReplayData = replay, .ResultArena = "win"}),
                  "InvalidParameter")
            << replay;
        expectUnchanged(replay);
    }

    // The rival already holds the key for this moment and no key is stored twice, so a time one
    // second later gives the player a key of his own for the same battle.
    const std::string mine = ReplayFiles::BuildReplayFileName(token, DateTime::UtcNow() + TimeSpan::FromSeconds(1));
    ASSERT_TRUE(Upload(mine, 10));
    ASSERT_EQ(ErrorOf(ArenaEndRequest{.BattleToken = token, .ReplayData = mine, .ResultArena = "win"}), "");
    const auto records = Send(ArenaBattleRecordRequest{}).Result();
    EXPECT_TRUE(std::ranges::any_of(records.List_Datas, [&](const auto& record) { return record->ReplayData == mine; }))
        << "the record points at the player's own upload";
}

TEST_F(ArenaRoutes, EachPlayerKeepsHisNewestUploadsAndNoneOfAnothersGivesWayToThem)
{
    OtherPlayer::Session other = OtherPlayer::LogIn(Game, "rival");
    // The rival's upload comes first and is the oldest of all. If the limit counted everybody's
    // uploads together, it would be the first to go.
    ASSERT_EQ(UploadAs(other.Token, "1.8.8_THEIRS_1", "{}"), 200);
    // Runs up to and including the limit, so one upload more than is kept: with a limit of 3 it
    // would send 0 to 3, and only 0 would give way.
    for (int upload = 0; upload <= DevServer::ReplayHost::kReplaysPerAccount; ++upload)
        ASSERT_TRUE(Upload(Format("1.8.8_FLOOD_{0}", upload), 10)) << upload;
    EXPECT_FALSE(Game.Server().Replay("1.8.8_FLOOD_0")) << "the player's oldest gives way";
    EXPECT_TRUE(Game.Server().Replay("1.8.8_FLOOD_1"));
    EXPECT_TRUE(Game.Server().Replay(Format("1.8.8_FLOOD_{0}", DevServer::ReplayHost::kReplaysPerAccount)));
    EXPECT_EQ(Game.Server().Replay("1.8.8_THEIRS_1"), "{}") << "another's upload stays";
}

TEST(ReplayHostUploads, OutliveTheServerInItsDatabase)
{
    const std::filesystem::path file = testing::TempDir() + "replays.db";
    // A file left by an earlier run would already hold the key, and the upload would be refused as
    // a second one.
    std::filesystem::remove(file);
    {
        // The inner scope closes the first database and host before the second pair opens the same
        // file, so what is found below can only have come from the disk.
        Database database(file);
        DevServer::ReplayHost host;
        host.Attach(database);
        // The second argument is the account that uploads; the owner is stored with the file and
        // is asked for again below.
        EXPECT_EQ(host.Handle({.Path = "/replay/1.8.8/1.8.8_KEPT_1.replay", .Body = "{}", .IsPut = true}, 7).Status,
                  200);
    }
    Database database(file);
    DevServer::ReplayHost host;
    host.Attach(database);
    EXPECT_EQ(host.Find("1.8.8_KEPT_1"), "{}");
    EXPECT_EQ(host.OwnerOf("1.8.8_KEPT_1"), 7u);
    EXPECT_EQ(host.Handle({.Path = "/replay/1.8.8/1.8.8_KEPT_1.replay"}).Body, "{}");
}

// Other features, such as a clan's join condition, read the grade that the arena keeps for the player.
// A season ends at 22:00 on its month's last day, so that in the last two hours of a month the next one's season runs.
TEST(ArenaSeasons, EndAfterTheMomentTheyHoldAtTheEdgesOfTheCalendar)
{
    // The moments lie on both sides of a season's end, across the turn of the year and in
    // Februaries of 28 and 29 days. At 21:59 on 31 December the season ends a minute later; at
    // exactly 22:00 it is already the next one, which ends on 31 January.
    const struct
    {
        DateTime Now;
        DateTime End;
    } cases[] = {
        {DateTime(2026, 12, 31, 21, 59), DateTime(2026, 12, 31, 22)},
        {DateTime(2026, 12, 31, 22), DateTime(2027, 1, 31, 22)},
        {DateTime(2026, 12, 31, 23, 58), DateTime(2027, 1, 31, 22)},
        {DateTime(2027, 1, 1), DateTime(2027, 1, 31, 22)},
        {DateTime(2027, 2, 28, 23), DateTime(2027, 3, 31, 22)},
        {DateTime(2028, 2, 29, 12), DateTime(2028, 2, 29, 22)},
        {DateTime(2028, 2, 29, 22, 30), DateTime(2028, 3, 31, 22)},
        {DateTime(2027, 4, 30, 23, 50), DateTime(2027, 5, 31, 22)},
    };
    for (const auto& [now, end] : cases)
    {
        SCOPED_TRACE(now.ToString());
        EXPECT_EQ(ArenaRules::SeasonEnd(now), end);
        // The end belongs to the new season: one second before it still counts to the season of
        // the moment, and the end itself to the one after, with no gap and no overlap.
        EXPECT_EQ(ArenaRules::SeasonOf(end.AddSeconds(-1)), ArenaRules::SeasonOf(now));
        EXPECT_EQ(ArenaRules::SeasonOf(end), ArenaRules::SeasonOf(now) + 1);
    }
}

TEST_F(ArenaRoutes, TheStoredStandingGivesThePlayersGradeAndClanTier)
{
    using DevServer::ArenaRules::ClanTierOfGrade;
    using DevServer::ArenaRules::GradeOf;
    using enum Enumerations::ArenaRealTierGrade;
    const GameTables& tables = GameTables::Current();
    // A fixed day in the middle of a month, far from a season's end, so the result does not depend
    // on when the test runs.
    const DateTime now = DateTime(2026, 5, 14);
    DevServer::Dice dice(1);
    const DevServer::Context context{tables, now, dice};
    // Builds the arena's part of an account as it is stored, so the grade is read from a kept
    // standing without fighting any battles. The season decides whether that standing still holds.
    const auto standing = [&](int season, int exp, int grade) {
        return DevServer::FeatureStates(boost::json::object{
            {"arena",
             boost::json::object{{"Started", true}, {"Season", season}, {"Score", {{"Exp", exp}, {"Grade", grade}}}}}});
    };
    // 1000 is the score that a player starts with, so a fresh account's grade is the one that the
    // tables give for it.
    const int firstGrade = ArenaRules::GradeOfScore(tables.GameSettings, 1000);

    DevServer::Account fresh(context, {});
    EXPECT_EQ(GradeOf(context, fresh), firstGrade);
    DevServer::Account platinum(context, {}, standing(ArenaRules::SeasonOf(now), 1900, int(Platinum02)));
    // The stored season is the current one, so the grade is taken as it stands.
    EXPECT_EQ(GradeOf(context, platinum), int(Platinum02));
    // A season that has ended counts as the next one's start, halfway back.
    DevServer::Account lastSeason(context, {}, standing(ArenaRules::SeasonOf(now) - 1, 1900, int(Platinum02)));
    // Halfway between the old score and the start: 1900 lies 900 above 1000, half of that is 450,
    // and 1450 gives the grade. The stored Platinum02 no longer counts.
    EXPECT_EQ(GradeOf(context, lastSeason), ArenaRules::GradeOfScore(tables.GameSettings, 1450));

    // The tier goes up at the third step of Bronze and of Silver, and at each step from Gold on.
    // It stops at 8, which Platinum03 and Diamond share.
    for (const auto& [grade, tier] : std::vector<std::pair<Enumerations::ArenaRealTierGrade, int>>{{Iron, 0},
                                                                                                   {Bronze02, 0},
                                                                                                   {Bronze03, 1},
                                                                                                   {Silver02, 1},
                                                                                                   {Silver03, 2},
                                                                                                   {Gold01, 3},
                                                                                                   {Gold03, 5},
                                                                                                   {Platinum01, 6},
                                                                                                   {Platinum03, 8},
                                                                                                   {Diamond, 8}})
        EXPECT_EQ(ClanTierOfGrade(int(grade)), tier) << int(grade);
}

// A friend is listed by his own standing and fought on the team that he keeps for the arena, for no ticket and no
// score; a battle with somebody who is no friend is refused.
TEST_F(ArenaRoutes, AFriendIsRankedAndFoughtOnTheTeamHeKeeps)
{
    SaveArenaTeam();
    const uint64_t veteran = DataManager::UserData()->ID;
    // Kept so that the test can return to the veteran after acting as the friend; the login below
    // replaces the token that requests are sent with.
    const std::string veteranToken = *NetworkManager::AuthToken;
    const auto login = Send(LoginRequest{.DeviceID = "arena-friend"});
    NetworkManager::SetAuthToken(login.Result().AuthToken);
    // Loaded to learn the new account's id and souls. The answer is not applied, so the client's
    // own data stays the veteran's.
    const auto friendData = Send(LoadRequest{}).Result();
    const uint64_t friendId = friendData.ID;
    std::vector<int> team;
    for (const auto& [id, soul] : friendData.AvailableSouls)
    {
        if (soul->HasSoul() && team.size() < 5)
            team.push_back(id);
    }
    ASSERT_FALSE(team.empty());
    // Sent under the friend's token, so the team and the friend request below are his, not the
    // veteran's.
    ASSERT_EQ(ErrorOf(SetPartyRequest{.PartyType = "ARENA", .Parties = {{"1", team}}}), "");
    ASSERT_EQ(ErrorOf(RequestFriendRequest{.UserID = veteran}), "");
    // Back as the veteran, numbering requests on from where the other account left off.
    NetworkManager::SetAuthToken(veteranToken, false);

    // The friend has asked but the veteran has not accepted yet, and a request that is still open
    // does not make a friend.
    EXPECT_EQ(ErrorOf(ArenaStartRequest{.IsFriend = true, .FriendId = friendId}), "InvalidFriendId");
    const auto listed = [&] {
        std::vector<uint64_t> ids;
        // The answer has a name so that it outlives the loop: a temporary in the loop's header
        // could be gone before its list is walked.
        const ArenaRankResponse answer = Send(ArenaFriendRequest{}).Result();
        for (const auto& row : answer.RankerList)
            ids.push_back(row->Id);
        return ids;
    };
    const std::vector<uint64_t> before = listed();
    EXPECT_EQ(std::ranges::count(before, friendId), 0);
    // The players whom everybody meets keep an arena team as well.
    ASSERT_FALSE(before.empty());
    // Taken from the list itself, so the test needs to know no particular id of those friends.
    const auto seeded = Send(ArenaStartRequest{.IsFriend = true, .FriendId = before[0]});
    ASSERT_TRUE(seeded.IsSucceeded());
    EXPECT_FALSE(seeded.Result().Opponent->List_SoulData.empty());
    ASSERT_EQ(ErrorOf(AcceptFriendRequest{.UserID = friendId}), "");
    const std::vector<uint64_t> after = listed();
    // Exactly one more: accepting adds the friend and pushes nobody off the list.
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(std::ranges::count(after, friendId), 1);
    EXPECT_EQ(Send(ArenaUserInfoRequest{.OpponentId = friendId}).Result().Souls.size(), team.size());
    // Anybody else of the ranking shows his team too.
    const ArenaRankResponse ranking = Send(ArenaRankRequest{{.NationId = 999}}).Result();
    // The ranking lists the player as well, so his own row is passed over to reach somebody
    // else's.
    const auto other = std::ranges::find_if(ranking.RankerList, [&](const auto& row) { return row->Id != veteran; });
    ASSERT_NE(other, ranking.RankerList.end());
    EXPECT_FALSE(Send(ArenaUserInfoRequest{.OpponentId = (*other)->Id}).Result().Souls.empty());

    // Taken after the fight with the seeded friend was started and before this one, so the checks
    // at the end measure this battle alone.
    const ArenaData standing = *Info().Info;
    const auto start = Send(ArenaStartRequest{.IsFriend = true, .FriendId = friendId});
    ASSERT_TRUE(start.IsSucceeded());
    EXPECT_EQ(start.Result().Opponent->id, friendId);
    EXPECT_EQ(start.Result().Opponent->List_SoulData.size(), team.size());
    TestRequests::LetBattleRun();
    const auto end = Send(ArenaEndRequest{.BattleToken = start.Result().BattleToken, .ResultArena = "win"});
    ASSERT_TRUE(end.IsSucceeded());
    const ArenaData later = *Info().Info;
    // The end is accepted as a win and still changes nothing: score, wins and free tickets are
    // those from before the start.
    EXPECT_EQ(later.Exp, standing.Exp);
    EXPECT_EQ(later.Wins, standing.Wins);
    EXPECT_EQ(later.FreeTicket, standing.FreeTicket);
}

TEST_F(ArenaRoutes, AColosseumProfileShowsThreeTeamsOfOneOwnOrAnInventedPlayer)
{
    std::vector<int> souls;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
    {
        if (soul->HasSoul() && souls.size() < 3)
            souls.push_back(id);
    }
    // Fatal, because the lines below index the first three souls; with fewer they would read past
    // the end.
    ASSERT_EQ(souls.size(), 3u);
    // One soul to a team and a different one in each, so the profile shows whether the three teams
    // come back in their order.
    ASSERT_EQ(
        ErrorOf(SetColosseumPartyRequest{
            .Parties = {{"1", {souls[0], 0, 0, 0, 0}}, {"2", {souls[1], 0, 0, 0, 0}}, {"3", {souls[2], 0, 0, 0, 0}}}}),
        "");
    const auto own = Send(ColosseumUserInfoRequest{.OpponentId = DataManager::UserData()->ID});
    ASSERT_TRUE(own.IsSucceeded());
    // An empty team gives 0, which no owned soul has as its id, so a missing team fails the
    // comparison instead of reading past its end.
    const auto firstOf = [](const std::vector<Shared<BaseSoulData>>& team) {
        return team.empty() ? 0 : team[0]->ProtoID;
    };
    EXPECT_EQ(firstOf(own.Result().Team1), souls[0]);
    EXPECT_EQ(firstOf(own.Result().Team2), souls[1]);
    EXPECT_EQ(firstOf(own.Result().Team3), souls[2]);

    const auto other = Send(ColosseumUserInfoRequest{.OpponentId = FarOn().Id});
    ASSERT_TRUE(other.IsSucceeded());
    // Three full teams, as a player would field them: no soul in two.
    std::set<int> fielded;
    // One set for all three teams: an insert that adds nothing means that the soul was already in
    // this team or an earlier one.
    for (const auto* team : {&other.Result().Team1, &other.Result().Team2, &other.Result().Team3})
    {
        EXPECT_EQ(team->size(), 5u);
        for (const Shared<BaseSoulData>& soul : *team)
            EXPECT_TRUE(fielded.insert(soul->ProtoID).second) << soul->ProtoID;
    }
    // An id that belongs to no player and no invented one.
    EXPECT_EQ(ErrorOf(ColosseumUserInfoRequest{.OpponentId = 12345}), "InvalidFriendId");
}

TEST_F(ArenaRoutes, AColosseumMatchNeedsThreeTeamsAndEndsOnceForTheWholeMatch)
{
    // The veteran starts with full colosseum teams, so the refusal can only be seen once they have
    // been saved empty.
    EmptyTeams();
    EXPECT_EQ(ErrorOf(ColosseumBattleStartRequest{}), "NoPartyMember");
    std::vector<int> souls;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
    {
        if (soul->HasSoul() && souls.size() < 3)
            souls.push_back(id);
    }
    ASSERT_EQ(
        ErrorOf(SetColosseumPartyRequest{
            .Parties = {{"1", {souls[0], 0, 0, 0, 0}}, {"2", {souls[1], 0, 0, 0, 0}}, {"3", {souls[2], 0, 0, 0, 0}}}}),
        "");
    const auto info = Send(ColosseumInfoRequest{});
    ASSERT_TRUE(info.IsSucceeded());
    // Read before the start, which spends one ticket for the whole match and not one for each of
    // its three rounds.
    const int freeTickets = info.Result().Info->FreeTicket;
    EXPECT_EQ(info.Result().PartyInfo->size(), 3u);

    const auto start = Send(ColosseumBattleStartRequest{});
    ASSERT_TRUE(start.IsSucceeded());
    ASSERT_EQ(start.Result().Opponent->TeamDatas.size(), 3u);
    std::set<int> fielded;
    for (const auto& round : start.Result().Opponent->TeamDatas)
    {
        // All rounds are compared with the first, so no round fields more souls than another.
        EXPECT_EQ(round.List_SoulData.size(), start.Result().Opponent->TeamDatas[0].List_SoulData.size());
        for (const auto& [slot, soul] : round.List_SoulData)
            EXPECT_TRUE(fielded.insert(soul->ProtoID).second) << "a soul in two rounds: " << soul->ProtoID;
    }
    EXPECT_EQ(Send(ColosseumInfoRequest{}).Result().Info->FreeTicket, freeTickets - 1);
    const std::string token = start.Result().BattleToken;
    EXPECT_EQ(ErrorOf(ColosseumBattleEndRequest{.Win = true, .BattleToken = token + "0"}), "NotFoundBattle");
    // The token is right, but no time has passed since the start; the same token is accepted once
    // the battle's time has run.
    EXPECT_EQ(ErrorOf(ColosseumBattleEndRequest{.Win = true, .BattleToken = token}), "NotFoundBattle")
        << "a match won the moment it starts";
    TestRequests::LetBattleRun();
    const auto won = Send(ColosseumBattleEndRequest{.Win = true, .BattleToken = token});
    ASSERT_TRUE(won.IsSucceeded());
    EXPECT_EQ(won.Result().Info->Win, 1);
    // The result tells where the win put the player, in the nation and in the world.
    EXPECT_GT(won.Result().Info->Rank, 0);
    // The world holds the whole nation, so the place in the world can't be better than the one in
    // the nation: third at home is third or lower in the world.
    EXPECT_GE(won.Result().Info->WorldRank, won.Result().Info->Rank);
    EXPECT_GT(won.Result().GetExp, 0);
    EXPECT_NE(won.Result().RewardBoxProtoId, 0);
    EXPECT_EQ(ErrorOf(ColosseumBattleEndRequest{.Win = true, .BattleToken = token}), "NotFoundBattle")
        << "one end request per match";

    // The won box lands in the colosseum's own row, not the arena's, and opens only for its price.
    const std::vector<ArenaRewardBoxListResponse::ArenaRewardBox> boxes = Send(ColosseumInfoRequest{}).Result().Boxes;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].ProtoID, won.Result().RewardBoxProtoId);
    // The arena's boxes are fetched as well, since a box put into the wrong row would still look
    // right in the end answer.
    EXPECT_TRUE(Info().Boxes.empty());
    EXPECT_EQ(ErrorOf(ColosseumRewardBoxOpenRequest{{.Slot = 4}}), "InvalidParameter");
    // Opening only starts the box's time. The box stays in its row, as the refusals below and the
    // count after them show, until an end request takes it out.
    EXPECT_EQ(ErrorOf(ColosseumRewardBoxOpenRequest{{.Slot = boxes[0].Slot}}), "");
    EXPECT_EQ(ErrorOf(ColosseumRewardBoxEndRequest{{.Slot = 4, .UseGem = 1000}}), "InvalidParameter");
    // The box is opening but not due, so no gems means no reward yet.
    EXPECT_EQ(ErrorOf(ColosseumRewardBoxEndRequest{{.Slot = boxes[0].Slot, .UseGem = 0}}), "NotEnoughGem");
    EXPECT_EQ(Send(ColosseumInfoRequest{}).Result().Boxes.size(), 1u) << "a refusal keeps the box";
    EXPECT_EQ(ErrorOf(ColosseumRewardBoxEndRequest{{.Slot = boxes[0].Slot, .UseGem = 1000}}), "");
    EXPECT_TRUE(Send(ColosseumInfoRequest{}).Result().Boxes.empty());
    // Nothing is produced in the first minutes, so a harvest yields nothing and changes nothing.
    const auto harvest = Send(HarvestArenaPointRequest{});
    // The harvest is answered as a success with 0 points, not as an error.
    ASSERT_TRUE(harvest.IsSucceeded());
    EXPECT_EQ(harvest.Result().GetPoint, 0);
    EXPECT_EQ(harvest.Result().ArenaPoint, DataManager::UserData()->ArenaPoint);
    // Points are produced one each ten minutes, up to the cap, and a harvest takes them all.
    Game.Server().AdvanceTime(TimeSpan::FromMinutes(25));
    // 25 minutes hold two full intervals of ten; the five minutes left over give nothing yet.
    EXPECT_EQ(Send(ColosseumInfoRequest{}).Result().ProducedPoint.Current, 2);
    const auto harvested = Send(HarvestArenaPointRequest{});
    EXPECT_EQ(harvested.Result().GetPoint, 2);
    // Counted from the first harvest's answer, which is the last total that the server gave.
    EXPECT_EQ(harvested.Result().ArenaPoint, *harvest.Result().ArenaPoint + 2);
    EXPECT_EQ(Send(HarvestArenaPointRequest{}).Result().GetPoint, 0);
    // 30 days would give 4320 points at one each ten minutes, more than enough to reach the cap.
    Game.Server().AdvanceTime(TimeSpan::FromDays(30));
    const IntervalPoint full = Send(ColosseumInfoRequest{}).Result().ProducedPoint;
    EXPECT_EQ(full.Current, full.Max);
    // Without this the check above would also pass with both values at 0.
    EXPECT_GT(full.Max, 0);

    const auto records = Send(ColosseumBattleRecordRequest{});
    ASSERT_TRUE(records.IsSucceeded());
    // One record for the match, though it was fought in three rounds; the refused ends left none.
    ASSERT_EQ(records.Result().List_Datas.size(), 1u);
    EXPECT_TRUE(records.Result().List_Datas[0]->Win);
    EXPECT_EQ(records.Result().List_Datas[0]->OpponentInfo->Teams.size(), 3u);
    // The opponent's nation lost to the player's.
    const auto nations = Send(ColosseumWorldBattleRecordRequest{{.TargetNation = start.Result().Opponent->Nation}});
    ASSERT_TRUE(nations.IsSucceeded());
    // One row, for the player's nation is the only one that this nation has met.
    ASSERT_EQ(nations.Result().WorldRecodeDatas.size(), 1u);
    EXPECT_EQ(nations.Result().WorldRecodeDatas[0]->LosePoint, 1);

    const auto ranks = Send(ColosseumRankRequest{{.NationId = DevServer::ArenaRules::kWholeWorld}});
    ASSERT_TRUE(ranks.IsSucceeded());
    EXPECT_FALSE(ranks.Result().RankerList.empty());
    EXPECT_EQ(ranks.Result().MyRank->WinCount, 1);
    const auto nationRanks = Send(ColosseumNationRankRequest{});
    ASSERT_TRUE(nationRanks.IsSucceeded());
    // Every nation of the colosseum has its row; the match counts for the player's and the opponent's.
    std::map<SupportedCountry, std::pair<int, int>> tallies;
    for (const auto& row : nationRanks.Result().NationRankList)
        tallies[row->Nation] = {row->WinCount, row->LoseCount};
    // More nations than the two that fought, so those without a battle are listed too.
    EXPECT_GT(tallies.size(), 2u);
    // `at` throws for a nation without a row, so a missing row fails the test instead of reading
    // as no battles.
    EXPECT_EQ(tallies.at(DataManager::AccountNation), std::pair(1, 0));
    EXPECT_EQ(tallies.at(start.Result().Opponent->Nation), std::pair(0, 1));
    EXPECT_TRUE(Send(ColosseumFriendRequest{}).IsSucceeded());
}

// The rival is an invented player and no friend of the veteran, yet the practice is allowed; only
// an id that nobody has is refused.
TEST_F(ArenaRoutes, AColosseumPracticeSpendsNoTicketAndItsEndChangesNothing)
{
    std::vector<int> souls;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
    {
        if (soul->HasSoul() && souls.size() < 3)
            souls.push_back(id);
    }
    ASSERT_EQ(
        ErrorOf(SetColosseumPartyRequest{
            .Parties = {{"1", {souls[0], 0, 0, 0, 0}}, {"2", {souls[1], 0, 0, 0, 0}}, {"3", {souls[2], 0, 0, 0, 0}}}}),
        "");
    const DevServer::ArenaRules::Invented& rival = FarOn();
    EXPECT_EQ(ErrorOf(ColosseumBattleStartRequest{{.IsFriend = true, .FriendId = 12345}}), "InvalidFriendId");
    // Copied before the practice, so that tickets, wins and score can all be compared with it
    // afterwards.
    const ColosseumData before = *Send(ColosseumInfoRequest{}).Result().Info;

    const auto start = Send(ColosseumBattleStartRequest{
        {.IsFriend = true, .FriendId = rival.Id, .FriendCountry = SupportedCountry(rival.Nation)}});
    ASSERT_TRUE(start.IsSucceeded());
    EXPECT_EQ(start.Result().Opponent->id, rival.Id);
    ASSERT_EQ(start.Result().Opponent->TeamDatas.size(), 3u);
    EXPECT_EQ(Send(ColosseumInfoRequest{}).Result().Info->FreeTicket, before.FreeTicket) << "no ticket spent";
    TestRequests::LetBattleRun();
    const auto won = Send(ColosseumBattleEndRequest{.Win = true, .BattleToken = start.Result().BattleToken});
    ASSERT_TRUE(won.IsSucceeded());
    // The end goes through as a win, but it gives no box and no score. The stored boxes and
    // records are fetched below too, so nothing was kept quietly either.
    EXPECT_EQ(won.Result().RewardBoxProtoId, 0);
    EXPECT_EQ(won.Result().GetExp, 0);
    EXPECT_EQ(won.Result().Info->Win, before.Win);
    EXPECT_EQ(won.Result().Info->Exp, before.Exp);
    EXPECT_TRUE(Send(ColosseumInfoRequest{}).Result().Boxes.empty());
    EXPECT_TRUE(Send(ColosseumBattleRecordRequest{}).Result().List_Datas.empty()) << "a practice leaves no record";
}

namespace
{
// Reads the list that lies in the build's folder. A list that can't be read gives no battles
// instead of an error, and the test that uses it then fails on its minimum of three.
std::vector<DevServer::SeededBattle> BuildSeeds()
{
    const std::optional<std::string> list =
        Files::TryRead(BuildPaths::SeededReplays() / DevServer::SeededReplays::kListName);
    return list ? DevServer::SeededReplays::ReadList(*list) : std::vector<DevServer::SeededBattle>{};
}

// Null when no seeded battle has the key. The pointer leads into the caller's vector, so that must
// stay alive and unchanged while it is used.
const DevServer::SeededBattle* SeedOf(const std::vector<DevServer::SeededBattle>& seeds, std::string_view key)
{
    const auto found = std::ranges::find(seeds, key, &DevServer::SeededBattle::Key);
    return found == seeds.end() ? nullptr : &*found;
}
} // namespace

TEST_F(ArenaRoutes, TheSeededBattlesAreListedForWatchingAndTalliedBetweenTheirNations)
{
    const std::vector<DevServer::SeededBattle> seeds = BuildSeeds();
    // Signed, so that it compares with the plain int that counts the listed rows.
    const auto between = std::ssize(seeds);
    ASSERT_GE(between, 3) << "the build seeds battles between invented players";

    const auto replays = Send(ArenaBattleReplayRequest{});
    ASSERT_TRUE(replays.IsSucceeded());
    int listed = 0;
    for (const Shared<ArenaBattleRecordData>& row : replays.Result().List_Datas)
    {
        // Rows for other battles are passed over; the count after the loop then shows that each
        // seed was listed.
        const DevServer::SeededBattle* seed = SeedOf(seeds, row->ReplayData);
        if (!seed)
            continue;
        ++listed;
        EXPECT_EQ(row->OffenserInfo->Id, seed->AttackerId);
        EXPECT_EQ(row->OpponentInfo->Id, seed->DefenderId);
        EXPECT_EQ(row->Winner, seed->AttackerWon ? "ATK" : "DEF");
        EXPECT_FALSE(row->OffenserInfo->Souls.empty());
        // The player took no part in these battles, so he has no loss to avenge in them.
        EXPECT_FALSE(row->CanRevenge);
        EXPECT_TRUE(Game.Server().Replay(row->ReplayData)) << "its file is served";
    }
    EXPECT_EQ(listed, between);
    const auto random = Send(RandomReplayRequest{.Prefix = std::string(ReplayFiles::kPrefix)});
    ASSERT_TRUE(random.IsSucceeded());
    ASSERT_FALSE(random.Result().List_Datas.empty());
    EXPECT_TRUE(SeedOf(seeds, random.Result().List_Datas.front()->ReplayData));

    // The first seeded battle counts in its attacker's nation's record against the defender's, and the other way.
    const Shared<ArenaBattleRecordData>& first = replays.Result().List_Datas.back();
    // Looks up how one nation stands against another. A pair without a row counts as 0 and 0. The
    // lambda returns a value, so it can use only EXPECT: ASSERT would need it to return nothing.
    const auto tally = [&](SupportedCountry nation, SupportedCountry other) {
        const auto answer = Send(ArenaWorldBattleRecordRequest{.TargetNation = nation});
        EXPECT_TRUE(answer.IsSucceeded());
        for (const Shared<WorldBattleRecordData>& row : answer.Result().WorldRecodeDatas)
        {
            if (row->OtherNation == other)
                return std::pair(row->WinPoint, row->LosePoint);
        }
        return std::pair(0, 0);
    };
    const auto [attackerWins, attackerLosses] = tally(first->OffenserInfo->Nation, first->OpponentInfo->Nation);
    const auto [defenderWins, defenderLosses] = tally(first->OpponentInfo->Nation, first->OffenserInfo->Nation);
    // At least one and not exactly one, since other seeded battles may have set the same two
    // nations against each other.
    EXPECT_GE(attackerWins + attackerLosses, 1);
    // The two records are the same battles seen from both sides: what one nation won the other
    // lost.
    EXPECT_EQ(attackerWins, defenderLosses);
    EXPECT_EQ(attackerLosses, defenderWins);

    EXPECT_FALSE(Upload(first->ReplayData, 100)) << "a seeded replay keeps its file";
    // The refused upload had exactly 100 bytes, so another size shows that the seed's own file is
    // still there.
    EXPECT_NE(Game.Server().Replay(first->ReplayData)->size(), 100u);
}

// The souls of a team as the answer sends them, in their places.
std::vector<int> SoulsIn(const PartyMap& teams, const std::string& number)
{
    // A number without a team and a team that is null both give an empty list, so callers need not
    // tell them apart.
    const auto team = teams.find(number);
    return team == teams.end() || !team->second ? std::vector<int>{} : team->second->SoulIDs;
}

// Leaves out the places marked 0, which are empty: {7, 0, 9, 0, 0} gives {7, 9}.
std::vector<int> Fielded(const std::vector<int>& team)
{
    std::vector<int> souls;
    std::ranges::copy_if(team, std::back_inserter(souls), [](int soul) { return soul != 0; });
    return souls;
}

TEST_F(ArenaRoutes, TheVeteranStartsWithFullArenaAndColosseumTeams)
{
    const ArenaInfoResponse arena = Info();
    ASSERT_TRUE(arena.ArenaParty);
    const std::vector<int> team = SoulsIn(*arena.ArenaParty, "1");
    EXPECT_EQ(Fielded(team).size(), 5u);
    // Compared with the places included, so the order of the souls counts and not only which ones
    // they are.
    EXPECT_EQ(team, SoulsIn(DataManager::UserData()->Parties, "1")) << "its first team";

    const auto colosseum = Send(ColosseumInfoRequest{});
    ASSERT_TRUE(colosseum.IsSucceeded());
    ASSERT_TRUE(colosseum.Result().PartyInfo);
    std::set<int> fielded;
    for (const char* number : {"1", "2", "3"})
    {
        const std::vector<int> souls = Fielded(SoulsIn(*colosseum.Result().PartyInfo, number));
        EXPECT_EQ(souls.size(), 5u) << number;
        for (const int soul : souls)
            EXPECT_TRUE(fielded.insert(soul).second) << soul << " fights in one team only";
    }
    // The colosseum's 15 souls include the arena's five: a soul may fight in both modes, but only
    // once within the colosseum.
    for (const int soul : Fielded(team))
        EXPECT_TRUE(fielded.contains(soul)) << "the first team's souls fight there too";
}

// A lost battle may be fought again against the one who won it; a won one may not.
TEST_F(ArenaRoutes, ALostBattleIsAvengedOnItsWinner)
{
    // Fights one battle to the given result and answers the opponent's id. It returns a value, so
    // its checks can't be fatal ones.
    const auto fight = [&](const char* result) {
        const auto start = Send(ArenaStartRequest{});
        EXPECT_TRUE(start.IsSucceeded());
        TestRequests::LetBattleRun();
        EXPECT_EQ(ErrorOf(ArenaEndRequest{.BattleToken = start.Result().BattleToken, .ResultArena = result}), "");
        return start.Result().Opponent->id;
    };
    const uint64_t beaten = fight("win");
    const uint64_t winner = fight("lose");
    const auto records = Send(ArenaBattleRecordRequest{});
    ASSERT_TRUE(records.IsSucceeded());
    ASSERT_EQ(records.Result().List_Datas.size(), 2u);
    // The newest record comes first, so the loss, which was fought second, is at 0 and the win at
    // 1.
    const ArenaBattleRecordData& lost = *records.Result().List_Datas[0];
    const ArenaBattleRecordData& won = *records.Result().List_Datas[1];
    EXPECT_EQ(std::tuple(lost.OpponentInfo->Id, lost.Win, lost.CanRevenge), std::tuple(winner, false, true));
    EXPECT_EQ(std::tuple(won.OpponentInfo->Id, won.Win, won.CanRevenge), std::tuple(beaten, true, false));

    EXPECT_EQ(ErrorOf(ArenaStartRequest{.RevengeId = won.Id}), "InvalidParameter");
    // The revenge names the record and not the opponent; the server finds from the record whom to
    // fight.
    const auto revenge = Send(ArenaStartRequest{.RevengeId = lost.Id});
    ASSERT_TRUE(revenge.IsSucceeded());
    EXPECT_EQ(revenge.Result().Opponent->id, winner);
}

namespace
{
// A new account, as it stands when the arena and later the colosseum open to it.
class NewArenaAccount : public ScreenFixture
{
protected:
    NewArenaAccount() : ScreenFixture("new") {}

    // Sets the level of every account on the server, which is enough here as only the player's is
    // looked at. Logging in again is needed so that the client and the server go on from the new
    // level.
    void ReachLevel(int level)
    {
        Game.Server().EditAccounts([&](DevServer::Account& account) { account.Level = level; });
        Game.LogIn();
    }
};
} // namespace

// An account made before new accounts had fought no battle keeps the defence that it was given; the seeded battle that
// it named is no longer offered, so it lists no replay, and the one who won it may still be fought.
TEST_F(ArenaRoutes, AFirstDefenceKeptFromBeforeListsNoReplayOnceItsFileHasGone)
{
    const DevServer::ArenaRules::Invented& attacker = FarOn();
    Game.Server().EditAccounts([&](DevServer::Account& account) {
        // Written straight into the stored state as a defence that the player did not win, with a
        // key under which no file exists.
        account.State<DevServer::Arena::ArenaState>().Records.push_back(
            {.Id = 1,
             .Offence = false,
             .At = DateTime(2026, 12, 1),
             .Opponent = {.Id = attacker.Id, .Name = attacker.Name, .Level = attacker.Level, .Nation = attacker.Nation},
             .ReplayKey = ReplayFiles::BuildReplayFileName("seed-gone", DateTime(2026, 1, 1))});
    });
    const auto records = Send(ArenaBattleRecordRequest{});
    ASSERT_TRUE(records.IsSucceeded());
    ASSERT_EQ(records.Result().List_Datas.size(), 1u);
    // The record stays and only its replay is blank, so the player is not offered one that can't
    // be fetched.
    EXPECT_EQ(records.Result().List_Datas[0]->ReplayData, "");
    EXPECT_TRUE(records.Result().List_Datas[0]->CanRevenge);
    // The id given to the record above. The missing file does not stand in the way of the revenge.
    const auto revenge = Send(ArenaStartRequest{.RevengeId = 1});
    ASSERT_TRUE(revenge.IsSucceeded());
    EXPECT_EQ(revenge.Result().Opponent->id, attacker.Id);
}

// Offered are the strongest that a side reaches, at most two thirds of its power, or the weakest where it reaches
// none; from newcomers to players far on, every nation has some.
TEST_F(NewArenaAccount, IsOfferedTheStrongestOpponentsWithinReach)
{
    using DevServer::ArenaRules::Invented;
    std::vector<const Invented*> everybody;
    for (const Invented& one : DevServer::ArenaRules::InventedPlayers(GameTables::Current()))
        everybody.push_back(&one);
    const auto power = [](const Invented* one) { return one->TeamPowers.at(0); };
    std::vector<int> powers;
    std::ranges::transform(everybody, std::back_inserter(powers), power);
    std::ranges::sort(powers);
    const int median = powers[powers.size() / 2];
    // From a side that reaches nobody to one that reaches all. Half the weakest power and the
    // weakest itself both fall short, since two thirds of it is less than it. The third weakest
    // times three halves just reaches that one: 900 gives 1350, and two thirds of 1350 is 900.
    for (const int own : {powers.front() / 2, powers.front(), powers[2] * 3 / 2, median, powers.back() * 2})
    {
        SCOPED_TRACE(own);
        const std::vector<const Invented*> offered = DevServer::ArenaRules::Offered(everybody, own, false);
        ASSERT_EQ(offered.size(), 3u);
        const auto within = [&](const Invented* one) { return DevServer::ArenaRules::WithinReach(own, power(one)); };
        // If even the weakest is out of reach then everybody is, and the offer falls back to the
        // weakest.
        const bool reaches = DevServer::ArenaRules::WithinReach(own, powers.front());
        for (const Invented* one : offered)
        {
            EXPECT_EQ(within(one), reaches);
            // Whoever was left out must have a reason. Where the side reaches somebody, he is no
            // stronger than those offered or is out of reach; where it reaches nobody, he is no
            // weaker than those offered.
            for (const Invented* other : everybody)
                if (std::ranges::count(offered, other) == 0)
                    EXPECT_TRUE(reaches ? power(other) <= power(one) || !within(other) : power(other) >= power(one))
                        << other->Name << " before " << one->Name;
        }
    }
    // Each nation has a newcomer and a player far on.
    std::map<int, std::pair<int, int>> levels;
    for (const Invented* one : everybody)
    {
        // The first player of a nation sets both ends of its range to his level; each one after
        // him can only widen it. Levels 12, 5 and 40 give 5 to 40.
        auto [found, added] = levels.try_emplace(one->Nation, one->Level, one->Level);
        found->second = {std::min(found->second.first, one->Level), std::max(found->second.second, one->Level)};
    }
    for (const auto& [nation, range] : levels)
    {
        EXPECT_LE(range.first, GameTables::Current().GameSettings.ContentsUnlockLevel_Arena) << nation;
        EXPECT_GE(range.second, 40) << nation;
    }
}

TEST_F(NewArenaAccount, FieldsItsFirstSoulsWhereAModeOpensAndHasFoughtNoBattle)
{
    const GameTables& tables = GameTables::Current();
    const std::vector<int> first = SoulsIn(DataManager::UserData()->Parties, "1");
    ASSERT_FALSE(Fielded(first).empty());
    // Both fetch the teams again at each call, as they change with the level and with what is
    // saved.
    const auto arena = [&] { return *Send(ArenaInfoRequest{}).Result().ArenaParty; };
    const auto colosseum = [&] { return *Send(ColosseumInfoRequest{}).Result().PartyInfo; };
    EXPECT_TRUE(Fielded(SoulsIn(arena(), "1")).empty()) << "not before the arena opens";

    // Set to the arena's level only, so that the colosseum can still be seen without teams.
    ReachLevel(tables.GameSettings.ContentsUnlockLevel_Arena);
    EXPECT_EQ(SoulsIn(arena(), "1"), first);
    for (const char* number : {"1", "2", "3"})
        EXPECT_TRUE(Fielded(SoulsIn(colosseum(), number)).empty()) << "not before the colosseum opens";
    const ArenaData standing = *Send(ArenaInfoRequest{}).Result().Info;
    EXPECT_EQ(std::tuple(standing.Wins, standing.Loses, standing.TotalWins, standing.TotalLoses, standing.WinRecord),
              std::tuple(0, 0, 0, 0, 0));
    EXPECT_TRUE(Send(ArenaBattleRecordRequest{}).Result().List_Datas.empty()) << "no battle fought";
    EXPECT_TRUE(Send(ColosseumBattleRecordRequest{}).Result().List_Datas.empty());
    // A team saved empty stays so.
    ASSERT_EQ(ErrorOf(SetPartyRequest{.PartyType = "ARENA", .Parties = {{"1", {0, 0, 0, 0, 0}}}}), "");
    // The team was dealt when the arena opened, but an empty one that the player saved himself is
    // not filled again.
    EXPECT_TRUE(Fielded(SoulsIn(arena(), "1")).empty());

    ReachLevel(tables.GameSettings.ContentsUnlockLevel_Colosseum);
    std::vector<int> dealt;
    for (const char* number : {"1", "2", "3"})
    {
        const std::vector<int> souls = Fielded(SoulsIn(colosseum(), number));
        EXPECT_FALSE(souls.empty()) << number;
        dealt.insert(dealt.end(), souls.begin(), souls.end());
    }
    const auto owned = std::ranges::count_if(DataManager::UserData()->AvailableSouls,
                                             [](const auto& soul) { return soul.second->HasSoul(); });
    // Three teams of five hold at most 15. A player with 8 souls has all 8 dealt, and one with 20
    // has 15.
    EXPECT_EQ(std::ssize(dealt), std::min<std::ptrdiff_t>(owned, 15));
    EXPECT_EQ(std::set(dealt.begin(), dealt.end()).size(), dealt.size()) << "each soul in one team";
    EXPECT_EQ(SoulsIn(colosseum(), "1")[0], first[0]) << "the first team leads the first";
    // The match may still be refused for another reason; what matters is that the dealt teams
    // count as teams.
    EXPECT_NE(ErrorOf(ColosseumBattleStartRequest{}), "NoPartyMember");
}

TEST(ReplayHostSeeds, OnlyListedPlainBoundedFilesAreOfferedAndADamagedListOffersNone)
{
    const std::filesystem::path folder = testing::TempDir() + "seeds";
    std::filesystem::remove_all(folder);
    const auto battle = [](std::string key) { return DevServer::SeededBattle{.Key = std::move(key), .AttackerId = 1}; };
    Files::WriteAtomically(folder / "1.8.8_A_1.replay", "{}");
    // One byte over the limit, so it is listed and present but too large to be offered.
    Files::WriteAtomically(folder / "1.8.8_B_1.replay", std::string(DevServer::ReplayHost::kMaxReplayBytes + 1, ' '));
    Files::WriteAtomically(folder / "x.replay", "{}");
    // Six entries of which one holds: the first has a plain key, the right format and a file of
    // allowed size. One of the others, 1.8.8_C_1, has no file at all, and the last repeats the
    // first.
    Files::WriteAtomically(
        folder / DevServer::SeededReplays::kListName,
        DevServer::SeededReplays::WriteList({battle("1.8.8_A_1"), battle("1.8.8_B_1"), battle("1.8.8_C_1"), battle("x"),
                                             battle("../1.8.8_A_1"), battle("1.8.8_A_1")}));
    DevServer::ReplayHost host;
    host.Seed(folder);
    ASSERT_EQ(host.Seeds().size(), 1u) << "too large, missing, another format, no plain key, twice";
    EXPECT_EQ(host.Seeds().front().Key, "1.8.8_A_1");
    EXPECT_EQ(host.Find("1.8.8_A_1"), "{}");
    // A seed is guarded like an upload: its key is taken, so a new body is answered with 409 and
    // the old one stays.
    EXPECT_EQ(host.Handle({.Path = "/replay/1.8.8/1.8.8_A_1.replay", .Body = "[]", .IsPut = true}).Status, 409);
    EXPECT_EQ(host.Find("1.8.8_A_1"), "{}");

    // Cut off in the middle, so it can't be read as a list.
    Files::WriteAtomically(folder / DevServer::SeededReplays::kListName, "[{\"key\":");
    // Seeding again replaces what was offered before: the good file is still in the folder, but
    // without a readable list it is no longer found.
    host.Seed(folder);
    EXPECT_TRUE(host.Seeds().empty());
    EXPECT_FALSE(host.Find("1.8.8_A_1"));
    // A folder that does not exist is no error and offers nothing.
    host.Seed(folder / "none");
    EXPECT_TRUE(host.Seeds().empty());
}

// The broadcast's console sets stored teams against each other; an invented player keeps its arena team as its first.
TEST_F(ArenaRoutes, TheConsoleFetchesAnInventedPlayersOneTeam)
{
    const auto ranking = Send(ArenaRankRequest{{.NationId = static_cast<int>(SupportedCountry::WOR)}});
    ASSERT_TRUE(ranking.IsSucceeded());
    // The player is in the ranking himself, so the first row with another id is taken.
    const auto invented = std::ranges::find_if(ranking.Result().RankerList, [](const Shared<ArenaRankData>& one) {
        return one->Id != DataManager::UserData()->ID;
    });
    ASSERT_NE(invented, ranking.Result().RankerList.end());
    const auto team = [&](uint64_t id, int number) {
        TeamInfoRequest message;
        message.UserID = id;
        message.TeamNumber = number;
        return Send(message);
    };
    const auto first = team((*invented)->Id, 1);
    ASSERT_TRUE(first.IsSucceeded());
    EXPECT_EQ(first.Result().NickName, (*invented)->UserName);
    EXPECT_EQ(first.Result().Nation, (*invented)->Nation);
    // The ranking's row and the team's answer must show the same team; the sizes are compared
    // here.
    EXPECT_EQ(first.Result().Souls.size(), (*invented)->List_SoulTeamInfo.size());
    // He exists, but only his first team does: a second one is refused just as an unknown player
    // is.
    EXPECT_EQ(team((*invented)->Id, 2).GameError().TypeString, "InvalidParameter");
    EXPECT_EQ(team(999, 1).GameError().TypeString, "InvalidParameter") << "nobody has that id";
}

// A name met in two lists is the same player, with one nation and one standing.
TEST_F(ArenaRoutes, EachInventedPlayerHasANameOfHisOwn)
{
    std::set<std::string> names;
    // A name that is already in the set adds nothing, and the insert's second value then says so
    // and fails the check with that name.
    for (const DevServer::ArenaRules::Invented& other : DevServer::ArenaRules::InventedPlayers(GameTables::Current()))
        EXPECT_TRUE(names.insert(other.Name).second) << other.Name;
}
