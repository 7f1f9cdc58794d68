/*
 * Applies quest, achievement, event mission and tutorial rewards to the player's data and ties the
 * message members to their JSON keys. Quest and achievement answers merge the changed records
 * first, then grant the items and take over the new balances. The tutorial gift also works out
 * what was gained so that it can be shown, which works only while the old balances are still in
 * place.
 */
#include "net/messages/RewardMessages.h"

#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"

using namespace NetworkMessages;

void TutorialSaveRequest::Apply() const
{
    auto& record = DataManager::UserData()->TutorialComplete;
    // The record may not exist yet, so it is created before the write. Saving the same lesson
    // again just writes 1 once more.
    if (!record)
        record.emplace();
    record->insert_or_assign(TutorialTarget, 1);
}

void QuestGetRewardResponse::Apply() const
{
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    // GrantItems takes a reward list as well. This one is thrown away, because Apply returns
    // nothing to show.
    RewardList unshown;
    Merges::GrantItems(ReceivedItems, unshown);
    Merges::Gold(Gold);
    // The paid gems are passed as empty, since this answer carries only bonus gems.
    Merges::Gems({}, BonusGem);
}

void AchievementGetRewardResponse::Apply() const
{
    UserData& user = *DataManager::UserData();
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    RewardList unshown;
    Merges::GrantItems(ReceivedItems, unshown);
    Merges::Gold(Gold);
    Merges::Gems({}, BonusGem);
    // With no arena points sent, the setter gets the count already held instead of 0.
    user.SetArenaPointCount(ArenaPoint.value_or(user.ArenaPoint));
    Merges::IfSent(user.FriendPoint, FriendPoint);
}

void ResponseEventMissionReward::Apply() const
{
    UserData& user = *DataManager::UserData();
    for (const EventMissionRewardData& reward : ReceivedItems)
    {
        // The reward's id is looked up in the item table. A reward that is not a usable item, or
        // whose Sub_Type is not SOULTICKET, is skipped.
        const auto ticket = DataManager::Items().Find(reward.Id).As<ProtoData::UsableItemProto>();
        if (!ticket || ticket->Sub_Type != "SOULTICKET")
            continue;
        // The ticket's first parameter names the card piece. Count is the new total, not a gain:
        // 12 held and a Count of 20 leave 20.
        user.OwnedCardPieces[ticket->IntParameter(0)] = reward.Count;
        // A null soul, or one without a positive ProtoID, means that no soul came with the
        // tickets.
        if (ReceivedSouls && ReceivedSouls->ProtoID > 0)
            user.UpdateNewlyAddedSoul(ReceivedSouls);
    }
}

RewardList TutorialGetItemResponse::Apply() const
{
    const UserData& user = *DataManager::UserData();
    RewardList shown;
    // Turns a new total into a gain: 500 held and 800 sent show 300. A missing total, or one not
    // above the amount held, shows nothing.
    const auto gain = [&shown](int proto, std::optional<int> total, int before) {
        if (total && *total > before)
            shown.push_back(ItemRepresentation::Prototype(proto, *total - before));
    };
    // Both gains must be measured before Merges::Gems and Merges::Gold run below. After them the
    // held amounts would already match the totals, and the gift would show no gold or gems.
    gain(ProtoData::SystemItemProto::GOLD, Gold, user.Gold);
    gain(ProtoData::SystemItemProto::GEM, BonusGem, user.BonusGem);
    Merges::UpdateItems(TutoItemDatas, shown);
    Merges::GrantCardPieces(TutoCardDatas, shown);
    Merges::Gems({}, BonusGem);
    Merges::Gold(Gold);
    return shown;
}

void QuestGetRewardResponse::Describe(Members<QuestGetRewardResponse>& m)
{
    m.Json("bonusGem", &QuestGetRewardResponse::BonusGem)
        .Json("gold", &QuestGetRewardResponse::Gold)
        .Json("items", &QuestGetRewardResponse::ReceivedItems)
        .Json("quests", &QuestGetRewardResponse::ModifiedQuests)
        .Json("achievements", &QuestGetRewardResponse::ModifiedAchievements);
}

void QuestGetRewardRequest::Describe(Members<QuestGetRewardRequest>& m)
{
    m.Json("questId", &QuestGetRewardRequest::ID);
}

void AchievementGetRewardResponse::Describe(Members<AchievementGetRewardResponse>& m)
{
    m.Json("bonusGem", &AchievementGetRewardResponse::BonusGem)
        .Json("gold", &AchievementGetRewardResponse::Gold)
        .Json("items", &AchievementGetRewardResponse::ReceivedItems)
        .Json("arenaPoint", &AchievementGetRewardResponse::ArenaPoint)
        .Json("friendPoint", &AchievementGetRewardResponse::FriendPoint)
        .Json("achievements", &AchievementGetRewardResponse::ModifiedAchievements);
}

void AchievementGetRewardRequest::Describe(Members<AchievementGetRewardRequest>& m)
{
    m.Json("achievementId", &AchievementGetRewardRequest::ID);
}

void ResponseEventMissionList::Describe(Members<ResponseEventMissionList>& m)
{
    m.Json("eventList", &ResponseEventMissionList::ModifiedEventMissions);
}

void EventMissionRewardData::Describe(Members<EventMissionRewardData>& m)
{
    m.Json("itemId", &EventMissionRewardData::Id)
        .Json("getCount", &EventMissionRewardData::GetCount)
        .Json("count", &EventMissionRewardData::Count);
}

void ResponseEventMissionReward::Describe(Members<ResponseEventMissionReward>& m)
{
    // The key "newCharacter" fills ReceivedSouls, which is a single soul.
    m.Json("rewards", &ResponseEventMissionReward::ReceivedItems)
        .Json("newCharacter", &ResponseEventMissionReward::ReceivedSouls);
}

void RequestEventMissionReward::Describe(Members<RequestEventMissionReward>& m)
{
    m.Json("missionId", &RequestEventMissionReward::ID);
}

void CouponGetRewardResponse::Describe(Members<CouponGetRewardResponse>& m)
{
    m.Json("items", &CouponGetRewardResponse::RewardItems);
}

void CouponGetRewardRequest::Describe(Members<CouponGetRewardRequest>& m)
{
    m.Json("serial", &CouponGetRewardRequest::CouponCode);
}

void TutorialSaveRequest::Describe(Members<TutorialSaveRequest>& m)
{
    // The reward request uses the same key, so a lesson is named alike when it is saved and when
    // its gift is claimed.
    m.Json("tutorialTarget", &TutorialSaveRequest::TutorialTarget);
}

void TutorialGetItemResponse::Describe(Members<TutorialGetItemResponse>& m)
{
    m.Json("items", &TutorialGetItemResponse::TutoItemDatas)
        .Json("cardPieces", &TutorialGetItemResponse::TutoCardDatas)
        .Json("bonusGem", &TutorialGetItemResponse::BonusGem)
        .Json("gold", &TutorialGetItemResponse::Gold);
}

void TutorialGetRewardRequest::Describe(Members<TutorialGetRewardRequest>& m)
{
    m.Json("tutorialTarget", &TutorialGetRewardRequest::TutorialTarget);
}

void ConnectStayRewardResponse::Describe(Members<ConnectStayRewardResponse>& m)
{
    m.Json("result", &ConnectStayRewardResponse::Result)
        .Json("proto_id", &ConnectStayRewardResponse::ProtoID)
        .Json("count", &ConnectStayRewardResponse::Count);
}

void ConnectStayRewardRequest::Describe(Members<ConnectStayRewardRequest>& m)
{
    m.Json("step", &ConnectStayRewardRequest::Step);
}
