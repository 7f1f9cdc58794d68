// The infinity tower: one floor at a time from the first, a few battles and sweeps a day.

#include "core/data/GameTables.h"
#include "core/data/PriceRules.h"
#include "devserver/Route.h"
#include "devserver/account/StageRewards.h"
#include "devserver/account/Wire.h"
#include "devserver/routes/BattleTime.h"
#include "engine/runtime/Format.h"

namespace DevServer
{
// One player's progress and the battle under way. `Start` writes the token, floor, team and time
// together, `End` uses them up, and `RenewDay` touches only the two daily counters.
struct Tower
{
    static constexpr const char* kName = "tower";

    // The floor to fight next; one past the top once every floor is cleared.
    int MaxFloor = 1;
    // Both counters stay at 0, which refuses battles and sweeps, until `RenewDay` fills them.
    int PlaysLeft = 0;
    int SweepsLeft = 0;
    // The floor paid for and not yet reported on; a new start forfeits it.
    std::string Token;
    int RunningFloor = 0;
    Team Souls{};
    DateTime StartedAt;
};
STORED(Tower, MaxFloor, PlaysLeft, SweepsLeft, Token, RunningFloor, Souls, StartedAt)

namespace
{
using Enumerations::SubStageType;
using ProtoData::StageProto;

constexpr int kTowerChapter = 11;
constexpr int kPlaysPerDay = 10;
constexpr int kSweepsPerDay = 3;
constexpr int kWin = 1;

// A floor is an unlocked stage of the tower's chapter, with `Stage` as its number. Null tells the
// callers that there is no such floor, as when `MaxFloor` has passed the top.
Shared<StageProto> FloorRow(const Call& call, int floor)
{
    for (const auto& stage : call.Tables.Stages.Values())
    {
        if (stage->Chapter == kTowerChapter && stage->Stage == floor &&
            stage->LockType == Enumerations::ProtoLockType::Unlocked)
            return stage;
    }
    return nullptr;
}

// The price follows from how many sweeps are left, so it must be read before the counter goes
// down.
int SweepPrice(const Call& call, int sweepsLeft)
{
    return PriceRules::SweepGems(call.Tables.GameSettings, kSweepsPerDay, sweepsLeft);
}

// Shared by `End`, `Sweep` and `ReportTower`, so the client gets the same members from each. The
// values are those of the moment, so call it after the changes.
JsonObject Counts(const Call& call, const Tower& tower)
{
    return {{"maxFloor", tower.MaxFloor},
            {"tower_count", tower.PlaysLeft},
            {"tower_max_sweep_count", kSweepsPerDay},
            {"tower_sweep_count", tower.SweepsLeft},
            {"tower_sweep_free_count", PriceRules::IsSweepFree(kSweepsPerDay, tower.SweepsLeft) ? 1 : 0},
            {"tower_sweep_use_gem", SweepPrice(call, tower.SweepsLeft)}};
}

JsonObject Start(Call& call)
{
    Account& player = call.Player();
    Tower& tower = player.State<Tower>();
    const int floor = call.Body["floor"].Int();
    // Looked up by the player's own next floor, not the requested one, so a finished tower gives
    // `AlreadyTowerFinish` whatever floor was asked for.
    const auto stage = FloorRow(call, tower.MaxFloor);
    Require(stage != nullptr, "AlreadyTowerFinish");
    Require(floor == tower.MaxFloor, "InvalidStageId");
    Require(tower.PlaysLeft > 0, "NotEnoughTowerTicket");
    // The defence floors fight with the team kept in the player's custom data, which earns no experience.
    const Team team = stage->SubStageType == SubStageType::NONE
                          ? StageRewards::RequireTeam(player, call.Body["teamPos"].Int())
                          : Team{};

    // Every requirement stands above this line, so a request refused by one of them has cost
    // neither points nor a play.
    player.Spend(Currency::BattlePoint, stage->BattlePoint);
    --tower.PlaysLeft;
    // The floor in decimal and a random number in hexadecimal: floor 12 with 255 gives
    // `tower12-ff`.
    tower.Token = fmt::format("tower{}-{:x}", floor, call.Random.Between(0, std::numeric_limits<int>::max()));
    tower.RunningFloor = floor;
    tower.Souls = team;
    tower.StartedAt = call.Now;
    return {{"battleToken", tower.Token}, {"quests", JsonObject()}};
}

JsonObject End(Call& call)
{
    Account& player = call.Player();
    Tower& tower = player.State<Tower>();
    // Taken out before it is compared, so a second report of the same battle finds no token and is
    // refused. The check for an empty one keeps a report without a token from matching when no
    // battle is running.
    const std::string token = std::exchange(tower.Token, {});
    Require(!token.empty() && token == call.Body["battleToken"].Text(), "NotFoundBattle");
    const auto stage = FloorRow(call, tower.RunningFloor);
    Require(stage != nullptr, "InvalidStageId");

    // A lost battle skips the block below but is still answered; the play and the points spent at
    // the start are not given back.
    const bool isWon = call.Body["isWinResult"].Int() == kWin;
    if (isWon)
    {
        // Comes before any reward, so a win reported sooner than the stage's shortest time grants
        // nothing.
        BattleTime::RequireFought(call, tower.StartedAt, BattleTime::Shortest(call, *stage));
        // The first-clear reward is paid only while the floor is still the next one. Winning floor
        // 7 with `MaxFloor` 7 pays it and moves `MaxFloor` to 8, so floor 7 cannot pay it again.
        if (tower.RunningFloor == tower.MaxFloor)
        {
            const StageProto::FirstReward& first = stage->FirstClearReward;
            player.Grant(first.Type, first.ID, first.Count);
            ++tower.MaxFloor;
        }
        StageRewards::Grant(call, *stage, tower.Souls);
        OnDeed::Run(call, {"TOWER_CLEAR", 1, stage->ID});
    }
    JsonObject answer = StageRewards::Earnings(player, tower.Souls);
    answer["reward"] = JsonObject{{"charExp", StageRewards::SoulExp(*stage, tower.Souls, isWon ? 1 : 0)}};
    // Read after `MaxFloor` may have risen, so the answer already names the next floor.
    for (auto& count : Counts(call, tower))
        answer[count.key()] = std::move(count.value());
    // Cleared last, because the rewards, the earnings and the experience above all read the stored
    // floor or team.
    tower.RunningFloor = 0;
    tower.Souls = {};
    return answer;
}

// Sweeps the highest floor cleared.
JsonObject Sweep(Call& call)
{
    Account& player = call.Player();
    Tower& tower = player.State<Tower>();
    Require(tower.SweepsLeft > 0, "MaxTowerSweepCount");
    // With `MaxFloor` at 1 nothing has been cleared, and the lookup is for floor 0, which is
    // refused when it has no row.
    const auto stage = FloorRow(call, tower.MaxFloor - 1);
    Require(stage != nullptr, "InvalidStageId");
    // Fixed before `SweepsLeft` goes down; read afterwards, it would be the next sweep's price.
    const int price = SweepPrice(call, tower.SweepsLeft);
    // The client says which kind of sweep it asked the player about; one that was priced otherwise is refused.
    Require((call.Body["type"].Int() == 1) == (price > 0), "InvalidParameter");
    player.Spend(Currency::Gem, price);
    --tower.SweepsLeft;
    OnDeed::Run(call, {"TOWER_SWEEP", 1, stage->ID});

    // Both balances are read after the price is paid, so the answer reports the reward alone. With
    // 500 gems, a price of 50 and 10 gems won, it goes from 450 to 460 and reports 10.
    const int goldBefore = player.Balance(Currency::Gold);
    const int gemsBefore = player.Balance(Currency::Gem);
    const StageProto::SweepReward& reward = stage->SweepClearReward;
    player.GrantItem(reward.Reward1ID, reward.Reward1Count);
    if (reward.Reward2ID != 0)
        player.GrantItem(reward.Reward2ID, reward.Reward2Count);

    JsonObject answer = Wire::WithMoney(player, {{"getGold", player.Balance(Currency::Gold) - goldBefore},
                                                 {"getBonusGem", player.Balance(Currency::Gem) - gemsBefore},
                                                 {"showItemInfos", Wire::ChangedItems(player)},
                                                 {"quests", JsonObject()},
                                                 {"achievements", JsonObject()}});
    for (auto& count : Counts(call, tower))
        answer[count.key()] = std::move(count.value());
    return answer;
}

// Players of the sample world, with the floor that each stands on.
struct Climber
{
    uint64_t Id;
    const char* Name;
    int Level;
    // A country's number, as the client's flags go.
    int Nation;
    int Floor;
};
// Several climbers may share a floor, as two do on floors 1 and 5.
constexpr Climber kClimbers[] = {
    {900001, "Maribel", 34, 840, 1},  {900002, "Tobin", 12, 250, 1},    {900003, "Quillon", 41, 724, 2},
    {900004, "Sefa", 27, 840, 3},     {900005, "Hollis", 55, 826, 5},   {900006, "Ysolde", 38, 250, 5},
    {900007, "Brannock", 60, 724, 8}, {900008, "Corvina", 47, 826, 12}, {900009, "Pell", 22, 840, 15},
    {900010, "Dagny", 58, 250, 21},   {900011, "Orrin", 63, 724, 27},   {900012, "Wren", 70, 826, 30},
};

// Gives every caller the same answer, since it reads nothing of the call. Climbers are grouped by
// floor, so key `5` holds both 900005 and 900006, in the order of the table.
JsonObject Ranker(Call&)
{
    JsonObject floors;
    for (const Climber& climber : kClimbers)
    {
        JsonObject friendData{
            {"friendId", climber.Id}, {"name", climber.Name}, {"level", climber.Level}, {"nationId", climber.Nation}};
        const std::string key = ToText(climber.Floor);
        // The array has to be there first: `as_array` needs a node that already is one.
        if (!floors.contains(key))
            floors[key] = JsonArray();
        floors[key].as_array().push_back(std::move(friendData));
    }
    return {{"friend_top_floor", std::move(floors)}};
}

// Sets the counters rather than adding to them, so unused plays and sweeps do not carry over. A
// battle in progress is left alone and can still be reported after the day turns.
void RenewDay(Call& call, NewDay)
{
    Tower& tower = call.Player().State<Tower>();
    tower.PlaysLeft = kPlaysPerDay;
    tower.SweepsLeft = kSweepsPerDay;
}

// Puts the counts straight among the state's own members, under the same names that the answers of
// `End` and `Sweep` use.
void ReportTower(Call& call, JsonObject& state)
{
    for (auto& count : Counts(call, call.Player().State<Tower>()))
        state[count.key()] = std::move(count.value());
}

// The handlers are local to this file, and these objects tie them to their paths and to the
// new-day and state events.
const Route kStart("/adventure/tower_start", Start);
const Route kEnd("/adventure/tower_end", End);
const Route kSweep("/adventure/tower_sweep", Sweep);
const Route kRanker("/adventure/tower_ranker", Ranker);
const OnNewDay kRenewDay(RenewDay);
const OnState kReportTower(ReportTower);
} // namespace
} // namespace DevServer
