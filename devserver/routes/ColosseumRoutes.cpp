// The colosseum: three teams a side over one match, with its own standing, records, rankings and produced points.

#include "core/data/GameTables.h"
#include "core/data/enums/ArenaEnums.h"
#include "core/data/records/ItemProto.h"
#include "devserver/Route.h"
#include "devserver/routes/ArenaShared.h"
#include "devserver/routes/BattleTime.h"
#include "devserver/routes/FriendRoutes.h"
#include "devserver/routes/TeamPower.h"
#include "devserver/routes/VersusTeams.h"
#include "engine/runtime/Format.h"

#include <algorithm>

namespace DevServer
{
using namespace Arena;

namespace
{
// The colosseum's tallies between nations, which all accounts share.
struct ColosseumWorld
{
    static constexpr const char* kName = "colosseum";

    // The outer key is the nation whose tally it is, the inner key the nation it fought.
    // ColosseumEnd writes each counted match from both sides, so the wins at [1][2] equal the
    // losses at [2][1]. A match within one nation adds a win and a loss to the same cell.
    std::map<int, std::map<int, NationTally>> NationTallies;
};
STORED(ColosseumWorld, NationTallies)

constexpr int kColosseumRounds = 3;
// Ticket items that a match costs once the free ones are spent.
constexpr int kColosseumTickets = 2;
// Produced colosseum points: one each interval, up to the cap.
constexpr int kProducedPointSeconds = 600;
// A full store takes 100 times 600 seconds, which is 16 hours and 40 minutes; time beyond that
// adds nothing.
constexpr int kProducedPointMax = 100;

} // namespace

namespace Arena
{
// Gives the player's colosseum state and sets it up on first use. Handlers that rely on the
// standing or the production time come through here, because a state read straight from the
// account may not be set up yet.
ColosseumState& ColosseumOf(Call& call)
{
    ColosseumState& colosseum = call.Player().State<ColosseumState>();
    if (!colosseum.Started)
    {
        // The standing comes first, since the number of free tickets is worked out from its grade.
        colosseum.Score = FirstStanding(call.Tables.GameSettings);
        colosseum.FreeTickets = ::ArenaRules::ColosseumFreeTickets(call.Tables.GameSettings, colosseum.Score.Grade);
        colosseum.Started = true;
    }
    // Tested apart from Started, so a state that is already set up but has no production time
    // still gets one. ProducedPoints reads this time without a check.
    if (!colosseum.ProducingSince)
        colosseum.ProducingSince = call.Now;
    return colosseum;
}

} // namespace Arena

namespace
{
// Counts the whole intervals since ProducingSince: 1500 seconds give 2 points. Nothing is stored
// as points build up, so the count is worked out anew each time. The state must have come through
// ColosseumOf, or ProducingSince may be empty.
int ProducedPoints(const Call& call, const ColosseumState& colosseum)
{
    // A start time later than now counts as no time passed, not as negative points.
    const int64_t seconds =
        std::max<int64_t>(0, static_cast<int64_t>((call.Now - *colosseum.ProducingSince).TotalSeconds()));
    // The cap is applied in 64 bits, before the cast, so a very long absence cannot overflow the
    // int.
    return static_cast<int>(std::min<int64_t>(kProducedPointMax, seconds / kProducedPointSeconds));
}

// Tells the count together with the wait for the next point. After 1500 seconds there are 2 points
// and 600 - 300 = 300 seconds to go; exactly on an interval the wait is the full 600. A full store
// has no next point and says -1.
JsonObject ProducedPoint(const Call& call, const ColosseumState& colosseum)
{
    const int current = ProducedPoints(call, colosseum);
    const int64_t seconds =
        std::max<int64_t>(0, static_cast<int64_t>((call.Now - *colosseum.ProducingSince).TotalSeconds()));
    const int toNext =
        current >= kProducedPointMax ? -1 : static_cast<int>(kProducedPointSeconds - seconds % kProducedPointSeconds);
    return Wire::IntervalPoint(current, kProducedPointMax, kProducedPointSeconds, toNext);
}

// Declared ahead because ColosseumRecord needs the ranking, which is defined further down.
std::vector<Entrant> ColosseumEntrants(Call& call);

// The player's standing as the info and end answers show it. Both ranks come from one sorted list:
// the first is asked for with the player's nation, the second with no nation. ColosseumEnd must
// change the score before calling this, so that the ranks and the score agree.
JsonObject ColosseumRecord(Call& call)
{
    const ColosseumState& colosseum = ColosseumOf(call);
    const std::vector<Entrant> all = ColosseumEntrants(call);
    return {{"grade", colosseum.Score.Grade},
            {"exp", colosseum.Score.Exp},
            {"win", colosseum.Score.Wins},
            {"lose", colosseum.Score.Loses},
            {"rank", RankAmong(all, call.Player().Id, call.Player().Nation)},
            {"worldRank", RankAmong(all, call.Player().Id, std::nullopt)},
            {"freeTicket", colosseum.FreeTickets},
            {"rewardQueue", RewardQueueText()},
            {"rewardedIdx", -1}};
}

JsonObject ColosseumInfo(Call& call)
{
    JsonObject party;
    // The teams are keyed by round from 1 to 3, and the answer uses the same numbers as text keys.
    // A round with no stored team is shown as an empty one.
    const std::map<int, Team>& teams = call.Player().State<VersusTeams>().Colosseum;
    for (int round = 1; round <= kColosseumRounds; ++round)
        party[std::to_string(round)] = Wire::Of(round, ValueOr(teams, round, Team{}), "COLOSSEUM");
    ColosseumState& colosseum = ColosseumOf(call);
    // Runs before BoxRows, so the rows show the boxes as this step leaves them.
    StartNextBox(call, colosseum.Boxes);
    return {{"colosseum_status", "OPEN"},
            {"info", ColosseumRecord(call)},
            {"party", party},
            {"box", BoxRows(colosseum.Boxes)},
            {"producedPoint", ProducedPoint(call, colosseum)}};
}

// The produced points become arena points; the production starts again from nothing.
JsonObject ColosseumHarvest(Call& call)
{
    Account& player = call.Player();
    ColosseumState& colosseum = ColosseumOf(call);
    const int produced = ProducedPoints(call, colosseum);
    // With no whole point yet the start time stays, so asking early loses none of the seconds run
    // so far. A harvest after 1500 seconds pays 2 points and drops the 300 seconds left over.
    if (produced > 0)
    {
        player.Grant(Currency::ArenaPoint, produced);
        colosseum.ProducingSince = call.Now;
    }
    return {{"getPoint", produced}, {"arenaPoint", player.Balance(Currency::ArenaPoint)}};
}

// A practice against a friend's three stored teams, or an invented player's three teams; it spends no
// ticket and its end changes nothing.
JsonObject ColosseumPractice(Call& call, ColosseumState& colosseum, uint64_t asked)
{
    Account& player = call.Player();
    std::array<Team, kColosseumRounds> teams{};
    // An id that gives no friend account is looked up among the invented players instead; one
    // found in neither place is refused.
    Account* owner = FriendAccount(call, asked);
    JsonObject rival;
    if (owner != nullptr)
    {
        const std::map<int, Team>& stored = owner->State<VersusTeams>().Colosseum;
        for (size_t round = 0; round < teams.size(); ++round)
        {
            teams[round] = ValueOr(stored, static_cast<int>(round) + 1, Team{});
            // A friend must have all three teams filled. The check runs before Pending is
            // replaced, so a refused practice leaves an earlier battle as it was.
            Require(!Members(teams[round]).empty(), "InvalidFriendId");
        }
        // Read straight from the friend's account, not through ColosseumOf, which only works on
        // the calling player.
        const Standing& score = owner->State<ColosseumState>().Score;
        rival = {{"id", owner->Id},     {"name", owner->Name},       {"level", owner->Level}, {"win", score.Wins},
                 {"lose", score.Loses}, {"nationId", owner->Nation}, {"exp", score.Exp},      {"grade", score.Grade}};
    }
    else
    {
        const Invented* other = FindInvented(call.Tables, asked);
        Require(other, "InvalidFriendId");
        teams = other->ColosseumTeams;
        const Standing& score = ScoreOf(call, *other);
        rival = {{"id", other->Id},     {"name", other->Name},       {"level", other->Level}, {"win", score.Wins},
                 {"lose", score.Loses}, {"nationId", other->Nation}, {"exp", score.Exp},      {"grade", score.Grade}};
    }
    JsonArray rounds;
    for (const Team& team : teams)
        rounds.push_back({{"characters", SoulsOf(call.Tables, asked, owner, team, true)}, {"items", JsonObject()}});
    rival["teamInfo"] = std::move(rounds);
    // The token joins the player's id, the raised battle count and a random number, as in
    // "c7x3x4821". The count makes it differ from the same player's earlier tokens, even when the
    // random part repeats.
    const std::string token = Format("c{0}x{1}x{2}", player.Id, ++colosseum.Battles, call.Random.Between(1000, 9999));
    // There is room for one battle at a time: a new start replaces an unfinished one, whose token
    // then no longer matches. IsFriend is what makes ColosseumEnd stop before it touches the
    // score, boxes, tallies and records.
    colosseum.Pending = PendingBattle{.Token = token, .OpponentId = asked, .IsFriend = true, .StartedAt = call.Now};
    return {{"battleToken", token}, {"opponent", std::move(rival)}, {"packageBuffInfo", JsonArray()}};
}

JsonObject ColosseumStart(Call& call)
{
    Account& player = call.Player();
    ColosseumState& colosseum = ColosseumOf(call);
    const std::map<int, Team>& teams = player.State<VersusTeams>().Colosseum;
    // All three of the player's own teams need members, for a practice as well as for a counted
    // match.
    for (int round = 1; round <= kColosseumRounds; ++round)
        Require(!Members(ValueOr(teams, round, Team{})).empty(), "NoPartyMember");
    if (call.Body["isFriend"] && call.Body["isFriend"].Bool())
        return ColosseumPractice(call, colosseum, call.Body["friendId"].Id());
    // A request without a nation reads as 0; IsAnyNation decides which values lift the filter.
    const int nation = call.Body["targetNationId"] ? call.Body["targetNationId"].Int() : 0;
    std::vector<const Invented*> choices;
    for (const Invented& other : InventedPlayers(call.Tables))
    {
        if (IsAnyNation(nation) || other.Nation == nation)
            choices.push_back(&other);
    }
    // An opponent is picked at random below, which needs at least one choice.
    Require(!choices.empty(), "InvalidParameter");
    int power = 0;
    for (int round = 1; round <= kColosseumRounds; ++round)
        power += TeamPower(call.Tables, player, ValueOr(teams, round, Team{}));
    // The opponent is offered by the summed power of the three teams, not by that of the first
    // alone. The list of choices is moved away here and must not be used afterwards.
    const Invented& opponent = *call.Random.Pick(Offered(std::move(choices), power, true));
    // The match is paid for at its start, so one that is never ended has still cost its ticket. A
    // free ticket counts as one, while the paid way takes two items.
    if (colosseum.FreeTickets > 0)
        --colosseum.FreeTickets;
    else
        player.SpendItem(ProtoData::SystemItemProto::ARENA_TICKET, kColosseumTickets);

    const std::string token = Format("c{0}x{1}x{2}", player.Id, ++colosseum.Battles, call.Random.Between(1000, 9999));
    colosseum.Pending = PendingBattle{.Token = token, .OpponentId = opponent.Id, .StartedAt = call.Now};
    JsonArray rounds;
    for (int round = 0; round < kColosseumRounds; ++round)
        rounds.push_back(
            {{"characters", SoulsOf(call.Tables, opponent.Id, nullptr, opponent.ColosseumTeams[round], true)},
             {"items", JsonObject()}});
    const Standing& score = ScoreOf(call, opponent);
    return {{"battleToken", token},
            {"opponent",
             {{"id", opponent.Id},
              {"name", opponent.Name},
              {"level", opponent.Level},
              {"win", score.Wins},
              {"lose", score.Loses},
              {"nationId", opponent.Nation},
              {"exp", score.Exp},
              {"grade", score.Grade},
              {"teamInfo", std::move(rounds)}}},
            {"packageBuffInfo", JsonArray()}};
}

// One request ends the whole match.
JsonObject ColosseumEnd(Call& call)
{
    // Closes the battle that ColosseumStart or ColosseumPractice left in Pending. The battle is
    // taken first, then a practice leaves early, and only a counted match goes on to score, box,
    // tallies and record.
    ColosseumState& colosseum = ColosseumOf(call);
    // Pending is tested first, since its token can only be read when there is a battle.
    Require(colosseum.Pending && colosseum.Pending->Token == call.Body["battleToken"].Text(), "NotFoundBattle");
    // Taking the battle also empties Pending, so a second end with the same token is refused and
    // cannot be counted twice.
    const PendingBattle battle = *std::exchange(colosseum.Pending, std::nullopt);
    const bool won = call.Body["win"].Bool();
    // Only a claimed win has to have lasted the shortest time for three rounds; a loss may come at
    // any moment. This covers practices too.
    if (won)
        BattleTime::RequireFought(call, battle.StartedAt, BattleTime::ShortestVersus(call, kColosseumRounds));
    if (battle.IsFriend)
        return {{"info", ColosseumRecord(call)}, {"instantBox", false}, {"box", 0}, {"point", 0}, {"getExp", 0}};
    const Invented* opponent = FindInvented(call.Tables, battle.OpponentId);
    Require(opponent, "NotFoundBattle");
    // Kept because the standing is replaced below, and the answer needs the difference.
    const int oldExp = colosseum.Score.Exp;
    // Both scores are taken as they stood before this match, so this must come before AfterBattle.
    const int change = ScoreChange(colosseum.Score.Exp, ScoreOf(call, *opponent).Exp, won);
    colosseum.Score = AfterBattle(call.Tables.GameSettings, colosseum.Score, won, change);
    // A loss gives no box and reports 0.
    const int box = won ? GrantBox(call, colosseum.Boxes, colosseum.RewardedIndex) : 0;
    auto& tallies = call.Accounts.World<ColosseumWorld>().NationTallies;
    // The match is entered for both nations: when nation 1 beats nation 2, [1][2] gains a win and
    // [2][1] a loss. Cells that do not exist yet are made by the lookup.
    const int nation = call.Player().Nation;
    (won ? tallies[nation][opponent->Nation].Wins : tallies[nation][opponent->Nation].Loses) += 1;
    (won ? tallies[opponent->Nation][nation].Loses : tallies[opponent->Nation][nation].Wins) += 1;
    // The record holds the opponent's name, level, standing and souls, so the list of matches can
    // show them later. Practices never reach this step and leave no record.
    Keep(colosseum.Records,
         {.Id = ++colosseum.LastRecordId,
          .Offence = true,
          .Win = won,
          .At = call.Now,
          .Opponent = FighterOf(call, {opponent->Id, opponent->Nation, opponent->Name, opponent->Level,
                                       ScoreOf(call, *opponent), opponent->Souls})});
    // "point" is the change worked out for a win and 0 for a loss, while "getExp" is what the
    // standing really moved by, which can be below zero.
    return {{"info", ColosseumRecord(call)},
            {"instantBox", false},
            {"box", box},
            {"point", won ? change : 0},
            {"getExp", colosseum.Score.Exp - oldExp}};
}

// The three colosseum teams of another player, for the profile popup.
JsonObject ColosseumPartyInfo(Call& call)
{
    call.Player();
    const uint64_t id = call.Body["opponentId"].Id();
    std::array<Team, 3> teams{};
    Account* owner = FriendAccount(call, id);
    // The player's own id is accepted as well, so the popup also works for oneself.
    if (owner == nullptr && call.Player().Id == id)
        owner = &call.Player();
    if (owner != nullptr)
    {
        const std::map<int, Team>& stored = owner->State<VersusTeams>().Colosseum;
        // Unlike a practice, the popup accepts empty teams and shows them as they are.
        for (size_t round = 0; round < teams.size(); ++round)
            teams[round] = ValueOr(stored, static_cast<int>(round) + 1, Team{});
    }
    else
    {
        const Invented* other = FindInvented(call.Tables, id);
        Require(other, "InvalidFriendId");
        teams = other->ColosseumTeams;
    }
    return {{"lastPlayDate", Wire::Date(call.Now)},
            {"team1", SoulList(call.Tables, id, owner, teams[0])},
            {"team2", SoulList(call.Tables, id, owner, teams[1])},
            {"team3", SoulList(call.Tables, id, owner, teams[2])},
            {"items", JsonObject()}};
}

} // namespace

namespace Arena
{
// Turns a fighter into the answer's form, with the one team kept in its Souls. ColosseumRecords
// adds the teams of the three rounds itself.
JsonObject UserInfoOf(const GameTables& tables, const Fighter& fighter, const Account* owner)
{
    return {{"id", fighter.Id},
            {"name", fighter.Name},
            {"level", fighter.Level},
            {"nationId", fighter.Nation},
            {"grade", fighter.Grade},
            {"exp", fighter.Exp},
            {"characters", SoulsOf(tables, fighter.Id, owner, fighter.Souls, true)}};
}

} // namespace Arena

namespace
{
// The colosseum's ranking: the player by the colosseum's standing, the invented players by where they began.
std::vector<Entrant> ColosseumEntrants(Call& call)
{
    // Builds the list anew on each call, highest exp first. Other accounts are not in it;
    // ColosseumFriends adds friends separately. The player is shown with the team of round 1.
    const Account& player = call.Player();
    const Team first = ValueOr(call.Player().State<VersusTeams>().Colosseum, 1, Team{});
    std::vector<Entrant> all{{player.Id, player.Nation, player.Name, player.Level, ColosseumOf(call).Score, first}};
    for (const Invented& other : InventedPlayers(call.Tables))
        all.push_back({other.Id, other.Nation, other.Name, other.Level, other.Start, other.Souls});
    // The sort keeps the order of equals, and the player was put in first, so on equal exp the
    // player stands ahead of the invented players.
    std::ranges::stable_sort(all, std::greater(), [](const Entrant& one) { return one.Score.Exp; });
    return all;
}

JsonObject ColosseumRanking(Call& call)
{
    return Ranking(call, ColosseumEntrants(call), NationAsked(call), "colosseumRanks");
}

// Friends who have fought in the colosseum, by their standing there.
JsonObject ColosseumFriends(Call& call)
{
    Account& player = call.Player();
    const std::vector<Entrant> all = ColosseumEntrants(call);
    std::vector<std::pair<Entrant, Account*>> friends;
    for (const uint64_t id : player.State<FriendBook>().Friends)
    {
        Account* other = call.Accounts.Find(id);
        // Leaves out friends whose account is not found and those for whom ColosseumOf has never
        // run; the latter have no first standing to rank by.
        if (!other || !other->State<ColosseumState>().Started)
            continue;
        friends.push_back({{other->Id, other->Nation, other->Name, other->Level, other->State<ColosseumState>().Score,
                            ValueOr(other->State<VersusTeams>().Colosseum, 1, Team{})},
                           other});
    }
    return FriendRanking(call, all, std::move(friends), "colosseumRanks");
}

JsonObject ColosseumNationRanking(Call& call)
{
    // Every nation whose players fight here has its row, with the matches between nations fought so far.
    std::map<int, std::pair<int, int>> nations;
    // Gives each nation among the entrants a row of 0 wins and 0 losses, so it is listed even
    // before its first match.
    for (const Entrant& one : ColosseumEntrants(call))
        nations.try_emplace(one.Nation);
    for (const auto& [nation, others] : call.Accounts.World<ColosseumWorld>().NationTallies)
    {
        for (const auto& [other, tally] : others)
        {
            // Sums over all opposing nations: 3 wins and 1 loss against one and 2 and 2 against
            // another make 5 and 3. A nation that has tallies but no entrant gets its row here.
            nations[nation].first += tally.Wins;
            nations[nation].second += tally.Loses;
        }
    }
    return {{"colosseumNationRanks", NationRows(nations)}};
}

// The player's last matches, with every team that the opponent fought with.
JsonObject ColosseumRecords(Call& call)
{
    JsonArray records;
    for (const BattleRecord& record : ColosseumOf(call).Records)
    {
        JsonObject opponent = UserInfoOf(call.Tables, record.Opponent, nullptr);
        // The record keeps a single team, so the three teams are looked up by the opponent's id.
        // If the id is not among the invented players, the kept team stands in for each round.
        const Invented* invented = FindInvented(call.Tables, record.Opponent.Id);
        JsonArray teams;
        for (int round = 0; round < kColosseumRounds; ++round)
        {
            const Team& team = invented ? invented->ColosseumTeams[round] : record.Opponent.Souls;
            teams.push_back({{"characters", SoulsOf(call.Tables, record.Opponent.Id, nullptr, team, true)}});
        }
        opponent["teamInfo"] = std::move(teams);
        // The player is the attacker in each record, as ColosseumEnd only records matches that the
        // player started; so a win reads "ATK" and a loss "DEF".
        records.push_back({{"id", record.Id},
                           {"battleType", static_cast<int>(Enumerations::ArenaBattleRecordType::OFFENCE)},
                           {"win", record.Win},
                           {"opponentInfo", std::move(opponent)},
                           {"date", Wire::Date(record.At)},
                           {"canRevenge", false},
                           {"winner", record.Win ? "ATK" : "DEF"},
                           {"replayData", ""}});
    }
    return {{"colosseumRecords", std::move(records)}};
}

// Lists one nation's results against each nation it has met. A nation without matches gives an
// empty list, and asking does not add it to the shared tallies.
JsonObject ColosseumWorldRecord(Call& call)
{
    const int nation = call.Body["targetNationId"].Int();
    JsonArray rows;
    for (const auto& [other, tally] : ValueOr(call.Accounts.World<ColosseumWorld>().NationTallies, nation, {}))
        rows.push_back(
            {{"targetNationId", nation}, {"otherNationId", other}, {"win", tally.Wins}, {"lose", tally.Loses}});
    return {{"world_records", std::move(rows)}};
}

const Route kColosseumPartyInfo("/colosseum/party_info", ColosseumPartyInfo);
const Route kColosseumInfo("/colosseum/info", ColosseumInfo);
// Practices have no path of their own: they come through this one with "isFriend" set, and end
// through the same path as counted matches.
const Route kColosseumStart("/colosseum/start", ColosseumStart);
const Route kColosseumEnd("/colosseum/end", ColosseumEnd);
const Route kColosseumRecords("/colosseum/load_records", ColosseumRecords);
const Route kColosseumRanking("/colosseum/load_rank", ColosseumRanking);
const Route kColosseumFriends("/colosseum/load_friend", ColosseumFriends);
const Route kColosseumNationRanking("/colosseum/load_nation_rank", ColosseumNationRanking);
const Route kColosseumWorldRecord("/colosseum/worldRecord", ColosseumWorldRecord);
const Route kColosseumHarvest("/colosseum/harvest", ColosseumHarvest);
} // namespace
} // namespace DevServer
