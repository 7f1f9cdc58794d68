#pragma once

#include "core/state/DispatchData.h"
#include "net/Message.h"
#include "net/messages/Merges.h"
#include "net/messages/ResponseUtility.h"

namespace NetworkMessages
{
// How the requests name a kind of dispatch; empty for an unknown one.
std::string DispatchTypeText(Enumerations::DispatchType type);

struct DispatchListResponse
{
    DateTime CurrentTime;
    std::vector<Shared<DispatchData>> Dic_DispatchData;

    // The souls away are those of the listed dispatches, of any kind.
    void Apply() const;
    static void Describe(Members<DispatchListResponse>& m);
};

struct DispatchListRequest
{
    static constexpr ServerUri kUri{"/dispatch/dispatchList"};
    using Response = DispatchListResponse;
};

struct DispatchStartResponse
{
    std::optional<IntervalPoint> BattlePoint;
    DateTime StartTime;
    float RewardTimeMinute = 0;
    float MaxRewardTimeMinute = 0;

    // The battle points, and the souls sent are away.
    void Apply(const std::vector<int>& sentSouls) const;
    static void Describe(Members<DispatchStartResponse>& m);
};

struct DispatchStartRequest
{
    static constexpr ServerUri kUri{"/dispatch/start"};
    using Response = DispatchStartResponse;

    std::string Type;
    int Level = 0;
    std::vector<int> List_Proto;

    static void Describe(Members<DispatchStartRequest>& m);
};

struct DispatchEndResponse
{
    std::optional<int> ImmediateCount;
    std::optional<int> PaidGem;
    std::optional<int> BonusGem;
    ItemMap Dic_Items;
    SoulMap Dic_Souls;
    ResponseUtility::QuestMap ModifiedQuests;
    ResponseUtility::AchievementMap ModifiedAchievements;

    void Apply() const;
    static void Describe(Members<DispatchEndResponse>& m);
};

struct DispatchEndRequest
{
    static constexpr ServerUri kUri{"/dispatch/end"};
    using Response = DispatchEndResponse;

    int ID = 0;
    int TotalMinutes = 0;
    int ImmediateGem = 0;

    static void Describe(Members<DispatchEndRequest>& m);
};

// A soul that an ended or cancelled dispatch brings back is no longer away.
void ReturnFromDispatch(int soulId);

struct DispatchCancelRequest
{
    static constexpr ServerUri kUri{"/dispatch/cancel"};
    using Response = SimpleResponse;

    int ID = 0;

    static void Describe(Members<DispatchCancelRequest>& m);
};

struct DispatchUpgradeResponse
{
    bool Result = false;
    std::optional<int> Gold;
    int Level = 0;

    void Apply() const { Merges::Gold(Gold); }
    // The kind's new level, which the development window stores once its result, showing the old one, has closed.
    void ApplyLevel(Enumerations::DispatchType kind) const;
    static void Describe(Members<DispatchUpgradeResponse>& m);
};

struct DispatchUpgradeRequest
{
    static constexpr ServerUri kUri{"/dispatch/upgrade"};
    using Response = DispatchUpgradeResponse;

    std::string Type;

    static void Describe(Members<DispatchUpgradeRequest>& m);
};
} // namespace NetworkMessages
