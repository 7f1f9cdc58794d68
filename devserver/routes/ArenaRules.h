#pragma once

#include "core/data/ArenaRules.h"
#include "devserver/Call.h"

#include <array>
#include <map>
#include <vector>

struct GameTables;

namespace ProtoData
{
struct ProtoGameSettings;
}

// The development server's side of the arena: the invented players, their standing and the rules of a battle.
namespace DevServer::ArenaRules
{
using ::ArenaRules::GradeOfScore;
using ::ArenaRules::SeasonEnd;
using ::ArenaRules::SeasonOf;

// Nation 0 and 900 both mean any nation; 999 asks for the whole world's ranking.
constexpr int kWholeWorld = 999;
inline bool IsAnyNation(int nation)
{
    return nation == 0 || nation == 900;
}

struct Standing
{
    int Exp = 0;
    int Grade = 0;
    int Wins = 0;
    int Loses = 0;
    int WinRecord = 0;
    int LoseRecord = 0;
    int TotalWins = 0;
    int TotalLoses = 0;
    int GainedPoints = 0;
};
STORED(Standing, Exp, Grade, Wins, Loses, WinRecord, LoseRecord, TotalWins, TotalLoses, GainedPoints)

// Another player with a saved arena team "1", made from the tables the same way every time.
struct Invented
{
    uint64_t Id = 0;
    std::string Name;
    int Nation = 0;
    int Level = 0;
    Standing Start;
    Team Souls{};
    // The three teams it fields in the colosseum, no soul in two of them; the first is its arena team.
    std::array<Team, 3> ColosseumTeams{};
    // Where its souls stand, which follows how far on it is.
    int SoulLevel = 0;
    int SoulGrade = 0;
    // Of each of those teams.
    std::vector<int> TeamPowers;
};

// From newcomers to players far on, in every nation.
const std::vector<Invented>& InventedPlayers(const GameTables& tables);
// A soul at the standing that the invented players' souls keep outside the arena and the colosseum, as in the clan war.
Soul InventedSoul(const GameTables& tables, int soulId);
// One of that player's souls, where its souls stand.
Soul InventedSoul(const GameTables& tables, const Invented& owner, int soulId);
// Whether a side of that power reaches one of the other power: of at most two thirds of its own.
bool WithinReach(int power, int otherPower);
// The few of those players whom a side of that power is offered: the strongest that it reaches, or the weakest where it
// reaches none. Of their arena teams, or of their three teams together.
std::vector<const Invented*> Offered(std::vector<const Invented*> choices, int power, bool allTeams);
// The player's arena team "1"; empty when it was never saved.
Team ArenaTeam(Account& player);
std::vector<int> Members(const Team& team);

Standing FirstStanding(const ProtoData::ProtoGameSettings& settings);
// The grade (an `ArenaRealTierGrade`) that the player's stored standing holds now: the first one before any arena
// request, the next season's once the stored one has ended. Other features ask it; it changes no standing.
int GradeOf(const Context& context, Account& player);
// The highest clan join condition (an `Enumerations::ClanConditionArenaTier`) that a grade meets.
int ClanTierOfGrade(int grade);
// Halfway back to the first score, with the season's results cleared.
Standing NewSeason(const ProtoData::ProtoGameSettings& settings, const Standing& last);
// The points that a battle moves, more for beating a stronger side.
int ScoreChange(int ownScore, int otherScore, bool won);
Standing AfterBattle(const ProtoData::ProtoGameSettings& settings, Standing standing, bool won, int change);
// Arena points and gems, for the tier of the grade.
std::vector<int> SeasonReward(const ProtoData::ProtoGameSettings& settings, int grade);

// The boxes that winning gives, in turn.
const std::vector<int>& RewardQueue();
std::string RewardQueueText();
int OpeningSeconds(const GameTables& tables, int boxProtoId);
// 0 for a box that is due.
int GemPrice(const GameTables& tables, int boxProtoId, int seconds, std::optional<DateTime> startedAt, DateTime now);
// What opening the box gives: items by id.
std::map<int, int> BoxContents(Call& call, int boxProtoId);
bool IsReplayKey(std::string_view key);
// Refuses a replay that a battle's end names unless it is empty or the player's own upload of that battle, whose key
// the client builds from the battle's token.
void RequireOwnReplay(Call& call, std::string_view key, std::string_view battleToken);
} // namespace DevServer::ArenaRules
