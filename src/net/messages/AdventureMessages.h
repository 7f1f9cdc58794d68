#pragma once

#include "core/state/FriendData.h"
#include "net/messages/BattleEndMessages.h"

namespace NetworkMessages
{
struct AdventureSweepResponse : StageEarnings
{
    struct ApplyResult : StageOutcome
    {
        std::optional<int> AccountLevel;
        std::optional<int> Exp;

        // Writes the account's level and experience, which the merge leaves for the screen to animate.
        void ApplyUserData() const { Merges::AccountLevel(AccountLevel, Exp); }
    };

    OrderedMap<int, int> SoulExp;
    int SweepCount = 0;

    Shared<ApplyResult> Apply() const;
    // The stage's sweeps of the day, which the sweep's window stores once its result is open.
    void ApplySweepCount(int stageId) const;
    static void Describe(Members<AdventureSweepResponse>& m);
};

struct AdventureSweepRequest
{
    static constexpr ServerUri kUri{"/adventure/sweep"};
    using Response = AdventureSweepResponse;

    int StageID = 0;
    int TeamPos = 0;
    int SweepCount = 0;

    static void Describe(Members<AdventureSweepRequest>& m);
};

// The tower screen merges it.
struct InfinityTowerSweepResponse
{
    std::optional<int> CashGem;
    std::optional<int> BonusGem;
    std::optional<int> Gold;
    int GetGold = 0;
    int GetBonusGem = 0;
    ItemList Items;
    std::optional<int> TowerSweepCount;
    std::optional<int> TowerSweepFreeCount;
    std::optional<int> TowerSweepUseGem;
    ResponseUtility::QuestMap Dic_Quest;
    ResponseUtility::AchievementMap ModifiedAchievements;

    static void Describe(Members<InfinityTowerSweepResponse>& m);
};

// The type is 1 when the sweep costs gems, else 0.
struct InfinityTowerSweepRequest
{
    static constexpr ServerUri kUri{"/adventure/tower_sweep"};
    using Response = InfinityTowerSweepResponse;

    int Type = 0;

    static void Describe(Members<InfinityTowerSweepRequest>& m);
};

// The friends by their highest floor.
struct InfinityTowerFriendResponse
{
    OrderedMap<int, std::vector<Shared<FriendData>>> Dic_Friend;

    static void Describe(Members<InfinityTowerFriendResponse>& m);
};

struct InfinityTowerFriendRequest
{
    static constexpr ServerUri kUri{"/adventure/tower_ranker"};
    using Response = InfinityTowerFriendResponse;
};

// Gold and gems are totals, and 0 when they did not change.
struct ChapterClearRewardResponse
{
    int Gold = 0;
    int Gem = 0;
    ItemList ReceivedItems;
    std::vector<CardData> ReceivedCardItems;

    RewardList Apply() const;
    static void Describe(Members<ChapterClearRewardResponse>& m);
};

struct ChapterClearRewardRequest
{
    static constexpr ServerUri kUri{"/user/allStageRewards"};
    using Response = ChapterClearRewardResponse;

    int RewardIdx = 0;
    int Chapter = 0;
    int Difficulty = 0;

    // The reward is marked as taken, which the chapter's list shows once the player has seen what it brought.
    void ApplyTaken() const;
    static void Describe(Members<ChapterClearRewardRequest>& m);
};

struct ResponseDropLimitInfo
{
    std::optional<OrderedMap<int, Shared<MonthDropLimitInfo>>> DropLimitItem;

    void Apply() const;
    static void Describe(Members<ResponseDropLimitInfo>& m);
};

struct RequestDropLimitInfo
{
    static constexpr ServerUri kUri{"/user/adventureDropLimit"};
    using Response = ResponseDropLimitInfo;
};

struct ResponseStageClear
{
    std::vector<Shared<StageClearList>> StageSoulPiece;

    static void Describe(Members<ResponseStageClear>& m);
};

struct RequestStageClear
{
    static constexpr ServerUri kUri{"/adventure/stage_clear_list"};
    using Response = ResponseStageClear;

    int mChapter = 0;
    int mDifficulty = 0;

    static void Describe(Members<RequestStageClear>& m);
};
} // namespace NetworkMessages
