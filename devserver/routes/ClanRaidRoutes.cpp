// The clan raid: one boss at a time for each clan, whose hit points its members share. A battle costs a clan raid
// ticket, which grows back over time; the damage dealt gives points to the member and to the clan, and a member who
// has fought a boss may repeat their best damage for gems. A boss that is killed stays until its time is up; then
// the next one comes.

#include "core/data/GameTables.h"
#include "core/data/records/MonsterProto.h"
#include "devserver/Route.h"
#include "devserver/routes/ArenaRules.h"
#include "devserver/routes/BattleTime.h"
#include "devserver/routes/ClanRoutes.h"
#include "engine/runtime/Format.h"

namespace DevServer
{
namespace
{
constexpr int kTicketSeconds = 3600;
constexpr int kBossHours = 48;
constexpr int kRankedRows = 50;
// A battle's damage above this many times the boss's hit points cannot be real.
constexpr int kMaxDamageShare = 1;
constexpr uint64_t kFirstRaidId = 500'000;

struct MemberDamage
{
    int MaxDamage = 0;
    int Points = 0;
};
STORED(MemberDamage, MaxDamage, Points)

struct ClanBoss
{
    uint64_t RaidId = 0;
    int ProtoId = 0;
    int Hp = 0;
    DateTime ExpireAt;
    std::map<uint64_t, MemberDamage> Damage;
};
STORED(ClanBoss, RaidId, ProtoId, Hp, ExpireAt, Damage)

struct ClanRaidClan
{
    int Turn = 0;
    std::optional<ClanBoss> Boss;
    int Season = 0;
    int Points = 0;
    int LastPoints = 0;
    // Each member's points this season.
    std::map<uint64_t, int> MemberPoints;
};
STORED(ClanRaidClan, Turn, Boss, Season, Points, LastPoints, MemberPoints)

struct ClanRaidWorld
{
    static constexpr const char* kName = "clanRaid";
    uint64_t LastRaidId = kFirstRaidId;
    std::map<uint64_t, ClanRaidClan> Clans;
};
STORED(ClanRaidWorld, LastRaidId, Clans)

struct PendingRaid
{
    std::string Token;
    uint64_t RaidId = 0;
    DateTime StartedAt;
};
STORED(PendingRaid, Token, RaidId, StartedAt)

// The tickets held at `Since`; they grow by one each interval up to the limit.
struct ClanRaidTickets
{
    static constexpr const char* kName = "clanRaidTickets";
    bool Started = false;
    int Count = 0;
    DateTime Since;
    int Battles = 0;
    std::optional<PendingRaid> Pending;
};
STORED(ClanRaidTickets, Started, Count, Since, Battles, Pending)

int Limit(const Call& call)
{
    return call.Tables.GameSettings.LimitClanRaidPoint;
}

ClanRaidTickets& TicketsOf(Call& call)
{
    ClanRaidTickets& tickets = call.Player().State<ClanRaidTickets>();
    if (!tickets.Started)
        tickets = {.Started = true, .Count = Limit(call), .Since = call.Now};
    // A full stock's clock starts again at the battle that spends from it.
    if (tickets.Count >= Limit(call))
        return tickets;
    const auto grown = static_cast<int>((call.Now - tickets.Since).TotalSeconds() / kTicketSeconds);
    if (grown > 0)
    {
        tickets.Count = std::min(Limit(call), tickets.Count + grown);
        tickets.Since =
            tickets.Count >= Limit(call) ? call.Now : tickets.Since + TimeSpan::FromSeconds(grown * kTicketSeconds);
    }
    return tickets;
}

JsonObject TicketWire(Call& call)
{
    const ClanRaidTickets& tickets = TicketsOf(call);
    const int next = tickets.Count >= Limit(call)
                         ? -1
                         : kTicketSeconds - static_cast<int>((call.Now - tickets.Since).TotalSeconds());
    return Wire::IntervalPoint(tickets.Count, Limit(call), kTicketSeconds, next);
}

ClanRaidWorld& Raids(Call& call)
{
    return call.Accounts.World<ClanRaidWorld>();
}

std::vector<int> BossRows(const Call& call)
{
    std::vector<int> rows;
    for (const auto& [id, row] : call.Tables.Raids)
    {
        if (row->LockType == Enumerations::ProtoLockType::Unlocked)
            rows.push_back(id);
    }
    return rows;
}

// The clan's boss, a new one once the last one's time is up; none when the tables hold no boss.
ClanRaidClan& RaidOf(Call& call, uint64_t clanId)
{
    ClanRaidClan& clan = Raids(call).Clans[clanId];
    const int season = ArenaRules::SeasonOf(call.Now);
    if (clan.Season != season)
    {
        // Last season's points, which a clan that sat out that season has none of.
        clan.LastPoints = clan.Season == season - 1 ? clan.Points : 0;
        clan.Season = season;
        clan.Points = 0;
        clan.MemberPoints.clear();
    }
    if (clan.Boss && call.Now < clan.Boss->ExpireAt)
        return clan;
    const std::vector<int> rows = BossRows(call);
    clan.Boss.reset();
    if (rows.empty())
        return clan;
    const int protoId = rows[static_cast<size_t>(clan.Turn++) % rows.size()];
    clan.Boss = ClanBoss{.RaidId = ++Raids(call).LastRaidId,
                         .ProtoId = protoId,
                         .Hp = call.Tables.Raids[protoId]->MaxHp,
                         .ExpireAt = call.Now + TimeSpan::FromHours(kBossHours)};
    return clan;
}

ClanBoss& RequireBoss(ClanRaidClan& clan, uint64_t raidId)
{
    Require(clan.Boss.has_value() && clan.Boss->RaidId == raidId, "AlreadyRaidEnd");
    return *clan.Boss;
}

int RankOfMember(const ClanBoss& boss, uint64_t id)
{
    const MemberDamage* mine = FindValue(boss.Damage, id);
    if (!mine)
        return 0;
    int rank = 1;
    for (const auto& [other, damage] : boss.Damage)
        rank += damage.Points > mine->Points ? 1 : 0;
    return rank;
}

JsonObject BossWire(const ClanBoss& boss, uint64_t me)
{
    const MemberDamage* mine = FindValue(boss.Damage, me);
    return {{"raidId", boss.RaidId},
            {"raidBossId", boss.ProtoId},
            {"expireAt", Wire::Date(boss.ExpireAt)},
            {"findUser", boss.RaidId},
            {"findUserNationId", 0},
            {"findName", ""},
            {"openToFriend", 0},
            {"joinCount", static_cast<int>(boss.Damage.size())},
            {"maxDamage", mine ? mine->MaxDamage : 0},
            {"canRecvReward", 0},
            {"bossHp", boss.Hp}};
}

JsonObject Mode(Call&)
{
    return {{"arena_status", "OPEN"}, {"clan_raid_status", "OPEN"}};
}

JsonObject List(Call& call)
{
    const ClanView clan = PlayersClan(call);
    ClanRaidClan& raid = RaidOf(call, clan.Id);
    JsonObject bosses;
    int rank = 0;
    if (raid.Boss)
    {
        bosses[ToText(raid.Boss->ProtoId)] = BossWire(*raid.Boss, call.Player().Id);
        rank = RankOfMember(*raid.Boss, call.Player().Id);
    }
    return {{"clanRaidMyRank", rank}, {"clanRaidInfo", std::move(bosses)}};
}

void SpendTicket(Call& call)
{
    ClanRaidTickets& tickets = TicketsOf(call);
    Require(tickets.Count > 0, "NotEnoughTowerTicket");
    if (tickets.Count >= Limit(call))
        tickets.Since = call.Now;
    --tickets.Count;
}

JsonObject Start(Call& call)
{
    Account& player = call.Player();
    const ClanView clan = PlayersClan(call);
    const int teamPos = call.Body["teamPos"].Int();
    const Team* team = FindValue(player.Teams, teamPos);
    Require(team && std::ranges::any_of(*team, [](int soul) { return soul != 0; }), "NoPartyMember");
    ClanBoss& boss = RequireBoss(RaidOf(call, clan.Id), call.Body["raidId"].Id());
    Require(boss.Hp > 0, "AlreadyRaidEnd");
    SpendTicket(call);
    ClanRaidTickets& tickets = TicketsOf(call);
    const std::string token = Format("c{0}x{1}x{2}", player.Id, ++tickets.Battles, call.Random.Between(1000, 9999));
    tickets.Pending = PendingRaid{.Token = token, .RaidId = boss.RaidId, .StartedAt = call.Now};
    return {{"battleToken", token}, {"quests", JsonObject()}};
}

// The damage counts against what is left of the boss; its share of the boss gives the points.
JsonObject Strike(Call& call, ClanRaidClan& raid, ClanBoss& boss, int damage)
{
    const uint64_t me = call.Player().Id;
    const auto& row = *call.Tables.Raids[boss.ProtoId];
    const int oldRank = RankOfMember(boss, me);
    const int dealt = std::min(damage, boss.Hp);
    boss.Hp -= dealt;
    const int points = row.MaxHp > 0 ? std::max(1, row.RaidPoint * dealt * 10 / row.MaxHp) : 0;
    MemberDamage& mine = boss.Damage[me];
    mine.MaxDamage = std::max(mine.MaxDamage, damage);
    mine.Points += points;
    raid.Points += points;
    raid.MemberPoints[me] += points;
    call.Player().Grant(Currency::ClanPoint, points);
    return {{"bossMaxHp", row.MaxHp},
            {"bossHp", boss.Hp},
            {"damage", dealt},
            {"getPoint", points},
            {"totalPoint", ValueOr(call.Player().Earned, Currency::ClanPoint)},
            {"currentPoint", call.Player().Balance(Currency::ClanPoint)},
            {"oldRank", oldRank},
            {"newRank", RankOfMember(boss, me)},
            {"raidTicket", TicketsOf(call).Count},
            {"clanRaidTicket", TicketWire(call)},
            {"achievements", JsonObject()}};
}

JsonObject End(Call& call)
{
    const ClanView clan = PlayersClan(call);
    ClanRaidTickets& tickets = TicketsOf(call);
    Require(tickets.Pending && tickets.Pending->Token == call.Body["battleToken"].Text(), "NotFoundBattle");
    const PendingRaid battle = *std::exchange(tickets.Pending, std::nullopt);
    ClanRaidClan& raid = RaidOf(call, clan.Id);
    ClanBoss& boss = RequireBoss(raid, battle.RaidId);
    const int damage = call.Body["damage"].Int();
    const int most = call.Tables.Raids[boss.ProtoId]->MaxHp * kMaxDamageShare;
    Require(damage >= 0 && damage <= most, "InvalidParameter");
    if (damage > 0)
        BattleTime::RequireFought(call, battle.StartedAt, BattleTime::ShortestRaid(call));
    return Strike(call, raid, boss, damage);
}

JsonObject Sweep(Call& call)
{
    Account& player = call.Player();
    const ClanView clan = PlayersClan(call);
    ClanRaidClan& raid = RaidOf(call, clan.Id);
    ClanBoss& boss = RequireBoss(raid, call.Body["raidId"].Id());
    Require(boss.Hp > 0, "AlreadyRaidEnd");
    const MemberDamage* mine = FindValue(boss.Damage, player.Id);
    Require(mine && mine->MaxDamage > 0, "InvalidParameter");
    SpendTicket(call);
    player.Spend(Currency::Gem, call.Tables.GameSettings.ClanRaidSweepGem);
    return Wire::WithMoney(player, Strike(call, raid, boss, mine->MaxDamage));
}

JsonObject RankRow(const ClanMemberView& member, int rank, int points)
{
    return {{"userId", member.Id},
            {"rank", rank},
            {"point", points},
            {"name", member.Name},
            {"nationId", member.Nation},
            {"level", member.Level},
            {"grade", static_cast<int>(member.Grade)},
            {"arenaGrade", member.ArenaGrade},
            {"clearTime", 0}};
}

// The members who fought this boss, most points first.
JsonObject MemberRank(Call& call)
{
    const ClanView clan = PlayersClan(call);
    ClanBoss& boss = RequireBoss(RaidOf(call, clan.Id), call.Body["raidId"].Id());
    std::vector<std::pair<const ClanMemberView*, int>> fought;
    for (const ClanMemberView& member : clan.Members)
    {
        if (const MemberDamage* damage = FindValue(boss.Damage, member.Id))
            fought.emplace_back(&member, damage->Points);
    }
    std::ranges::stable_sort(fought, std::greater{}, &std::pair<const ClanMemberView*, int>::second);
    JsonArray rows;
    JsonObject mine = RankRow(*clan.Find(call.Player().Id), 0, 0);
    for (size_t index = 0; index < fought.size(); ++index)
    {
        const JsonObject row = RankRow(*fought[index].first, static_cast<int>(index) + 1, fought[index].second);
        if (fought[index].first->Id == call.Player().Id)
            mine = row;
        if (rows.size() < kRankedRows)
            rows.push_back(row);
    }
    return {{"raidRank", std::move(rows)}, {"raidMyRank", std::move(mine)}};
}

struct SeasonPoints
{
    int Points = 0;
    int LastPoints = 0;
};

// A clan's points this season and the last, as its raid holds them once its season moves on, read without changing
// it: the rankings change no clan's raid, and so the clans' raids are not compared with what is stored as they end.
SeasonPoints PointsOf(Call& call, uint64_t clanId)
{
    const ClanRaidClan* clan = FindValue(call.Accounts.WorldView<ClanRaidWorld>().Clans, clanId);
    const int season = ArenaRules::SeasonOf(call.Now);
    if (!clan)
        return {};
    if (clan->Season == season)
        return {clan->Points, clan->LastPoints};
    return {0, clan->Season == season - 1 ? clan->Points : 0};
}

JsonObject ClanWire(Call& call, const RankedClan& clan, int rank)
{
    const SeasonPoints raid = PointsOf(call, clan.Id);
    return {{"id", clan.Id},
            {"name", clan.Name},
            {"level", clan.Level},
            {"rank", rank},
            {"point", raid.Points},
            {"emblemId", clan.Emblem},
            {"memberCount", clan.Members},
            {"masterName", clan.MasterName},
            {"masterInfo", JsonObject{{"userId", clan.MasterId}, {"name", clan.MasterName}}},
            {"introduce", clan.Introduction},
            {"avgTier", clan.Members == 0 ? 0 : clan.ArenaGrades / clan.Members},
            {"clanRaidTotalPoint", raid.Points},
            {"lastClanRaidTotalPoint", raid.LastPoints}};
}

// The season's board of clans, which a player without a clan may look at too. The order is read from the clans' points
// alone, so that only the clans the page shows are opened. A clan without points this season has no place on it yet
// (rank 0); clans with the same points stand in the order they were founded.
JsonObject ClanRank(Call& call)
{
    std::vector<std::pair<uint64_t, int>> clans;
    for (const uint64_t id : ClanIds(call))
        clans.emplace_back(id, PointsOf(call, id).Points);
    const auto ahead = [](const std::pair<uint64_t, int>& left, const std::pair<uint64_t, int>& right) {
        return left.second != right.second ? left.second > right.second : left.first < right.first;
    };
    const size_t page = std::min(clans.size(), static_cast<size_t>(kRankedRows));
    std::ranges::partial_sort(clans, clans.begin() + static_cast<ptrdiff_t>(page), ahead);
    std::vector<uint64_t> shown;
    for (size_t index = 0; index < page; ++index)
        shown.push_back(clans[index].first);
    JsonArray rows;
    for (const RankedClan& clan : RankedClans(call, shown))
    {
        const size_t index = rows.size();
        rows.push_back(ClanWire(call, clan, clans[index].second > 0 ? static_cast<int>(index) + 1 : 0));
    }
    return {{"raidRank", std::move(rows)}};
}

// Public like the board it is opened from: a player without a clan may look at a ranked clan.
JsonObject MemberInfoList(Call& call)
{
    const ClanView clan = ClanById(call, call.Body["clanId"].Id());
    const ClanRaidClan& raid = RaidOf(call, clan.Id);
    int rank = 0;
    {
        int higher = 0;
        for (const uint64_t other : ClanIds(call))
            higher += PointsOf(call, other).Points > raid.Points ? 1 : 0;
        rank = raid.Points > 0 ? higher + 1 : 0;
    }
    JsonArray members;
    for (const ClanMemberView& member : clan.Members)
    {
        const Soul leader{.Id = member.SoulId, .Level = member.SoulLevel, .Grade = member.SoulGrade};
        members.push_back(JsonObject{{"userId", member.Id},
                                     {"name", member.Name},
                                     {"level", member.Level},
                                     {"tier", member.ArenaGrade},
                                     {"grade", static_cast<int>(member.Grade)},
                                     {"nationId", member.Nation},
                                     {"clanRaidTotalPoint", ValueOr(raid.MemberPoints, member.Id, 0)},
                                     {"lastUpdate", Wire::Date(member.LastSeen)},
                                     {"soulInfos", JsonObject{{"0", Wire::Summary(leader)}}}});
    }
    return {{"clanMemberList", std::move(members)}, {"clanInfo", ClanWire(call, RankedOf(clan), rank)}};
}

void ReportTickets(Call& call, JsonObject& state)
{
    state["clanRaidTicket"] = TicketWire(call);
}

const Route kMode("/lib/clan_raid_mode", Mode, Route::Open);
const Route kList("/clan/clanRaidList", List);
const Route kStart("/clan/clan_raid_start", Start);
const Route kEnd("/clan/clan_raid_end", End);
const Route kSweep("/clan/clan_raid_sweep", Sweep);
const Route kMemberRank("/clan/clanRaidIdRank", MemberRank);
const Route kClanRank("/clan/clanRaidRank", ClanRank);
const Route kMemberInfoList("/clan/memberInfoList", MemberInfoList);
const OnState kReportTickets(ReportTickets);
const OnSync kSyncTickets(ReportTickets);
} // namespace
} // namespace DevServer
