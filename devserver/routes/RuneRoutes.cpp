#include "core/data/GameTables.h"
#include "devserver/Dice.h"
#include "devserver/Route.h"

namespace DevServer
{
namespace
{
using ProtoData::RuneItemProto;

// The level whose runes mix two at a time into the last level.
constexpr int kPairLevel = 6;
constexpr int kPairCopies = 2;
// Bounds what one request may name.
constexpr size_t kMaxStacks = 4;
constexpr int kMaxUpgrades = 99;

int WornCopies(const Account& player, uint64_t stackId)
{
    int worn = 0;
    for (const auto& [id, soul] : player.Souls)
        worn += static_cast<int>(std::ranges::count(soul.Runes, stackId));
    return worn;
}

struct Placed
{
    uint64_t Id = 0;
    int Copies = 0;
    const RuneItemProto* Proto = nullptr;
};

// The stacks that "itemIds" names, each a rune below the last level with that many free copies, all of one level.
std::vector<Placed> PlacedRunes(Call& call)
{
    Account& player = call.Player();
    const std::vector<Field> named = call.Body["itemIds"].Each();
    Require(!named.empty() && named.size() <= kMaxStacks, "InvalidParameter");
    std::vector<Placed> placed;
    for (const Field& entry : named)
    {
        const uint64_t id = entry.IdKey();
        const int copies = entry.Int();
        const auto found = player.Items.find(id);
        Require(found != player.Items.end(), "InvalidItemId");
        const auto proto = call.Tables.Items.rune.Find(found->second.ProtoId);
        Require(proto != nullptr, "InvalidItemType");
        Require(proto->Level < call.Tables.GameSettings.RuneUpGradeMaxLv, "InvalidItem");
        Require(copies >= 1 && copies <= found->second.Count - WornCopies(player, id), "NotEnoughMaterialCount");
        Require(placed.empty() || placed.front().Proto->Level == proto->Level, "InvalidItem");
        placed.push_back({id, copies, proto.get()});
    }
    return placed;
}

int Copies(const std::vector<Placed>& placed)
{
    int total = 0;
    for (const Placed& stack : placed)
        total += stack.Copies;
    return total;
}

int CostAt(const std::vector<int>& table, int level)
{
    Require(level >= 1 && level <= static_cast<int>(table.size()), "InvalidItem");
    return table[level - 1];
}

const RuneItemProto* NextLevel(const Call& call, const RuneItemProto& rune)
{
    for (const auto& next : call.Tables.Items.rune.Values())
        if (next->eSubType == rune.eSubType && next->Level == rune.Level + 1)
            return next.get();
    return nullptr;
}

// A rune of any kind at the level.
const RuneItemProto& AnyAtLevel(Call& call, int level)
{
    std::vector<const RuneItemProto*> choices;
    for (const auto& rune : call.Tables.Items.rune.Values())
        if (rune->Level == level)
            choices.push_back(rune.get());
    Require(!choices.empty(), "InvalidItem");
    return *call.Random.Pick(choices);
}

// Spends the copies and the gold, grants the result and answers with the result's stack. The client takes the copies
// off its stacks itself.
JsonObject Process(Call& call, const std::vector<Placed>& placed, int gold, const RuneItemProto& result, int made)
{
    Account& player = call.Player();
    player.Spend(Currency::Gold, gold);
    for (const Placed& stack : placed)
        player.SpendStack(stack.Id, stack.Copies);
    player.ForgetChanges();
    player.GrantItem(result.ID, made);
    const auto gained = player.ItemGains();
    Require(!gained.empty(), "InvalidItem");
    const Item& stack = player.ChangedItem(gained.begin()->first);
    return Wire::WithMoney(player, {{"result", true}, {"showItemInfos", Wire::Of(stack, made)}});
}

// A random rune one level above the placed ones, which missions count as a mix.
JsonObject Mix(Call& call, const std::vector<Placed>& placed, int level)
{
    JsonObject answer =
        Process(call, placed, CostAt(call.Tables.GameSettings.RuneMixCost, level), AnyAtLevel(call, level + 1), 1);
    OnDeed::Run(call, {"RUNE_MIX", 1, placed.front().Proto->ID});
    return answer;
}

// Four copies of one stack, as many times as the request asks, each giving the same rune one level up.
JsonObject UpgradeRune(Call& call)
{
    const std::vector<Placed> placed = PlacedRunes(call);
    Require(placed.size() == 1, "InvalidParameter");
    const int perUpgrade = call.Tables.GameSettings.RuneUpgradeCount;
    const Placed& stack = placed.front();
    Require(perUpgrade > 0 && stack.Copies % perUpgrade == 0, "InvalidParameter");
    const int upgrades = stack.Copies / perUpgrade;
    Require(upgrades <= kMaxUpgrades, "InvalidParameter");
    const RuneItemProto* next = NextLevel(call, *stack.Proto);
    Require(next != nullptr, "InvalidItem");
    const int gold = upgrades * CostAt(call.Tables.GameSettings.RuneUpgradeCost, stack.Proto->Level);
    return Process(call, placed, gold, *next, upgrades);
}

// Four copies of one level, of any kinds, give a random rune one level up.
JsonObject MixRune(Call& call)
{
    const std::vector<Placed> placed = PlacedRunes(call);
    Require(Copies(placed) == call.Tables.GameSettings.RuneUpgradeCount, "InvalidParameter");
    const int level = placed.front().Proto->Level;
    Require(level != kPairLevel, "InvalidItem");
    return Mix(call, placed, level);
}

// Two runes of the level below the last give a random rune of the last level.
JsonObject MixRuneGrade(Call& call)
{
    const std::vector<Placed> placed = PlacedRunes(call);
    Require(Copies(placed) == kPairCopies, "InvalidParameter");
    const int level = placed.front().Proto->Level;
    Require(level == kPairLevel, "InvalidItem");
    return Mix(call, placed, level);
}

const Route kUpgradeRune("/item/up_rune", UpgradeRune);
const Route kMixRune("/item/mix_rune", MixRune);
const Route kMixRuneGrade("/item/mix_rune_grade", MixRuneGrade);
} // namespace
} // namespace DevServer
