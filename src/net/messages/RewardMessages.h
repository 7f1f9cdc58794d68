/*
 * Declares the messages that claim rewards for quests, achievements, event missions, coupons and
 * tutorial lessons, along with the lists and saves that go with them. Each request holds its
 * server path and its answer type. Where an Apply exists, it must be called to bring the result
 * into the player's data; the other types only carry values to the caller.
 */
#pragma once

#include "core/storage/TutorialTarget.h"
#include "net/Message.h"
#include "net/messages/Merges.h"
#include "net/messages/ResponseUtility.h"

namespace NetworkMessages
{
struct QuestGetRewardResponse
{
    // Empty when not sent, so a missing balance is not taken for 0. A value that is sent is the
    // new total, not the size of the reward.
    std::optional<int> BonusGem;
    std::optional<int> Gold;
    ItemList ReceivedItems;
    ResponseUtility::QuestMap ModifiedQuests;
    ResponseUtility::AchievementMap ModifiedAchievements;

    void Apply() const;
    static void Describe(Members<QuestGetRewardResponse>& m);
};

struct QuestGetRewardRequest
{
    static constexpr ServerUri kUri{"/quest/get"};
    using Response = QuestGetRewardResponse;

    int ID = 0;

    static void Describe(Members<QuestGetRewardRequest>& m);
};

struct AchievementGetRewardResponse
{
    std::optional<int> BonusGem;
    std::optional<int> Gold;
    ItemList ReceivedItems;
    // A new count like the gold, not a gain. When it is empty the held count stays.
    std::optional<int> ArenaPoint;
    std::optional<int> FriendPoint;
    ResponseUtility::AchievementMap ModifiedAchievements;

    void Apply() const;
    static void Describe(Members<AchievementGetRewardResponse>& m);
};

struct AchievementGetRewardRequest
{
    static constexpr ServerUri kUri{"/achievement/get"};
    using Response = AchievementGetRewardResponse;

    int ID = 0;

    static void Describe(Members<AchievementGetRewardRequest>& m);
};

struct ResponseEventMissionList
{
    ResponseUtility::EventMissionList ModifiedEventMissions;

    // Goes through the shared merge, so a mission that moves from in progress to completed is
    // announced here too.
    void Apply() const { ResponseUtility::ApplyToUserData(ModifiedEventMissions); }
    static void Describe(Members<ResponseEventMissionList>& m);
};

struct RequestEventMissionList
{
    static constexpr ServerUri kUri{"/event/event_mission_list"};
    using Response = ResponseEventMissionList;
};

struct EventMissionRewardData
{
    int Id = 0;
    int GetCount = 0;
    // The total held after the reward. The merge writes it over the owned count and does not read
    // GetCount.
    int Count = 0;

    static void Describe(Members<EventMissionRewardData>& m);
};

struct ResponseEventMissionReward
{
    std::vector<EventMissionRewardData> ReceivedItems;
    // One soul, which may be null. Apply ignores it unless its ProtoID is above 0 and a soul
    // ticket is among the rewards.
    Shared<BaseSoulData> ReceivedSouls;

    // Merges the soul tickets among the rewards, and nothing else.
    void Apply() const;
    static void Describe(Members<ResponseEventMissionReward>& m);
};

struct RequestEventMissionReward
{
    static constexpr ServerUri kUri{"/event/event_mission_reward"};
    using Response = ResponseEventMissionReward;

    int ID = 0;

    static void Describe(Members<RequestEventMissionReward>& m);
};

// Asks whether an event reward is waiting.
struct NewEventRequest
{
    static constexpr ServerUri kUri{"/event/check_event_reward"};
    using Response = SimpleResponse;
};

// Has no Apply: the items are listed for the caller and are not merged by this type.
struct CouponGetRewardResponse
{
    ItemList RewardItems;

    static void Describe(Members<CouponGetRewardResponse>& m);
};

struct CouponGetRewardRequest
{
    static constexpr ServerUri kUri{"/coupon/get_reward"};
    using Response = CouponGetRewardResponse;

    std::string CouponCode;

    static void Describe(Members<CouponGetRewardRequest>& m);
};

// Apply sits on the request because the target to record is a member of the request and not of its
// answer.
struct TutorialSaveRequest
{
    static constexpr ServerUri kUri{"/user/tutorial/save"};
    using Response = SimpleResponse;

    TUTORIAL_TARGET TutorialTarget{};

    // Its answer carries nothing: once it has come, the lesson is recorded as done.
    void Apply() const;
    static void Describe(Members<TutorialSaveRequest>& m);
};

struct TutorialGetItemResponse
{
    ItemList TutoItemDatas;
    std::vector<CardData> TutoCardDatas;
    // A new total, which Apply compares with the amount held to find the gain.
    std::optional<int> BonusGem;
    std::optional<int> Gold;

    // Answers what the lesson's gift gave, as the player is shown it: the items and pieces, and the gold and gems
    // that the new totals add.
    RewardList Apply() const;
    static void Describe(Members<TutorialGetItemResponse>& m);
};

// Claims the gift of a lesson. Recording the lesson as done is left to TutorialSaveRequest.
struct TutorialGetRewardRequest
{
    static constexpr ServerUri kUri{"/user/tutorial/reward"};
    using Response = TutorialGetItemResponse;

    TUTORIAL_TARGET TutorialTarget{};

    static void Describe(Members<TutorialGetRewardRequest>& m);
};

// Has no Apply, so acting on Result and on the item it names is left to the caller.
struct ConnectStayRewardResponse
{
    bool Result = false;
    int ProtoID = 0;
    int Count = 0;

    static void Describe(Members<ConnectStayRewardResponse>& m);
};

struct ConnectStayRewardRequest
{
    static constexpr ServerUri kUri{"/user/connectStayReward"};
    using Response = ConnectStayRewardResponse;

    int Step = 0;

    static void Describe(Members<ConnectStayRewardRequest>& m);
};
} // namespace NetworkMessages
