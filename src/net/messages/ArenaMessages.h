/*
 * Declares the arena's requests and answers as plain structs. A request that can be sent names its
 * path in kUri and its answer in Response, so both are tied to the request's type at compile time;
 * one without fields needs no Describe. Answers that change the player's state have an Apply, and
 * the others are only read by whoever asked. Boxes go through list, start and end, and matches
 * through start and end, where the end request carries a battle token like the one that the start
 * answer gave.
 */
#pragma once

#include "core/data/enums/AccountEnums.h"
#include "core/state/ArenaData.h"
#include "core/state/ArenaRecords.h"
#include "core/state/PartyData.h"
#include "net/Message.h"
#include "net/messages/Merges.h"
#include "net/messages/ResponseUtility.h"

// Hand-offs to the battle, which builds them from these answers.
struct ArenaBattleInfo;

namespace NetworkMessages
{
// The boxes come keyed by number here, while ArenaInfoResponse carries the same box type as a
// plain list.
struct ArenaRewardBoxListResponse
{
    // Slots count from 1. An empty one has no prototype, and a box that is not opening has no start time.
    struct ArenaRewardBox
    {
        int Slot = 0;
        int ProtoID = 0;
        // Filled from the key rewardTime, which RewardBoxOpenResponse reads into RewardTime.
        int RemainSeconds = 0;
        DateTime StartTime;

        static void Describe(Members<ArenaRewardBox>& m);
    };

    OrderedMap<int, ArenaRewardBox> BoxDict;

    static void Describe(Members<ArenaRewardBoxListResponse>& m);
};

struct ArenaRewardBoxListRequest
{
    static constexpr ServerUri kUri{"/arena/box_list"};
    using Response = ArenaRewardBoxListResponse;
};

// Has no Apply: starting a box leaves the stored number of boxes alone, and that number drops when
// RewardBoxEndResponse is applied.
struct RewardBoxOpenResponse
{
    DateTime StartTime;
    int RewardTime = 0;

    static void Describe(Members<RewardBoxOpenResponse>& m);
};

struct ArenaRewardBoxOpenRequest
{
    static constexpr ServerUri kUri{"/arena/box_start"};
    using Response = RewardBoxOpenResponse;

    int Slot = 0;

    static void Describe(Members<ArenaRewardBoxOpenRequest>& m);
};

struct RewardBoxEndResponse
{
    // Optional, so that a value that was not sent can be told from a real 0.
    std::optional<int> PaidGem;
    std::optional<int> BonusGem;
    ItemList Rewards;
    ResponseUtility::QuestMap ModifiedQuests;

    // Any type but ARENA means the colosseum's boxes.
    void Apply(Enumerations::StageType stageType) const;
    static void Describe(Members<RewardBoxEndResponse>& m);
};

struct ArenaRewardBoxEndRequest
{
    static constexpr ServerUri kUri{"/arena/box_end"};
    using Response = RewardBoxEndResponse;

    int Slot = 0;
    int UseGem = 0;

    static void Describe(Members<ArenaRewardBoxEndRequest>& m);
};

// A missing record or party map leaves the stored one in place, but the box count is set each
// time, so an empty list makes it 0.
struct ArenaInfoResponse
{
    // Apply does not store this; a caller that needs the status reads it from the answer.
    Enumerations::ContentsStatus ArenaStatus{};
    Shared<ArenaData> Info;
    std::optional<PartyMap> ArenaParty;
    std::vector<ArenaRewardBoxListResponse::ArenaRewardBox> Boxes;

    void Apply() const;
    static void Describe(Members<ArenaInfoResponse>& m);
};

struct ArenaInfoRequest
{
    static constexpr ServerUri kUri{"/arena/info"};
    using Response = ArenaInfoResponse;
};

// The same message, for reading the cycle of reward boxes without a merge.
using ResponseArenaRewardInfo = ArenaInfoResponse;
using RequestArenaRewardInfo = ArenaInfoRequest;

// What the arena's and the colosseum's start answers share.
struct VersusStart
{
    std::string BattleToken;
    ResponseUtility::QuestMap ModifiedQuests;
    ResponseUtility::AchievementMap ModifiedAchievements;
    // Null when the answer changes no ticket; StoreTicket then does nothing.
    Shared<ItemData> TicketItem;
    // HasMonthBuff looks only at the length: two entries give true, while none, one or three give
    // false.
    std::vector<int> packageBuffInfo;

    // The opponent holds both monthly passes.
    bool HasMonthBuff() const { return packageBuffInfo.size() == 2; }
    // Separate from the rest of the merge, so that an answer built on this base can call it from
    // its own Apply.
    void StoreTicket() const;
    static void Describe(Members<VersusStart>& m);
};

struct ArenaStartResponse : VersusStart
{
    // Apply writes the pass flag into this object, and skips that step when it is null.
    Shared<ArenaBattleOpponentData> Opponent;
    float Multiplier = 0;

    void Apply() const;
    // After `Apply`, which marks the opponent's passes.
    Shared<ArenaBattleInfo> ToArenaInfo(uint64_t id, int teamIndex, Enumerations::ArenaBattleType battleType,
                                        Enumerations::ArenaTabType tabType, SupportedCountry battleCountry) const;
    static void Describe(Members<ArenaStartResponse>& m);
};

// Friend, revenge and target each have their own ID field. Those that the caller does not set go
// out with their defaults, 0 or false.
struct ArenaStartRequest
{
    static constexpr ServerUri kUri{"/arena/start"};
    using Response = ArenaStartResponse;

    bool IsFriend = false;
    uint64_t FriendId = 0;
    SupportedCountry FriendCountry{};
    uint64_t RevengeId = 0;
    SupportedCountry TargetCountry{};
    uint64_t TargetId = 0;

    static void Describe(Members<ArenaStartRequest>& m);
};

struct ArenaEndResponse
{
    // Null when no record came. Apply then stops after quests and achievements, with points and
    // boxes untouched.
    Shared<ArenaData> Info;
    std::string IsRevenge;
    // The new total, not the gain; when absent, the current points stay.
    std::optional<int> ArenaPoint;
    ResponseUtility::QuestMap ModifiedQuests;
    ResponseUtility::AchievementMap ModifiedAchievements;
    // 0 stands for no box. Above 0, it raises the box count unless IsInstantBox is set.
    int RewardBoxProtoId = 0;
    bool IsInstantBox = false;
    // The ranks, the gained experience and the old grade are for display: neither Apply nor
    // ApplyInfo stores them.
    int OldRank = 0;
    int WorldRank = 0;
    int OldWorldRank = 0;
    int GetExp = 0;
    int OldGrade = 0;

    // The stored arena record waits until the result has shown the old beside the new: then `ApplyInfo`.
    void Apply() const;
    void ApplyInfo() const;
    static void Describe(Members<ArenaEndResponse>& m);
};

// The result is "win" or "lose".
struct ArenaEndRequest
{
    static constexpr ServerUri kUri{"/arena/end"};
    using Response = ArenaEndResponse;

    // Goes out under the same key, battleToken, by which VersusStart receives its token.
    std::string BattleToken;
    // The key of the stored recording; left out when there is none.
    std::optional<std::string> ReplayData;
    std::string ResultArena;

    static void Describe(Members<ArenaEndRequest>& m);
};

// Whose ranking is wanted; 999 is the whole world. The mode is "ALL" for the full list, else empty or absent.
struct RankQuery
{
    int NationId = 0;
    std::optional<std::string> FullInformation;

    static void Describe(Members<RankQuery>& m);
};

// Answers both the ranking request and the friends' request, so a change to it reaches both lists.
struct ArenaRankResponse
{
    std::vector<Shared<ArenaRankData>> RankerList;
    Shared<ArenaRankData> MyRank;

    static void Describe(Members<ArenaRankResponse>& m);
};

// Adds only the path and the answer type; nation and mode come from RankQuery.
struct ArenaRankRequest : RankQuery
{
    static constexpr ServerUri kUri{"/arena/load_rank"};
    using Response = ArenaRankResponse;
};

struct ArenaFriendRequest
{
    static constexpr ServerUri kUri{"/arena/load_friend"};
    using Response = ArenaRankResponse;
};

struct ArenaNationRankResponse
{
    std::vector<Shared<ArenaRankData>> NationRankList;

    static void Describe(Members<ArenaNationRankResponse>& m);
};

// Sends the same query as ArenaRankRequest, but its answer has no entry for the player's own rank.
struct ArenaNationRankRequest : RankQuery
{
    static constexpr ServerUri kUri{"/arena/load_nation_rank"};
    using Response = ArenaNationRankResponse;
};

struct ArenaUserInfoResponse
{
    DateTime LastPlayDate;
    std::vector<Shared<BaseSoulData>> Souls;
    ItemMap Items;

    static void Describe(Members<ArenaUserInfoResponse>& m);
};

struct ArenaUserInfoRequest
{
    static constexpr ServerUri kUri{"/arena/party_info"};
    using Response = ArenaUserInfoResponse;

    uint64_t OpponentId = 0;
    SupportedCountry Nation{};

    static void Describe(Members<ArenaUserInfoRequest>& m);
};

// Three requests share this answer: the player's records, the arena replay and the random replay.
struct ArenaBattleRecordResponse
{
    std::vector<Shared<ArenaBattleRecordData>> List_Datas;

    static void Describe(Members<ArenaBattleRecordResponse>& m);
};

struct ArenaBattleRecordRequest
{
    static constexpr ServerUri kUri{"/arena/load_records"};
    using Response = ArenaBattleRecordResponse;
};

struct ArenaBattleReplayRequest
{
    static constexpr ServerUri kUri{"/arena/arena_replay"};
    using Response = ArenaBattleRecordResponse;
};

struct RandomReplayRequest
{
    static constexpr ServerUri kUri{"/arena/random_replay"};
    using Response = ArenaBattleRecordResponse;

    std::string Prefix;

    static void Describe(Members<RandomReplayRequest>& m);
};

struct WorldBattleRecordResponse
{
    std::vector<Shared<WorldBattleRecordData>> WorldRecodeDatas;

    static void Describe(Members<WorldBattleRecordResponse>& m);
};

struct ArenaWorldBattleRecordRequest
{
    static constexpr ServerUri kUri{"/arena/worldRecord"};
    using Response = WorldBattleRecordResponse;

    SupportedCountry TargetNation{};

    static void Describe(Members<ArenaWorldBattleRecordRequest>& m);
};

// Only tells what the season brought and changes nothing stored. The record is rewritten by
// GetArenaSeasonRewardResponse.
struct CheckArenaSeasonRewardResponse
{
    struct RewardRankInfo
    {
        int Rank = 0;
        int Percent = 0;
        int Exp = 0;
        int Grade = 0;

        static void Describe(Members<RewardRankInfo>& m);
    };

    struct RewardItemInfo
    {
        int GetGem = 0;
        int GetGold = 0;
        int GetPoint = 0;
        int GetBox = 0;

        static void Describe(Members<RewardItemInfo>& m);
    };

    bool Result = false;
    RewardRankInfo RankInfo;
    RewardItemInfo ItemInfo;

    static void Describe(Members<CheckArenaSeasonRewardResponse>& m);
};

struct CheckArenaSeasonRewardRequest
{
    static constexpr ServerUri kUri{"/arena/check_arena_reward"};
    using Response = CheckArenaSeasonRewardResponse;

    std::string BattleType;

    static void Describe(Members<CheckArenaSeasonRewardRequest>& m);
};

// With the new season's record.
struct GetArenaSeasonRewardResponse
{
    bool Reward = false;
    // Plain numbers, not optionals: Apply writes all five, so one left at its default puts 0 into
    // the record.
    int Exp = 0;
    int Grade = 0;
    int Win = 0;
    int Lose = 0;
    int Draw = 0;

    // Needs UserData's ArenaInfo to be set already, as it writes into that record.
    void Apply() const;
    static void Describe(Members<GetArenaSeasonRewardResponse>& m);
};

struct GetArenaSeasonRewardRequest
{
    static constexpr ServerUri kUri{"/arena/arena_reward"};
    using Response = GetArenaSeasonRewardResponse;
};
} // namespace NetworkMessages
