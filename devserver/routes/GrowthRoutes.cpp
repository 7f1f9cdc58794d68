#include "core/data/GameTables.h"
#include "devserver/Route.h"

namespace DevServer
{
namespace
{
using Enumerations::ConsumableItemType;

// One request uses at most this many tokens.
constexpr int kMostTokens = 99;

struct ExpToken
{
    uint64_t StackId;
    int Held;
    const ProtoData::ConsumableItemProto& Proto;
};

// The request names the stack by the low 32 bits of its id. An account's stack ids are numbered on from its own
// base, far fewer than 2^32 of them, so no two of its stacks share those bits.
ExpToken NamedToken(Call& call, Account& player)
{
    const uint64_t sent = call.Body["itemId"].Id();
    Require(sent <= std::numeric_limits<uint32_t>::max(), "InvalidItemId");
    const auto found = std::ranges::find_if(
        player.Items, [&](const auto& stack) { return static_cast<uint32_t>(stack.first) == sent; });
    Require(found != player.Items.end() && found->second.Count > 0, "InvalidItemId");
    const uint64_t id = found->first;
    const auto proto = call.Tables.Items.consumable.Find(found->second.ProtoId);
    Require(proto && proto->SubType == ConsumableItemType::EXPTOKEN, "InvalidItemType");
    return {id, found->second.Count, *proto};
}

// The fewest tokens of `each` experience that take the soul to its cap, or `limit` when it takes more.
int TokensToCap(const GameTables& tables, const Soul& soul, int64_t each, int limit)
{
    const int cap = tables.GameSettings.GetSoulMaxLevel(soul.Grade, soul.GradeStep);
    int64_t needed = -soul.Exp;
    for (int level = soul.Level; level < cap && tables.Stats.ContainsKey(level); ++level)
        needed += tables.Stats[level]->Exp;
    if (each <= 0)
        return limit;
    return static_cast<int>(std::clamp<int64_t>((needed + each - 1) / each, 1, limit));
}

JsonObject UseExpToken(Call& call)
{
    Account& player = call.Player();
    Soul& soul = player.OwnedSoul(call.Body["skinId"].Int());
    const ExpToken token = NamedToken(call, player);
    const int count = call.Body["count"].Int();
    Require(count <= token.Held, "NotEnoughMaterialCount");
    Require(count >= 1 && count <= kMostTokens, "InvalidParameter");
    Require(soul.Level >= token.Proto.MinLevel, "LowLevel");
    const int cap = call.Tables.GameSettings.GetSoulMaxLevel(soul.Grade, soul.GradeStep);
    Require(soul.Level < cap && call.Tables.Stats.ContainsKey(soul.Level), "InvalidRequest");

    // Tokens beyond what reaches the cap are not taken.
    const int used = TokensToCap(call.Tables, soul, token.Proto.MainPropertyValue, count);
    player.SpendStack(token.StackId, used);
    const int before = soul.Level;
    player.GrantSoulExp(soul, static_cast<int64_t>(used) * token.Proto.MainPropertyValue);
    if (soul.Level > before)
        OnDeed::Run(call, {"SOUL_LEVEL_UP", soul.Level - before, soul.Id});
    return {{"useCount", used}, {"characters", JsonObject{{std::to_string(soul.Id), Wire::Of(soul)}}}};
}
const Route kUseExpToken("/character/use_exp_token", UseExpToken);
} // namespace
} // namespace DevServer
