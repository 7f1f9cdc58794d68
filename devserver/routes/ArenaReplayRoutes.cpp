// The arena's recorded battles for watching: the players' own, the uploaded ones and the seeded ones.

#include "core/data/enums/ArenaEnums.h"
#include "devserver/Route.h"
#include "devserver/http/ReplayHost.h"
#include "devserver/routes/ArenaShared.h"
#include "devserver/routes/VersusTeams.h"

#include <algorithm>

namespace DevServer
{
using namespace Arena;

namespace
{
// ArenaReplay cuts the sorted rows at 20, while RandomReplay takes its 5 only after the whole list
// has been shuffled.
constexpr size_t kReplaysListed = 20;
constexpr size_t kRandomReplays = 5;
// The seeded battles' rows take ids of their own, far above the ones that records count up.
constexpr uint64_t kFirstSeedRowId = 900'000'001;
} // namespace

namespace
{
// The key that a record lists. Accounts were once given a first defence that named a seeded battle, which the seeds of
// now may no longer hold: a defence whose file has gone lists no replay.
std::string ReplayKeyFor(const Call& call, const BattleRecord& record)
{
    // Only a defence with a key that a present replay host cannot find loses its key. Offences,
    // empty keys and calls without a host get the stored key back unchanged, as there is nothing
    // to check or nobody to ask.
    if (!call.Replays || record.Offence || record.ReplayKey.empty() || call.Replays->Find(record.ReplayKey))
        return record.ReplayKey;
    return {};
}

JsonObject LoadRecords(Call& call)
{
    ArenaState& arena = ArenaOf(call);
    Account& player = call.Player();
    // A record keeps only the opponent, so the player's side is built from the account as it
    // stands now, not as it stood on the day of the battle.
    const Fighter self{.Id = player.Id,
                       .Name = player.Name,
                       .Level = player.Level,
                       .Nation = player.Nation,
                       .Grade = arena.Score.Grade,
                       .Exp = arena.Score.Exp,
                       .Souls = ArenaTeam(player)};
    JsonArray records;
    for (const BattleRecord& record : arena.Records)
    {
        // Win is told from the player's side, so it has to be turned round for defences. An
        // offence won gives true == true and a defence lost gives false == false, and in both the
        // attacker won, hence "ATK".
        const bool attackerWon = record.Offence == record.Win;
        records.push_back(
            {{"id", record.Id},
             {"battleType", static_cast<int>(record.Offence ? Enumerations::ArenaBattleRecordType::OFFENCE
                                                            : Enumerations::ArenaBattleRecordType::DEFENCE)},
             {"win", record.Win},
             {"opponentInfo", UserInfoOf(call.Tables, record.Opponent, nullptr)},
             {"date", Wire::Date(record.At)},
             {"canRevenge", !record.Win},
             {"winner", attackerWon ? "ATK" : "DEF"},
             {"offenserInfo",
              UserInfoOf(call.Tables, record.Offence ? self : record.Opponent, record.Offence ? &player : nullptr)},
             {"replayData", ReplayKeyFor(call, record)}});
    }
    return {{"arena_records", std::move(records)}};
}

// Runs when an account withdraws. Replays may be null, in which case there is nothing to forget.
void ForgetReplays(Call& call)
{
    if (call.Replays)
        call.Replays->Forget(call.Player().Id);
}

} // namespace

namespace Arena
{
const std::vector<SeededBattle>& SeedsOf(const Call& call)
{
    // The function returns a reference, so the empty list must outlive the call; that is why it is
    // static.
    static const std::vector<SeededBattle> kNone;
    return call.Replays ? call.Replays->Seeds() : kNone;
}

// Goes by way of an Entrant with the present score from ScoreOf, which adds a standing to the
// arena's world when the invented player has none yet. That is why Call cannot be const here.
Fighter FighterOf(Call& call, const Invented& one)
{
    return FighterOf(call, {one.Id, one.Nation, one.Name, one.Level, ScoreOf(call, one), one.Souls});
}

} // namespace Arena

namespace Arena
{
// Ids and times count the rows kept, not the seeds read. If the second of three seeds names a
// player that the tables lack, the other two get ids 900000001 and 900000002 and stand one and two
// hours before now. The times move along with the clock, so they are not fit for storing.
std::vector<ReplayRow> SeededRows(Call& call)
{
    std::vector<ReplayRow> rows;
    for (const SeededBattle& seed : SeedsOf(call))
    {
        const Invented* attacker = FindInvented(call.Tables, seed.AttackerId);
        const Invented* defender = FindInvented(call.Tables, seed.DefenderId);
        if (attacker && defender)
            rows.push_back({.Id = kFirstSeedRowId + rows.size(),
                            .At = call.Now - TimeSpan::FromHours(static_cast<double>(rows.size() + 1)),
                            .Attacker = FighterOf(call, *attacker),
                            .Defender = FighterOf(call, *defender),
                            .DefenderWon = !seed.AttackerWon,
                            .Key = seed.Key});
    }
    return rows;
}

} // namespace Arena

namespace
{
// The recorded battles that players fought against the invented ones and the seeded ones, newest first, attacker and
// defender.
JsonObject ReplayRows(Call& call, size_t most, bool shuffled)
{
    // Seeded rows go in first, and the stable sort below keeps them ahead of a recorded battle of
    // the same time.
    std::vector<ReplayRow> found = SeededRows(call);
    for (const auto& [defenderId, records] : WorldOf(call).Records)
    {
        // Looked up once for each defender. When it is null, none of that defender's records makes
        // a row.
        const Invented* defender = FindInvented(call.Tables, defenderId);
        for (const BattleRecord& record : records)
        {
            // These records are kept from the defender's side: Opponent is the attacker as saved
            // after the battle, and Win means that the defender held. The defender is shown with
            // the present score instead. AttackerAccount is whatever the account lookup gives for
            // the attacker's id.
            if (defender && IsReplayKey(record.ReplayKey))
                found.push_back({.Id = record.Id,
                                 .At = record.At,
                                 .Attacker = record.Opponent,
                                 .Defender = FighterOf(call, *defender),
                                 .DefenderWon = record.Win,
                                 .Key = record.ReplayKey,
                                 .AttackerAccount = call.Accounts.Find(record.Opponent.Id)});
        }
    }
    std::ranges::stable_sort(found, std::greater<>(), &ReplayRow::At);
    // Shuffles from the back: with three rows, the last is swapped with one drawn from 0 to 2,
    // then the second with one drawn from 0 to 1. It covers all the rows before the cut below, so
    // old battles can be picked too. Lists of no rows or one row are left alone.
    for (size_t index = found.size(); shuffled && index > 1; --index)
        std::swap(found[index - 1], found[call.Random.Between(0, static_cast<int>(index) - 1)]);
    JsonArray rows;
    for (const ReplayRow& row : found)
    {
        if (rows.size() == most)
            break;
        rows.push_back({{"id", row.Id},
                        {"battleType", static_cast<int>(Enumerations::ArenaBattleRecordType::DEFENCE)},
                        {"win", row.DefenderWon},
                        {"opponentInfo", UserInfoOf(call.Tables, row.Defender, nullptr)},
                        {"date", Wire::Date(row.At)},
                        {"canRevenge", false},
                        {"winner", row.DefenderWon ? "DEF" : "ATK"},
                        {"offenserInfo", UserInfoOf(call.Tables, row.Attacker, row.AttackerAccount)},
                        {"replayData", row.Key}});
    }
    return {{"arena_records", std::move(rows)}};
}

JsonObject ArenaReplay(Call& call)
{
    return ReplayRows(call, kReplaysListed, false);
}

// A few recorded battles of the asked format, in random order, for the broadcast.
JsonObject RandomReplay(Call& call)
{
    // The prefix may be left out, but if sent it must equal kReplayFolder. It only guards the
    // request and does not filter the rows.
    Require(!call.Body["replayPrefix"] || call.Body["replayPrefix"].Text() == kReplayFolder, "InvalidParameter");
    return ReplayRows(call, kRandomReplays, true);
}

const Route kLoadRecords("/arena/load_records", LoadRecords);
const Route kArenaReplay("/arena/arena_replay", ArenaReplay);
const Route kRandomReplay("/arena/random_replay", RandomReplay);
const OnWithdrawal kForgetReplays(ForgetReplays);
} // namespace
} // namespace DevServer
