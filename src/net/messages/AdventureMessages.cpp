/*
 * Applies the answers about sweeps, chapter rewards and drop limits to the shared user data, and
 * names the JSON members of these messages. AdventureSweepResponse::Apply merges the earnings and
 * returns a summary for the caller, while ApplySweepCount is a separate step because the stage's
 * ID has to come from outside the answer. A chapter reward is split likewise: the response grants
 * the goods and the request, which knows the indices, marks the reward as taken. The user data is
 * dereferenced without a test, so it must be loaded beforehand.
 */
#include "net/messages/AdventureMessages.h"

#include "core/containers/CollectionExtensions.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"

using namespace NetworkMessages;

void AdventureSweepResponse::ApplySweepCount(int stageId) const
{
    UserData& user = *DataManager::UserData();
    // A stage without an entry is left alone; none is created. Otherwise the entry is replaced by
    // the result of Merges::Changed, where the lambda sets nothing but SweepCount.
    if (const Shared<OpenStageData> open = ValueOr(user.OpenStages, stageId))
        user.OpenStages[stageId] =
            Merges::Changed(open, [&](OpenStageData& changed) { changed.SweepCount = SweepCount; });
}

void ChapterClearRewardRequest::ApplyTaken() const
{
    // The map may have no entry yet for this chapter, difficulty or reward.
    std::vector<int>& flags =
        DataManager::UserData()->ChapterRewards[Chapter][static_cast<Enumerations::StageDifficulty>(Difficulty)];
    // The list grows just far enough, with 0 for rewards not taken: index 2 on an empty list gives
    // 0, 0, 1. A longer list keeps its size and its other flags. The index must not be negative.
    if (std::ssize(flags) <= RewardIdx)
        flags.resize(RewardIdx + 1, 0);
    flags[RewardIdx] = 1;
}

namespace
{
bool IsSweepTicket(const ItemData& item)
{
    // The cast result is tested first, because an item of another kind has no consumable subtype
    // to compare.
    const auto consumable = item.ProtoAs<ProtoData::ConsumableItemProto>();
    return consumable && consumable->SubType == Enumerations::ConsumableItemType::CLEARTICKET;
}

// The last kind of pass whose extras include the item, or 0.
int PassKindOf(const ItemData& item, const std::vector<Shared<MonthRewardType>>& extras)
{
    // The search runs from the highest kind down to 1 and skips slot 0, since 0 is the answer for
    // "no pass". With three slots it looks at 2, then 1; with none, the start value of -1 ends the
    // loop at once.
    for (int kind = static_cast<int>(extras.size()) - 1; kind > 0; --kind)
    {
        const auto protoId = static_cast<uint64_t>(item.ProtoID);
        // A slot may be null and is then passed over.
        if (extras[kind] &&
            std::ranges::count(extras[kind]->MonthRewardIItems, protoId, &MonthRewardItemInfo::ProtoId) > 0)
            return kind;
    }
    return 0;
}
} // namespace

Shared<AdventureSweepResponse::ApplyResult> AdventureSweepResponse::Apply() const
{
    UserData& user = *DataManager::UserData();
    const auto result = MakeShared<ApplyResult>();
    Merges::Gold(Gold);
    Merges::Gems(CashGem, BonusGem);
    Merges::BattlePoints(BattlePoint);
    Merges::IfSent(user.LastPlayedStageId, LastPlayedStageId);
    Merges::GrantSouls(ReceivedSouls, result->list_NewSouls);
    Merges::GrantCardPieces(ModifiedCardPieces, result->NormalItems);
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    for (const Shared<ItemData>& item : ReceivedItems)
    {
        // Storing comes before the ticket test: sweep tickets must reach the inventory too,
        // although they are kept out of the list of rewards.
        user.Items[item->ID] = item;
        if (IsSweepTicket(*item))
            continue;
        // The inventory holds the same shared object, so the mark set here shows there as well.
        item->IsNewlyAdded = true;
        result->NormalItems.push_back(
            {.ID = item->ID, .Count = item->GetCount, .MonthUserType = PassKindOf(*item, MonthRewardItems)});
    }

    // The rest is passed on to the caller in the result, without being assigned to the user here.
    result->PartySouls = ModifiedPartySouls;
    result->SoulExp = SoulExp;
    result->AccountLevelUp = Merges::IsLevelUp(AccountLevel);
    result->AccountLevel = AccountLevel;
    result->Exp = Exp;
    return result;
}

RewardList ChapterClearRewardResponse::Apply() const
{
    // A 0 means that the answer brings no new value, so the balance is left untouched instead of
    // being merged with 0.
    if (Gold > 0)
        Merges::Gold(Gold);
    // The gems of a chapter reward are bonus gems, hence the second argument; the empty first one
    // stands for the paid gems.
    if (Gem > 0)
        Merges::Gems({}, Gem);
    RewardList shown;
    Merges::UpdateItems(ReceivedItems, shown);
    Merges::GrantCardPieces(ReceivedCardItems, shown);
    return shown;
}

void ResponseDropLimitInfo::Apply() const
{
    UserData& user = *DataManager::UserData();
    // Both maps are emptied before the test for a missing list, so an answer without limits
    // removes those of the previous answer.
    user.MonthLimitItem.clear();
    user.EventLimitItem.clear();
    if (!DropLimitItem)
        return;
    // The pass type selects the map: limits with vipType 1 or 2 go to MonthLimitItem, while 0, 3
    // or any other value goes to EventLimitItem.
    for (const auto& [protoId, limit] : *DropLimitItem)
        (limit->vipType == 1 || limit->vipType == 2 ? user.MonthLimitItem : user.EventLimitItem)[protoId] = limit;
}

void AdventureSweepResponse::Describe(Members<AdventureSweepResponse>& m)
{
    // The members shared with other stage earnings come from the base description; only these two
    // belong to the sweep.
    m.Base<StageEarnings>()
        .Json("charExp", &AdventureSweepResponse::SoulExp)
        .Json("sweepCount", &AdventureSweepResponse::SweepCount);
}

void AdventureSweepRequest::Describe(Members<AdventureSweepRequest>& m)
{
    m.Json("stageId", &AdventureSweepRequest::StageID)
        .Json("teamPos", &AdventureSweepRequest::TeamPos)
        .Json("sweepCount", &AdventureSweepRequest::SweepCount);
}

void InfinityTowerSweepResponse::Describe(Members<InfinityTowerSweepResponse>& m)
{
    m.Json("paidGem", &InfinityTowerSweepResponse::CashGem)
        .Json("bonusGem", &InfinityTowerSweepResponse::BonusGem)
        .Json("gold", &InfinityTowerSweepResponse::Gold)
        .Json("getGold", &InfinityTowerSweepResponse::GetGold)
        .Json("getBonusGem", &InfinityTowerSweepResponse::GetBonusGem)
        .Json("showItemInfos", &InfinityTowerSweepResponse::Items)
        .Json("tower_sweep_count", &InfinityTowerSweepResponse::TowerSweepCount)
        .Json("tower_sweep_free_count", &InfinityTowerSweepResponse::TowerSweepFreeCount)
        .Json("tower_sweep_use_gem", &InfinityTowerSweepResponse::TowerSweepUseGem)
        .Json("quests", &InfinityTowerSweepResponse::Dic_Quest)
        .Json("achievements", &InfinityTowerSweepResponse::ModifiedAchievements);
}

void InfinityTowerSweepRequest::Describe(Members<InfinityTowerSweepRequest>& m)
{
    m.Json("type", &InfinityTowerSweepRequest::Type);
}

void InfinityTowerFriendResponse::Describe(Members<InfinityTowerFriendResponse>& m)
{
    m.Json("friend_top_floor", &InfinityTowerFriendResponse::Dic_Friend);
}

void ChapterClearRewardResponse::Describe(Members<ChapterClearRewardResponse>& m)
{
    m.Json("gold", &ChapterClearRewardResponse::Gold)
        .Json("bonusGem", &ChapterClearRewardResponse::Gem)
        .Json("items", &ChapterClearRewardResponse::ReceivedItems)
        .Json("cardPieces", &ChapterClearRewardResponse::ReceivedCardItems);
}

void ChapterClearRewardRequest::Describe(Members<ChapterClearRewardRequest>& m)
{
    // These fields serve twice: they are sent, and ApplyTaken reads them again, so the request
    // must be kept unchanged until the reward is marked.
    m.Json("rewardIdx", &ChapterClearRewardRequest::RewardIdx)
        .Json("chapter", &ChapterClearRewardRequest::Chapter)
        .Json("difficulty", &ChapterClearRewardRequest::Difficulty);
}

void ResponseDropLimitInfo::Describe(Members<ResponseDropLimitInfo>& m)
{
    m.Json("dropLimit", &ResponseDropLimitInfo::DropLimitItem);
}

void ResponseStageClear::Describe(Members<ResponseStageClear>& m)
{
    m.Json("stageClearList", &ResponseStageClear::StageSoulPiece);
}

void RequestStageClear::Describe(Members<RequestStageClear>& m)
{
    m.Json("chapter", &RequestStageClear::mChapter).Json("difficulty", &RequestStageClear::mDifficulty);
}
