// The older clan battle: a master or sub-master asks for a match of one or two hours against another clan; until the
// time is up each member may fight one battle against a player of the arena's that the server picks.

#include "core/data/GameTables.h"
#include "devserver/Route.h"
#include "devserver/routes/ArenaRules.h"
#include "devserver/routes/BattleTime.h"
#include "devserver/routes/ClanRoutes.h"
#include "devserver/routes/VersusTeams.h"
#include "engine/runtime/Format.h"

#include <deque>
#include <set>

namespace DevServer
{
namespace
{
// These numbers go to the client as warStatus, so they cannot be renumbered on this side alone.
enum Status
{
    kNone = 0,
    kStart = 2,
    kWin = 3,
    kLose = 4,
};
constexpr int kShortestHours = 1;
constexpr int kLongestHours = 2;
constexpr size_t kBattlesKept = 50;
constexpr int kPointsPerWin = 10;

// A fighter of a clan battle as the battle's record keeps it: its arena grade and team at the start of the battle,
// which the record shows long after. Unlike the war's `OpponentMember` it holds no power or defences; unlike a
// `ClanMemberView` it does not change with the member.
struct Side
{
    uint64_t Id = 0;
    std::string Name;
    int Level = 0;
    int Nation = 0;
    int Grade = 0;
    Team Souls{};
};
STORED(Side, Id, Name, Level, Nation, Grade, Souls)

struct FoughtBattle
{
    Side Attacker;
    Side Defender;
    bool AttackerWon = false;
    std::string ReplayKey;
};
STORED(FoughtBattle, Attacker, Defender, AttackerWon, ReplayKey)

struct PendingClanBattle
{
    uint64_t Member = 0;
    std::string Token;
    uint64_t Opponent = 0;
    DateTime StartedAt;
};
STORED(PendingClanBattle, Member, Token, Opponent, StartedAt)

struct ClanBattle
{
    int Status = kNone;
    DateTime EndsAt;
    // Zero until the first match. It keeps the last rival after the time is up, so Info can still
    // show it.
    uint64_t MatchClanId = 0;
    int Wins = 0;
    int Loses = 0;
    int Points = 0;
    int TotalPoints = 0;
    // Filled when a battle starts, not when it ends, so a battle that is begun and abandoned still
    // uses up the member's one attempt.
    std::set<uint64_t> Fought;
    // Battles started and not yet reported, at most one for a member.
    std::vector<PendingClanBattle> Pending;
    std::deque<FoughtBattle> Battles;
    int LastToken = 0;
};
STORED(ClanBattle, Status, EndsAt, MatchClanId, Wins, Loses, Points, TotalPoints, Fought, Pending, Battles, LastToken)

struct ClanBattleWorld
{
    static constexpr const char* kName = "clanBattle";
    std::map<uint64_t, ClanBattle> Clans;
};
STORED(ClanBattleWorld, Clans)

// A battle whose time is up is won by the side with more wins.
ClanBattle& BattleOf(Call& call, uint64_t clanId)
{
    // Creates an empty battle with status kNone for a clan seen for the first time. No timer
    // settles a match: the first request after EndsAt does it here, which is why each handler
    // fetches the battle through this function before reading its status.
    ClanBattle& battle = call.Accounts.World<ClanBattleWorld>().Clans[clanId];
    if (battle.Status == kStart && call.Now >= battle.EndsAt)
    {
        // A draw counts as lost, 0 to 0 included.
        battle.Status = battle.Wins > battle.Loses ? kWin : kLose;
        // Drops battles still under way, so an end reported after the time is up finds no entry
        // and is refused by End.
        battle.Pending.clear();
    }
    return battle;
}

JsonObject ClanWire(const ClanView& clan)
{
    // May be null; the answer then carries an empty name and id 0.
    const ClanMemberView* master = clan.Master();
    return {{"id", clan.Id},
            {"name", clan.Name},
            {"level", clan.Level},
            {"emblemId", clan.Emblem},
            {"memberCount", static_cast<int>(clan.Members.size())},
            {"masterName", master ? master->Name : ""},
            {"masterInfo", JsonObject{{"userId", master ? master->Id : 0}, {"name", master ? master->Name : ""}}}};
}

// A member's souls as they are now; an invented player's as they keep them.
JsonObject SideWire(Call& call, const Side& side)
{
    // Null for an invented player, whose id belongs to no account.
    const Account* owner = call.Accounts.Find(side.Id);
    JsonObject souls;
    for (size_t slot = 0; slot < side.Souls.size(); ++slot)
    {
        if (side.Souls[slot] == 0)
            continue;
        // Also null when the member no longer owns the soul. It is then shown in its invented
        // form, so the record still lists the whole team.
        const Soul* owned = owner ? FindValue(owner->Souls, side.Souls[slot]) : nullptr;
        // The key is the slot number, and empty slots are left out without shifting the rest: a
        // team of 11, 0, 12 gives the keys "0" and "2".
        souls[ToText(static_cast<int>(slot))] =
            Wire::Of(owned ? *owned : ArenaRules::InventedSoul(call.Tables, side.Souls[slot]));
    }
    return souls;
}

JsonObject Info(Call& call)
{
    const ClanView clan = PlayersClan(call);
    const ClanBattle& battle = BattleOf(call, clan.Id);
    JsonArray list;
    for (const FoughtBattle& fought : battle.Battles)
    {
        const auto user = [](const Side& side) {
            return JsonObject{{"id", side.Id}, {"name", side.Name}, {"level", side.Level}, {"nationId", side.Nation}};
        };
        list.push_back(JsonObject{{"atkUserInfo", user(fought.Attacker)},
                                  {"defUserInfo", user(fought.Defender)},
                                  {"atkGrade", fought.Attacker.Grade},
                                  {"defGrade", fought.Defender.Grade},
                                  {"atkSoulInfos", SideWire(call, fought.Attacker)},
                                  {"defSoulInfos", SideWire(call, fought.Defender)},
                                  {"winner", fought.AttackerWon ? "ATK" : "DEF"},
                                  {"replayData", fought.ReplayKey}});
    }
    // The isStart flag says whether this member may still fight, so it differs between members of
    // one clan during the same match.
    JsonObject answer{{"warStatus", battle.Status},
                      {"warLimitTime", Wire::Date(battle.EndsAt)},
                      {"isStart", battle.Status == kStart && !battle.Fought.contains(call.Player().Id)},
                      {"warGetPoint", battle.Points},
                      {"warWinCount", battle.Wins},
                      {"warLoseCount", battle.Loses},
                      {"atkClan", ClanWire(clan)},
                      {"warList", std::move(list)}};
    if (battle.MatchClanId != 0)
        answer["defClan"] = ClanWire(ClanById(call, battle.MatchClanId));
    return answer;
}

JsonObject Match(Call& call)
{
    const ClanView clan = PlayersClan(call, Enumerations::ClanMemberGradeType::SubMaster);
    ClanBattle& battle = BattleOf(call, clan.Id);
    // Only a running match blocks a new one. A finished match stays readable until this request
    // replaces it.
    Require(battle.Status != kStart, "ClanWarAlreadyStart");
    const int hours = call.Body["limitTime"].Int();
    Require(hours >= kShortestHours && hours <= kLongestHours, "InvalidParameter");
    std::vector<uint64_t> others;
    for (const ClanName& other : ClanNames(call))
    {
        if (other.Id != clan.Id)
            others.push_back(other.Id);
    }
    // Checked before anything is overwritten, so a clan without a possible rival keeps its last
    // result.
    Require(!others.empty(), "NoMatchClan");
    // Saved first because the assignment below resets the whole record: wins, points, fought
    // members, pending battles, history and token counter. Only the total carries over from match
    // to match.
    const int total = battle.TotalPoints;
    battle = ClanBattle{.Status = kStart,
                        .EndsAt = call.Now + TimeSpan::FromHours(hours),
                        .MatchClanId = call.Random.Pick(others),
                        .TotalPoints = total};
    return {{"result", true}, {"warDuelId", true}};
}

JsonObject Start(Call& call)
{
    Account& player = call.Player();
    const ClanView clan = PlayersClan(call);
    ClanBattle& battle = BattleOf(call, clan.Id);
    Require(battle.Status == kStart, "NoMatchClan");
    Require(!battle.Fought.contains(player.Id), "NotEnoughAtk");
    // Comes before the member is marked as having fought, so an empty arena team does not cost the
    // attempt.
    Require(!ArenaRules::Members(ArenaRules::ArenaTeam(player)).empty(), "NoPartyMember");
    // Drawn from all invented players, whatever their power; the rival clan plays no part in the
    // choice.
    const ArenaRules::Invented& opponent = call.Random.Pick(ArenaRules::InventedPlayers(call.Tables));
    battle.Fought.insert(player.Id);
    // Player 12 in a fresh match might get "b12x1x4321". The counter sets battles of one match
    // apart; since it starts again with each match, the random part helps to tell matches apart.
    const std::string token = Format("b{0}x{1}x{2}", player.Id, ++battle.LastToken, call.Random.Between(1000, 9999));
    std::erase_if(battle.Pending, [&](const PendingClanBattle& pending) { return pending.Member == player.Id; });
    battle.Pending.push_back({.Member = player.Id, .Token = token, .Opponent = opponent.Id, .StartedAt = call.Now});
    // Built only for SideWire, which reads the id and the souls. The souls go out at the fixed
    // level and grade of the two-argument InventedSoul, not at the opponent's own SoulLevel and
    // SoulGrade.
    const Side rival{.Id = opponent.Id,
                     .Name = opponent.Name,
                     .Level = opponent.Level,
                     .Nation = opponent.Nation,
                     .Souls = opponent.Souls};
    return {{"battleToken", token},
            {"quests", JsonObject()},
            {"opponent", JsonObject{{"id", opponent.Id},
                                    {"name", opponent.Name},
                                    {"level", opponent.Level},
                                    {"win", 0},
                                    {"lose", 0},
                                    {"nationId", opponent.Nation},
                                    {"exp", 0},
                                    {"grade", 0},
                                    {"characters", SideWire(call, rival)},
                                    {"items", JsonObject()}}},
            {"damageMultiplier", 1}};
}

JsonObject End(Call& call)
{
    Account& player = call.Player();
    const ClanView clan = PlayersClan(call);
    ClanBattle& battle = BattleOf(call, clan.Id);
    const std::string token = call.Body["battleToken"].Text();
    // The token must belong to the member who reports it, so one member cannot end another's
    // battle.
    const auto pending = std::ranges::find_if(battle.Pending, [&](const PendingClanBattle& waiting) {
        return waiting.Member == player.Id && waiting.Token == token;
    });
    Require(pending != battle.Pending.end(), "NotFoundBattle");
    const std::string result = call.Body["resultClanWar"].Text();
    Require(result == "win" || result == "lose", "InvalidParameter");
    const std::string replay = call.Body["replayData"] ? call.Body["replayData"].Text() : "";
    // This and the other checks come before the first change to the score, so a refused report
    // leaves the battle pending and it can be sent again.
    ArenaRules::RequireOwnReplay(call, replay, token);
    const bool won = result == "win";
    // Only a win has a shortest time. One round is 3.7 battle seconds, so with a fast mode ratio
    // of 2 a win is accepted from 1.85 seconds after the start.
    if (won)
        BattleTime::RequireFought(call, pending->StartedAt, BattleTime::ShortestVersus(call, 1));
    // Copied before the erase below, which invalidates the iterator. The erase also makes the
    // token good for a single report.
    const uint64_t opponentId = pending->Opponent;
    battle.Pending.erase(pending);
    const int gained = won ? kPointsPerWin : 0;
    (won ? battle.Wins : battle.Loses) += 1;
    // Points belong to this match and TotalPoints to all of them: a third win in a match brings 20
    // to 30, and a total of 90 to 100. A loss adds to neither.
    battle.Points += gained;
    battle.TotalPoints += gained;
    // Grade and team are read as the battle ends and then stay as they are in the record, whatever
    // the player changes later.
    Side attacker{.Id = player.Id,
                  .Name = player.Name,
                  .Level = player.Level,
                  .Nation = player.Nation,
                  .Grade = ArenaRules::GradeOf(call, player),
                  .Souls = ArenaRules::ArenaTeam(player)};
    // Start keeps just the opponent's id, so the rest is looked up again in the same fixed list.
    // The grade is the one the opponent was invented with, not one changed by arena battles. An id
    // not in the list would leave this side blank.
    Side defender;
    for (const ArenaRules::Invented& other : ArenaRules::InventedPlayers(call.Tables))
    {
        if (other.Id == opponentId)
            defender = {.Id = other.Id,
                        .Name = other.Name,
                        .Level = other.Level,
                        .Nation = other.Nation,
                        .Grade = other.Start.Grade,
                        .Souls = other.Souls};
    }
    // Newest first, so trimming from the back drops the oldest battles and Info lists the latest
    // on top.
    battle.Battles.push_front({.Attacker = attacker, .Defender = defender, .AttackerWon = won, .ReplayKey = replay});
    while (battle.Battles.size() > kBattlesKept)
        battle.Battles.pop_back();
    return {{"getPoint", gained}, {"clanWarPoint", battle.Points}, {"clanWarTotalPoint", battle.TotalPoints}};
}

// The four routes work on one record for each clan: warMatch opens it, warStart adds a pending
// battle, warEnd turns that into a result, and warInfo shows where things stand.
const Route kInfoRoute("/clan/war/warInfo", Info);
const Route kMatchRoute("/clan/war/warMatch", Match);
const Route kStartRoute("/clan/war/warStart", Start);
const Route kEndRoute("/clan/war/warEnd", End);
} // namespace
} // namespace DevServer
