// The arena's recorded battles for watching: the players' own, the uploaded ones and the seeded ones.

#include "core/data/enums/ArenaEnums.h"
#include "devserver/Route.h"
#include "devserver/http/ReplayHost.h"
#include "devserver/routes/ArenaShared.h"
#include "devserver/routes/VersusTeams.h"
#include "engine/io/Crypto.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Strings.h"

#include <algorithm>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace DevServer
{
using namespace Arena;

namespace
{
constexpr size_t kReplaysListed = 20;
constexpr size_t kRandomReplays = 5;
// The seeded battles' rows take ids of their own, far above the ones that records count up.
constexpr uint64_t kFirstSeedRowId = 900'000'001;
} // namespace

namespace
{
// A seeded defence of a new account's first souls, made the player's own: a copy whose defender has the player's
// name, level and nation as they are now, under a key of its own, so that the player watches it from the defending
// side. The copies are kept as uploads are, and made again once they have given way.
std::string OwnCopyOfSeed(Call& call, const SeededBattle& seed)
{
    const Account& player = call.Player();
    const std::string digest = Strings::ToUpper(Strings::ToHex(
        Crypto::Sha256(Format("{0}/{1}/{2}/{3}/{4}", seed.Key, player.Id, player.Name, player.Level, player.Nation))));
    // It keeps the seed's time.
    const size_t time = seed.Key.rfind('_');
    const std::string key =
        Format("{0}_{1}{2}", kReplayFolder, digest, time == std::string::npos ? "" : seed.Key.substr(time));
    if (call.Replays->Find(key))
        return key;
    const std::optional<std::string> file = call.Replays->Find(seed.Key);
    if (!file)
        return {};
    boost::json::error_code error;
    JsonNode replay = boost::json::parse(*file, error);
    if (error || !replay.is_object())
        return {};
    replay.as_object()["opponent"] = {{"name", player.Name}, {"level", player.Level}, {"nationId", player.Nation}};
    call.Accounts.Writes();
    return call.Replays->Store(key, boost::json::serialize(replay), player.Id) ? key : std::string();
}

// The key that a record lists: its own, or the player's copy of a seeded defence. The only defences in a player's
// records are the first ones, and the seeder may have recorded them again since: a defence whose file has gone is the
// battle that its attacker won in the seeds of now, or has no replay.
std::string ReplayKeyFor(Call& call, const BattleRecord& record)
{
    if (!call.Replays)
        return record.ReplayKey;
    const SeededBattle* seed = call.Replays->FindSeed(record.ReplayKey);
    if (!seed && !record.Offence && !record.ReplayKey.empty() && !call.Replays->Find(record.ReplayKey))
    {
        const std::vector<SeededBattle>& seeds = call.Replays->Seeds();
        const auto again = std::ranges::find_if(seeds, [&](const SeededBattle& one) {
            return one.DefendsNewAccount() && one.AttackerWon && one.AttackerId == record.Opponent.Id;
        });
        if (again == seeds.end())
            return {};
        seed = &*again;
    }
    return seed && seed->DefendsNewAccount() ? OwnCopyOfSeed(call, *seed) : record.ReplayKey;
}

JsonObject LoadRecords(Call& call)
{
    ArenaState& arena = ArenaOf(call);
    Account& player = call.Player();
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
        const bool attackerWon = record.Offence == record.Win;
        records.push_back(
            {{"id", record.Id},
             {"battleType", static_cast<int>(record.Offence ? Enumerations::ArenaBattleRecordType::OFFENCE
                                                            : Enumerations::ArenaBattleRecordType::DEFENCE)},
             {"win", record.Win},
             {"opponentInfo", UserInfoOf(call.Tables, record.Opponent, nullptr)},
             {"date", Wire::Date(record.At)},
             {"canRevenge", !record.Offence && !record.Win},
             {"winner", attackerWon ? "ATK" : "DEF"},
             {"offenserInfo",
              UserInfoOf(call.Tables, record.Offence ? self : record.Opponent, record.Offence ? &player : nullptr)},
             {"replayData", ReplayKeyFor(call, record)}});
    }
    return {{"arena_records", std::move(records)}};
}

} // namespace

namespace Arena
{
const std::vector<SeededBattle>& SeedsOf(const Call& call)
{
    static const std::vector<SeededBattle> kNone;
    return call.Replays ? call.Replays->Seeds() : kNone;
}

Fighter FighterOf(Call& call, const Invented& one)
{
    return FighterOf(call, {one.Id, one.Nation, one.Name, one.Level, ScoreOf(call, one), one.Souls});
}

} // namespace Arena

namespace
{
} // namespace

namespace Arena
{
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
    std::vector<ReplayRow> found = SeededRows(call);
    for (const auto& [defenderId, records] : WorldOf(call).Records)
    {
        const Invented* defender = FindInvented(call.Tables, defenderId);
        for (const BattleRecord& record : records)
        {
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
    Require(!call.Body["replayPrefix"] || call.Body["replayPrefix"].Text() == kReplayFolder, "InvalidParameter");
    return ReplayRows(call, kRandomReplays, true);
}

const Route kLoadRecords("/arena/load_records", LoadRecords);
const Route kArenaReplay("/arena/arena_replay", ArenaReplay);
const Route kRandomReplay("/arena/random_replay", RandomReplay);
} // namespace
} // namespace DevServer
