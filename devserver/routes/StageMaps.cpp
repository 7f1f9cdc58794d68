/*
 * Lists the player's progress on a chapter's story stages, pays chapter rewards for stars earned,
 * and grants a stage's rewards several times over in one sweep request. IsStoryStage decides for
 * all three which stages count. Stars come from the progress in the account's Stages, while
 * claimed chapter rewards are kept in ChapterRewardsTaken, which ReportChapterRewards adds to the
 * player's state. Both paying requests make their own checks before they grant anything.
 */
#include "core/data/GameTables.h"
#include "devserver/Route.h"
#include "devserver/account/StageRewards.h"
#include "devserver/account/Wire.h"
#include "engine/runtime/Format.h"

#include <bit>

namespace DevServer
{
// Chapter -> difficulty -> one flag per reward of the chapter's row, 1 once claimed.
struct ChapterRewardsTaken
{
    static constexpr const char* kName = "chapterRewards";

    // A list is only as long as the claims so far needed, so a missing flag means not claimed.
    std::map<int, std::map<int, std::vector<int>>> Taken;
};
STORED(ChapterRewardsTaken, Taken)

namespace
{
using Enumerations::RewardType;
using Enumerations::StageDifficulty;

constexpr int kSweepTicket = 232001;

bool IsStoryStage(const ProtoData::StageProto& stage)
{
    return (stage.StageType == Enumerations::StageType::DUNGEON || stage.StageType == Enumerations::StageType::BOSS) &&
           stage.Stage != 0;
}

JsonObject StageClearList(Call& call)
{
    Account& player = call.Player();
    const int chapter = call.Body["chapter"].Int();
    const auto difficulty = static_cast<StageDifficulty>(call.Body["difficulty"].Int());
    JsonArray rows;
    for (const auto& stage : call.Tables.Stages.Values())
    {
        if (!IsStoryStage(*stage) || stage->Chapter != chapter || stage->Difficulty != difficulty)
            continue;
        if (const Stage* progress = FindValue(player.Stages, stage->ID))
            rows.push_back(Wire::Of(stage->ID, *progress));
    }
    return {{"stageClearList", std::move(rows)}};
}

int StarsEarned(const Account& player, const GameTables& tables, int chapter, StageDifficulty difficulty)
{
    int stars = 0;
    for (const auto& [id, progress] : player.Stages)
    {
        const auto stage = tables.Stages.Find(id);
        // Stars is a set of bits, one for each star, so 0b101 adds two. An id that the stage table
        // does not have adds nothing.
        if (stage && IsStoryStage(*stage) && stage->Chapter == chapter && stage->Difficulty == difficulty)
            stars += std::popcount(static_cast<unsigned>(progress.Stars));
    }
    return stars;
}

JsonObject ClaimChapterReward(Call& call)
{
    Account& player = call.Player();
    const int chapter = call.Body["chapter"].Int();
    const int difficulty = call.Body["difficulty"].Int();
    const int index = call.Body["rewardIdx"].Int();
    const auto* rows = FindValue(call.Tables.ChapterClearRewards, chapter);
    const auto row = rows ? rows->Find(static_cast<StageDifficulty>(difficulty)) : nullptr;
    // The index comes from the request, so it is checked here before it is used on Values and on
    // the flags.
    Require(row && index >= 0 && index < std::ssize(row->Values), "InvalidParameter");
    const auto& reward = row->Values[index];
    Require(StarsEarned(player, call.Tables, chapter, row->Difficulty) >= reward.StarCount, "NotAllowAllClearReward");

    std::vector<int>& taken = player.State<ChapterRewardsTaken>().Taken[chapter][difficulty];
    // Grows the list when needed and never shrinks it: claiming index 2 first gives 0, 0, 0, while
    // a list of five stays at five.
    taken.resize(std::max<size_t>(taken.size(), index + 1), 0);
    Require(taken[index] == 0, "AlreadyAllClearReward");
    taken[index] = 1;

    player.Grant(reward.RewardType, reward.RewardValue, reward.RewardCount);
    // Totals, and 0 for what did not change.
    const auto total = [&](Currency currency) { return player.Gained(currency) > 0 ? player.Balance(currency) : 0; };
    return {{"gold", total(Currency::Gold)},
            {"bonusGem", total(Currency::Gem)},
            {"items", Wire::ChangedItems(player)},
            {"cardPieces", Wire::ChangedPieces(player)}};
}

void ReportChapterRewards(Call& call, JsonObject& state)
{
    JsonObject chapters;
    for (const auto& [chapter, difficulties] : call.Player().State<ChapterRewardsTaken>().Taken)
    {
        JsonObject byDifficulty;
        for (const auto& [difficulty, flags] : difficulties)
            byDifficulty[ToText(difficulty)] = JsonArray(flags.begin(), flags.end());
        chapters[ToText(chapter)] = std::move(byDifficulty);
    }
    state["chapterRewards"] = std::move(chapters);
}

JsonObject Sweep(Call& call)
{
    Account& player = call.Player();
    const auto stage = call.Tables.Stages.Find(call.Body["stageId"].Int());
    Require(stage && IsStoryStage(*stage), "InvalidStageId");
    Stage* progress = FindValue(player.Stages, stage->ID);
    const auto sweep = call.Tables.Sweeps.Find(stage->ID);
    Require(progress && sweep, "InvalidStageId");
    // Only the three lowest bits count here. A sweep row with three values needs 0b111; 0b011 has
    // two stars and is refused.
    Require(std::popcount(static_cast<unsigned>(progress->Stars & 0b111)) >= std::ssize(sweep->Values),
            "InvalidRequest");
    const int count = call.Body["sweepCount"].Int();
    const int maxPerTry = call.Tables.GameSettings.MaxSweepCountPerTry;
    // A cap of zero or less means no cap for one try. The lower bound keeps out zero and negative
    // counts, which would make the costs below zero or negative.
    Require(count >= 1 && (maxPerTry <= 0 || count <= maxPerTry), "InvalidParameter");
    // With SweepMaxCount 10 and SweepsToday 7, a count of 3 passes and 4 is refused.
    Require(count <= sweep->SweepMaxCount - progress->SweepsToday, "LowStageLimitCount");
    const Team& team = StageRewards::RequireTeam(player, call.Body["teamPos"].Int());

    player.Spend(Currency::BattlePoint, stage->BattlePoint * count);
    // One ticket a sweep, whatever the row asks; the client takes them off its own count.
    player.SpendItem(kSweepTicket, count);
    progress->SweepsToday += count;
    // Each sweep is a grant of its own, while the deed below is reported once with the whole
    // count.
    for (int sweepNumber = 0; sweepNumber < count; ++sweepNumber)
        StageRewards::Grant(call, *stage, team);
    OnDeed::Run(call, {"STAGE_SWEEP", count, stage->ID});

    JsonObject answer = StageRewards::Earnings(player, team);
    JsonArray items;
    for (auto& item : answer["items"].as_array())
    {
        // The ticket's entry is left out of the answer because the client does that subtraction
        // itself; the entries kept are moved into a new array.
        if (item.as_object().at("proto_id").to_number<int>() != kSweepTicket)
            items.push_back(std::move(item));
    }
    answer["items"] = std::move(items);
    answer["charExp"] = StageRewards::SoulExp(*stage, team, count);
    // SweepsToday already includes this request, so this is what is left after it.
    answer["sweepCount"] = sweep->SweepMaxCount - progress->SweepsToday;
    return answer;
}

const Route kStageClearList("/adventure/stage_clear_list", StageClearList);
const Route kChapterReward("/user/allStageRewards", ClaimChapterReward);
const Route kSweep("/adventure/sweep", Sweep);
const OnState kReportChapterRewards(ReportChapterRewards);
} // namespace
} // namespace DevServer
