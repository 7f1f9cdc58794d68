/*
 * Serves the requests that make souls grow: experience tokens, limit breaks and grade ups, skill
 * levels, attribution re-rolls and the synthesis of pieces. A handler reads ids and counts from
 * the call's body, checks them with Require against the account and the game tables, spends the
 * cost, changes the account and answers with the new state as JSON. The account is the state that
 * the handlers share. Route constants tie the request paths to the handlers, and steps that count
 * as deeds are reported through OnDeed after the change is made.
 */
#include "core/containers/CollectionExtensions.h"
#include "core/data/GameTables.h"
#include "devserver/Route.h"

#include <set>

namespace DevServer
{
namespace
{
using Enumerations::ConsumableItemType;

// One request uses at most this many tokens.
constexpr int kMostTokens = 99;

// A stack of tokens as resolved from a request. Proto is a reference, so the token must not
// outlive the table record behind it. Held is the count at the time of the lookup and does not
// follow later spending.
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
    // The stored id is cut to 32 bits for the comparison and the sent one is not: a stack with id
    // 4294967303, which is 2^32 + 7, is found by a sent 7.
    const auto found = std::ranges::find_if(
        player.Items, [&](const auto& stack) { return static_cast<uint32_t>(stack.first) == sent; });
    // A stack that is found with a count of zero is answered like one that is missing.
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
    // Experience the soul already holds counts toward the goal, so the sum starts at or below
    // zero.
    int64_t needed = -soul.Exp;
    // Adds the rows from the current level up to, but not including, the cap: a row's Exp is the
    // price of leaving that level. A level absent from the table ends the sum early.
    for (int level = soul.Level; level < cap && tables.Stats.ContainsKey(level); ++level)
        needed += tables.Stats[level]->Exp;
    // Keeps the division below from dividing by zero; tokens that give nothing never reach the
    // cap, so the limit is the answer.
    if (each <= 0)
        return limit;
    // Rounds up: with 750 still needed and 300 a token, (750 + 299) / 300 gives 3. The clamp needs
    // a limit of at least 1, which UseExpToken has checked before it calls.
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
    // A soul at its cap, or at a level the table lacks, has to be refused here: TokensToCap
    // returns at least 1, so a token would be spent with no level left to gain.
    Require(soul.Level < cap && call.Tables.Stats.ContainsKey(soul.Level), "InvalidRequest");

    // Tokens beyond what reaches the cap are not taken.
    const int used = TokensToCap(call.Tables, soul, token.Proto.MainPropertyValue, count);
    player.SpendStack(token.StackId, used);
    // Kept because one grant can raise the level by several. The deed reports the difference, so a
    // rise from 10 to 13 counts as 3.
    const int before = soul.Level;
    player.GrantSoulExp(soul, static_cast<int64_t>(used) * token.Proto.MainPropertyValue);
    if (soul.Level > before)
        OnDeed::Run(call, {"SOUL_LEVEL_UP", soul.Level - before, soul.Id});
    return {{"useCount", used}, {"characters", JsonObject{{std::to_string(soul.Id), Wire::Of(soul)}}}};
}
const Route kUseExpToken("/character/use_exp_token", UseExpToken);

// Limit breaks come before each grade up, and pieces lead no further than this grade.
constexpr int kLastLimitBreakStep = 4;
constexpr int kLastGradeByPieces = 5;
constexpr float kLimitBreakPieceShare = 0.2f;
constexpr int kLimitBreak = 1;
constexpr int kGradeUp = 2;

// Pieces for the soul's next limit break or grade up, or 0 when pieces lead no further. A step
// costs a fifth of the number listed for the current grade, with fractions dropped: a listed 100
// asks 20 for each of the four limit breaks and 20 for the grade up that follows them.
int PiecesForNextStep(const ProtoData::SoulProto& proto, const Soul& soul)
{
    // The size check also keeps at() below from throwing when the list is shorter than the grade.
    if (soul.Grade > kLastGradeByPieces || soul.Grade >= std::ssize(proto.iNumberPieces))
        return 0;
    return static_cast<int>(static_cast<float>(proto.iNumberPieces.at(soul.Grade)) * kLimitBreakPieceShare);
}

JsonObject SoulById(const Soul& soul)
{
    return JsonObject{{std::to_string(soul.Id), Wire::Of(soul)}};
}

// One call makes one step. While GradeStep is below 4 the step is a limit break; at 4 the grade
// rises and GradeStep returns to 0, so a full grade takes five calls.
JsonObject GradeUp(Call& call)
{
    Account& player = call.Player();
    Soul& soul = player.OwnedSoul(call.Body["skinId"].Int());
    const auto& proto = *call.Tables.Souls[soul.Id];
    const int grades = static_cast<int>(call.Tables.GameSettings.SoulLimitLevels.size());
    const int needed = PiecesForNextStep(proto, soul);
    const bool limitBreak = soul.GradeStep < kLastLimitBreakStep;
    // At the top grade, limit breaks still go through as long as they have a price; only the grade
    // up is refused there.
    Require(needed > 0 && (limitBreak || soul.Grade < grades), "MaxGradeSkin");
    player.SpendPieces(soul.Id, needed);
    if (limitBreak)
        ++soul.GradeStep;
    else
    {
        // The grade must rise before the slot is worked out from it: going from grade 1 to 2 fills
        // slot 1.
        ++soul.Grade;
        soul.GradeStep = 0;
        // Each grade above the first brings the attribution of its slot.
        if (const size_t slot = soul.Grade - 1; slot < soul.Attributions.size())
            soul.Attributions[slot] = player.RollAttribution(soul);
        OnDeed::Run(call, {"SOUL_GRADE_UP", 1, soul.Id});
    }
    return {{"result", true},
            {"type", limitBreak ? kLimitBreak : kGradeUp},
            {"cardPieces", JsonObject{{std::to_string(soul.Id), ValueOr(player.Pieces, soul.Id)}}},
            {"grade_step", soul.GradeStep},
            {"getCharacterInfo", SoulById(soul)}};
}
const Route kGradeUpRoute("/character/grade_up", GradeUp);

// What both kinds of skill share of a level's record.
struct SkillLevel
{
    int Level;
    int Gold;
    int ItemId;
    int ItemCount;
    int BookId;
    int BookCount;
    float Percent;
    int NextId;
    int NextLevel;
};

// A template because active and passive records are separate types with the same members. Costs
// and chance come from the record of the current level, NextId and NextLevel from the one it
// upgrades to. If that one is absent or locked for enchanting, the skill is at its top.
template <class Record>
SkillLevel LevelOf(const Record& record)
{
    const auto next = record.UpgradeProto();
    Require(next && !next->IsLockEnchant(), "AlreadyMaxSkillLevel");
    return {record.iLevel,
            record.iGold,
            record.iReqItemID,
            record.iReqItemCnt,
            record.iReqSkillBookID,
            record.iReqSkillBookCnt,
            record.EnchantPercent(),
            next->ID,
            next->iLevel};
}

constexpr float kFullChance = 100;

// The chance is rolled here; a failure costs as much as a success.
JsonObject EnchantSkill(Call& call, bool passive)
{
    Account& player = call.Player();
    Soul& soul = player.OwnedSoul(call.Body["skinId"].Int());
    const int skillId = call.Body["skillId"].Int();
    // Points into the soul itself, so that writing NextId through it on success replaces the skill
    // in place. For an active skill it stays null until the loop finds the id; an id of 0 matches
    // no active slot.
    int* slot = passive ? &soul.Passive : nullptr;
    for (int& active : soul.Skills)
        if (!passive && active == skillId && skillId != 0)
            slot = &active;
    // For a passive the pointer was set without a comparison, so this is also where its id is
    // checked.
    Require(slot && *slot == skillId, "InvalidSkill");

    SkillLevel level{};
    if (passive)
    {
        const auto record = call.Tables.Passives.Find(skillId);
        Require(record != nullptr, "InvalidSkill");
        level = LevelOf(*record);
    }
    else
    {
        const auto record = call.Tables.Skills.Find(skillId);
        Require(record != nullptr, "InvalidSkill");
        level = LevelOf(*record);
    }
    const auto& settings = call.Tables.GameSettings;
    Require(level.Level < settings.SkillMaxLevel, "AlreadyMaxSkillLevel");
    // The list starts at 0 and skill levels at 1: leaving level 3 needs the soul level at index 2.
    // The range test comes first because it guards that index.
    Require(level.Level >= 1 && level.Level <= std::ssize(settings.SkillNeedSoulLevel) &&
                soul.Level >= settings.SkillNeedSoulLevel[level.Level - 1],
            "LowLevel");

    float chance = level.Percent;
    if (const int capsule = call.Body["useItemProtoId"].Int(); capsule != 0)
    {
        const auto proto = call.Tables.Items.consumable.Find(capsule);
        Require(proto && proto->SubType == ConsumableItemType::PASSIVECAPSULE, "InvalidItemType");
        player.SpendItem(capsule, 1);
        chance += static_cast<float>(proto->MainPropertyValue);
    }
    player.Spend(Currency::Gold, level.Gold);
    if (level.BookId != 0 && level.BookCount > 0)
        player.SpendItem(level.BookId, level.BookCount, "NotEnoughSkillBook");
    if (level.ItemId != 0 && level.ItemCount > 0)
        player.SpendItem(level.ItemId, level.ItemCount);

    // Percent becomes a share of one: 30 with a capsule worth 20 gives 0.5, while 90 with the same
    // capsule is held at 100 and gives 1.
    const bool success = call.Random.Chance(std::min(chance, kFullChance) / kFullChance);
    if (success)
    {
        *slot = level.NextId;
        OnDeed::Run(call, {passive ? "PASSIVE_LEVEL_UP" : "ACTIVE_LEVEL_UP", 1, soul.Id});
    }
    // After a failure the answer repeats the old id and level, but the items and gold in it are
    // already reduced.
    return {{"result", success},
            {"skillId", skillId},
            {"upgradeSkillId", success ? level.NextId : skillId},
            {"upgradeSkillLevel", success ? level.NextLevel : level.Level},
            {"showItemInfos", Wire::ChangedItems(player)},
            {"gold", player.Balance(Currency::Gold)}};
}
// Handlers take the call alone, so this one and EnchantPassive fix the flag for the shared
// EnchantSkill.
JsonObject EnchantActive(Call& call)
{
    return EnchantSkill(call, false);
}
JsonObject EnchantPassive(Call& call)
{
    return EnchantSkill(call, true);
}
const Route kEnchantActive("/character/skill_levelup", EnchantActive);
const Route kEnchantPassive("/character/passive_levelup", EnchantPassive);

// Re-rolls the attribution that a grade brought: free a few times, then for gems.
JsonObject ChangeAttribution(Call& call)
{
    Account& player = call.Player();
    Soul& soul = player.OwnedSoul(call.Body["skinId"].Int());
    const int grade = call.Body["pos"].Int();
    const auto& settings = call.Tables.GameSettings;
    // The request names the grade, counted from 1, and not the slot: pos 2 is slot 1. Grade 1 is
    // refused.
    Require(grade >= 2 && grade <= std::ssize(soul.Attributions), "InvalidParameter");
    Require(soul.Grade >= grade, "InvalidGrade");
    const size_t slot = grade - 1;
    // These two lists belong to the settings and can be shorter than the soul's own, so each is
    // checked before it is indexed.
    Require(slot < settings.SoulUpgradeFree.size() && slot < settings.SoulUpgradeCash.size(), "InvalidParameter");
    // With 3 free changes listed for the slot, counts 0, 1 and 2 cost nothing and the fourth
    // change is paid for. The count is kept for each slot and rises after free and paid changes
    // alike.
    if (soul.AttributionChanges[slot] >= settings.SoulUpgradeFree[slot])
        player.Spend(Currency::Gem, settings.SoulUpgradeCash[slot]);
    soul.Attributions[slot] = player.RollAttribution(soul);
    ++soul.AttributionChanges[slot];
    return {{"paidGem", player.Balance(Currency::PaidGem)},
            {"bonusGem", player.Balance(Currency::Gem)},
            {"getCharacterInfo", SoulById(soul)}};
}
const Route kChangeAttribution("/character/change_soul_property", ChangeAttribution);

// Spare pieces of souls of one grade make pieces of souls of the next.
constexpr int kPieceSynthesis = 3;
constexpr int kPaidInGold = 1;
// Bounds the loop of picks and keeps the price within an int: 1000 syntheses at 10,000 gold come
// to 10,000,000.
constexpr int kMostSyntheses = 1000;
// What one synthesis yields.
constexpr int kPiecesMade = 1;

// The price of one synthesis that starts from pieces of Grade. PieceCosts shows these rows to the
// client and SynthesisePieces charges by them, so a changed row takes effect in both.
struct PieceCost
{
    int Grade;
    int NeedCount;
    int Gold;
};
// A grade without a row here cannot be synthesised, since SynthesisePieces looks up its price by
// grade.
constexpr std::array kPieceCosts{PieceCost{1, 5, 2'000}, PieceCost{2, 5, 10'000}};

JsonObject PieceCosts(Call&)
{
    JsonArray rows;
    for (const PieceCost& cost : kPieceCosts)
        rows.push_back(JsonObject{{"grade", cost.Grade},
                                  {"changeType", kPieceSynthesis},
                                  {"needCount", cost.NeedCount},
                                  {"costType", kPaidInGold},
                                  {"cost", cost.Gold}});
    return {{"cost", std::move(rows)}};
}
const Route kPieceCostsRoute("/character/change_card_cost", PieceCosts);

// The request's two lists run in parallel, one soul id to one amount. Three syntheses from grade 1
// take exactly 15 pieces and 6,000 gold, and make three picks among the souls that start at grade
// 2.
JsonObject SynthesisePieces(Call& call)
{
    Account& player = call.Player();
    const int grade = call.Body["changeGrade"].Int();
    const auto cost = std::ranges::find(kPieceCosts, grade, &PieceCost::Grade);
    Require(cost != kPieceCosts.end() && call.Body["changeType"].Int() == kPieceSynthesis, "InvalidParameter");
    const int count = call.Body["changeCount"].Int();
    Require(count >= 1 && count <= kMostSyntheses, "InvalidParameter");
    const auto ids = call.Body["protoIds"].Ints();
    const auto amounts = call.Body["protoIdsCount"].Ints();
    Require(ids.size() == amounts.size() && !ids.empty(), "InvalidParameter");

    JsonArray consumed;
    std::set<int> seen;
    // Held in 64 bits because the amounts come from the request and their sum need not fit an int.
    int64_t total = 0;
    for (size_t at = 0; at < ids.size(); ++at)
    {
        const int id = ids[at];
        const int amount = amounts[at];
        const auto proto = call.Tables.Souls.Find(id);
        // The insert fails for an id that was already listed, so a soul can appear only once.
        Require(proto && proto->iDefaultGrade == grade && seen.insert(id).second && amount >= 1, "InvalidSkinId");
        // A soul owned at its starting grade keeps its pieces for its own growth.
        const Soul* owned = FindValue(player.Souls, id);
        Require(!owned || owned->Grade != proto->iDefaultGrade, "NotEnoughPiece");
        player.SpendPieces(id, amount);
        total += amount;
        // The amount in this entry is what remains after the spending, not what was taken.
        consumed.push_back(JsonObject{{"protoId", id}, {"amount", ValueOr(player.Pieces, id)}});
    }
    // The sum has to match exactly; a surplus is refused just like a shortage.
    Require(total == static_cast<int64_t>(count) * cost->NeedCount, "InvalidParameter");
    const int gold = cost->Gold * count;
    player.Spend(Currency::Gold, gold);

    std::vector<int> targets;
    for (const auto& proto : call.Tables.Souls.Values())
        if (proto->iDefaultGrade == grade + 1)
            targets.push_back(proto->ID);
    Require(!targets.empty(), "InvalidGrade");
    // Picks are gathered by soul: three picks that hit one soul twice become two entries, with
    // amounts 2 and 1.
    std::map<int, int> made;
    for (int synthesis = 0; synthesis < count; ++synthesis)
        made[call.Random.Pick(targets)] += kPiecesMade;
    JsonArray gained;
    JsonObject completed;
    JsonArray completedPieces;
    for (const auto& [id, amount] : made)
    {
        player.GrantPieces(id, amount);
        gained.push_back(JsonObject{{"protoId", id}, {"amount", amount}});
        // Comes after the grant so that the new pieces are there for the completion. Null means
        // that no soul was completed, and the remaining pieces are read only after a completion.
        if (const Soul* soul = player.CompleteFromPieces(id))
        {
            completed[std::to_string(id)] = Wire::Of(*soul);
            completedPieces.push_back(JsonObject{{"protoId", id}, {"amount", ValueOr(player.Pieces, id)}});
        }
    }
    return {{"changeGrade", grade},
            {"changeType", kPieceSynthesis},
            {"changeCount", count},
            {"selectJob", 0},
            {"getProtoIds", std::move(gained)},
            {"consumeGold", gold},
            {"goldAmount", player.Balance(Currency::Gold)},
            {"consumeGem", 0},
            {"paidGemAmount", player.Balance(Currency::PaidGem)},
            {"bonusGemAmount", player.Balance(Currency::Gem)},
            {"consumeInfo", std::move(consumed)},
            {"newCharacter", std::move(completed)},
            {"newCharacterPieceInfo", std::move(completedPieces)}};
}
const Route kSynthesisePieces("/character/change_card_piece", SynthesisePieces);

} // namespace
} // namespace DevServer
