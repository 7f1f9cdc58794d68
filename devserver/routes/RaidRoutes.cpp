// Friend raids: a boss found at the end of a stage, fought by its finder and the friends it is opened to until its hit
// points or its time run out, and the season ranking of the points that fights earn.

#include "devserver/routes/RaidRoutes.h"

#include "core/data/GameTables.h"
#include "core/data/PriceRules.h"
#include "devserver/Route.h"
#include "devserver/account/StageRewards.h"
#include "devserver/account/Wire.h"
#include "devserver/routes/ArenaRules.h"
#include "devserver/routes/BattleTime.h"
#include "devserver/routes/FriendRoutes.h"
#include "devserver/routes/StoreGoods.h"
#include "engine/runtime/Format.h"

#include <boost/json/monotonic_resource.hpp>

namespace DevServer
{
struct RaidFighter
{
    uint64_t Id = 0;
    int Damage = 0;
    // The largest damage of one fight, which a sweep deals again.
    int BestDamage = 0;
    int Fights = 0;
    Team Souls{};
    bool Claimed = false;
};
STORED(RaidFighter, Id, Damage, BestDamage, Fights, Souls, Claimed)

struct FriendRaid
{
    uint64_t Id = 0;
    int BossId = 0;
    uint64_t FinderId = 0;
    DateTime ExpireAt;
    int Hp = 0;
    bool OpenToFriends = false;
    uint64_t LastHitterId = 0;
    std::vector<RaidFighter> Fighters;
};
STORED(FriendRaid, Id, BossId, FinderId, ExpireAt, Hp, OpenToFriends, LastHitterId, Fighters)

// Every account's raids. Each player finds one boss at a time; a boss stays until its time is up and every fighter
// has claimed, so the world holds at most one raid a player and one a day or so past each.
struct FriendRaidWorld
{
    static constexpr const char* kName = "friendRaids";

    uint64_t LastId = 0;
    std::vector<FriendRaid> Raids;
};
STORED(FriendRaidWorld, LastId, Raids)

// Purchases of the raid point store's goods in their current period, by goods row.
struct RaidGoods
{
    static constexpr const char* kName = "raidGoods";

    std::map<int, int> Bought;
};
STORED(RaidGoods, Bought)

struct RaidSeason
{
    static constexpr const char* kName = "raidSeason";

    int TotalPoint = 0;
    int FreeTickets = 0;
    // The fight paid for and not yet reported on; a new start forfeits it.
    std::string Token;
    uint64_t RunningRaid = 0;
    int HpAtStart = 0;
    Team Souls{};
    DateTime StartedAt;
};
STORED(RaidSeason, TotalPoint, FreeTickets, Token, RunningRaid, HpAtStart, Souls, StartedAt)

namespace
{
using ProtoData::RaidProto;
using ProtoData::SystemItemProto;

constexpr double kRaidHours = 24;
// A boss stays listed this long after its time runs out, for the rewards of those who fought it.
constexpr double kClaimHours = 24;
constexpr int kRankRows = 50;
constexpr int kFindRewardPoints = 30;
constexpr int kLastHitRewardPoints = 20;
constexpr int kTopRankRewardPoints[] = {50, 30, 20};
constexpr int kOtherRankRewardPoints = 10;

// Players of the sample world who also fight friend raids, with their arena grades (`ArenaRealTierGrade`, up to
// Diamond) and their season points.
struct Raider
{
    uint64_t Id;
    const char* Name;
    int Level;
    int Nation;
    int Grade;
    int Points;
};
constexpr Raider kRaiders[] = {
    {900101, "Aldric", 62, 826, 13, 4820}, {900102, "Brisa", 57, 724, 13, 3975}, {900103, "Caspian", 48, 840, 13, 2610},
    {900104, "Dorit", 44, 250, 12, 1940},  {900105, "Eamon", 39, 826, 10, 1385}, {900106, "Fenna", 33, 724, 8, 910},
    {900107, "Gideon", 27, 840, 6, 540},   {900108, "Halla", 21, 250, 4, 260},   {900109, "Ivo", 16, 826, 2, 95},
};

FriendRaidWorld& World(Call& call)
{
    FriendRaidWorld& world = call.Accounts.World<FriendRaidWorld>();
    std::erase_if(world.Raids, [&](const FriendRaid& raid) {
        const bool allClaimed = raid.Hp <= 0 && std::ranges::all_of(raid.Fighters, &RaidFighter::Claimed);
        return allClaimed || raid.ExpireAt + TimeSpan::FromHours(kClaimHours) <= call.Now;
    });
    return world;
}

const RaidProto& Boss(const Call& call, const FriendRaid& raid)
{
    const auto row = call.Tables.Raids.Find(raid.BossId);
    Require(row != nullptr, "InvalidParameter");
    return *row;
}

bool IsAlive(const Call& call, const FriendRaid& raid)
{
    return raid.Hp > 0 && call.Now < raid.ExpireAt;
}

RaidFighter* FighterOf(FriendRaid& raid, uint64_t id)
{
    const auto found = std::ranges::find(raid.Fighters, id, &RaidFighter::Id);
    return found == raid.Fighters.end() ? nullptr : &*found;
}

// The finder's raids, and those of friends who opened them, and any that the player fought.
bool MaySee(Call& call, const FriendRaid& raid)
{
    Account& player = call.Player();
    if (raid.FinderId == player.Id || std::ranges::count(raid.Fighters, player.Id, &RaidFighter::Id) > 0)
        return true;
    return raid.OpenToFriends && AreFriends(player, raid.FinderId);
}

bool MayFight(Call& call, const FriendRaid& raid)
{
    Account& player = call.Player();
    return raid.FinderId == player.Id || (raid.OpenToFriends && AreFriends(player, raid.FinderId));
}

FriendRaid& RaidOf(Call& call, uint64_t raidId)
{
    FriendRaidWorld& world = World(call);
    const auto found = std::ranges::find(world.Raids, raidId, &FriendRaid::Id);
    Require(found != world.Raids.end() && MaySee(call, *found), "AlreadyRaidEnd");
    return *found;
}

// The one alive that the finder found: a sweep and the open-to-friends name the raid by its finder.
FriendRaid* LiveRaidFoundBy(Call& call, uint64_t finderId)
{
    for (FriendRaid& raid : World(call).Raids)
    {
        if (raid.FinderId == finderId && IsAlive(call, raid))
            return &raid;
    }
    return nullptr;
}

bool CanClaim(const FriendRaid& raid, uint64_t id)
{
    const auto found = std::ranges::find(raid.Fighters, id, &RaidFighter::Id);
    return raid.Hp <= 0 && found != raid.Fighters.end() && !found->Claimed;
}

JsonObject RaidRecord(Call& call, const FriendRaid& raid)
{
    Account& player = call.Player();
    Account* finder = call.Accounts.Find(raid.FinderId);
    RaidFighter* me = FighterOf(const_cast<FriendRaid&>(raid), player.Id);
    JsonObject record{{"raidId", raid.Id},
                      {"raidBossId", raid.BossId},
                      {"expireAt", Wire::Date(raid.ExpireAt)},
                      {"findUser", raid.FinderId},
                      {"findUserNationId", finder ? finder->Nation : 0},
                      {"openToFriend", raid.OpenToFriends},
                      {"joinCount", raid.Fighters.size()},
                      {"maxDamage", me ? me->BestDamage : 0},
                      {"canRecvReward", CanClaim(raid, player.Id)},
                      {"bossHp", std::max(0, raid.Hp)}};
    if (finder)
        record["findName"] = finder->Name;
    return record;
}

// Ranks of the season: the sample world's raiders and the accounts that earned points, by points from the most.
struct SeasonRow
{
    uint64_t Id;
    std::string Name;
    int Level;
    int Nation;
    int Grade;
    int Points;
};

std::optional<Board::Entry> SeasonEntry(const Context& context, Account& account)
{
    const int points = account.State<RaidSeason>().TotalPoint;
    if (points <= 0)
        return std::nullopt;
    // The arena grade may change as its season ends, so the row is made afresh after that.
    const DateTime seasonEnd = ArenaRules::SeasonEnd(context.Now);
    return Board::Entry{
        points, {account.Name, account.Level, account.Nation, ArenaRules::GradeOf(context, account)}, seasonEnd};
}

const Board kSeasonBoard("raidSeason", SeasonEntry);

// The first `count` rows, of the raiders and of the accounts' first rows. Of those with as many points the raiders
// come first, then the accounts from the oldest.
std::vector<SeasonRow> SeasonRows(std::vector<AccountStore::Placed> placed, size_t count)
{
    std::vector<SeasonRow> raiders;
    for (const Raider& raider : kRaiders)
        raiders.push_back({raider.Id, raider.Name, raider.Level, raider.Nation, raider.Grade, raider.Points});
    std::ranges::stable_sort(raiders, std::greater{}, &SeasonRow::Points);
    std::vector<SeasonRow> accounts;
    accounts.reserve(placed.size());
    for (AccountStore::Placed& one : placed)
    {
        accounts.push_back({one.Id, std::move(one.Looks.Name), one.Looks.Level, one.Looks.Nation, one.Looks.Grade,
                            static_cast<int>(one.Points)});
    }
    std::vector<SeasonRow> rows;
    rows.reserve(raiders.size() + accounts.size());
    std::merge(std::make_move_iterator(raiders.begin()), std::make_move_iterator(raiders.end()),
               std::make_move_iterator(accounts.begin()), std::make_move_iterator(accounts.end()),
               std::back_inserter(rows),
               [](const SeasonRow& one, const SeasonRow& other) { return one.Points > other.Points; });
    rows.resize(std::min(rows.size(), count));
    return rows;
}

int SeasonRank(Call& call)
{
    const std::optional<int64_t> accountsBefore = call.Accounts.AccountsBefore(kSeasonBoard, call.Player().Id);
    if (!accountsBefore)
        return 0;
    const int points = call.Player().State<RaidSeason>().TotalPoint;
    const auto raidersBefore =
        std::ranges::count_if(kRaiders, [&](const Raider& raider) { return raider.Points >= points; });
    return static_cast<int>(*accountsBefore + raidersBefore) + 1;
}

// Every row has the same members in the same order, so each is a copy of these with its own values set in turn.
JsonObject RankRecord(const SeasonRow& row, int rank, const boost::json::storage_ptr& memory = {})
{
    static const JsonObject kMembers{{"userId", 0}, {"rank", 0},  {"point", 0},      {"name", ""},    {"nationId", 0},
                                     {"level", 0},  {"grade", 0}, {"arenaGrade", 0}, {"clearTime", 0}};
    JsonObject record(kMembers, memory);
    boost::json::key_value_pair* member = record.begin();
    (member++)->value() = row.Id;
    (member++)->value() = rank;
    (member++)->value() = row.Points;
    (member++)->value() = row.Name;
    (member++)->value() = row.Nation;
    (member++)->value() = row.Level;
    (member++)->value() = row.Grade;
    (member++)->value() = row.Grade;
    return record;
}

int TicketsOwned(Account& player)
{
    return player.CountItem(SystemItemProto::FRIENDRAID_TICKET);
}

// One entry: a free one first, then a ticket.
void SpendEntry(Account& player)
{
    RaidSeason& season = player.State<RaidSeason>();
    if (season.FreeTickets > 0)
        --season.FreeTickets;
    else
        player.SpendItem(SystemItemProto::FRIENDRAID_TICKET, 1, "NotEnoughReceiveCountItem");
}

// The damage dealt to the boss, with the points it earns, the season's total and the ranks before and after.
JsonObject Strike(Call& call, FriendRaid& raid, int damage, const Team& souls)
{
    Account& player = call.Player();
    const RaidProto& boss = Boss(call, raid);
    damage = std::clamp(damage, 0, std::max(0, raid.Hp));
    const int oldRank = SeasonRank(call);

    raid.Hp -= damage;
    RaidFighter* fighter = FighterOf(raid, player.Id);
    if (!fighter)
        fighter = &raid.Fighters.emplace_back(RaidFighter{.Id = player.Id});
    fighter->Damage += damage;
    fighter->BestDamage = std::max(fighter->BestDamage, damage);
    ++fighter->Fights;
    if (souls != Team{})
        fighter->Souls = souls;
    if (raid.Hp <= 0 && damage > 0)
        raid.LastHitterId = player.Id;

    // The boss's points, and as much again for each quarter of its hit points taken.
    const int points =
        boss.RaidPoint + static_cast<int>(static_cast<int64_t>(boss.RaidPoint) * damage * 4 / std::max(1, boss.MaxHp));
    RaidSeason& season = player.State<RaidSeason>();
    season.TotalPoint += points;
    player.Grant(Currency::FriendRaidPoint, points);

    return Wire::WithMoney(player, {{"bossMaxHp", boss.MaxHp},
                                    {"bossHp", std::max(0, raid.Hp)},
                                    {"damage", damage},
                                    {"getPoint", points},
                                    {"totalPoint", season.TotalPoint},
                                    {"currentPoint", player.Balance(Currency::FriendRaidPoint)},
                                    {"oldRank", oldRank},
                                    {"newRank", SeasonRank(call)},
                                    {"raidTicket", season.FreeTickets + TicketsOwned(player)},
                                    {"achievements", JsonObject()}});
}

JsonObject List(Call& call)
{
    const RaidSeason& season = call.Player().State<RaidSeason>();
    JsonArray raids;
    for (const FriendRaid& raid : World(call).Raids)
    {
        if (MaySee(call, raid) && (IsAlive(call, raid) || CanClaim(raid, call.Player().Id)))
            raids.push_back(RaidRecord(call, raid));
    }
    return {{"info", JsonObject{{"freeTicket", season.FreeTickets}, {"raidLevel", call.Player().Level}}},
            {"friendRaidMyRank", SeasonRank(call)},
            {"friendRaidInfo", std::move(raids)}};
}

// Opens the player's own boss to friends.
JsonObject Open(Call& call)
{
    FriendRaid* raid = LiveRaidFoundBy(call, call.Player().Id);
    Require(raid != nullptr, "AlreadyRaidEnd");
    raid->OpenToFriends = true;
    return {};
}

JsonObject Start(Call& call)
{
    Account& player = call.Player();
    FriendRaid& raid = RaidOf(call, call.Body["raidId"].Id());
    Require(raid.FinderId == call.Body["finderId"].Id(), "InvalidParameter");
    Require(IsAlive(call, raid), "AlreadyRaidEnd");
    Require(MayFight(call, raid), "InvalidFriendId");
    const Team& team = StageRewards::RequireTeam(player, call.Body["teamPos"].Int());
    SpendEntry(player);
    OnDeed::Run(call, {"FRIEND_RAID_ENTER", 1, raid.BossId});

    RaidSeason& season = player.State<RaidSeason>();
    season.Token = fmt::format("raid{}-{:x}", raid.Id, call.Random.Between(0, std::numeric_limits<int>::max()));
    season.RunningRaid = raid.Id;
    season.HpAtStart = raid.Hp;
    // The team is kept with the fight, for the member list's view of it.
    season.Souls = team;
    season.StartedAt = call.Now;
    JsonObject answer{{"battleToken", season.Token}, {"quests", JsonObject()}};
    const auto ticket = std::ranges::find_if(
        player.Items, [](const auto& entry) { return entry.second.ProtoId == SystemItemProto::FRIENDRAID_TICKET; });
    if (ticket != player.Items.end())
        answer["item"] = Wire::Of(ticket->second);
    return answer;
}

JsonObject End(Call& call)
{
    Account& player = call.Player();
    RaidSeason& season = player.State<RaidSeason>();
    const std::string token = std::exchange(season.Token, {});
    Require(!token.empty() && token == call.Body["battleToken"].Text(), "NotFoundBattle");
    FriendRaidWorld& world = World(call);
    const auto found = std::ranges::find(world.Raids, std::exchange(season.RunningRaid, 0), &FriendRaid::Id);
    // A boss that others killed or that ran out of time meanwhile takes no more damage.
    Require(found != world.Raids.end() && IsAlive(call, *found), "AlreadyRaidEnd");
    const int reported = call.Body["damage"].Int();
    Require(reported >= 0, "InvalidParameter");
    // No fight takes more than the boss had when it began; the client counts from the hit points it was shown.
    const int damage = std::min(reported, season.HpAtStart);
    if (damage > 0)
        BattleTime::RequireFought(call, season.StartedAt, BattleTime::ShortestRaid(call));
    return Strike(call, *found, damage, std::exchange(season.Souls, {}));
}

// Deals the player's best damage on the finder's boss again, for a ticket and gems.
JsonObject Sweep(Call& call)
{
    Account& player = call.Player();
    FriendRaid* raid = LiveRaidFoundBy(call, call.Body["raidId"].Id());
    Require(raid && MayFight(call, *raid), "AlreadyRaidEnd");
    const RaidFighter* fighter = FighterOf(*raid, player.Id);
    Require(fighter && fighter->BestDamage > 0, "InvalidParameter");
    player.Spend(Currency::Gem, call.Tables.GameSettings.FriendRaidSweepGem);
    SpendEntry(player);
    return Strike(call, *raid, fighter->BestDamage, {});
}

JsonObject Reward(Call& call)
{
    Account& player = call.Player();
    FriendRaid& raid = RaidOf(call, call.Body["raidId"].Id());
    Require(raid.FinderId == call.Body["raidFinderId"].Id(), "InvalidParameter");
    Require(CanClaim(raid, player.Id), "AlreadyRecvReward");
    RaidFighter& me = *FighterOf(raid, player.Id);
    me.Claimed = true;

    std::vector<RaidFighter> byDamage = raid.Fighters;
    std::ranges::stable_sort(byDamage, std::greater{}, &RaidFighter::Damage);
    const size_t place =
        static_cast<size_t>(std::ranges::find(byDamage, player.Id, &RaidFighter::Id) - byDamage.begin());
    const int find = raid.FinderId == player.Id ? kFindRewardPoints : 0;
    const int rank = place < std::size(kTopRankRewardPoints) ? kTopRankRewardPoints[place] : kOtherRankRewardPoints;
    const int lastHit = raid.LastHitterId == player.Id ? kLastHitRewardPoints : 0;
    player.Grant(Currency::FriendRaidPoint, find + rank + lastHit);
    player.State<RaidSeason>().TotalPoint += find + rank + lastHit;
    return {{"findReward", find}, {"rankReward", rank}, {"lastHitReward", lastHit}};
}

// The fighters of one boss by the damage they dealt.
JsonObject MemberList(Call& call)
{
    FriendRaid& raid = RaidOf(call, call.Body["raidId"].Id());
    std::vector<RaidFighter> byDamage = raid.Fighters;
    std::ranges::stable_sort(byDamage, std::greater{}, &RaidFighter::Damage);
    JsonArray rows;
    JsonObject answer;
    for (size_t i = 0; i < byDamage.size(); ++i)
    {
        Account* fighter = call.Accounts.Find(byDamage[i].Id);
        if (!fighter)
            continue;
        const SeasonRow row{
            fighter->Id,       fighter->Name, fighter->Level, fighter->Nation, ArenaRules::GradeOf(call, *fighter),
            byDamage[i].Damage};
        JsonObject record = RankRecord(row, static_cast<int>(i) + 1);
        if (fighter->Id == call.Player().Id)
            answer["raidMyRank"] = record;
        rows.push_back(std::move(record));
    }
    answer["raidRank"] = std::move(rows);
    return answer;
}

// A fighter of a boss that the player may see, with the team that fought.
JsonObject MemberInfo(Call& call)
{
    FriendRaid& raid = RaidOf(call, call.Body["raidId"].Id());
    const uint64_t memberId = call.Body["memberId"].Id();
    Account* member = call.Accounts.Find(memberId);
    const RaidFighter* fighter = FighterOf(raid, memberId);
    Require(member && (fighter || memberId == raid.FinderId), "InvalidFriendId");
    const RaidProto& boss = Boss(call, raid);

    JsonObject souls;
    std::vector<int> soulIds;
    if (fighter)
    {
        for (const int soulId : fighter->Souls)
        {
            if (soulId != 0 && member->Souls.contains(soulId))
            {
                souls[ToText(soulId)] = Wire::Of(member->Souls.at(soulId));
                soulIds.push_back(soulId);
            }
        }
    }
    JsonObject answer{{"name", member->Name},
                      {"level", member->Level},
                      {"nationId", member->Nation},
                      {"friendRaidTotalPoint", member->State<RaidSeason>().TotalPoint},
                      {"characters", std::move(souls)},
                      {"items", Wire::ItemsWornBy(*member, soulIds)},
                      {"percent", fighter ? 100.0 * fighter->Damage / std::max(1, boss.MaxHp) : 0.0},
                      {"maxDamage", fighter ? fighter->BestDamage : 0}};
    if (!soulIds.empty())
        answer["soulInfos"] = Wire::Of(member->Souls.at(soulIds.front()));
    return answer;
}

// The season's first rows are the same for everybody, and kept as written until one of them changes.
std::string SeasonPage(std::vector<AccountStore::Placed> placed)
{
    // The rows are let go together, so they share one block of memory.
    const boost::json::storage_ptr memory = boost::json::make_shared_resource<boost::json::monotonic_resource>();
    JsonArray top(memory);
    top.reserve(kRankRows);
    for (const SeasonRow& row : SeasonRows(std::move(placed), kRankRows))
        top.push_back(RankRecord(row, static_cast<int>(top.size()) + 1, memory));
    return boost::json::serialize(top);
}

JsonObject RankList(Call& call)
{
    Account& player = call.Player();
    JsonObject answer;
    if (const int rank = SeasonRank(call); rank > 0)
    {
        answer["raidMyRank"] = RankRecord({player.Id, player.Name, player.Level, player.Nation,
                                           ArenaRules::GradeOf(call, player), player.State<RaidSeason>().TotalPoint},
                                          rank);
    }
    call.WrittenMembers.emplace_back("raidRank", call.Accounts.Page(kSeasonBoard, kRankRows, "raidRank", SeasonPage));
    return answer;
}

bool IsRaidGoods(const ProtoData::StoreProto& row)
{
    return row.Payment_Type == Enumerations::StorePaymentType::FriendRaidPoint && !row.IsLock();
}

// The raid's store shows "(1/1)" for goods without a limit.
int PurchasesLeft(Call& call, const ProtoData::StoreProto& row)
{
    return PriceRules::PurchasesLeft(row, ValueOr(call.Player().State<RaidGoods>().Bought, row.ID), 1);
}

JsonObject ProductOf(Call& call, const ProtoData::StoreProto& row)
{
    return Wire::Product(call.Player(), PurchasesLeft(call, row),
                         Wire::PurchasesResetAt(call.Player(), row.Purchase_Type));
}

void RenewDay(Call& call, NewDay day)
{
    call.Player().State<RaidSeason>().FreeTickets = call.Tables.GameSettings.FreeFriendRaidTicket;
    ForgetRenewed(call, call.Player().State<RaidGoods>().Bought, day);
}

void ReportRaids(Call& call, JsonObject& state)
{
    const RaidSeason& season = call.Player().State<RaidSeason>();
    state["friendRaidTotalPoint"] = season.TotalPoint;
    JsonObject& stores = StoresOf(state);
    for (const auto& [id, row] : call.Tables.Stores)
    {
        if (IsRaidGoods(*row))
            stores[ToText(id)] = ProductOf(call, *row);
    }
}

const Route kList("/raid/list", List);
const Route kOpen("/raid/open", Open);
const Route kStart("/raid/start", Start);
const Route kEnd("/raid/end", End);
const Route kSweep("/adventure/raid_sweep", Sweep);
const Route kReward("/raid/reward", Reward);
const Route kMemberList("/raid/memberList", MemberList);
const Route kMemberInfo("/raid/memberInfo", MemberInfo);
const Route kRankList("/raid/rankList", RankList);
const OnNewDay kRenewDay(RenewDay);
const OnState kReportRaids(ReportRaids);
} // namespace

JsonObject FriendRaids::BuyGoods(Call& call, const ProtoData::StoreProto& row)
{
    Require(IsRaidGoods(row) && row.Goods_Count > 0, "InvalidStoreItem");
    Account& player = call.Player();
    Require(PurchasesLeft(call, row) > 0, "NotEnoughReceiveCount");
    player.Spend(Currency::FriendRaidPoint, std::stoi(row.Goods_Price));
    if (PriceRules::HasPurchaseLimit(row))
        ++player.State<RaidGoods>().Bought[row.ID];

    JsonObject newSouls = GrantSoulOrItem(player, row);
    // The raid ticket goods' store shows the bought tickets itself, so their stack is sent as changed, not as received.
    JsonObject answer{{"friendRaidPoint", player.Balance(Currency::FriendRaidPoint)},
                      {"cardPieces", Wire::ChangedPieces(player)},
                      {"getCharacterInfo", std::move(newSouls)},
                      {"stores", JsonObject{{ToText(row.ID), ProductOf(call, row)}}}};
    JsonArray items;
    for (const auto& [id, gained] : player.ItemGains())
    {
        const Item& stack = player.ChangedItem(id);
        if (stack.ProtoId == SystemItemProto::FRIENDRAID_TICKET)
            answer["useItemInfo"] = Wire::Of(stack, gained);
        else
            items.push_back(Wire::Of(stack, gained));
    }
    answer["items"] = std::move(items);
    return Wire::WithMoney(player, std::move(answer));
}

std::optional<JsonObject> FriendRaids::Discover(Call& call, const ProtoData::StageProto&)
{
    Account& player = call.Player();
    if (LiveRaidFoundBy(call, player.Id))
        return std::nullopt;
    // The strongest bosses that the player's level reaches, or the weakest while it reaches none.
    std::vector<Shared<RaidProto>> bosses;
    for (const auto& row : call.Tables.Raids.Values())
    {
        if (row->LockType != Enumerations::ProtoLockType::Locked)
            bosses.push_back(row);
    }
    const bool reachesAny = std::ranges::any_of(bosses, [&](const auto& row) { return row->Level <= player.Level; });
    int level = reachesAny ? 0 : std::numeric_limits<int>::max();
    for (const auto& row : bosses)
        level = reachesAny ? (row->Level <= player.Level ? std::max(level, row->Level) : level)
                           : std::min(level, row->Level);
    std::erase_if(bosses, [&](const auto& row) { return row->Level != level; });
    if (bosses.empty())
        return std::nullopt;
    const RaidProto& boss = *call.Random.Pick(bosses);
    if (!call.Random.Chance(boss.EncounterRate / 100.0))
        return std::nullopt;

    FriendRaidWorld& world = World(call);
    FriendRaid& raid = world.Raids.emplace_back(FriendRaid{.Id = ++world.LastId,
                                                           .BossId = boss.ID,
                                                           .FinderId = player.Id,
                                                           .ExpireAt = call.Now + TimeSpan::FromHours(kRaidHours),
                                                           .Hp = boss.MaxHp});
    return RaidRecord(call, raid);
}
} // namespace DevServer
