#pragma once

#include "devserver/Route.h"
#include "devserver/http/SeededReplays.h"
#include "devserver/routes/ArenaRules.h"

#include <deque>

// What the arena's, the colosseum's, the boxes' and the replays' routes share: the records they keep and the rows
// they answer with.
namespace DevServer::Arena
{
using namespace ArenaRules;

constexpr int kRecordsKept = 30;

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

ArenaState& ArenaOf(Call& call);

ArenaWorld& WorldOf(Call& call);

// A friend of the player's, who may be fought for no ticket and no score.
Account* FriendAccount(Call& call, uint64_t id);

Standing& ScoreOf(Call& call, const Invented& other);

int RankAmong(const std::vector<Entrant>& all, uint64_t id, std::optional<int> nation);

// The souls of a team of that player: the account's as they stand where it is one, else the invented player's.
JsonObject SoulsOf(const GameTables& tables, uint64_t ownerId, const Account* owner, const Team& team, bool bySlot);

JsonArray SoulList(const GameTables& tables, uint64_t ownerId, const Account* owner, const Team& team);

// A box opens by itself when none is opening.
void StartNextBox(Call& call, std::map<int, Box>& boxes);

JsonArray BoxRows(const std::map<int, Box>& row);

Fighter FighterOf(Call& call, const Entrant& one);

const Invented* FindInvented(const GameTables& tables, uint64_t id);

// The next box of the cycle, into the first free slot; 0 when all are taken.
int GrantBox(Call& call, std::map<int, Box>& boxes, int& rewardedIndex);

int GrantBox(Call& call, ArenaState& arena);

// The top of a ranking, of one nation or of the whole world, under that name, and the player's own row.
JsonObject Ranking(Call& call, const std::vector<Entrant>& all, std::optional<int> nation, std::string_view listName);

// The nation that the request names, or none for the whole world.
std::optional<int> NationAsked(Call& call);

// Friends with their standing, by their points, as many as a ranking shows, and the player's own row.
JsonObject FriendRanking(Call& call, const std::vector<Entrant>& all, std::vector<std::pair<Entrant, Account*>> friends,
                         std::string_view listName);

// The nations by their wins, each with its wins and losses.
JsonArray NationRows(const std::map<int, std::pair<int, int>>& nations);

ColosseumState& ColosseumOf(Call& call);

JsonObject UserInfoOf(const GameTables& tables, const Fighter& fighter, const Account* owner);

const std::vector<SeededBattle>& SeedsOf(const Call& call);

Fighter FighterOf(Call& call, const Invented& one);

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
std::vector<ReplayRow> SeededRows(Call& call);
} // namespace DevServer::Arena
