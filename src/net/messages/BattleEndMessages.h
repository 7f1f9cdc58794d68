#pragma once

#include "core/data/enums/BattleEnums.h"
#include "core/state/DailyDungeonData.h"
#include "core/state/MonthRewardType.h"
#include "core/state/OpenStageData.h"
#include "core/state/RaidData.h"
#include "net/Message.h"
#include "net/messages/Merges.h"
#include "net/messages/ResponseUtility.h"

namespace NetworkMessages
{
// What the answers to a battle and to a sweep have in common.
struct StageEarnings
{
    std::optional<int> AccountLevel;
    std::optional<int> Exp;
    std::optional<int> Gold;
    std::optional<int> CashGem;
    std::optional<int> BonusGem;
    std::optional<int> LastPlayedStageId;
    std::optional<IntervalPoint> BattlePoint;
    ItemList ReceivedItems;
    std::vector<CardData> ModifiedCardPieces;
    SoulMap ReceivedSouls;
    SoulMap ModifiedPartySouls;
    ResponseUtility::QuestMap ModifiedQuests;
    ResponseUtility::AchievementMap ModifiedAchievements;
    std::vector<Shared<MonthRewardType>> MonthRewardItems;

    static void Describe(Members<StageEarnings>& m);
};

// What their merges leave for the result screen.
struct StageOutcome
{
    SoulMap PartySouls;
    OrderedMap<int, int> SoulExp;
    RewardList FirstItems;
    RewardList NormalItems;
    SoulList list_NewSouls;
    bool AccountLevelUp = false;
    // The account's level before these gains, which may raise it by more than one.
    int PreviousAccountLevel = 0;
    bool NewChapterOpen = false;
    bool hasApplied = false;

    // Writes the party's new levels, once. Until then the screen can animate from the old ones.
    void ApplyPartySouls();
};

// The end of a stage, a daily dungeon or a tower floor, each with a merge of its own.
struct BattleEndResponse : StageEarnings
{
    struct FirstMailsReward
    {
        int ProtoID = 0;
        int GetCount = 0;

        static void Describe(Members<FirstMailsReward>& m);
    };

    struct Reward
    {
        OrderedMap<int, int> SoulExp;

        static void Describe(Members<Reward>& m);
    };

    struct DayDungeonInfo
    {
        std::optional<int> TotalCount;
        std::optional<int> TotalAttrCount;
        std::optional<int> TotalPieceCount;
        std::optional<DailyDungeonData::Progress> JobProgress;
        std::optional<DailyDungeonData::Progress> AttrProgress;
        std::optional<DailyDungeonData::Progress> PieceProgress;

        static void Describe(Members<DayDungeonInfo>& m);
    };

    // The flags tell the tutorial what kinds of thing were received.
    struct ApplyResult : StageOutcome
    {
        Shared<::RaidData> RaidData;
        std::vector<Shared<MonthRewardType>> MonthRewards;
        ItemList items;
        bool FirstGetEquipItem = false;
        bool FirstGetSameEquipItem = false;
        bool FirstGetExpToken = false;
        bool FirstGetMagicPowder = false;
        bool FirstGetMagicStone = false;
        bool FirstGetClassToken = false;
        bool FirstGetSkillBook = false;
        bool FirstGetSoulPieces = false;
        bool FirstGetSoul = false;
    };

    std::optional<int> FriendPoint;
    ItemList ReceivedFirstItems;
    std::vector<FirstMailsReward> ReceivedFirstMailItems;
    std::vector<CardData> ModifiedFirstCardPieces;
    SoulMap ReceivedFirstSouls;
    OrderedMap<int, Shared<OpenStageData>> OpenStages;
    Reward StageReward;
    Shared<RaidData> FindRaidInfo;
    DayDungeonInfo DailyDungeonInfo;
    int DailyDungeonGetGold = 0;
    std::optional<int> MaxFloor;
    std::optional<int> TowerSweepUseGem;
    std::optional<int> TowerMaxSweepCount;
    std::optional<int> TowerSweepCount;
    std::optional<int> TowerPlayCount;
    std::optional<OrderedMap<int, OrderedMap<Enumerations::StageDifficulty, std::vector<int>>>> ChapterRewardsInfo;

    Shared<ApplyResult> Apply() const;
    Shared<ApplyResult> ApplyDailyDungeon() const;
    Shared<ApplyResult> ApplyInfinityTower() const;
    // Sets the flags that the item calls for, and clears none.
    static void CheckItems(const ItemData& item, ApplyResult& flags);
    static void Describe(Members<BattleEndResponse>& m);
};

// The star count is a mask of the conditions met.
struct AdventureEndRequest
{
    static constexpr ServerUri kUri{"/adventure/end"};
    using Response = BattleEndResponse;

    std::string BattleToken;
    Enumerations::WinResult Result{};
    int ClearedWaveCount = 0;
    int ClearedTimeSec = 0;
    int StarCount = 0;

    static void Describe(Members<AdventureEndRequest>& m);
};

struct DailyDungeonEndRequest
{
    static constexpr ServerUri kUri{"/day_dungeon/end"};
    using Response = BattleEndResponse;

    std::string BattleToken;
    Enumerations::WinResult Result{};
    int ClearTimeSec = 0;

    static void Describe(Members<DailyDungeonEndRequest>& m);
};

struct InfinityTowerEndRequest
{
    static constexpr ServerUri kUri{"/adventure/tower_end"};
    using Response = BattleEndResponse;

    std::string BattleToken;
    Enumerations::WinResult Result{};
    int ClearTimeSec = 0;

    static void Describe(Members<InfinityTowerEndRequest>& m);
};
} // namespace NetworkMessages
