/*
 * Runs the board on which teams of three souls are sent away for a set number of minutes and bring
 * back items and experience. An account's Dispatches state holds the teams away, the level
 * developed for each kind and the early finishes left today. A team enters that state through
 * Start and leaves it through End, which pays, or Cancel, which does not. Costs, times and rewards
 * are looked up by kind and level in the dispatch table. Handlers refuse a bad request through
 * Require before they spend or record, so that a refused call costs the player nothing.
 */
#include "devserver/routes/DispatchRoutes.h"
#include "core/data/GameTables.h"
#include "core/data/PriceRules.h"
#include "devserver/Dice.h"
#include "devserver/Route.h"

namespace DevServer
{
namespace
{
using Enumerations::DispatchType;
using ProtoData::DispatchProto;

constexpr size_t kTeamSize = 3;
// Looked up in TutorialsDone by DevelopFirstFloors, so it must stay the number under which that
// tutorial is recorded.
constexpr int kDispatchLesson = 15;

// One team away. Type and Level lead back to the table row when the rewards are due, while the
// duration is kept here from the start.
struct Running
{
    int Id = 0;
    DispatchType Type{};
    int Level = 0;
    DateTime StartedAt;
    // Filled from the row's TimeHour, which this code reads as minutes in spite of its name.
    int Minutes = 0;
    std::vector<int> Souls;
};
STORED(Running, Id, Type, Level, StartedAt, Minutes, Souls)

struct Dispatches
{
    static constexpr const char* kName = "dispatch";
    // Raised before each use, so the first dispatch gets 1 and the id of an ended or cancelled one
    // is not given out again.
    int LastId = 0;
    std::vector<Running> Away;
    // The highest level developed for each kind. A missing kind reads as 0 through operator[],
    // which means that nothing is developed.
    std::map<DispatchType, int> Levels;
    // Early finishes left. End takes one for each unfinished dispatch it closes, and the new day
    // sets the number afresh.
    int ImmediateLeft = 0;
};
STORED(Dispatches, LastId, Away, Levels, ImmediateLeft)

Dispatches& StateOf(Call& call)
{
    return call.Player().State<Dispatches>();
}

// Accepts whatever kind the enum has a wire name for, Special included, so callers must do their
// own narrowing.
DispatchType KindNamed(const std::string& text)
{
    const EnumInfo::Entry* entry = EnumInfoOf<DispatchType>().FindWireName(text);
    Require(entry != nullptr, "InvalidParameter");
    return static_cast<DispatchType>(entry->Value);
}

// Scans for the first row of this kind and level. The pointer is borrowed from the table, and null
// means that there is no such row, which callers have to check.
const DispatchProto* RowOf(const Call& call, DispatchType type, int level)
{
    for (const auto& row : call.Tables.Dispatchs.Values())
        if (row->Type == type && row->Level == level)
            return row.get();
    return nullptr;
}

// Kinds without a setting get 0, which makes Upgrade refuse them, as a level of 0 is not below 0.
int MaxLevel(const Call& call, DispatchType type)
{
    const auto& settings = call.Tables.GameSettings;
    switch (type)
    {
    case DispatchType::Jewel: return settings.DispatchJewelMaxLv;
    case DispatchType::Training: return settings.DispatchTrainingMaxLv;
    default: return 0;
    }
}

// How many may run at once of the kind.
int Places(const Call& call, DispatchType type)
{
    const std::vector<int>& places = call.Tables.GameSettings.DispatchSendMaxCount;
    // The kind's numeric value is the index into the list. A kind past its end has 0 places, and
    // Start then refuses it even with nobody away.
    const auto index = static_cast<size_t>(type);
    return index < places.size() ? places[index] : 0;
}

// Dereferences the enum entry without a check, which relies on the type having come from
// KindNamed.
JsonObject Of(const Running& away)
{
    JsonArray souls;
    for (const int soul : away.Souls)
        souls.push_back(soul);
    return {{"ID", away.Id},
            {"type", std::string(EnumInfoOf<DispatchType>().FindValue(static_cast<int64_t>(away.Type))->WireName)},
            {"level", away.Level},
            {"rewardTime", away.Minutes},
            {"skinIds", souls},
            {"startTime", Wire::Date(away.StartedAt)}};
}

// The iterator points into the live list, so it holds only until something is added to or erased
// from Away.
std::vector<Running>::iterator Find(Call& call, int id)
{
    auto& away = StateOf(call).Away;
    const auto found = std::ranges::find(away, id, &Running::Id);
    Require(found != away.end(), "InvalidParameter");
    return found;
}

// The bonus that the souls' elements add to the first reward, in percent.
int ElementBonus(const Call& call, const DispatchProto& row, const std::vector<int>& souls)
{
    int bonus = 0;
    for (const int id : souls)
    {
        const auto proto = call.Tables.Souls.Find(id);
        if (!proto)
            continue;
        const int element = static_cast<int>(proto->Elemental);
        const auto& table = call.Tables.GameSettings.DispathBonus;
        // Elements count from 1 while the table counts from 0, so element 1 reads table[0]. Values
        // outside the table add nothing.
        if (element < 1 || element > static_cast<int>(table.size()))
            continue;
        // The last branch is a temporary, so the whole expression yields a copy, which the const
        // reference keeps alive to the end of this pass.
        const auto& values = row.Type == DispatchType::Jewel      ? table[element - 1].JewelValues
                             : row.Type == DispatchType::Training ? table[element - 1].TrainingValues
                                                                  : std::vector<int>{};
        // The grade comes from the soul's table entry, not from the player's own soul. Each soul
        // adds its share: values of 5, 5 and 10 make a bonus of 20 percent.
        const int grade = proto->iDefaultGrade;
        if (grade >= 1 && grade <= static_cast<int>(values.size()))
            bonus += values[grade - 1];
    }
    return bonus;
}

JsonObject List(Call& call)
{
    JsonArray listed;
    // Finished dispatches stay in the list until End or Cancel takes them out.
    for (const Running& away : StateOf(call).Away)
        listed.push_back(Of(away));
    return {{"currentTime", Wire::Date(call.Now)}, {"dispatchList", std::move(listed)}};
}

// Three free souls of the mission's level go on the row of a developed level, paying its battle points.
JsonObject Start(Call& call)
{
    Account& player = call.Player();
    Dispatches& state = StateOf(call);
    const DispatchType type = KindNamed(call.Body["type"].Text());
    const int level = call.Body["level"].Int();
    const DispatchProto* row = RowOf(call, type, level);
    // Special is refused here even if the table has an open row for it.
    Require(row != nullptr && !row->IsLock() && type != DispatchType::Special, "InvalidParameter");
    Require(level <= state.Levels[type], "LowLevel");
    // A row holds one team at a time, whatever the number of places of its kind.
    Require(
        std::ranges::none_of(state.Away, [&](const Running& away) { return away.Type == type && away.Level == level; }),
        "InvalidParameter");
    // With two places and two teams of the kind away, 2 < 2 fails and a third is refused.
    Require(std::ranges::count(state.Away, type, &Running::Type) < Places(call, type), "InvalidParameter");
    const std::vector<int> souls = call.Body["skinIds"].Ints();
    // The set drops repeats, so 7, 7, 9 has the right length but only two different souls and is
    // refused.
    Require(souls.size() == kTeamSize && std::set(souls.begin(), souls.end()).size() == kTeamSize, "InvalidParameter");
    for (const int id : souls)
    {
        Require(player.Souls.contains(id), "InvalidCharacter");
        Require(!DispatchRoutes::IsAway(player, id), "DuplicatedSoulWithDispatch");
        Require(player.Souls.at(id).Level >= row->SoulLimitLev, "LowLevel");
        // A soul that stands in any of the player's teams cannot leave, and gets the same refusal
        // as one already away.
        for (const auto& [number, team] : player.Teams)
            Require(std::ranges::count(team, id) == 0, "DuplicatedSoulWithDispatch");
    }
    player.Spend(Currency::BattlePoint, row->BattlePoint);
    state.Away.push_back({.Id = ++state.LastId,
                          .Type = type,
                          .Level = level,
                          .StartedAt = call.Now,
                          .Minutes = row->TimeHour,
                          .Souls = souls});
    return {{"battlePoint", Wire::BattlePoint(player)},
            {"startTime", Wire::Date(call.Now)},
            {"rewardTime", row->TimeHour},
            {"maxTime", row->TimeHour}};
}

// A finished dispatch pays its rewards; an unfinished one only for the gems of its current price.
JsonObject End(Call& call)
{
    Account& player = call.Player();
    Dispatches& state = StateOf(call);
    const auto found = Find(call, call.Body["dispatchId"].Int());
    // A copy, because the entry is erased below while its souls are still needed for the bonus and
    // the experience.
    const Running away = *found;
    const DispatchProto* row = RowOf(call, away.Type, away.Level);
    Require(row != nullptr, "InvalidParameter");
    // The last minute counts in full: 60 minutes begun at 10:00 are finished at 11:00 exactly.
    const bool finished = call.Now >= away.StartedAt + TimeSpan::FromMinutes(away.Minutes);
    const int offered = call.Body["useGem"].Int();
    player.ForgetChanges();
    if (!finished)
    {
        Require(state.ImmediateLeft > 0, "InvalidParameter");
        const int price =
            PriceRules::FinishNowGems((call.Now - away.StartedAt).TotalMinutes(), away.Minutes, row->ImmediateClearGem);
        // What was offered is charged, not the computed price. With a current price of 40 and a
        // full price of 100, an offer of 60 passes and costs 60, while 39 and 101 are refused.
        Require(offered >= price && offered <= row->ImmediateClearGem, "NotEnoughGem");
        player.Spend(Currency::Gem, offered);
        --state.ImmediateLeft;
    }
    else
        Require(offered == 0, "InvalidParameter");
    state.Away.erase(found);

    const int bonus = ElementBonus(call, *row, away.Souls);
    // Stays true until a reward that isn't empty has been handled, so blank entries at the front
    // don't use up the certain reward.
    bool first = true;
    for (const auto& reward : row->ItemInfos)
    {
        if (reward.Count <= 0 || reward.ItemProtoID == 0)
            continue;
        // The first reward skips the roll and carries the bonus, rounded down: 10 items with 15
        // percent give 10 * 115 / 100 = 11. Later ones are rolled, a Percent of 25 being a chance
        // of 0.25, and get no bonus.
        if (first || call.Random.Chance(reward.Percent / 100.0))
            player.GrantItem(reward.ItemProtoID, first ? reward.Count * (100 + bonus) / 100 : reward.Count);
        first = false;
    }
    JsonObject souls;
    // Each soul gets the row's full experience, not a share of it. One that the player no longer
    // owns is passed over.
    for (const int id : away.Souls)
        if (player.Souls.contains(id))
        {
            Soul& soul = player.OwnedSoul(id);
            player.GrantSoulExp(soul, row->GetExp);
            souls[std::to_string(id)] = Wire::Of(soul);
        }
    return Wire::WithMoney(player, {{"dispatchGemCount", state.ImmediateLeft},
                                    {"items", Wire::ChangedItemsById(player)},
                                    {"characters", std::move(souls)},
                                    {"quests", JsonObject()},
                                    {"achievements", JsonObject()}});
}

// The souls come back at once; the battle points stay spent.
JsonObject Cancel(Call& call)
{
    // The time isn't looked at, so cancelling a finished dispatch gives up its rewards as well.
    StateOf(call).Away.erase(Find(call, call.Body["dispatchId"].Int()));
    return {{"result", true}};
}

JsonObject Upgrade(Call& call)
{
    Account& player = call.Player();
    Dispatches& state = StateOf(call);
    const DispatchType type = KindNamed(call.Body["type"].Text());
    // A reference into the stored map, so the increment below is what saves the new level.
    int& level = state.Levels[type];
    Require(level < MaxLevel(call, type), "InvalidParameter");
    // Levels are developed one by one, at the next row's terms: from level 2, row 3 sets the gold
    // and the account level needed.
    const DispatchProto* next = RowOf(call, type, level + 1);
    Require(next != nullptr && !next->IsLock(), "InvalidParameter");
    Require(player.Level >= next->NeedAccountLevel, "LowLevel");
    player.Spend(Currency::Gold, next->UseGold);
    ++level;
    return Wire::WithMoney(player, {{"result", true}, {"level", level}});
}

void ReportLevels(Call& call, JsonObject& answer)
{
    Dispatches& state = StateOf(call);
    answer["dispatchJewelLevel"] = state.Levels[DispatchType::Jewel];
    answer["dispatchTrainingLevel"] = state.Levels[DispatchType::Training];
    answer["dispatchSpecialLevel"] = state.Levels[DispatchType::Special];
    answer["dispatchGemCount"] = state.ImmediateLeft;
}

// An account that starts with the dispatch lesson behind it has the first floor of each kind that its level reaches
// developed, as the lesson and the board's first steps leave a player; the floors above are for it to develop.
void DevelopFirstFloors(Call& call)
{
    Account& player = call.Player();
    if (!player.TutorialsDone.contains(kDispatchLesson))
        return;
    // Taking the larger value means that a level already above 1 is not lowered.
    for (const DispatchType type : {DispatchType::Jewel, DispatchType::Training})
        if (const DispatchProto* first = RowOf(call, type, 1);
            first && !first->IsLock() && player.Level >= first->NeedAccountLevel && MaxLevel(call, type) > 0)
            StateOf(call).Levels[type] = std::max(StateOf(call).Levels[type], 1);
}

// Sets the number instead of adding to it, so unused early finishes don't carry over.
void RefillImmediate(Call& call, NewDay)
{
    StateOf(call).ImmediateLeft = call.Tables.GameSettings.DispatchImmediateMaxCount;
}

// Constructing these objects ties the handlers to their paths and occasions; nothing else here
// calls them.
const Route kList("/dispatch/dispatchList", List);
const Route kStart("/dispatch/start", Start);
const Route kEnd("/dispatch/end", End);
const Route kCancel("/dispatch/cancel", Cancel);
const Route kUpgrade("/dispatch/upgrade", Upgrade);
const OnState kReportLevels(ReportLevels);
const OnNewDay kRefillImmediate(RefillImmediate);
const OnNewAccount kDevelopFirstFloors(DevelopFirstFloors);
} // namespace

// A dispatch whose time is up still counts, until End or Cancel removes it.
bool DispatchRoutes::IsAway(Account& player, int soulId)
{
    for (const Running& away : player.State<Dispatches>().Away)
        if (std::ranges::count(away.Souls, soulId) > 0)
            return true;
    return false;
}
} // namespace DevServer
