/*
 * Defines the raid requests and the shapes of their answers. Each request names its server path in
 * kUri and its answer type in Response, which keeps the path, the fields sent and the fields read
 * together. A request without a Describe has no fields to send. An answer that changes the
 * player's state has an Apply, and the others only carry data for their caller.
 */
#pragma once

#include "core/data/enums/BattleEnums.h"
#include "core/state/RaidData.h"
#include "core/state/RaidInfoData.h"
#include "core/state/RaidRankData.h"
#include "net/Message.h"
#include "net/messages/Merges.h"
#include "net/messages/ResponseUtility.h"

namespace NetworkMessages
{
struct RaidEndResultResponse
{
    int BossMaxHp = 0;
    int BossHp = 0;
    int Damage = 0;
    // The points gained, which the clan merge adds to those held.
    int GetPoint = 0;
    // Empty means that no value was sent, which the merges must tell apart from a real 0. The
    // plain int members cannot show that difference.
    std::optional<int> TotalPoint;
    std::optional<int> CurrentPoint;
    int OldRank = 0;
    int NewRank = 0;
    int RaidTicket = 0;
    std::optional<IntervalPoint> ClanRaidTicket;
    ResponseUtility::AchievementMap ModifiedAchievements;
    // The gems held after a sweep, which costs some.
    std::optional<int> CashGem;
    std::optional<int> BonusGem;

    // As a friend raid's result when the stored hand-off is a friend raid, else as a clan raid's. It reads the
    // hand-off, so it is defined beside the battle descriptions (battle/handoff/RaidResultMerge.cpp).
    void Apply() const;
    // Neither of these two checks which kind of raid was fought, so a direct caller must pick the
    // right one.
    void ApplyFriend() const;
    void ApplyClan() const;
    static void Describe(Members<RaidEndResultResponse>& m);
};

struct RaidEndResultRequest
{
    static constexpr ServerUri kUri{"/raid/end"};
    using Response = RaidEndResultResponse;

    std::string BattleToken;
    Enumerations::WinResult IsWinResult{};
    int ClearTimeSec = 0;
    int TotalDamage = 0;
    std::vector<float> DamageArray;
    int BossHitCount = 0;
    float BossMaxHitDamage = 0;

    static void Describe(Members<RaidEndResultRequest>& m);
};

// Shares the answer type of a fought raid, so a sweep's result has the same merges.
struct RaidSweepResultRequest
{
    static constexpr ServerUri kUri{"/adventure/raid_sweep"};
    using Response = RaidEndResultResponse;

    uint64_t ID = 0;

    static void Describe(Members<RaidSweepResultRequest>& m);
};

// Holds three separate gains, which Apply sums. A part left at 0 adds nothing.
struct RaidRewardResponse
{
    int FindReward = 0;
    int RankReward = 0;
    int LastHitReward = 0;

    void Apply() const;
    static void Describe(Members<RaidRewardResponse>& m);
};

struct RaidRewardRequest
{
    static constexpr ServerUri kUri{"/raid/reward"};
    using Response = RaidRewardResponse;

    uint64_t RaidFinderId = 0;
    uint64_t RaidId = 0;

    static void Describe(Members<RaidRewardRequest>& m);
};

struct FriendRaidListResponse
{
    // May be null, and Apply then keeps the raid already stored.
    Shared<RaidInfoData> RaidInfo;
    int MyRank = 0;
    std::vector<Shared<RaidData>> FriendRaidInfos;

    void Apply() const;
    static void Describe(Members<FriendRaidListResponse>& m);
};

struct FriendRaidListRequest
{
    static constexpr ServerUri kUri{"/raid/list"};
    using Response = FriendRaidListResponse;
};

// Has no Apply, so this type does not merge the souls and items it lists into the player's own.
struct RaidUserInfoResponse
{
    std::string Name;
    int Level = 0;
    SupportedCountry Nation{};
    int TotalPoint = 0;
    SoulMap Dic_SoulData;
    ItemMap Dic_Item;
    float DamagePercent = 0;
    int MaxDamage = 0;
    Shared<BaseSoulData> LeaderSoul;

    static void Describe(Members<RaidUserInfoResponse>& m);
};

struct RaidUserInfoRequest
{
    static constexpr ServerUri kUri{"/raid/memberInfo"};
    using Response = RaidUserInfoResponse;

    uint64_t FinderId = 0;
    SupportedCountry FinderNation{};
    uint64_t RaidId = 0;
    uint64_t TargetMemberId = 0;

    static void Describe(Members<RaidUserInfoRequest>& m);
};

// Opens the player's current raid to friends.
struct FriendRaidSupportRequest
{
    static constexpr ServerUri kUri{"/raid/open"};
    using Response = SimpleResponse;
};

// Answers two requests: one that picks a raid by its id and its finder, and one for the total
// ranks, which sends no fields.
struct RaidRankListResponse
{
    std::vector<Shared<RaidRankData>> List_RankData;
    Shared<RaidRankData> MyRankData;

    static void Describe(Members<RaidRankListResponse>& m);
};

struct FriendRaidRankListRequest
{
    static constexpr ServerUri kUri{"/raid/memberList"};
    using Response = RaidRankListResponse;

    uint64_t RaidId = 0;
    uint64_t FinderId = 0;
    SupportedCountry FinderNation{};

    static void Describe(Members<FriendRaidRankListRequest>& m);
};

struct FriendRaidTotalRankListRequest
{
    static constexpr ServerUri kUri{"/raid/rankList"};
    using Response = RaidRankListResponse;
};
} // namespace NetworkMessages
