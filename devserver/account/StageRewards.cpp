/*
 * Pays out stage clears and describes the result for the answer. RequireTeam picks the team, Grant
 * is run for one clear at a time, and Earnings then reads the account and its record of this
 * request's gains, so it belongs after the last Grant. Level-ups are announced through OnDeed as
 * they happen.
 */
#include "devserver/account/StageRewards.h"

#include "core/data/GameTables.h"
#include "devserver/Dice.h"
#include "devserver/Route.h"
#include "devserver/account/Wire.h"
#include "engine/runtime/Format.h"

namespace DevServer::StageRewards
{
namespace
{
using Enumerations::RewardType;

// Of each grade of dropped equipment, from the lowest.
const std::vector<double> kGradeWeights = {50, 30, 14, 5, 1};

// A lazy view that skips empty places. It refers to the team passed in, which has to outlive it.
auto Members(const Team& team)
{
    return team | std::views::filter([](int id) { return id != 0; });
}

// Also books the pieces it lets through. With a limit of 10 and 8 taken today, a roll of 5 yields
// 2 and the count stands at 10; the next roll yields 0. A limit of 0 or less, or a stage without
// an entry, means no cap.
int PiecesWithinDailyLimit(Account& player, const ProtoData::StageProto& stage, int count)
{
    Stage* progress = FindValue(player.Stages, stage.ID);
    if (!progress || stage.SoulPieceDailyLimit <= 0)
        return count;
    count = std::clamp(stage.SoulPieceDailyLimit - progress->PiecesToday, 0, count);
    progress->PiecesToday += count;
    return count;
}

void RollDrops(Call& call, const ProtoData::StageProto& stage)
{
    const ProtoData::ItemDropProtoSet& drops = call.Tables.AdventureItemDrops;
    if (!drops.HasGroup(stage.DropGroupID))
        return;
    Account& player = call.Player();
    for (const auto& drop : drops.GetWithGroupID(stage.DropGroupID))
    {
        const bool isForPassHolders = drop->UserType != 0;
        // Drops for pass holders are skipped before the dice are thrown, so they use up no roll.
        if (isForPassHolders || !call.Random.Chance(drop->DropRate))
            continue;
        int count = call.Random.Between(drop->DropNumMin, drop->DropNumMax);
        if (drop->eMain_Type == RewardType::CARD_PIECE)
            count = PiecesWithinDailyLimit(player, stage, count);
        // The index drawn from the weights is the grade, 0 to 4. It is rolled for each item drop,
        // whatever the item's kind. Pieces that the daily limit cut to 0 fall through both
        // branches.
        if (drop->eMain_Type == RewardType::ITEM)
            player.GrantItem(drop->ItemID, count, static_cast<int>(call.Random.Weighted(kGradeWeights)));
        else if (count > 0)
            player.Grant(drop->eMain_Type, drop->ItemID, count);
    }
}
} // namespace

// Fails the same way for an unknown number and for a team with only empty places. The reference
// points into the player's own teams.
const Team& RequireTeam(Account& player, int teamNumber)
{
    const Team* team = FindValue(player.Teams, teamNumber);
    Require(team && !Members(*team).empty(), "NoPartyMember");
    return *team;
}

void Grant(Call& call, const ProtoData::StageProto& stage, const Team& team)
{
    Account& player = call.Player();
    RollDrops(call, stage);
    player.Grant(Currency::Gold, stage.RewardGold);

    // Kept to tell how far one payment carried the account: from 10 to 12 is one deed with a count
    // of 2.
    const int accountLevel = player.Level;
    player.GrantExp(stage.RewardExp);
    if (player.Level > accountLevel)
        OnDeed::Run(call, {"ACCOUNT_LEVEL_UP", player.Level - accountLevel});

    // The experience is not shared out: each member gets the full amount.
    for (const int id : Members(team))
    {
        Soul& soul = player.OwnedSoul(id);
        const int level = soul.Level;
        player.GrantSoulExp(soul, stage.RewardExp);
        if (soul.Level > level)
            OnDeed::Run(call, {"SOUL_LEVEL_UP", soul.Level - level, id});
    }
}

JsonObject CompletedSouls(Account& player)
{
    // The ids are copied out first, so that completing a soul cannot disturb the record being
    // walked.
    std::vector<int> gathered;
    for (const auto& [id, gained] : player.PieceGains())
        gathered.push_back(id);
    JsonObject souls;
    for (const int id : gathered)
        if (const Soul* soul = player.CompleteFromPieces(id))
            souls[ToText(id)] = Wire::Of(*soul);
    return souls;
}

JsonObject Earnings(Account& player, const Team& team)
{
    // Souls are completed before the rest is read, so the piece counts and other figures below
    // show the account as it stands afterwards.
    JsonObject completed = CompletedSouls(player);
    JsonObject souls;
    for (const int id : Members(team))
        souls[ToText(id)] = Wire::Of(player.OwnedSoul(id));
    return Wire::WithMoney(player, {{"level", player.Level},
                                    {"exp", player.Exp},
                                    {"lastPlayedStage", player.LastPlayedStage},
                                    {"battlePoint", Wire::BattlePoint(player)},
                                    {"items", Wire::ChangedItems(player)},
                                    {"cardPieces", Wire::ChangedPieces(player)},
                                    {"getCharacterInfo", std::move(completed)},
                                    {"characters", std::move(souls)}});
}

// Worked out from the stage and not from the souls: 120 experience and 3 clears show as 360 for
// each member.
JsonObject SoulExp(const ProtoData::StageProto& stage, const Team& team, int clears)
{
    JsonObject gains;
    for (const int id : Members(team))
        gains[ToText(id)] = stage.RewardExp * clears;
    return gains;
}
} // namespace DevServer::StageRewards
