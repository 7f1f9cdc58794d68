// The arena: other players' saved teams by nation, scores and tiers over a monthly season, records both ways,
// nation tallies and timed reward boxes.

#include "core/data/GameTables.h"
#include "core/data/enums/ArenaEnums.h"
#include "core/data/records/ItemProto.h"
#include "devserver/Route.h"
#include "devserver/account/Mailbox.h"
#include "devserver/http/ReplayHost.h"
#include "devserver/routes/ArenaRules.h"
#include "devserver/routes/BattleTime.h"
#include "devserver/routes/FriendRoutes.h"
#include "devserver/routes/VersusTeams.h"
#include "engine/io/Crypto.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Strings.h"

#include <algorithm>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <deque>

namespace DevServer
{
namespace
{
using namespace ArenaRules;

constexpr int kRecordsKept = 30;
constexpr size_t kReplaysListed = 20;
constexpr size_t kRandomReplays = 5;
constexpr int kBoxSlots = 4;
constexpr int kRankingRows = 50;
constexpr int kTextSeasonMail = 1030060;
// The seeded battles' rows take ids of their own, far above the ones that records count up.
constexpr uint64_t kFirstSeedRowId = 900'000'001;

// One side of a battle, as records keep it.
struct Fighter
{
    uint64_t Id = 0;
    std::string Name;
    int Level = 0;
    int Nation = 0;
    int Grade = 0;
    int Exp = 0;
    Team Souls{};
};
STORED(Fighter, Id, Name, Level, Nation, Grade, Exp, Souls)

struct BattleRecord
{
    uint64_t Id = 0;
    bool Offence = true;
    bool Win = false;
    DateTime At;
    Fighter Opponent;
    std::string ReplayKey;
};
STORED(BattleRecord, Id, Offence, Win, At, Opponent, ReplayKey)

struct Box
{
    int ProtoId = 0;
    int Seconds = 0;
    std::optional<DateTime> StartedAt;
};
STORED(Box, ProtoId, Seconds, StartedAt)

// A battle that has started and not ended.
struct PendingBattle
{
    std::string Token;
    uint64_t OpponentId = 0;
    bool IsFriend = false;
    DateTime StartedAt;
};
STORED(PendingBattle, Token, OpponentId, IsFriend, StartedAt)

struct SeasonResult
{
    int Grade = 0;
    int Exp = 0;
    int Rank = 0;
    int Gems = 0;
    int Points = 0;
    bool Seen = false;
};
STORED(SeasonResult, Grade, Exp, Rank, Gems, Points, Seen)

struct ArenaState
{
    static constexpr const char* kName = "arena";

    bool Started = false;
    int Season = 0;
    Standing Score;
    int FreeTickets = 0;
    int Battles = 0;
    std::optional<PendingBattle> Pending;
    std::map<int, Box> Boxes;
    int RewardedIndex = -1;
    std::deque<BattleRecord> Records;
    uint64_t LastRecordId = 0;
    std::optional<SeasonResult> LastSeason;
};
STORED(ArenaState, Started, Season, Score, FreeTickets, Battles, Pending, Boxes, RewardedIndex, Records, LastRecordId,
       LastSeason)

struct NationTally
{
    int Wins = 0;
    int Loses = 0;
};
STORED(NationTally, Wins, Loses)

// What the invented players have done, and the nations' tallies; they share the world.
struct ArenaWorld
{
    static constexpr const char* kName = "arena";

    int Season = 0;
    std::map<uint64_t, Standing> Scores;
    std::map<uint64_t, std::deque<BattleRecord>> Records;
    uint64_t LastRecordId = 0;
    std::map<int, std::map<int, NationTally>> NationTallies;
};
STORED(ArenaWorld, Season, Scores, Records, LastRecordId, NationTallies)

template <class List>
void Keep(List& list, typename List::value_type entry)
{
    list.push_front(std::move(entry));
    while (std::ssize(list) > kRecordsKept)
        list.pop_back();
}

void StartSeason(Call& call, ArenaState& arena)
{
    const int season = SeasonOf(call.Now);
    if (arena.Started && arena.Season == season)
        return;
    if (arena.Started)
    {
        // The season that ended pays by mail, by the tier reached; the standing starts again from half the way.
        const std::vector<int> reward = SeasonReward(call.Tables.GameSettings, arena.Score.Grade);
        const int points = reward.empty() ? 0 : reward[0];
        const int gems = reward.size() > 1 ? reward[1] : 0;
        Mailbox& mail = call.Player().State<Mailbox>();
        if (points > 0)
            mail.Deliver({.Title = kTextSeasonMail,
                          .ItemId = ProtoData::SystemItemProto::ARENA_POINT,
                          .Count = points,
                          .SentAt = call.Now});
        if (gems > 0)
            mail.Deliver({.Title = kTextSeasonMail,
                          .ItemId = ProtoData::SystemItemProto::GEM,
                          .Count = gems,
                          .SentAt = call.Now});
        arena.LastSeason =
            SeasonResult{.Grade = arena.Score.Grade, .Exp = arena.Score.Exp, .Gems = gems, .Points = points};
        arena.Score = NewSeason(call.Tables.GameSettings, arena.Score);
    }
    else
    {
        arena.Score = FirstStanding(call.Tables.GameSettings);
        arena.FreeTickets = call.Tables.GameSettings.ArenaDailyFreeTicket;
    }
    arena.Started = true;
    arena.Season = season;
}

ArenaState& ArenaOf(Call& call)
{
    ArenaState& arena = call.Player().State<ArenaState>();
    StartSeason(call, arena);
    return arena;
}

ArenaWorld& WorldOf(Call& call)
{
    ArenaWorld& world = call.Accounts.World<ArenaWorld>();
    if (const int season = SeasonOf(call.Now); world.Season != season)
    {
        for (auto& [id, score] : world.Scores)
            score = NewSeason(call.Tables.GameSettings, score);
        world.Season = season;
    }
    return world;
}

// Another account's standing as it stands now, read without settling its season.
Standing StandingOf(const Context& context, Account& other)
{
    const ArenaState& arena = other.State<ArenaState>();
    const ProtoData::ProtoGameSettings& settings = context.Tables.GameSettings;
    if (!arena.Started)
        return FirstStanding(settings);
    return arena.Season == SeasonOf(context.Now) ? arena.Score : NewSeason(settings, arena.Score);
}

// A friend of the player's, who may be fought for no ticket and no score.
Account* FriendAccount(Call& call, uint64_t id)
{
    return AreFriends(call.Player(), id) ? call.Accounts.Find(id) : nullptr;
}

Standing& ScoreOf(Call& call, const Invented& other)
{
    auto [found, added] = WorldOf(call).Scores.try_emplace(other.Id, other.Start);
    return found->second;
}

// Everybody who takes part, the player included, with the present scores.
struct Entrant
{
    uint64_t Id;
    int Nation;
    std::string Name;
    int Level;
    Standing Score;
    Team Souls;
};

std::vector<Entrant> Entrants(Call& call)
{
    const Account& player = call.Player();
    std::vector<Entrant> all{
        {player.Id, player.Nation, player.Name, player.Level, ArenaOf(call).Score, ArenaTeam(call.Player())}};
    for (const Invented& other : InventedPlayers(call.Tables))
        all.push_back({other.Id, other.Nation, other.Name, other.Level, ScoreOf(call, other), other.Souls});
    std::ranges::stable_sort(all, std::greater(), [](const Entrant& one) { return one.Score.Exp; });
    return all;
}

int RankAmong(const std::vector<Entrant>& all, uint64_t id, std::optional<int> nation)
{
    int rank = 0;
    for (const Entrant& one : all)
    {
        if (nation && one.Nation != *nation)
            continue;
        ++rank;
        if (one.Id == id)
            return rank;
    }
    return 0;
}

JsonObject SoulsOf(const GameTables& tables, const Account* owner, const Team& team, bool bySlot)
{
    JsonObject souls;
    for (size_t slot = 0; slot < team.size(); ++slot)
    {
        if (team[slot] == 0)
            continue;
        const Soul* owned = owner ? FindValue(owner->Souls, team[slot]) : nullptr;
        const Soul soul = owned ? *owned : InventedSoul(tables, team[slot]);
        souls[ToText(bySlot ? static_cast<int>(slot) : team[slot])] = Wire::Of(soul);
    }
    return souls;
}

JsonArray SoulList(const GameTables& tables, const Account* owner, const Team& team)
{
    JsonArray souls;
    for (const auto& [slot, soul] : SoulsOf(tables, owner, team, true))
        souls.push_back(soul);
    return souls;
}

JsonObject Row(Call& call, const std::vector<Entrant>& all, const Entrant& one, bool withinNation,
               const Account* owner = nullptr)
{
    if (one.Id == call.Player().Id)
        owner = &call.Player();
    return {{"id", one.Id},
            {"name", one.Name},
            {"level", one.Level},
            {"nationId", one.Nation},
            {"exp", one.Score.Exp},
            {"grade", one.Score.Grade},
            {"win", one.Score.Wins},
            {"lose", one.Score.Loses},
            {"rank", RankAmong(all, one.Id, withinNation ? std::optional(one.Nation) : std::nullopt)},
            {"worldRank", RankAmong(all, one.Id, std::nullopt)},
            {"characters", SoulList(call.Tables, owner, one.Souls)}};
}

JsonObject Record(Call& call)
{
    ArenaState& arena = ArenaOf(call);
    const std::vector<Entrant> all = Entrants(call);
    const Standing& score = arena.Score;
    return {{"exp", score.Exp},
            {"grade", score.Grade},
            {"win", score.Wins},
            {"lose", score.Loses},
            {"draw", 0},
            {"winRecord", score.WinRecord},
            {"loseRecord", score.LoseRecord},
            {"totalWin", score.TotalWins},
            {"totalLose", score.TotalLoses},
            {"totalDraw", 0},
            {"getPoint", score.GainedPoints},
            {"rank", RankAmong(all, call.Player().Id, call.Player().Nation)},
            {"worldRank", RankAmong(all, call.Player().Id, std::nullopt)},
            {"initAt", Wire::Date(SeasonEnd(call.Now))},
            {"freeTicket", arena.FreeTickets},
            {"rewardQueue", RewardQueueText()},
            {"rewardedIdx", arena.RewardedIndex}};
}

// A box opens by itself when none is opening.
void StartNextBox(Call& call, std::map<int, Box>& boxes)
{
    for (const auto& [slot, box] : boxes)
    {
        if (box.StartedAt && call.Now < *box.StartedAt + TimeSpan::FromSeconds(box.Seconds))
            return;
    }
    for (auto& [slot, box] : boxes)
    {
        if (!box.StartedAt)
        {
            box.StartedAt = call.Now;
            return;
        }
    }
}

JsonArray BoxRows(const std::map<int, Box>& row)
{
    JsonArray boxes;
    for (const auto& [slot, box] : row)
        boxes.push_back({{"slot", slot},
                         {"proto_id", box.ProtoId},
                         {"rewardTime", box.Seconds},
                         {"startTime", Wire::Date(box.StartedAt.value_or(DateTime::Min()))}});
    return boxes;
}

JsonObject Info(Call& call)
{
    ArenaState& arena = ArenaOf(call);
    StartNextBox(call, arena.Boxes);
    JsonObject party;
    party["1"] = Wire::Of(1, ArenaTeam(call.Player()), "ARENA");
    return {{"arena_status", 0}, {"arena_info", Record(call)}, {"arena_party", party}, {"box", BoxRows(arena.Boxes)}};
}

Fighter FighterOf(Call& call, const Entrant& one)
{
    return {.Id = one.Id,
            .Name = one.Name,
            .Level = one.Level,
            .Nation = one.Nation,
            .Grade = one.Score.Grade,
            .Exp = one.Score.Exp,
            .Souls = one.Souls};
}

const Invented* FindInvented(const GameTables& tables, uint64_t id)
{
    for (const Invented& other : InventedPlayers(tables))
    {
        if (other.Id == id)
            return &other;
    }
    return nullptr;
}

void SpendTicket(Call& call, ArenaState& arena)
{
    if (arena.FreeTickets > 0)
        --arena.FreeTickets;
    else
        call.Player().SpendItem(ProtoData::SystemItemProto::ARENA_TICKET, 1);
}

std::string NewToken(Call& call, ArenaState& arena)
{
    return Format("{0}x{1}x{2}", call.Player().Id, ++arena.Battles, call.Random.Between(1000, 9999));
}

// A friend's saved arena team, as it is now; the battle moves no score either way.
JsonObject StartWithFriend(Call& call, ArenaState& arena, Account& other)
{
    const Team team = ArenaTeam(other);
    Require(!Members(team).empty(), "InvalidFriendId");
    const std::string token = NewToken(call, arena);
    arena.Pending = PendingBattle{.Token = token, .OpponentId = other.Id, .IsFriend = true, .StartedAt = call.Now};
    const Standing score = StandingOf(call, other);
    JsonObject rival{
        {"id", other.Id},       {"name", other.Name},   {"level", other.Level},
        {"win", score.Wins},    {"lose", score.Loses},  {"nationId", other.Nation},
        {"exp", score.Exp},     {"grade", score.Grade}, {"characters", SoulsOf(call.Tables, &other, team, true)},
        {"items", JsonObject()}};
    return {{"battleToken", token},
            {"opponent", std::move(rival)},
            {"damageMultiplier", 1},
            {"packageBuffInfo", JsonArray()}};
}

JsonObject Start(Call& call)
{
    Account& player = call.Player();
    ArenaState& arena = ArenaOf(call);
    Require(!Members(ArenaTeam(player)).empty(), "NoPartyMember");
    const bool isFriend = call.Body["isFriend"] && call.Body["isFriend"].Bool();
    const uint64_t asked =
        isFriend ? call.Body["friendId"].Id() : (call.Body["revengeId"] ? call.Body["revengeId"].Id() : 0);
    const int nation = call.Body["targetNationId"] ? call.Body["targetNationId"].Int() : 0;

    if (Account* friendAccount = isFriend ? FriendAccount(call, asked) : nullptr)
        return StartWithFriend(call, arena, *friendAccount);
    const Invented* opponent = nullptr;
    if (isFriend)
    {
        opponent = FindInvented(call.Tables, asked);
        Require(opponent, "InvalidFriendId");
    }
    else if (asked != 0)
    {
        // Revenge names a lost defence of the player's own records.
        const auto record = std::ranges::find_if(
            arena.Records, [&](const BattleRecord& one) { return one.Id == asked && !one.Offence && !one.Win; });
        Require(record != arena.Records.end(), "InvalidParameter");
        opponent = FindInvented(call.Tables, record->Opponent.Id);
        Require(opponent, "InvalidFriendId");
    }
    else
    {
        std::vector<const Invented*> choices;
        for (const Invented& other : InventedPlayers(call.Tables))
        {
            if (IsAnyNation(nation) || other.Nation == nation)
                choices.push_back(&other);
        }
        Require(!choices.empty(), "InvalidParameter");
        opponent = call.Random.Pick(choices);
    }
    if (!isFriend)
        SpendTicket(call, arena);

    const std::string token = NewToken(call, arena);
    arena.Pending =
        PendingBattle{.Token = token, .OpponentId = opponent->Id, .IsFriend = isFriend, .StartedAt = call.Now};
    const Standing& score = ScoreOf(call, *opponent);
    JsonObject rival{{"id", opponent->Id},
                     {"name", opponent->Name},
                     {"level", opponent->Level},
                     {"win", score.Wins},
                     {"lose", score.Loses},
                     {"nationId", opponent->Nation},
                     {"exp", score.Exp},
                     {"grade", score.Grade},
                     {"characters", SoulsOf(call.Tables, nullptr, opponent->Souls, true)},
                     {"items", JsonObject()}};
    JsonObject answer{{"battleToken", token},
                      {"opponent", std::move(rival)},
                      {"damageMultiplier", 1},
                      {"packageBuffInfo", JsonArray()}};
    for (const auto& [id, gained] : player.ItemGains())
    {
        if (const Item& stack = player.ChangedItem(id); stack.ProtoId == ProtoData::SystemItemProto::ARENA_TICKET)
            answer["item"] = Wire::Of(stack);
    }
    return answer;
}

// The next box of the cycle, into the first free slot; 0 when all are taken.
int GrantBox(Call& call, std::map<int, Box>& boxes, int& rewardedIndex)
{
    int slot = 1;
    while (slot <= kBoxSlots && boxes.contains(slot))
        ++slot;
    if (slot > kBoxSlots)
        return 0;
    rewardedIndex = (rewardedIndex + 1) % static_cast<int>(RewardQueue().size());
    const int protoId = RewardQueue()[rewardedIndex];
    boxes[slot] = {.ProtoId = protoId, .Seconds = OpeningSeconds(call.Tables, protoId)};
    StartNextBox(call, boxes);
    return protoId;
}

int GrantBox(Call& call, ArenaState& arena)
{
    return GrantBox(call, arena.Boxes, arena.RewardedIndex);
}

void Tally(Call& call, int nation, int otherNation, bool won)
{
    auto& tallies = WorldOf(call).NationTallies;
    (won ? tallies[nation][otherNation].Wins : tallies[nation][otherNation].Loses) += 1;
    (won ? tallies[otherNation][nation].Loses : tallies[otherNation][nation].Wins) += 1;
}

JsonObject End(Call& call)
{
    Account& player = call.Player();
    ArenaState& arena = ArenaOf(call);
    Require(arena.Pending && arena.Pending->Token == call.Body["battleToken"].Text(), "NotFoundBattle");
    const std::string result = call.Body["resultArena"].Text();
    Require(result == "win" || result == "lose", "InvalidParameter");
    const std::string replay = call.Body["replayData"] ? call.Body["replayData"].Text() : "";
    RequireOwnReplay(call, replay, arena.Pending->Token);
    const PendingBattle battle = *std::exchange(arena.Pending, std::nullopt);
    const bool won = result == "win";
    if (won)
        BattleTime::RequireFought(call, battle.StartedAt, BattleTime::ShortestVersus(call, 1));
    if (battle.IsFriend)
        return {{"arenaInfos", Record(call)}, {"box", 0}};
    const Invented* opponent = FindInvented(call.Tables, battle.OpponentId);
    Require(opponent, "NotFoundBattle");

    const std::vector<Entrant> before = Entrants(call);
    const int oldRank = RankAmong(before, player.Id, player.Nation);
    const int oldWorldRank = RankAmong(before, player.Id, std::nullopt);
    const int oldGrade = arena.Score.Grade;
    Standing& theirs = ScoreOf(call, *opponent);
    const int change = ScoreChange(arena.Score.Exp, theirs.Exp, won);
    const int oldExp = arena.Score.Exp;
    arena.Score = AfterBattle(call.Tables.GameSettings, arena.Score, won, change);
    theirs = AfterBattle(call.Tables.GameSettings, theirs, !won, change);
    const int box = won ? GrantBox(call, arena) : 0;
    Tally(call, player.Nation, opponent->Nation, won);
    OnDeed::Run(call, {"ARENA_BATTLE"});
    if (won)
        OnDeed::Run(call, {"ARENA_WIN"});

    const Entrant self{player.Id, player.Nation, player.Name, player.Level, arena.Score, ArenaTeam(player)};
    const Entrant rival{opponent->Id, opponent->Nation, opponent->Name, opponent->Level, theirs, opponent->Souls};
    ArenaWorld& world = WorldOf(call);
    Keep(arena.Records, {.Id = ++arena.LastRecordId,
                         .Offence = true,
                         .Win = won,
                         .At = call.Now,
                         .Opponent = FighterOf(call, rival),
                         .ReplayKey = replay});
    Keep(world.Records[opponent->Id], {.Id = ++world.LastRecordId,
                                       .Offence = false,
                                       .Win = !won,
                                       .At = call.Now,
                                       .Opponent = FighterOf(call, self),
                                       .ReplayKey = replay});
    const std::vector<Entrant> after = Entrants(call);
    return {{"arenaInfos", Record(call)},
            {"box", box},
            {"instantBox", false},
            {"oldRank", oldRank},
            {"myWorldRank", RankAmong(after, player.Id, std::nullopt)},
            {"oldWorldRank", oldWorldRank},
            {"getExp", arena.Score.Exp - oldExp},
            {"oldGrade", oldGrade}};
}

// The top of a ranking, of one nation or of the whole world, under that name, and the player's own row.
JsonObject Ranking(Call& call, const std::vector<Entrant>& all, std::optional<int> nation, std::string_view listName)
{
    JsonArray rows;
    for (const Entrant& one : all)
    {
        if (std::ssize(rows) >= kRankingRows)
            break;
        if (nation && one.Nation != *nation)
            continue;
        rows.push_back(Row(call, all, one, nation.has_value()));
    }
    const auto self = std::ranges::find(all, call.Player().Id, &Entrant::Id);
    return {{listName, std::move(rows)}, {"myRank", Row(call, all, *self, nation.has_value())}};
}

// The nation that the request names, or none for the whole world.
std::optional<int> NationAsked(Call& call)
{
    const int nation = call.Body["nationId"] ? call.Body["nationId"].Int() : kWholeWorld;
    return nation == kWholeWorld ? std::nullopt : std::optional(nation);
}

JsonObject LoadRank(Call& call)
{
    return Ranking(call, Entrants(call), NationAsked(call), "arenaRanks");
}

// Friends with their standing, by their points, as many as a ranking shows, and the player's own row.
JsonObject FriendRanking(Call& call, const std::vector<Entrant>& all, std::vector<std::pair<Entrant, Account*>> friends,
                         std::string_view listName)
{
    std::ranges::stable_sort(friends, std::greater(), [](const auto& one) { return one.first.Score.Exp; });
    JsonArray rows;
    for (const auto& [one, other] : friends)
    {
        if (std::ssize(rows) >= kRankingRows)
            break;
        rows.push_back(Row(call, all, one, false, other));
    }
    const auto self = std::ranges::find(all, call.Player().Id, &Entrant::Id);
    return {{listName, std::move(rows)}, {"myRank", Row(call, all, *self, false)}};
}

// The nations by their wins, each with its wins and losses.
JsonArray NationRows(const std::map<int, std::pair<int, int>>& nations)
{
    std::vector<std::pair<int, std::pair<int, int>>> sorted(nations.begin(), nations.end());
    std::ranges::stable_sort(sorted, std::greater(), [](const auto& entry) { return entry.second.first; });
    JsonArray rows;
    int rank = 0;
    for (const auto& [nation, tally] : sorted)
        rows.push_back({{"nationId", nation}, {"win", tally.first}, {"lose", tally.second}, {"rank", ++rank}});
    return rows;
}

// The player's friends by their present score, with the teams that they keep for the arena.
JsonObject LoadFriend(Call& call)
{
    Account& player = call.Player();
    const std::vector<Entrant> all = Entrants(call);
    std::vector<std::pair<Entrant, Account*>> friends;
    for (const uint64_t id : player.State<FriendBook>().Friends)
    {
        if (Account* other = call.Accounts.Find(id))
            friends.push_back(
                {{other->Id, other->Nation, other->Name, other->Level, StandingOf(call, *other), ArenaTeam(*other)},
                 other});
    }
    return FriendRanking(call, all, std::move(friends), "arenaRanks");
}

JsonObject LoadNationRank(Call& call)
{
    std::map<int, std::pair<int, int>> nations;
    for (const Entrant& one : Entrants(call))
    {
        nations[one.Nation].first += one.Score.Wins;
        nations[one.Nation].second += one.Score.Loses;
    }
    return {{"arenaNationRanks", NationRows(nations)}};
}

JsonObject PartyInfo(Call& call)
{
    // The wire name is misspelt, as the client sends it.
    const uint64_t id = call.Body["opponetId"].Id();
    // Any player's team is there to be seen; a friend's and a stranger's alike.
    if (Account* friendAccount = call.Accounts.Find(id); friendAccount && friendAccount != &call.Player())
        return {{"lastPlayDate", Wire::Date(call.Now)},
                {"characters", SoulList(call.Tables, friendAccount, ArenaTeam(*friendAccount))},
                {"items", JsonObject()}};
    const Invented* other = FindInvented(call.Tables, id);
    Require(other, "InvalidFriendId");
    return {{"lastPlayDate", Wire::Date(call.Now)},
            {"characters", SoulList(call.Tables, nullptr, other->Souls)},
            {"items", JsonObject()}};
}

// The colosseum: three teams a side, one end request for the match. Its standing and records are its own.
struct ColosseumState
{
    static constexpr const char* kName = "colosseum";

    bool Started = false;
    Standing Score;
    int FreeTickets = 0;
    int Battles = 0;
    std::optional<PendingBattle> Pending;
    std::deque<BattleRecord> Records;
    uint64_t LastRecordId = 0;
    std::map<int, Box> Boxes;
    int RewardedIndex = -1;
    // Colosseum points are produced from this moment on, until harvested.
    std::optional<DateTime> ProducingSince;
};
STORED(ColosseumState, Started, Score, FreeTickets, Battles, Pending, Records, LastRecordId, Boxes, RewardedIndex,
       ProducingSince)

// The colosseum's tallies between nations, which all accounts share.
struct ColosseumWorld
{
    static constexpr const char* kName = "colosseum";

    std::map<int, std::map<int, NationTally>> NationTallies;
};
STORED(ColosseumWorld, NationTallies)

constexpr int kColosseumRounds = 3;
// Ticket items that a match costs once the free ones are spent.
constexpr int kColosseumTickets = 2;
// Produced colosseum points: one each interval, up to the cap.
constexpr int kProducedPointSeconds = 600;
constexpr int kProducedPointMax = 100;

ColosseumState& ColosseumOf(Call& call)
{
    ColosseumState& colosseum = call.Player().State<ColosseumState>();
    if (!colosseum.Started)
    {
        colosseum.Score = FirstStanding(call.Tables.GameSettings);
        colosseum.FreeTickets = ::ArenaRules::ColosseumFreeTickets(call.Tables.GameSettings, colosseum.Score.Grade);
        colosseum.Started = true;
    }
    if (!colosseum.ProducingSince)
        colosseum.ProducingSince = call.Now;
    return colosseum;
}

int ProducedPoints(const Call& call, const ColosseumState& colosseum)
{
    const int64_t seconds =
        std::max<int64_t>(0, static_cast<int64_t>((call.Now - *colosseum.ProducingSince).TotalSeconds()));
    return static_cast<int>(std::min<int64_t>(kProducedPointMax, seconds / kProducedPointSeconds));
}

JsonObject ProducedPoint(const Call& call, const ColosseumState& colosseum)
{
    const int current = ProducedPoints(call, colosseum);
    const int64_t seconds =
        std::max<int64_t>(0, static_cast<int64_t>((call.Now - *colosseum.ProducingSince).TotalSeconds()));
    const int toNext =
        current >= kProducedPointMax ? -1 : static_cast<int>(kProducedPointSeconds - seconds % kProducedPointSeconds);
    return Wire::IntervalPoint(current, kProducedPointMax, kProducedPointSeconds, toNext);
}

std::vector<Entrant> ColosseumEntrants(Call& call);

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
    const std::map<int, Team>& teams = call.Player().State<VersusTeams>().Colosseum;
    for (int round = 1; round <= kColosseumRounds; ++round)
        party[std::to_string(round)] = Wire::Of(round, ValueOr(teams, round, Team{}), "COLOSSEUM");
    ColosseumState& colosseum = ColosseumOf(call);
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
    Account* owner = FriendAccount(call, asked);
    JsonObject rival;
    if (owner != nullptr)
    {
        const std::map<int, Team>& stored = owner->State<VersusTeams>().Colosseum;
        for (size_t round = 0; round < teams.size(); ++round)
        {
            teams[round] = ValueOr(stored, static_cast<int>(round) + 1, Team{});
            Require(!Members(teams[round]).empty(), "InvalidFriendId");
        }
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
        rounds.push_back({{"characters", SoulsOf(call.Tables, owner, team, true)}, {"items", JsonObject()}});
    rival["teamInfo"] = std::move(rounds);
    const std::string token = Format("c{0}x{1}x{2}", player.Id, ++colosseum.Battles, call.Random.Between(1000, 9999));
    colosseum.Pending = PendingBattle{.Token = token, .OpponentId = asked, .IsFriend = true, .StartedAt = call.Now};
    return {{"battleToken", token}, {"opponent", std::move(rival)}, {"packageBuffInfo", JsonArray()}};
}

JsonObject ColosseumStart(Call& call)
{
    Account& player = call.Player();
    ColosseumState& colosseum = ColosseumOf(call);
    const std::map<int, Team>& teams = player.State<VersusTeams>().Colosseum;
    for (int round = 1; round <= kColosseumRounds; ++round)
        Require(!Members(ValueOr(teams, round, Team{})).empty(), "NoPartyMember");
    if (call.Body["isFriend"] && call.Body["isFriend"].Bool())
        return ColosseumPractice(call, colosseum, call.Body["friendId"].Id());
    const int nation = call.Body["targetNationId"] ? call.Body["targetNationId"].Int() : 0;
    std::vector<const Invented*> choices;
    for (const Invented& other : InventedPlayers(call.Tables))
    {
        if (IsAnyNation(nation) || other.Nation == nation)
            choices.push_back(&other);
    }
    Require(!choices.empty(), "InvalidParameter");
    const Invented& opponent = *call.Random.Pick(choices);
    if (colosseum.FreeTickets > 0)
        --colosseum.FreeTickets;
    else
        player.SpendItem(ProtoData::SystemItemProto::ARENA_TICKET, kColosseumTickets);

    const std::string token = Format("c{0}x{1}x{2}", player.Id, ++colosseum.Battles, call.Random.Between(1000, 9999));
    colosseum.Pending = PendingBattle{.Token = token, .OpponentId = opponent.Id, .StartedAt = call.Now};
    JsonArray rounds;
    for (int round = 0; round < kColosseumRounds; ++round)
        rounds.push_back({{"characters", SoulsOf(call.Tables, nullptr, opponent.ColosseumTeams[round], true)},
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
    ColosseumState& colosseum = ColosseumOf(call);
    Require(colosseum.Pending && colosseum.Pending->Token == call.Body["battleToken"].Text(), "NotFoundBattle");
    const PendingBattle battle = *std::exchange(colosseum.Pending, std::nullopt);
    const bool won = call.Body["win"].Bool();
    if (won)
        BattleTime::RequireFought(call, battle.StartedAt, BattleTime::ShortestVersus(call, kColosseumRounds));
    if (battle.IsFriend)
        return {{"info", ColosseumRecord(call)}, {"instantBox", false}, {"box", 0}, {"point", 0}, {"getExp", 0}};
    const Invented* opponent = FindInvented(call.Tables, battle.OpponentId);
    Require(opponent, "NotFoundBattle");
    const int oldExp = colosseum.Score.Exp;
    const int change = ScoreChange(colosseum.Score.Exp, ScoreOf(call, *opponent).Exp, won);
    colosseum.Score = AfterBattle(call.Tables.GameSettings, colosseum.Score, won, change);
    const int box = won ? GrantBox(call, colosseum.Boxes, colosseum.RewardedIndex) : 0;
    auto& tallies = call.Accounts.World<ColosseumWorld>().NationTallies;
    const int nation = call.Player().Nation;
    (won ? tallies[nation][opponent->Nation].Wins : tallies[nation][opponent->Nation].Loses) += 1;
    (won ? tallies[opponent->Nation][nation].Loses : tallies[opponent->Nation][nation].Wins) += 1;
    Keep(colosseum.Records,
         {.Id = ++colosseum.LastRecordId,
          .Offence = true,
          .Win = won,
          .At = call.Now,
          .Opponent = FighterOf(call, {opponent->Id, opponent->Nation, opponent->Name, opponent->Level,
                                       ScoreOf(call, *opponent), opponent->Souls})});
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
    if (owner == nullptr && call.Player().Id == id)
        owner = &call.Player();
    if (owner != nullptr)
    {
        const std::map<int, Team>& stored = owner->State<VersusTeams>().Colosseum;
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
            {"team1", SoulList(call.Tables, owner, teams[0])},
            {"team2", SoulList(call.Tables, owner, teams[1])},
            {"team3", SoulList(call.Tables, owner, teams[2])},
            {"items", JsonObject()}};
}

JsonObject UserInfoOf(const GameTables& tables, const Fighter& fighter, const Account* owner)
{
    return {{"id", fighter.Id},
            {"name", fighter.Name},
            {"level", fighter.Level},
            {"nationId", fighter.Nation},
            {"grade", fighter.Grade},
            {"exp", fighter.Exp},
            {"characters", SoulsOf(tables, owner, fighter.Souls, true)}};
}

// The colosseum's ranking: the player by the colosseum's standing, the invented players by where they began.
std::vector<Entrant> ColosseumEntrants(Call& call)
{
    const Account& player = call.Player();
    const Team first = ValueOr(call.Player().State<VersusTeams>().Colosseum, 1, Team{});
    std::vector<Entrant> all{{player.Id, player.Nation, player.Name, player.Level, ColosseumOf(call).Score, first}};
    for (const Invented& other : InventedPlayers(call.Tables))
        all.push_back({other.Id, other.Nation, other.Name, other.Level, other.Start, other.Souls});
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
    for (const Entrant& one : ColosseumEntrants(call))
        nations.try_emplace(one.Nation);
    for (const auto& [nation, others] : call.Accounts.World<ColosseumWorld>().NationTallies)
    {
        for (const auto& [other, tally] : others)
        {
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
        const Invented* invented = FindInvented(call.Tables, record.Opponent.Id);
        JsonArray teams;
        for (int round = 0; round < kColosseumRounds; ++round)
        {
            const Team& team = invented ? invented->ColosseumTeams[round] : record.Opponent.Souls;
            teams.push_back({{"characters", SoulsOf(call.Tables, nullptr, team, true)}});
        }
        opponent["teamInfo"] = std::move(teams);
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

JsonObject ColosseumWorldRecord(Call& call)
{
    const int nation = call.Body["targetNationId"].Int();
    JsonArray rows;
    for (const auto& [other, tally] : ValueOr(call.Accounts.World<ColosseumWorld>().NationTallies, nation, {}))
        rows.push_back(
            {{"targetNationId", nation}, {"otherNationId", other}, {"win", tally.Wins}, {"lose", tally.Loses}});
    return {{"world_records", std::move(rows)}};
}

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
    call.Replays->Store(key, boost::json::serialize(replay), player.Id);
    return key;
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

const std::vector<SeededBattle>& SeedsOf(const Call& call)
{
    static const std::vector<SeededBattle> kNone;
    return call.Replays ? call.Replays->Seeds() : kNone;
}

Fighter FighterOf(Call& call, const Invented& one)
{
    return FighterOf(call, {one.Id, one.Nation, one.Name, one.Level, ScoreOf(call, one), one.Souls});
}

// One recorded battle of the lists for watching.
struct ReplayRow
{
    uint64_t Id = 0;
    DateTime At;
    Fighter Attacker;
    Fighter Defender;
    bool DefenderWon = false;
    std::string Key;
    // The player who attacked, whose souls are shown as they stand; an invented attacker has none.
    const Account* AttackerAccount = nullptr;
};

// The seeded battles between invented players, as if fought one an hour over the last hours.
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

// The nation's tallies against the others, the seeded battles between invented players included.
JsonObject WorldRecord(Call& call)
{
    const int nation = call.Body["targetNationId"].Int();
    std::map<int, NationTally> tallies = ValueOr(WorldOf(call).NationTallies, nation, {});
    for (const ReplayRow& row : SeededRows(call))
    {
        const bool attacked = row.Attacker.Nation == nation;
        if (attacked == (row.Defender.Nation == nation))
            continue;
        const bool won = attacked == !row.DefenderWon;
        NationTally& tally = tallies[attacked ? row.Defender.Nation : row.Attacker.Nation];
        (won ? tally.Wins : tally.Loses) += 1;
    }
    JsonArray rows;
    for (const auto& [other, tally] : tallies)
        rows.push_back(
            {{"targetNationId", nation}, {"otherNationId", other}, {"win", tally.Wins}, {"lose", tally.Loses}});
    return {{"world_records", std::move(rows)}};
}

JsonObject BoxList(Call& call)
{
    ArenaState& arena = ArenaOf(call);
    StartNextBox(call, arena.Boxes);
    JsonObject boxes;
    for (const JsonNode& box : BoxRows(arena.Boxes))
        boxes[ToText(box.at("slot").to_number<int>())] = box;
    return {{"boxList", std::move(boxes)}};
}

Box& BoxAt(std::map<int, Box>& boxes, int slot)
{
    Box* box = FindValue(boxes, slot);
    Require(box != nullptr, "InvalidParameter");
    return *box;
}

// Only one box opens at a time; asking again for the opening one answers its start.
JsonObject StartBox(Call& call, std::map<int, Box>& boxes)
{
    Box& box = BoxAt(boxes, call.Body["slot"].Int());
    for (const auto& [slot, other] : boxes)
        Require(&other == &box || !other.StartedAt ||
                    call.Now >= *other.StartedAt + TimeSpan::FromSeconds(other.Seconds),
                "InvalidParameter");
    if (!box.StartedAt)
        box.StartedAt = call.Now;
    return {{"startTime", Wire::Date(*box.StartedAt)}, {"rewardTime", box.Seconds}};
}

// A box not yet open costs gems for the time it has left; the price is checked before anything changes.
JsonObject EndBox(Call& call, std::map<int, Box>& boxes)
{
    Account& player = call.Player();
    const int slot = call.Body["slot"].Int();
    const Box box = BoxAt(boxes, slot);
    const int offered = call.Body["useGem"] ? call.Body["useGem"].Int() : 0;
    const int price = GemPrice(call.Tables, box.ProtoId, box.Seconds, box.StartedAt, call.Now);
    if (price > 0)
    {
        Require(offered >= price, "NotEnoughGem");
        player.Spend(Currency::Gem, price);
    }
    boxes.erase(slot);
    for (const auto& [proto, count] : BoxContents(call, box.ProtoId))
        player.GrantItem(proto, count);
    StartNextBox(call, boxes);
    return Wire::WithMoney(player, {{"items", Wire::ChangedItems(player)}, {"quests", JsonObject()}});
}

JsonObject BoxStart(Call& call)
{
    return StartBox(call, ArenaOf(call).Boxes);
}

JsonObject BoxEnd(Call& call)
{
    return EndBox(call, ArenaOf(call).Boxes);
}

JsonObject ColosseumBoxStart(Call& call)
{
    return StartBox(call, ColosseumOf(call).Boxes);
}

JsonObject ColosseumBoxEnd(Call& call)
{
    return EndBox(call, ColosseumOf(call).Boxes);
}

JsonObject CheckSeasonReward(Call& call)
{
    const ArenaState& arena = ArenaOf(call);
    if (!arena.LastSeason || arena.LastSeason->Seen)
        return {{"result", false}};
    const SeasonResult& last = *arena.LastSeason;
    return {{"result", true},
            {"rewardRecord", {{"rank", last.Rank}, {"percent", 0}, {"exp", last.Exp}, {"grade", last.Grade}}},
            {"rewardInfo", {{"getGem", last.Gems}, {"getGold", 0}, {"getPoint", last.Points}, {"getBox", 0}}}};
}

// The gifts went by mail; this marks the season's summary as seen and sends the new standing.
JsonObject SeasonReward(Call& call)
{
    ArenaState& arena = ArenaOf(call);
    const bool due = arena.LastSeason && !arena.LastSeason->Seen;
    if (due)
        arena.LastSeason->Seen = true;
    return {{"reward", due},
            {"set_exp", arena.Score.Exp},
            {"set_grade", arena.Score.Grade},
            {"set_win", arena.Score.Wins},
            {"set_lose", arena.Score.Loses},
            {"set_draw", 0}};
}

void RefillTickets(Call& call, NewDay)
{
    ArenaOf(call).FreeTickets = call.Tables.GameSettings.ArenaDailyFreeTicket;
    ColosseumState& colosseum = ColosseumOf(call);
    colosseum.FreeTickets = ::ArenaRules::ColosseumFreeTickets(call.Tables.GameSettings, colosseum.Score.Grade);
}

// A season may end whenever the player is away; whatever the player does next settles it.
void SettleSeason(Call& call, JsonObject&)
{
    if (call.LoggedIn)
        ArenaOf(call);
}

// A new player's records begin with a defence lost to an invented player, whom the player may avenge. Where the seeder
// recorded an invented player beating a new account's first souls, it is that battle, to be watched.
void FirstDefence(Call& call)
{
    const std::vector<Invented>& invented = InventedPlayers(call.Tables);
    if (invented.empty())
        return;
    ArenaState& arena = ArenaOf(call);
    const Invented* attacker = &call.Random.Pick(invented);
    std::string replay;
    for (const SeededBattle& seed : SeedsOf(call))
    {
        const Invented* winner = FindInvented(call.Tables, seed.AttackerId);
        if (seed.DefendsNewAccount() && seed.AttackerWon && winner)
        {
            attacker = winner;
            replay = seed.Key;
            break;
        }
    }
    Keep(arena.Records, {.Id = ++arena.LastRecordId,
                         .Offence = false,
                         .Win = false,
                         .At = call.Now - TimeSpan::FromHours(1),
                         .Opponent = FighterOf(call, *attacker),
                         .ReplayKey = replay});
}

const OnNewAccount kFirstDefence(FirstDefence);
const Route kInfo("/arena/info", Info);
const Route kStart("/arena/start", Start);
const Route kEnd("/arena/end", End);
const Route kPartyInfo("/arena/party_info", PartyInfo);
const Route kLoadRank("/arena/load_rank", LoadRank);
const Route kLoadNationRank("/arena/load_nation_rank", LoadNationRank);
const Route kLoadFriend("/arena/load_friend", LoadFriend);
const Route kLoadRecords("/arena/load_records", LoadRecords);
const Route kBoxList("/arena/box_list", BoxList);
const Route kBoxStart("/arena/box_start", BoxStart);
const Route kBoxEnd("/arena/box_end", BoxEnd);
const Route kSeasonReward("/arena/arena_reward", SeasonReward);
const Route kCheckSeasonReward("/arena/check_arena_reward", CheckSeasonReward);
const Route kWorldRecord("/arena/worldRecord", WorldRecord);
const Route kArenaReplay("/arena/arena_replay", ArenaReplay);
const Route kColosseumPartyInfo("/colosseum/party_info", ColosseumPartyInfo);
const Route kColosseumInfo("/colosseum/info", ColosseumInfo);
const Route kColosseumStart("/colosseum/start", ColosseumStart);
const Route kColosseumEnd("/colosseum/end", ColosseumEnd);
const Route kColosseumRecords("/colosseum/load_records", ColosseumRecords);
const Route kColosseumRanking("/colosseum/load_rank", ColosseumRanking);
const Route kColosseumFriends("/colosseum/load_friend", ColosseumFriends);
const Route kColosseumNationRanking("/colosseum/load_nation_rank", ColosseumNationRanking);
const Route kColosseumWorldRecord("/colosseum/worldRecord", ColosseumWorldRecord);
const Route kColosseumHarvest("/colosseum/harvest", ColosseumHarvest);
const Route kColosseumBoxStart("/colosseum/box_start", ColosseumBoxStart);
const Route kColosseumBoxEnd("/colosseum/box_end", ColosseumBoxEnd);
const Route kRandomReplay("/arena/random_replay", RandomReplay);
const OnNewDay kRefillTickets(RefillTickets);
const OnAnswer kSettleSeason(SettleSeason);
} // namespace

int ArenaRules::GradeOf(const Context& context, Account& player)
{
    return StandingOf(context, player).Grade;
}
} // namespace DevServer
