/*
 * Invents a fixed cast of arena opponents from the game tables and holds the arithmetic for
 * scores, seasons, reward boxes and replay keys. InventedPlayers builds the cast once for each
 * GameTables object and hands out a shared list, from which Offered picks by team power. The
 * standing functions return new values and take Grade afresh from Exp, so the two agree. Box
 * times, gem prices and season rewards are passed on to the shared ::ArenaRules code.
 */
#include "devserver/routes/ArenaRules.h"

#include "core/data/GameTables.h"
#include "core/data/enums/ArenaEnums.h"
#include "devserver/http/ReplayHost.h"
#include "devserver/routes/TeamPower.h"
#include "devserver/routes/VersusTeams.h"
#include "engine/io/Crypto.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Strings.h"

#include <array>
#include <numeric>

namespace DevServer::ArenaRules
{
namespace
{
constexpr int kNations[] = {410, 392, 840, 276, 250, 76};
constexpr int kPlayersPerNation = 6;
constexpr uint64_t kFirstInventedId = 7'000'001;
constexpr int kFirstScore = 1000;
constexpr int kScorePerRung = 240;
constexpr int kBaseChange = 20;
constexpr int kMostChange = 40;
constexpr int kLeastChange = 5;
constexpr int kInventedSoulLevel = 20;
constexpr int kInventedSoulGrade = 2;
// A side reaches one of at most two thirds of its own power: near enough to be a fight, and far enough below it that a
// newcomer's first win does not hang on the battle's seed.
constexpr int kReachShare = 2;
constexpr int kReachDivisor = 3;
constexpr int kOfferedChoices = 3;
constexpr const char* kSyllables[] = {"ka", "ri", "mo", "sen", "tal", "vi", "dor", "lu", "ne", "sha", "ro", "fin"};
// Wooden, bronze, silver, golden and starlit boxes.
const std::vector<int> kRewardQueue = {209048, 209048, 209049, 209048, 209050, 209049,
                                       209048, 209051, 209049, 209050, 209048, 209052};

// Each number has its own name: the first syllable runs through all twelve, the second moves on with every twelve.
std::string NameOf(int number)
{
    // Seven shares no factor with twelve, so the first syllable repeats only after twelve numbers,
    // and round then shifts the other two. Number 0 gives "Kaviro" and number 12, with the same
    // first syllable, "Karovi".
    constexpr int kCount = std::size(kSyllables);
    const int round = number / kCount;
    std::string name = kSyllables[number * 7 % kCount];
    name += kSyllables[(number * 5 + 5 + round * 5) % kCount];
    name += kSyllables[(number * 11 + 10 + round * 7) % kCount];
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// Each nation's players stand on these rungs, by place, from a newcomer to one far on; a nation's own steps spread
// them.
struct Rung
{
    int Level;
    int NationStep;
};
// Indexed by place, so it needs as many rows as kPlayersPerNation.
constexpr Rung kRungs[] = {{3, 0}, {6, 1}, {12, 2}, {20, 3}, {32, 3}, {45, 3}};

// The souls of a player of that account level: a newcomer fields three first souls at their first grade, and the
// further on, the more souls, the higher and the better they are, up to the standing that they keep from level 24.
void Raise(const GameTables& tables, Invented& other, int nationIndex, int place)
{
    // Place 0 has no nation step, so the remainder spreads its levels over 3, 4 and 5. At the
    // other end, place 5 of the last nation reaches 45 + 3 * 5 = 60.
    other.Level = kRungs[place].Level + kRungs[place].NationStep * nationIndex + (place == 0 ? nationIndex % 3 : 0);
    // Level 3 would give -1 and is raised to 1; level 24 is the first to reach the cap of 20.
    other.SoulLevel = std::clamp(other.Level - 4, 1, kInventedSoulLevel);
    other.SoulGrade = other.Level < 10 ? 1 : kInventedSoulGrade;
    const size_t fielded = other.Level < 6 ? 3 : other.Level < 10 ? 4 : other.Souls.size();
    for (Team& team : other.ColosseumTeams)
        std::fill(team.begin() + static_cast<std::ptrdiff_t>(fielded), team.end(), 0);
    // Copied only after the slots past the fielded count are emptied, so that the arena team
    // matches the team behind the first entry of TeamPowers.
    other.Souls = other.ColosseumTeams[0];
    for (const Team& team : other.ColosseumTeams)
    {
        // InventedSoul reads the owner's SoulLevel and SoulGrade, so both must be set before this
        // loop. Powers are added in team order, which Offered relies on when it takes entry 0 for
        // the arena team.
        std::vector<Soul> souls;
        for (const int id : Members(team))
            souls.push_back(InventedSoul(tables, other, id));
        other.TeamPowers.push_back(TeamPower(tables, souls));
    }
}

std::vector<Invented> Invent(const GameTables& tables)
{
    const std::vector<int> souls = tables.Souls.Keys();
    std::vector<Invented> players;
    int number = 0;
    for (size_t nationIndex = 0; nationIndex < std::size(kNations); ++nationIndex)
    {
        for (int place = 0; place < kPlayersPerNation; ++place, ++number)
        {
            Invented other{.Id = kFirstInventedId + number, .Name = NameOf(number), .Nation = kNations[nationIndex]};
            // The further on, the higher it stands, each a little apart from its neighbours.
            other.Start.Exp = kFirstScore + place * kScorePerRung + (number * 137) % kScorePerRung;
            // The remainders keep starting wins within 0 to 22 and losses within 0 to 16.
            other.Start.Wins = number * 5 % 23;
            other.Start.Loses = number * 3 % 17;
            // Needs the Exp set above. That score stays inside its own rung, since the remainder
            // is below 240: number 7, at place 1, gets 1000 + 240 + 239 = 1479, just short of the
            // next rung's 1480.
            other.Start.Grade = GradeOfScore(tables.GameSettings, other.Start.Exp);
            // Slot by slot three souls apart, and each later team one soul on: fifteen souls, none twice.
            for (size_t round = 0; round < other.ColosseumTeams.size() && !souls.empty(); ++round)
            {
                // The offsets run from 0 to 14 over the three teams, so no soul repeats as long as
                // the table holds at least fifteen. Number 1 starts at index 11: its first team
                // takes 11, 14, 17, 20 and 23, its second begins at 12.
                for (size_t slot = 0; slot < other.Souls.size(); ++slot)
                    other.ColosseumTeams[round][slot] = souls[(number * 11 + slot * 3 + round) % souls.size()];
            }
            Raise(tables, other, static_cast<int>(nationIndex), place);
            players.push_back(std::move(other));
        }
    }
    return players;
}
} // namespace

// The returned reference, and pointers to its players, stay valid after the lock is released: map
// nodes do not move when others are added, and no entry is erased or rebuilt.
const std::vector<Invented>& InventedPlayers(const GameTables& tables)
{
    // Each set of tables has its own; a server seldom holds more than one or two.
    static std::map<const GameTables*, std::vector<Invented>> sPlayers;
    static std::mutex sMutex;
    const std::lock_guard lock(sMutex);
    // Inserts an empty list only for tables not met before. The lock is held while that list is
    // filled, so no other caller sees it half built.
    auto [found, added] = sPlayers.try_emplace(&tables);
    if (added)
        found->second = Invent(tables);
    return found->second;
}

Soul InventedSoul(const GameTables& tables, int soulId)
{
    Soul soul{.Id = soulId, .Level = kInventedSoulLevel, .Grade = kInventedSoulGrade};
    // A soul that the tables do not know still gets its id, level and grade, with passive and
    // skills left at their defaults.
    if (const auto proto = tables.Souls.Find(soulId))
    {
        soul.Passive = proto->iPassive;
        soul.Skills = {proto->iSkillID01, proto->iSkillID02};
    }
    return soul;
}

Soul InventedSoul(const GameTables& tables, const Invented& owner, int soulId)
{
    Soul soul = InventedSoul(tables, soulId);
    soul.Level = owner.SoulLevel;
    soul.Grade = owner.SoulGrade;
    return soul;
}

bool WithinReach(int power, int otherPower)
{
    // Multiplies both sides instead of dividing, so nothing is rounded, and in 64 bits, so large
    // powers do not overflow. A power of 300 reaches 200 (600 <= 600) but not 201 (603 > 600).
    return int64_t{otherPower} * kReachDivisor <= int64_t{power} * kReachShare;
}

std::vector<const Invented*> Offered(std::vector<const Invented*> choices, int power, bool allTeams)
{
    const auto powerOf = [&](const Invented* one) {
        return allTeams ? std::accumulate(one->TeamPowers.begin(), one->TeamPowers.end(), 0) : one->TeamPowers.at(0);
    };
    // Strongest first, so everyone after the first reachable player is reachable too. With powers
    // 900, 500, 400, 300 and 200, a side of 600 is offered 400, 300 and 200. A side of 300 reaches
    // just the last and is offered that one alone. Equal powers keep their incoming order.
    std::ranges::stable_sort(choices, std::greater(), powerOf);
    const auto reached =
        std::ranges::find_if(choices, [&](const Invented* one) { return WithinReach(power, powerOf(one)); });
    // A side of 100 reaches none of those five and gets the last three. An empty list gives an
    // empty answer.
    if (reached == choices.end())
        return {choices.end() - std::min<std::ptrdiff_t>(kOfferedChoices, std::ssize(choices)), choices.end()};
    return {reached, reached + std::min<std::ptrdiff_t>(kOfferedChoices, choices.end() - reached)};
}

Team ArenaTeam(Account& player)
{
    return ValueOr(player.State<VersusTeams>().Arena, 1, Team{});
}

std::vector<int> Members(const Team& team)
{
    // Zero marks an empty slot. The order is kept but the slot numbers are lost, so callers that
    // need positions must read the team itself.
    std::vector<int> members;
    for (const int soul : team)
    {
        if (soul != 0)
            members.push_back(soul);
    }
    return members;
}

Standing FirstStanding(const ProtoData::ProtoGameSettings& settings)
{
    return {.Exp = kFirstScore, .Grade = GradeOfScore(settings, kFirstScore)};
}

int ClanTierOfGrade(int grade)
{
    using enum Enumerations::ArenaRealTierGrade;
    // Each condition asks for the grade of its own name; the first, All, for none.
    constexpr std::array kConditionGrades = {Iron,   Bronze03,   Silver03,   Gold01,    Gold02,
                                             Gold03, Platinum01, Platinum02, Platinum03};
    int tier = 0;
    // Climbs while the next condition is met, so the grades must stand in rising order. Entry 0 is
    // never tested: a grade below the second entry gives 0, and one that meets them all gives 8.
    while (tier + 1 < std::ssize(kConditionGrades) && grade >= static_cast<int>(kConditionGrades[tier + 1]))
        ++tier;
    return tier;
}

Standing NewSeason(const ProtoData::ProtoGameSettings& settings, const Standing& last)
{
    Standing next = FirstStanding(settings);
    // A score of 1500 restarts at 1250, while 800 is lifted to 1000, since only the part above the
    // first score is halved.
    next.Exp = kFirstScore + std::max(0, last.Exp - kFirstScore) / 2;
    next.Grade = GradeOfScore(settings, next.Exp);
    next.TotalWins = last.TotalWins;
    next.TotalLoses = last.TotalLoses;
    return next;
}

int ScoreChange(int ownScore, int otherScore, bool won)
{
    // Against 1200, a side of 1000 has a gap of 10: a win moves 30 points, a loss 10. Against 1600
    // the sums would be 50 and -10, held to 40 and 5. The result is a positive amount either way;
    // AfterBattle gives it its sign.
    const int gap = (otherScore - ownScore) / 20;
    return std::clamp(kBaseChange + (won ? gap : -gap), kLeastChange, kMostChange);
}

Standing AfterBattle(const ProtoData::ProtoGameSettings& settings, Standing standing, bool won, int change)
{
    if (won)
    {
        standing.Exp += change;
        standing.GainedPoints += change;
        ++standing.Wins;
        ++standing.TotalWins;
        ++standing.WinRecord;
        standing.LoseRecord = 0;
    }
    else
    {
        // The score stops at 0, and GainedPoints keeps its value, as it counts winnings only.
        standing.Exp = std::max(0, standing.Exp - change);
        ++standing.Loses;
        ++standing.TotalLoses;
        ++standing.LoseRecord;
        standing.WinRecord = 0;
    }
    standing.Grade = GradeOfScore(settings, standing.Exp);
    return standing;
}

std::vector<int> SeasonReward(const ProtoData::ProtoGameSettings& settings, int grade)
{
    return ::ArenaRules::SeasonRewardOf(settings, grade);
}

const std::vector<int>& RewardQueue()
{
    return kRewardQueue;
}

std::string RewardQueueText()
{
    std::string text;
    for (const int box : kRewardQueue)
        text += (text.empty() ? "" : "/") + std::to_string(box);
    return text;
}

int OpeningSeconds(const GameTables& tables, int boxProtoId)
{
    return ::ArenaRules::BoxTimesOf(tables.Items, boxProtoId, 0).OpenSeconds;
}

int GemPrice(const GameTables& tables, int boxProtoId, int seconds, std::optional<DateTime> startedAt, DateTime now)
{
    const ::ArenaRules::BoxTimes times = ::ArenaRules::BoxTimesOf(tables.Items, boxProtoId, seconds);
    if (!startedAt)
        return ::ArenaRules::GemPrice(times, std::nullopt);
    const double left = (*startedAt + TimeSpan::FromSeconds(times.OpenSeconds) - now).TotalSeconds();
    // A box due at this very moment already costs nothing. One that takes 3600 seconds and started
    // 600 seconds ago is priced for the remaining 3000.
    return left <= 0 ? 0 : ::ArenaRules::GemPrice(times, left);
}

std::map<int, int> BoxContents(Call& call, int boxProtoId)
{
    std::map<int, int> contents;
    // The cast gives null both for an unknown id and for an item of another kind; either yields no
    // contents.
    const auto box = std::dynamic_pointer_cast<const ProtoData::UsableItemProto>(call.Tables.Items.Find(boxProtoId));
    if (!box || box->MainProperties.empty())
        return contents;
    // The first main property holds the drop group's number as text; std::stoi throws if it does
    // not begin with a number.
    const int group = std::stoi(box->MainProperties.front().Value);
    if (!call.Tables.ItemDrops.HasGroup(group))
        return contents;
    for (const auto& drop : call.Tables.ItemDrops.GetWithGroupID(group))
    {
        // Each drop is rolled by itself, so a box may give several items or none, and drops of the
        // same item add up.
        if (drop->UserType == 0 && call.Random.Chance(drop->DropRate))
            contents[drop->ItemID] += call.Random.Between(drop->DropNumMin, drop->DropNumMax);
    }
    return contents;
}

bool IsReplayKey(std::string_view key)
{
    return ReplayHost::IsValidKey(key);
}

void RequireOwnReplay(Call& call, std::string_view key, std::string_view battleToken)
{
    if (key.empty())
        return;
    const std::string digest = Strings::ToUpper(Strings::ToHex(Crypto::Sha256(battleToken)));
    // The prefix ties the key to this battle's token; the next check ties it to the account that
    // uploaded it. Without a replay store, a named replay is refused.
    Require(IsReplayKey(key) && key.starts_with(Format("{0}_{1}_", kReplayFolder, digest)), "InvalidParameter");
    Require(call.Replays && call.Replays->OwnerOf(key) == call.Player().Id, "InvalidParameter");
}
} // namespace DevServer::ArenaRules
