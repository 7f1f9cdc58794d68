// The clan war: a week of ready days and battle days from the game settings. On the ready days members mark
// themselves ready and the master submits a roster of them (the invented members of the development world's clans are
// ready with saved teams, and an invented master names the roster himself); on a battle day a clan with a roster is
// matched with an invented clan, whose members keep saved teams and a few defences each. Members attack them, a battle
// won is worth points, and once the battle days are over the war is settled and the clan hears the result in chat.

#include "core/data/GameTables.h"
#include "devserver/Route.h"
#include "devserver/routes/ArenaRules.h"
#include "devserver/routes/BattleTime.h"
#include "devserver/routes/ClanRoutes.h"
#include "devserver/routes/TeamPower.h"
#include "devserver/routes/VersusTeams.h"
#include "engine/runtime/Format.h"

#include <deque>
#include <set>

namespace DevServer
{
namespace
{
// Limits both the clan's war records and each member's own battles; the oldest go first.
constexpr size_t kHistoryKept = 20;
// Starts above the ids of the sample clans' members, so an opponent is never mistaken for one of
// them.
constexpr uint64_t kOpponentPeople = 9'000'000'000;
// Used for whole wars and for single battles alike, though a single battle is recorded only as a
// win or a loss.
constexpr int kResultWin = 1;
constexpr int kResultLoss = 2;
constexpr int kResultDraw = 0;

// A member of the matched clan as it was when the war matched the clans: its team and power stay as they were, for
// the whole war, whatever the member does since, and it holds the defences that it has left. A `ClanMemberView`
// looks as the member is now, and the clan battle's `Side` has no power or defences to keep.
struct OpponentMember
{
    uint64_t Id = 0;
    std::string Name;
    int Nation = 0;
    int Level = 0;
    // A soul id of 0 is an empty place in the team.
    Team Souls{};
    int Power = 0;
    // Falls by one with each battle won against the member; at 0 no new attack on it may start.
    int Defences = 0;
};
STORED(OpponentMember, Id, Name, Nation, Level, Souls, Power, Defences)

struct Match
{
    // The Sunday that began the war's week, in days.
    int64_t Week = 0;
    uint64_t ClanId = 0;
    std::string ClanName;
    int Emblem = 0;
    int Tier = 0;
    // Drawn once when the clans are matched and then left alone, so the clan's members play
    // against a fixed number.
    int Wins = 0;
    int Loses = 0;
    std::vector<OpponentMember> Members;
};
STORED(Match, Week, ClanId, ClanName, Emblem, Tier, Wins, Loses, Members)

struct WarRecord
{
    uint64_t Score = 0;
    int Tier = 0;
    uint64_t OtherClanId = 0;
    std::string OtherClanName;
    int OtherScore = 0;
    int OtherTier = 0;
    int Season = 0;
    int Result = 0;
    DateTime At;
};
STORED(WarRecord, Score, Tier, OtherClanId, OtherClanName, OtherScore, OtherTier, Season, Result, At)

struct ClanWarClan
{
    int Season = 0;
    // Set once a roster has been named, and cleared together with it when the war is settled.
    // Without it no match is made.
    bool Included = false;
    std::vector<uint64_t> Roster;
    // Wins and losses belong to one war and start again with each match, while `Score` runs on
    // through the season.
    int Wins = 0;
    int Loses = 0;
    int Score = 0;
    // Holds a value only from the matching to the settling, so its presence is what tells that the
    // clan is at war.
    std::optional<Match> Current;
    // Newest first.
    std::deque<WarRecord> History;
};
STORED(ClanWarClan, Season, Included, Roster, Wins, Loses, Score, Current, History)

struct PersonalRecord
{
    uint64_t OtherId = 0;
    std::string OtherName;
    int Result = 0;
    DateTime At;
};
STORED(PersonalRecord, OtherId, OtherName, Result, At)

struct PendingAttack
{
    std::string Token;
    uint64_t Target = 0;
    DateTime StartedAt;
};
STORED(PendingAttack, Token, Target, StartedAt)

struct ClanWarMember
{
    // Settling a war does not touch it, so a member stays ready for the next war until `SetReady`
    // changes it.
    bool Ready = false;
    // The day, in days, that the attacks were counted on.
    int64_t AttackDay = 0;
    int Attacks = 0;
    // Counts the battles started and is not reset with the day, because it helps to keep battle
    // tokens apart.
    int Battles = 0;
    // At most one battle is open for each member.
    std::optional<PendingAttack> Pending;
    std::deque<PersonalRecord> History;
};
STORED(ClanWarMember, Ready, AttackDay, Attacks, Battles, Pending, History)

struct ClanWarWorld
{
    static constexpr const char* kName = "clanWar";
    // Both maps gain entries on first use. References into a `std::map` survive such insertions,
    // which lets the routes hold a clan's state while other entries are created.
    std::map<uint64_t, ClanWarClan> Clans;
    std::map<uint64_t, ClanWarMember> Members;
};
STORED(ClanWarWorld, Clans, Members)

int64_t DayNumber(DateTime at)
{
    return at.Ticks() / TimeSpan::kTicksPerDay;
}

int WeekdayOf(DateTime at)
{
    return static_cast<int>(at.DayOfWeek());
}

// The day of the week counts from Sunday as 0, so this is the day number of the week's Sunday. On
// a Wednesday it takes off 3, and all seven days of a week give the same value, so that weeks can
// be compared for equality.
int64_t WeekOf(DateTime at)
{
    return DayNumber(at) - WeekdayOf(at);
}

const ProtoData::ProtoGameSettings& Settings(const Call& call)
{
    return call.Tables.GameSettings;
}

bool Holds(const std::vector<int>& days, int day)
{
    return std::ranges::find(days, day) != days.end();
}

bool IsBattleDay(const Call& call)
{
    return Holds(Settings(call).ClanWarBattleDays, WeekdayOf(call.Now));
}

// Whether a battle day is still to come this week, today included.
bool BattlesLeftThisWeek(const Call& call)
{
    // Weekday numbers do not wrap round. With battle days 3 and 5 the answer is true from Sunday
    // to Friday and false on Saturday.
    const int today = WeekdayOf(call.Now);
    return std::ranges::any_of(Settings(call).ClanWarBattleDays, [&](int day) { return day >= today; });
}

ClanWarWorld& War(Call& call)
{
    return call.Accounts.World<ClanWarWorld>();
}

// Reads a member's state and renews the day's attacks on the way, so attacks should be read
// through here and not straight from the map. Attacks left over from an earlier day are not added
// to the new ones. A new entry has day 0 and is therefore filled on its first use.
ClanWarMember& MemberState(Call& call, uint64_t id)
{
    ClanWarMember& member = War(call).Members[id];
    if (member.AttackDay != DayNumber(call.Now))
    {
        member.AttackDay = DayNumber(call.Now);
        member.Attacks = Settings(call).ClanWarAttacks;
    }
    return member;
}

// An invented member keeps the arena team of an invented player, the same one every time.
const ArenaRules::Invented* InventedPlayerFor(const Call& call, const ClanMemberView& member)
{
    // The remainder of the id picks the player: with 50 invented players, id 8000000307 gets the
    // one at index 7. The choice holds as long as the list keeps its length and order. An empty
    // list gives null, which also avoids dividing by zero.
    const auto& players = ArenaRules::InventedPlayers(call.Tables);
    return players.empty() ? nullptr : &players[member.Id % players.size()];
}

// An empty result means that there is no team to speak of: no invented players, no such account or
// no clan war team saved. A team that is present may still consist of empty places only, which
// `SetReady` and `Start` check for themselves.
std::optional<Team> WarTeamOf(Call& call, const ClanMemberView& member)
{
    if (member.Invented)
    {
        const ArenaRules::Invented* player = InventedPlayerFor(call, member);
        return player ? std::optional(player->Souls) : std::nullopt;
    }
    Account* account = member.Id == call.Player().Id ? &call.Player() : call.Accounts.Find(member.Id);
    if (!account)
        return std::nullopt;
    return account->State<VersusTeams>().ClanWar;
}

// The view carries the id alone, with the other fields at their defaults; the routes here use it
// for the calling player.
std::optional<Team> WarTeamOf(Call& call, uint64_t id)
{
    return WarTeamOf(call, ClanMemberView{.Id = id});
}

// An invented member's power is made up from its id and souls, not drawn, so it stays the same
// from one request to the next. Each filled place adds 1500 to 1999: id 8000000307 with soul 12
// gives 1500 + 319 = 1819. A player's power is worked out from the account, and is 0 without a
// team.
int WarPowerOf(Call& call, const ClanMemberView& member)
{
    if (member.Invented)
    {
        const std::optional<Team> team = WarTeamOf(call, member);
        int power = 0;
        for (const int soul : team.value_or(Team{}))
            power += soul == 0 ? 0 : 1500 + static_cast<int>((member.Id + static_cast<uint64_t>(soul)) % 500);
        return power;
    }
    Account* account = member.Id == call.Player().Id ? &call.Player() : call.Accounts.Find(member.Id);
    const std::optional<Team> team = WarTeamOf(call, member);
    return account && team ? TeamPower(call.Tables, *account, *team) : 0;
}

int WarPowerOf(Call& call, uint64_t id)
{
    return WarPowerOf(call, ClanMemberView{.Id = id});
}

// Invented members are always ready with their saved teams, so that a player who joins their clan can go to war.
bool IsReady(Call& call, const ClanMemberView& member)
{
    return member.Invented ? WarTeamOf(call, member).has_value() : MemberState(call, member.Id).Ready;
}

// An invented master names the roster as the battles begin, ready players first, as a player who leads a clan
// would on the ready days.
void NameRosterForAnInventedMaster(Call& call, const ClanView& clan, ClanWarClan& state)
{
    // Does nothing for a clan led by a player, whose roster comes from `SettingModify`, or when a
    // roster already stands.
    const ClanMemberView* master = clan.Master();
    if (state.Included || !master || !master->Invented)
        return;
    // The pointers lead into `clan.Members`, which must stay unchanged until the roster is copied
    // out.
    std::vector<const ClanMemberView*> ready;
    for (const ClanMemberView& member : clan.Members)
        if (IsReady(call, member))
            ready.push_back(&member);
    // Stable, so players and invented members each keep the clan's order. With a roster of 5, two
    // ready players and nine ready invented members, the two players go in with the first three of
    // the others.
    std::ranges::stable_partition(ready, [](const ClanMemberView* member) { return !member->Invented; });
    const auto size = static_cast<size_t>(Settings(call).ClanWarMaxAttend);
    // A roster is full or not named at all. With too few ready, the next `Advance` on a battle day
    // tries again.
    if (ready.size() < size)
        return;
    state.Roster.clear();
    for (size_t index = 0; index < size; ++index)
        state.Roster.push_back(ready[index]->Id);
    state.Included = true;
}

// Leaves one chat note for each real member; invented ones are passed over.
void TellMembers(Call& call, const ClanView& clan, const std::string& command)
{
    for (const ClanMemberView& member : clan.Members)
    {
        if (!member.Invented)
            call.ChatNotes.push_back({.To = member.Id, .Command = command});
    }
}

// The standing counts the battles won by the clan's members over the war, against those lost.
int Tier(const ClanWarClan& state)
{
    // A tier for each full 100 points, from 0 to 12: a score of 350 is tier 3, and 1200 or more
    // stays at 12.
    return std::clamp(state.Score / 100, 0, 12);
}

// Builds the whole other side at once, and from then on only the opponents' defences change. The
// clan's name comes from the known clans, but the people come from the arena's invented players,
// not from that clan's members.
Match Invent(Call& call, const ClanView& own, int64_t week)
{
    std::vector<ClanName> others;
    for (ClanName& clan : ClanNames(call))
    {
        if (clan.Id != own.Id)
            others.push_back(std::move(clan));
    }
    Match match{.Week = week};
    // With no other clan in the world the match keeps id 0 and an empty name, yet still gets
    // opponents.
    if (!others.empty())
    {
        const ClanName& other = call.Random.Pick(others);
        match.ClanId = other.Id;
        match.ClanName = other.Name;
        match.Emblem = other.Emblem;
        match.Tier = call.Random.Between(0, 6);
    }
    const auto& players = ArenaRules::InventedPlayers(call.Tables);
    const int size = Settings(call).ClanWarMaxAttend;
    // The same player can be drawn more than once. The ids come from the index, so they stay
    // distinct and `RequireOpponent` can find each one.
    for (int index = 0; index < size && !players.empty(); ++index)
    {
        const ArenaRules::Invented& player = call.Random.Pick(players);
        int power = 0;
        for (const int soul : player.Souls)
            power += soul == 0 ? 0 : 1500 + call.Random.Between(0, 500);
        match.Members.push_back({.Id = kOpponentPeople + static_cast<uint64_t>(index) + 1,
                                 .Name = player.Name,
                                 .Nation = player.Nation,
                                 .Level = player.Level,
                                 .Souls = player.Souls,
                                 .Power = power,
                                 .Defences = Settings(call).ClanWarDefences});
    }
    // The invented clan's own attacks on the clan are not played out; it wins some of them.
    match.Wins = call.Random.Between(0, size * Settings(call).ClanWarAttacks / 2);
    return match;
}

// Matches a clan with a roster on a battle day, and settles its war once the battle days are over.
ClanWarClan& Advance(Call& call, const ClanView& clan)
{
    // Nothing runs on a timer: the war moves only when a route calls this, so routes do so before
    // they read or change the clan's war. The order counts: season, settling, roster, match. A
    // clan's first visit creates its entry.
    ClanWarClan& state = War(call).Clans[clan.Id];
    const int season = ArenaRules::SeasonOf(call.Now);
    if (state.Season != season)
    {
        state.Season = season;
        state.Wins = state.Loses = state.Score = 0;
    }
    const int64_t week = WeekOf(call.Now);
    // The different week catches a war that nobody looked at until a later week; the second test
    // ends it within its own week, after the last battle day. A gap between two battle days does
    // not end it.
    if (state.Current && (state.Current->Week != week || !BattlesLeftThisWeek(call)))
    {
        // Refers into `Current`, so the record and the messages must be done before the reset
        // further down.
        const Match& match = *state.Current;
        // Only the battles won are compared: 7 against 5 is a win and 5 against 5 a draw, whatever
        // the losses. A draw is recorded but not announced.
        const int result = state.Wins > match.Wins ? kResultWin : state.Wins < match.Wins ? kResultLoss : kResultDraw;
        state.History.push_front({.Score = static_cast<uint64_t>(state.Score),
                                  .Tier = Tier(state),
                                  .OtherClanId = match.ClanId,
                                  .OtherClanName = match.ClanName,
                                  .OtherScore = match.Wins * Settings(call).ClanWarWinPoint,
                                  .OtherTier = match.Tier,
                                  .Season = state.Season,
                                  .Result = result,
                                  .At = call.Now});
        while (state.History.size() > kHistoryKept)
            state.History.pop_back();
        if (result == kResultWin)
            TellMembers(call, clan, "/CLAN_WAR_WIN,0," + match.ClanName);
        else if (result == kResultLoss)
            TellMembers(call, clan, "/CLAN_WAR_LOSE,0," + match.ClanName);
        // Clearing the roster along with the match makes the clan name a new one for its next war.
        state.Current.reset();
        state.Included = false;
        state.Roster.clear();
    }
    // Comes before the matching, so that a clan with an invented master gets its roster and its
    // opponent in the same call.
    if (!state.Current && IsBattleDay(call))
        NameRosterForAnInventedMaster(call, clan, state);
    // A war settled within its own week cannot be followed by another in that week: it was settled
    // because no battle day was left, today included.
    if (!state.Current && state.Included && IsBattleDay(call))
    {
        state.Current = Invent(call, clan, week);
        // The season's score is kept; only the tally of the war starts from zero.
        state.Wins = state.Loses = 0;
        TellMembers(call, clan, "/CLAN_WAR_START,0," + state.Current->ClanName);
    }
    return state;
}

JsonArray Weekdays(const std::vector<int>& days)
{
    JsonArray list;
    for (const int day : days)
        list.push_back(day);
    return list;
}

// Adds the team to the fields passed in, counting places from 1: a team that begins 12, 0, 7 gives
// soul_1 = 12, soul_2 = 0 and soul_3 = 7. Empty places are sent too.
JsonObject TeamMembers(const Team& team, JsonObject members)
{
    for (size_t place = 0; place < team.size(); ++place)
        members[Format("soul_{0}", place + 1)] = team[place];
    return members;
}

// Returns a place that counts from 0 for the highest score and sets `count` to the number of
// clans. An id that is not among the clans gets `count` itself as its place.
int RankOf(Call& call, uint64_t clanId, int* count)
{
    std::vector<std::pair<int, uint64_t>> scores;
    const ClanWarWorld& war = War(call);
    for (const ClanName& clan : ClanNames(call))
    {
        const ClanWarClan* state = FindValue(war.Clans, clan.Id);
        // Scores are negated so that the ascending sort puts the highest first: 300, 100 and a
        // clan without a war state become -300, -100 and 0.
        scores.emplace_back(state ? -state->Score : 0, clan.Id);
    }
    std::ranges::stable_sort(scores, {}, &std::pair<int, uint64_t>::first);
    *count = static_cast<int>(scores.size());
    const auto found = std::ranges::find(scores, clanId, &std::pair<int, uint64_t>::second);
    return static_cast<int>(found - scores.begin());
}

JsonObject Lobby(Call& call)
{
    const ClanView clan = PlayersClan(call);
    // Must run before the rank and the roster are read, since it can zero the score or clear the
    // roster.
    const ClanWarClan& state = Advance(call, clan);
    const uint64_t me = call.Player().Id;
    const ClanWarMember& member = MemberState(call, me);
    const ProtoData::ProtoGameSettings& settings = Settings(call);
    int count = 0;
    const int rank = RankOf(call, clan.Id, &count);
    const JsonObject season{{"seasonNo", state.Season},
                            {"userCount", static_cast<int>(clan.Members.size())},
                            {"warInclude", state.Included ? 1 : 0},
                            {"winCount", state.Wins},
                            {"loseCount", state.Loses},
                            {"readyDay", Weekdays(settings.ClanWarReadyDays)},
                            {"battleDay", Weekdays(settings.ClanWarBattleDays)},
                            {"seasonBeginDate", Wire::Date(DateTime(call.Now.Year(), call.Now.Month(), 1))},
                            {"seasonEndDate", Wire::Date(ArenaRules::SeasonEnd(call.Now))}};
    const bool included = std::ranges::find(state.Roster, me) != state.Roster.end();
    // A player without a team gets a zero for each place, so the fields are there all the same.
    const JsonObject party = TeamMembers(
        WarTeamOf(call, me).value_or(Team{}),
        {{"cp", WarPowerOf(call, me)}, {"isReady", member.Ready ? 1 : 0}, {"warInclude", included ? 1 : 0}});
    return {{"clanRankTier", Tier(state)},
            {"clanRank", rank},
            {"clanScore", state.Score},
            {"clanRankCount", count},
            {"maxAttendCount", settings.ClanWarMaxAttend},
            {"clanWarInfo", season},
            {"partyInfo", party},
            {"readyDay", Weekdays(settings.ClanWarReadyDays)},
            {"battleDay", Weekdays(settings.ClanWarBattleDays)}};
}

// Describes the filled places only, so the list may be shorter than the team. Invented owners get
// invented souls; for a player the soul comes from the account as it is now.
JsonArray SoulInfos(Call& call, const ClanMemberView& owner, const Team& team)
{
    JsonArray souls;
    Account* account = owner.Invented                 ? nullptr
                       : owner.Id == call.Player().Id ? &call.Player()
                                                      : call.Accounts.Find(owner.Id);
    for (const int id : team)
    {
        if (id == 0)
            continue;
        const Soul invented = ArenaRules::InventedSoul(call.Tables, id);
        // A soul that the account no longer holds, or an account that is not found, is shown at
        // level and grade 1 instead of being left out.
        const Soul* soul = account ? FindValue(account->Souls, id) : owner.Invented ? &invented : nullptr;
        souls.push_back(
            JsonObject{{"protoId", id}, {"level", soul ? soul->Level : 1}, {"grade", soul ? soul->Grade : 1}});
    }
    return souls;
}

JsonObject UserList(Call& call)
{
    const ClanView clan = PlayersClan(call);
    const ClanWarClan& state = Advance(call, clan);
    JsonArray users;
    for (const ClanMemberView& member : clan.Members)
    {
        const Team team = WarTeamOf(call, member).value_or(Team{});
        // Rostered members show the full number of defences, since the other clan's attacks are
        // not played out against them one by one.
        const bool included = std::ranges::find(state.Roster, member.Id) != state.Roster.end();
        users.push_back(TeamMembers(team, {{"userId", member.Id},
                                           {"name", member.Name},
                                           {"nationId", member.Nation},
                                           {"grade", static_cast<int>(member.Grade)},
                                           {"cp", WarPowerOf(call, member)},
                                           {"isReady", IsReady(call, member) ? 1 : 0},
                                           {"warInclude", included ? 1 : 0},
                                           {"defCount", included ? Settings(call).ClanWarDefences : 0},
                                           {"lastPlayDate", Wire::Date(member.LastSeen)},
                                           {"protoInfo", SoulInfos(call, member, team)}}));
    }
    return {{"userList", std::move(users)}};
}

// The reply of both `Setting` and `SettingModify`, so the window gets the same shape whether it
// reads the roster or changes it.
JsonObject RosterOf(const ClanWarClan& state)
{
    JsonArray ids;
    for (const uint64_t id : state.Roster)
        ids.push_back(id);
    return {{"setUserCount", static_cast<int>(state.Roster.size())},
            {"warInclude", state.Included ? 1 : 0},
            {"includeUserIds", std::move(ids)}};
}

JsonObject Setting(Call& call)
{
    return RosterOf(Advance(call, PlayersClan(call)));
}

// The master or a sub-master names exactly as many ready members as the war asks for, before the battles begin.
JsonObject SettingModify(Call& call)
{
    // Asks for the sub-master grade; `Setting`, which only reads, passes no grade.
    const ClanView clan = PlayersClan(call, Enumerations::ClanMemberGradeType::SubMaster);
    ClanWarClan& state = Advance(call, clan);
    // Both tests are needed: a war can still be running on a day between two battle days, and a
    // battle day closes the roster even for a clan that has no match.
    Require(!state.Current && !IsBattleDay(call), "CheckClanWarIng");
    // Only 1 is accepted, so a roster can be replaced here but not withdrawn.
    Require(call.Body["warInclude"].Int() == 1, "InvalidParameter");
    const std::vector<uint64_t> ids = call.Body["includeUserIds"].Ids();
    Require(std::ssize(ids) == Settings(call).ClanWarMaxAttend, "InvalidUserCount");
    // Catches an id given twice: 4, 4, 5 has the length of three members but makes a set of two.
    Require(std::set(ids.begin(), ids.end()).size() == ids.size(), "InvalidUserCount");
    // All ids are checked before anything is stored, so a refusal leaves the earlier roster
    // standing.
    for (const uint64_t id : ids)
    {
        const ClanMemberView* member = clan.Find(id);
        Require(member, "NoInlcudeUser");
        Require(IsReady(call, *member), "NoInlcudeUser");
    }
    state.Roster = ids;
    state.Included = true;
    return RosterOf(state);
}

// Only a member with a clan war team may be ready; while the clan is at war its roster stands.
JsonObject SetReady(Call& call)
{
    const ClanView clan = PlayersClan(call);
    // Settles a finished war first, which empties the roster, so members who fought in it are free
    // to step down again.
    const ClanWarClan& state = Advance(call, clan);
    const int ready = call.Body["ready"].Int();
    Require(ready == 0 || ready == 1, "InvalidParameter");
    const uint64_t me = call.Player().Id;
    // A saved team of empty places counts as no team. Stepping down is refused to anyone on the
    // roster, which keeps a submitted roster made up of ready members.
    if (ready == 1)
    {
        const std::optional<Team> team = WarTeamOf(call, me);
        Require(team && std::ranges::any_of(*team, [](int soul) { return soul != 0; }), "NoSetsSouls");
    }
    else
        Require(std::ranges::find(state.Roster, me) == state.Roster.end(), "AlreadyWarInclude");
    MemberState(call, me).Ready = ready == 1;
    return {{"setReady", ready}};
}

JsonObject RankList(Call& call)
{
    const ClanView own = PlayersClan(call);
    const ClanWarClan& mine = Advance(call, own);
    const ClanWarWorld& war = War(call);
    // Stands in for clans that have no war state yet, with zeros throughout. The rows point to it,
    // so it must outlive them.
    const ClanWarClan none;
    std::vector<std::pair<ClanName, const ClanWarClan*>> rows;
    for (ClanName& clan : ClanNames(call))
    {
        // Looked up by id before the name is moved into the row.
        const ClanWarClan* state = FindValue(war.Clans, clan.Id);
        rows.emplace_back(std::move(clan), state ? state : &none);
    }
    // Stable over the same list of clans that `RankOf` sorts, so clans with equal scores stand in
    // the same order here as in their rank.
    std::ranges::stable_sort(rows, std::greater{}, [](const auto& row) { return row.second->Score; });
    JsonArray list;
    list.reserve(rows.size());
    for (const auto& [clan, state] : rows)
        list.push_back(JsonObject{{"clanId", clan.Id},
                                  {"name", clan.Name},
                                  {"emblemId", clan.Emblem},
                                  {"winCount", state->Wins},
                                  {"loseCount", state->Loses},
                                  {"clanRankTier", Tier(*state)},
                                  {"clanScore", state->Score}});
    // Only there because `RankOf` needs somewhere to write; the number of clans is not part of
    // this reply.
    int count = 0;
    return {{"clanRankTier", Tier(mine)},
            {"clanRank", RankOf(call, own.Id, &count)},
            {"clanScore", mine.Score},
            {"clanRankList", std::move(list)}};
}

bool InRoster(const ClanWarClan& state, uint64_t id)
{
    return std::ranges::find(state.Roster, id) != state.Roster.end();
}

// Gives 0 to a member outside the roster and to everyone while there is no war, whatever attacks
// the member's own state holds.
int AttacksLeft(Call& call, const ClanWarClan& state)
{
    const uint64_t me = call.Player().Id;
    return state.Current && InRoster(state, me) ? MemberState(call, me).Attacks : 0;
}

// Without a war the counts are -1, which the window shows as a dash.
JsonObject BattleInfo(Call& call)
{
    const ClanWarClan& state = Advance(call, PlayersClan(call));
    const Match* match = state.Current ? &*state.Current : nullptr;
    // The other clan's losses are this clan's wins, so both are sent from `state.Wins`.
    return {{"clanWinCount", match ? state.Wins : -1},       {"clanLoseCount", match ? state.Loses : -1},
            {"userAtkCount", AttacksLeft(call, state)},      {"matchClanId", match ? match->ClanId : 0},
            {"matchClanName", match ? match->ClanName : ""}, {"matchWinCount", match ? match->Wins : -1},
            {"matchLoseCount", match ? state.Wins : -1},     {"isUnearnedWin", 0}};
}

JsonObject UserHistory(Call& call)
{
    PlayersClan(call);
    JsonArray history;
    // Kept under the player's id and not under the clan's, so the list follows the player into
    // another clan.
    for (const PersonalRecord& record : MemberState(call, call.Player().Id).History)
        history.push_back(JsonObject{{"userId", call.Player().Id},
                                     {"userName", call.Player().Name},
                                     {"o_userId", ToText(record.OtherId)},
                                     {"o_userName", record.OtherName},
                                     {"battleResult", record.Result},
                                     {"date", Wire::Date(record.At)}});
    return {{"userhistory", std::move(history)}};
}

JsonObject OpponentUser(Call& call)
{
    const ClanWarClan& state = Advance(call, PlayersClan(call));
    JsonArray list;
    if (state.Current)
        for (const OpponentMember& member : state.Current->Members)
        {
            // The first filled place leads: a team that begins 0, 12, 7 is shown with soul 12, and
            // an empty team with 0.
            const auto leader = std::ranges::find_if(member.Souls, [](int soul) { return soul != 0; });
            list.push_back(JsonObject{{"userId", member.Id},
                                      {"leaderSoulId", leader == member.Souls.end() ? 0 : *leader},
                                      {"level", ArenaRules::InventedSoul(call.Tables, 0).Level},
                                      {"grade", ArenaRules::InventedSoul(call.Tables, 0).Grade},
                                      {"cp", member.Power},
                                      {"defCount", member.Defences}});
        }
    // Without a war the reply keeps its shape, with id 0, an empty name and an empty list.
    return {{"matchClanId", state.Current ? state.Current->ClanId : 0},
            {"matchClanName", state.Current ? state.Current->ClanName : ""},
            {"opponentList", std::move(list)}};
}

// Finds an opponent of the running war or refuses. The reference leads into `Current` and ends
// with it, so it must not be held across another `Advance`.
OpponentMember& RequireOpponent(ClanWarClan& state, uint64_t id)
{
    Require(state.Current.has_value(), "NoMatchClan");
    const auto found = std::ranges::find(state.Current->Members, id, &OpponentMember::Id);
    Require(found != state.Current->Members.end(), "NotFoundOpponent");
    return *found;
}

// An attack is paid when it starts, so that a battle left unfinished still counts.
JsonObject Start(Call& call)
{
    const ClanView clan = PlayersClan(call);
    ClanWarClan& state = Advance(call, clan);
    Require(state.Included, "NoIncludeClanWar");
    // A match alone is not enough, because it also stands on the days between two battle days.
    Require(state.Current.has_value() && IsBattleDay(call), "NoMatchClan");
    const uint64_t me = call.Player().Id;
    Require(InRoster(state, me), "NoIncludeWar");
    const std::optional<Team> team = WarTeamOf(call, me);
    Require(team && std::ranges::any_of(*team, [](int soul) { return soul != 0; }), "NoSetsSouls");
    // Fetched through `MemberState`, so the first attack of a new day finds the day's full number.
    ClanWarMember& member = MemberState(call, me);
    Require(member.Attacks > 0, "NotEnoughAtk");
    const OpponentMember& target = RequireOpponent(state, call.Body["targetUserId"].Id());
    Require(target.Defences > 0, "NotEnoughDefCount");
    // Comes after the last check, so a refused start costs nothing. The target's defence is not
    // taken here but in `End`, and only for a win.
    --member.Attacks;
    // Made of the player's id, the running number of the battle and a random part, such as
    // "w12x3x4821". The running number differs for each battle, even if the random part repeats.
    const std::string token = Format("w{0}x{1}x{2}", me, ++member.Battles, call.Random.Between(1000, 9999));
    // Replaces a battle that is still open: its token no longer fits in `End`, and its attack
    // stays spent.
    member.Pending = PendingAttack{.Token = token, .Target = target.Id, .StartedAt = call.Now};
    JsonObject souls;
    // Keys are places counted from 0 with the empty ones left out, unlike the names from
    // `TeamMembers`: a team that begins 12, 0, 7 gets the keys "0" and "2".
    for (size_t slot = 0; slot < target.Souls.size(); ++slot)
    {
        if (target.Souls[slot] != 0)
            souls[ToText(static_cast<int>(slot))] = Wire::Of(ArenaRules::InventedSoul(call.Tables, target.Souls[slot]));
    }
    const Match& match = *state.Current;
    return {{"atkCount", member.Attacks},
            {"battleToken", token},
            {"opponentInfo", JsonObject{{"id", target.Id},
                                        {"name", target.Name},
                                        {"level", target.Level},
                                        {"nationId", target.Nation},
                                        {"characters", std::move(souls)},
                                        {"items", JsonObject()}}},
            {"matchClanInfo", JsonObject{{"matchClanId", match.ClanId},
                                         {"matchClanName", match.ClanName},
                                         {"matchClanEmblemId", match.Emblem},
                                         {"matchClanRankTier", match.Tier}}}};
}

// Closes the battle that `Start` opened. The token must match the pending one, and the result is
// the one the client reports.
JsonObject End(Call& call)
{
    const ClanView clan = PlayersClan(call);
    ClanWarClan& state = Advance(call, clan);
    ClanWarMember& member = MemberState(call, call.Player().Id);
    Require(member.Pending && member.Pending->Token == call.Body["battleToken"].Text(), "NotFoundBattle");
    const std::string result = call.Body["battleResult"].Text();
    Require(result == "win" || result == "lose", "InvalidParameter");
    // Taken out of the member's state, so a token counts once; the copy keeps the target and the
    // start time for the steps below.
    const PendingAttack attack = *std::exchange(member.Pending, std::nullopt);
    // The shortest time is asked only of a win; a loss may be reported at once.
    if (result == "win")
        BattleTime::RequireFought(call, attack.StartedAt, BattleTime::ShortestVersus(call, 1));
    // A war settled while the battle ran keeps its result; the battle counts for nothing.
    if (!state.Current)
        return {{"winCount", state.Wins}, {"loseCount", state.Loses}};
    OpponentMember& target = RequireOpponent(state, attack.Target);
    const bool won = result == "win";
    if (won)
    {
        // Several members can be fighting the same target, since starting does not reserve a
        // defence. With one defence left and two wins both count, and the limit keeps the number
        // from going to -1.
        target.Defences = std::max(0, target.Defences - 1);
        ++state.Wins;
        // Only wins move the score; a loss adds to the tally alone.
        state.Score += Settings(call).ClanWarWinPoint;
    }
    else
        ++state.Loses;
    member.History.push_front(
        {.OtherId = target.Id, .OtherName = target.Name, .Result = won ? kResultWin : kResultLoss, .At = call.Now});
    while (member.History.size() > kHistoryKept)
        member.History.pop_back();
    return {{"winCount", state.Wins}, {"loseCount", state.Loses}};
}

JsonObject History(Call& call)
{
    // Settling comes first, so a war that has just ended is already at the head of the list.
    const ClanWarClan& state = Advance(call, PlayersClan(call));
    JsonArray history;
    for (const WarRecord& record : state.History)
        history.push_back(JsonObject{{"battleScore", record.Score},
                                     {"rankTier", record.Tier},
                                     {"o_clanId", record.OtherClanId},
                                     {"o_clanName", record.OtherClanName},
                                     {"o_battleScore", record.OtherScore},
                                     {"o_rankTier", record.OtherTier},
                                     {"seasonNo", record.Season},
                                     {"battleResult", record.Result},
                                     {"battleDate", Wire::Date(record.At)}});
    return {{"battleHistory", std::move(history)}};
}

const Route kLobby("/n_clan/war/lobby", Lobby);
const Route kUserList("/n_clan/war/user_list", UserList);
const Route kSetting("/n_clan/war/setting", Setting);
const Route kSettingModify("/n_clan/war/setting_modify", SettingModify);
const Route kSetReady("/n_clan/war/set_ready", SetReady);
const Route kRankList("/n_clan/war/rank_list", RankList);
const Route kBattleInfo("/n_clan/war/battle_info", BattleInfo);
const Route kUserHistory("/n_clan/war/user_history", UserHistory);
const Route kOpponentUser("/n_clan/war/opponent_user", OpponentUser);
// A battle takes two requests: this one hands out the token, and the next must bring it back with
// the result.
const Route kStart("/n_clan/war/start", Start);
const Route kEnd("/n_clan/war/end", End);
const Route kHistory("/n_clan/war/history", History);
} // namespace
} // namespace DevServer
