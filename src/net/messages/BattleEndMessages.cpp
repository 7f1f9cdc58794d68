/*
 * Turns the answer to a finished battle into changes of the shared user data and into an
 * ApplyResult that tells the screens what to show. Adventure, daily dungeon and tower each have
 * their own Apply method, and all three begin with MergeAccount, which notes the old level before
 * it merges level, gems, gold and battle points. Goods are then granted and collected in the
 * result's lists on the way. The party's soul experience is the exception: it is only handed over,
 * and waits for StageOutcome::ApplyPartySouls. The adventure path also counts plays and looks for
 * a new chapter, which must happen before the opened stages are merged.
 */
#include "net/messages/BattleEndMessages.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AppTracker.h"
#include "core/analytics/AttributionHelper.h"
#include "core/containers/CollectionExtensions.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "engine/io/KeyValueStore.h"

using namespace NetworkMessages;

using ApplyResult = BattleEndResponse::ApplyResult;

namespace
{
// True the first time that it is asked about the key.
bool MarkReached(const std::string& key)
{
    // A key that was never written reads as 0 and so counts as not reached.
    const bool isFirst = KeyValueStore::Instance().GetInt(key) == 0;
    // Asking is also marking: the next call with this key gives false, so ask only when the event
    // will really be sent.
    KeyValueStore::Instance().SetInt(key, 1);
    return isFirst;
}

// Reports a milestone when its range is entered, not when it is completed. Play 11 finds 50, marks
// it and sends play_50; plays 12 to 50 find the same mark and send nothing; play 51 sends
// play_100.
void CountPlay()
{
    constexpr int kFirstPlays = 10;
    // Must stay in ascending order, because lower_bound searches it by halves.
    constexpr int kMilestones[] = {50, 100, 300, 500, 1000};
    // Raised before it is read, so the first play counts as 1. The count lives in the game save,
    // but the marks live in KeyValueStore.
    const int plays = ++StoredRecords::Instance().GameSave.StagePlayCount;
    // Depends on its own mark and not on the count being 1, so a save with a higher count still
    // sends it once.
    if (MarkReached("PlayAdv"))
        AttributionHelper::TrackEvent(AttributionHelper::TokenOf("first_play"));

    // Finds the smallest milestone that is not below the count: 50 gives 50, 51 gives 100, and
    // 1001 gives the end.
    const int* milestone = std::ranges::lower_bound(kMilestones, plays);
    // Plays 1 to 10 are logged each time, without a mark.
    if (plays <= kFirstPlays)
        AnalyticsHelper::LogCustomEvent("Nadv_play_10");
    else if (milestone == std::end(kMilestones))
    {
        // No mark guards this branch, so both events go out on each play from 1001 on.
        AttributionHelper::TrackEvent(AttributionHelper::TokenOf("play_over_1000"));
        AnalyticsHelper::LogCustomEvent("Nadv_play_1000_over");
    }
    else if (MarkReached(fmt::format("PlayAdv{}", *milestone)))
    {
        AttributionHelper::TrackEvent(AttributionHelper::TokenOf(fmt::format("play_{}", *milestone)));
        AnalyticsHelper::LogCustomEvent(fmt::format("Nadv_play_{}", *milestone));
    }
}

// Before the stages are merged. A stage that this client's tables lack opens nothing.
bool DetectNewChapter(const OrderedMap<int, Shared<OpenStageData>>& stages)
{
    // Once the stages are merged, those just sent would already count as unlocked, and no chapter
    // would look new.
    for (const auto& [id, stage] : stages)
    {
        const auto proto = DataManager::Stages().Find(stage->ID);
        // Only the first stage of a chapter can announce it, and only while it is neither cleared
        // nor unlocked for the player.
        if (!proto || proto->Stage != 1 || stage->IsCleared || DataManager::UserData()->IsStageUnlocked(stage->ID))
            continue;
        // A chapter with none before it has no clear to report, but it still counts as new.
        if (const auto previous = proto->PrevChapter())
            AppTracker::Instance().StageClear({previous->Difficulty, previous->Chapter});
        // Stops at the first match, so one answer reports at most one chapter clear.
        return true;
    }
    return false;
}

Shared<ApplyResult> MergeAccount(const BattleEndResponse& answer)
{
    const auto result = MakeShared<ApplyResult>();
    // Handed over without a merge, so a screen can still show the souls as they were until it
    // calls ApplyPartySouls.
    result->PartySouls = answer.ModifiedPartySouls;
    // The level-up test and the old level must be taken before the merge below. Going from 10 to
    // 11, PreviousAccountLevel is 10; read afterwards, it would be 11.
    result->AccountLevelUp = Merges::IsLevelUp(answer.AccountLevel);
    result->PreviousAccountLevel = DataManager::UserData()->AccountLevel;
    Merges::AccountLevel(answer.AccountLevel, answer.Exp);
    Merges::Gems(answer.CashGem, answer.BonusGem);
    Merges::Gold(answer.Gold);
    Merges::BattlePoints(answer.BattlePoint);
    return result;
}

// Grants a list and gathers its first-get flags in one go. The daily dungeon and the tower call
// Merges::GrantItems directly, so their results leave those flags unset.
void GrantCheckedItems(const ItemList& items, RewardList& shown, ApplyResult& result)
{
    Merges::GrantItems(items, shown);
    for (const Shared<ItemData>& item : items)
        BattleEndResponse::CheckItems(*item, result);
}
} // namespace

// Compares kinds of equipment, not IDs. Two different prototypes match if sub type, class, tier
// and grade agree, while the same prototype in another grade does not.
bool TutorialSaveData::IsGetSameEquipmentItem(const ItemData& item) const
{
    const auto wanted = item.ProtoAs<ProtoData::EquipmentItemProto>();
    // Other items end here, as does any call outside the tutorial stage that these two saved flags
    // mark out, which spares the walk through all held items.
    if (!wanted || !GetSameEquipmentItemType || GetFirstEquipItem)
        return false;
    return std::ranges::any_of(DataManager::UserData()->Items | std::views::values, [&](const Shared<ItemData>& held) {
        // Held items that are not equipment give null here and are passed over.
        const auto proto = held->ProtoAs<ProtoData::EquipmentItemProto>();
        return proto && proto->eSubType == wanted->eSubType && proto->eClassType == wanted->eClassType &&
               proto->Tier == wanted->Tier && held->Grade == item.Grade;
    });
}

void StageOutcome::ApplyPartySouls()
{
    // The exchange sets the flag and returns its old value, so the first call merges and later
    // calls do nothing.
    if (!std::exchange(hasApplied, true))
        Merges::SoulExperience(PartySouls);
}

// The adventure's merge. First-clear goods go to FirstItems and ordinary drops to NormalItems, but
// new souls from both share one list, the first-clear ones in front.
Shared<ApplyResult> BattleEndResponse::Apply() const
{
    UserData& user = *DataManager::UserData();
    const Shared<ApplyResult> result = MergeAccount(*this);
    Merges::IfSent(user.LastPlayedStageId, LastPlayedStageId);
    // When no points were sent, the setter runs with the current value.
    user.SetFriendPointCount(FriendPoint.value_or(user.FriendPoint));
    Merges::IfSent(user.ChapterRewards, ChapterRewardsInfo);
    // Must stay above ApplyModifications, which adds the very stages that this looks for.
    result->NewChapterOpen = DetectNewChapter(OpenStages);
    CountPlay();
    GenericDictionaryExtensions::ApplyModifications(user.OpenStages, OpenStages);

    Merges::GrantSouls(ReceivedFirstSouls, result->list_NewSouls);
    Merges::GrantSouls(ReceivedSouls, result->list_NewSouls);
    GrantCheckedItems(ReceivedFirstItems, result->FirstItems, *result);
    // Shown only: the entry is built from prototype and count and nothing is merged, as these
    // goods come by mail.
    for (const FirstMailsReward& mailed : ReceivedFirstMailItems)
        result->FirstItems.push_back(ItemRepresentation::Prototype(mailed.ProtoID, mailed.GetCount));
    Merges::GrantCardPieces(ModifiedFirstCardPieces, result->FirstItems);
    Merges::GrantCardPieces(ModifiedCardPieces, result->NormalItems);
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    // Adds to the flags that the first-clear items may already have set.
    GrantCheckedItems(ReceivedItems, result->NormalItems, *result);

    result->SoulExp = StageReward.SoulExp;
    result->RaidData = FindRaidInfo;
    result->FirstGetSoul = !ReceivedFirstSouls.empty();
    result->FirstGetSoulPieces = !ModifiedFirstCardPieces.empty();
    result->MonthRewards = MonthRewardItems;
    // The list as it was sent, while NormalItems also holds the card pieces.
    result->items = ReceivedItems;
    return result;
}

// Leaves out the adventure's steps: no play is counted, no chapter is looked for and no soul
// experience is put in the result.
Shared<ApplyResult> BattleEndResponse::ApplyDailyDungeon() const
{
    const Shared<ApplyResult> result = MergeAccount(*this);
    DailyDungeonData& dungeon = DataManager::UserData()->DailyDungeon;
    // Each counter is optional by itself, so an answer about one kind of dungeon leaves the
    // others' progress alone.
    Merges::IfSent(dungeon.TotalJobCount, DailyDungeonInfo.TotalCount);
    Merges::IfSent(dungeon.TotalAttrCount, DailyDungeonInfo.TotalAttrCount);
    Merges::IfSent(dungeon.TotalPieceCount, DailyDungeonInfo.TotalPieceCount);
    Merges::IfSent(dungeon.JobProgress, DailyDungeonInfo.JobProgress);
    Merges::IfSent(dungeon.AttrProgress, DailyDungeonInfo.AttrProgress);
    Merges::IfSent(dungeon.PieceProgress, DailyDungeonInfo.PieceProgress);
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    Merges::GrantCardPieces(ModifiedCardPieces, result->NormalItems);
    Merges::GrantSouls(ReceivedSouls, result->list_NewSouls);
    Merges::GrantItems(ReceivedItems, result->NormalItems);
    // The account's gold was already merged in MergeAccount. This adds only a line for the gain,
    // 500 for instance, and a gain of 0 adds none.
    if (DailyDungeonGetGold > 0)
        result->NormalItems.push_back(
            ItemRepresentation::Prototype(ProtoData::SystemItemProto::GOLD, DailyDungeonGetGold));
    return result;
}

// Like the daily dungeon's merge, but with the tower's play and sweep counters, and with soul
// experience in the result.
Shared<ApplyResult> BattleEndResponse::ApplyInfinityTower() const
{
    UserData& user = *DataManager::UserData();
    const Shared<ApplyResult> result = MergeAccount(*this);
    Merges::IfSent(user.TowerPlayCount, TowerPlayCount);
    Merges::IfSent(user.TowerMaxSweepCount, TowerMaxSweepCount);
    Merges::IfSent(user.TowerSweepCount, TowerSweepCount);
    Merges::IfSent(user.TowerSweepUseGem, TowerSweepUseGem);
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    // A floor's drops may hold pieces, and pieces that reach what a soul takes bring it: both are the player's now.
    Merges::GrantCardPieces(ModifiedCardPieces, result->NormalItems);
    Merges::GrantSouls(ReceivedSouls, result->list_NewSouls);
    Merges::GrantItems(ReceivedItems, result->NormalItems);
    result->SoulExp = StageReward.SoulExp;
    return result;
}

// Run once for each item with the same flags. They are only ever ORed, so one matching item sets a
// flag and later items cannot clear it.
void BattleEndResponse::CheckItems(const ItemData& item, ApplyResult& flags)
{
    using enum Enumerations::ConsumableItemType;
    flags.FirstGetEquipItem |= item.ProtoIs<ProtoData::EquipmentItemProto>();
    flags.FirstGetSameEquipItem |= StoredRecords::Instance().TutorialSave.IsGetSameEquipmentItem(item);
    if (const auto consumable = item.ProtoAs<ProtoData::ConsumableItemProto>())
    {
        // An item has one sub type, so at most one of these five flags is set by it. Names differ
        // in places: ENCHANT sets the magic stone's flag and SKILLBOX the skill book's.
        flags.FirstGetExpToken |= consumable->SubType == EXPTOKEN;
        flags.FirstGetMagicPowder |= consumable->SubType == MAGICPOWDER;
        flags.FirstGetMagicStone |= consumable->SubType == ENCHANT;
        flags.FirstGetSkillBook |= consumable->SubType == SKILLBOX;
        flags.FirstGetClassToken |= consumable->SubType == JOBTOKEN;
    }
}

// Shared ground: BattleEndResponse takes these in through Base, so a key changed here changes
// there too.
void StageEarnings::Describe(Members<StageEarnings>& m)
{
    // The keys characters and getCharacterInfo are easily mixed up: the first holds the party's
    // changed souls, the second the souls received.
    m.Json("level", &StageEarnings::AccountLevel)
        .Json("exp", &StageEarnings::Exp)
        .Json("gold", &StageEarnings::Gold)
        .Json("paidGem", &StageEarnings::CashGem)
        .Json("bonusGem", &StageEarnings::BonusGem)
        .Json("lastPlayedStage", &StageEarnings::LastPlayedStageId)
        .Json("battlePoint", &StageEarnings::BattlePoint)
        .Json("items", &StageEarnings::ReceivedItems)
        .Json("cardPieces", &StageEarnings::ModifiedCardPieces)
        .Json("getCharacterInfo", &StageEarnings::ReceivedSouls)
        .Json("characters", &StageEarnings::ModifiedPartySouls)
        .Json("quests", &StageEarnings::ModifiedQuests)
        .Json("achievements", &StageEarnings::ModifiedAchievements)
        .Json("rewardInfos", &StageEarnings::MonthRewardItems);
}

void BattleEndResponse::FirstMailsReward::Describe(Members<FirstMailsReward>& m)
{
    m.Json("proto_id", &BattleEndResponse::FirstMailsReward::ProtoID)
        .Json("getCount", &BattleEndResponse::FirstMailsReward::GetCount);
}

void BattleEndResponse::Reward::Describe(Members<Reward>& m)
{
    // Soul experience sits one level down, inside the object that BattleEndResponse reads under
    // reward.
    m.Json("charExp", &BattleEndResponse::Reward::SoulExp);
}

void BattleEndResponse::DayDungeonInfo::Describe(Members<DayDungeonInfo>& m)
{
    // The first key names the job dungeon, though its member is plainly TotalCount;
    // ApplyDailyDungeon stores it as TotalJobCount.
    m.Json("totalJobCount", &BattleEndResponse::DayDungeonInfo::TotalCount)
        .Json("totalAttrCount", &BattleEndResponse::DayDungeonInfo::TotalAttrCount)
        .Json("totalPieceCount", &BattleEndResponse::DayDungeonInfo::TotalPieceCount)
        .Json("jobProgress", &BattleEndResponse::DayDungeonInfo::JobProgress)
        .Json("attrProgress", &BattleEndResponse::DayDungeonInfo::AttrProgress)
        .Json("pieceProgress", &BattleEndResponse::DayDungeonInfo::PieceProgress);
}

void BattleEndResponse::Describe(Members<BattleEndResponse>& m)
{
    // One answer type serves all three modes, so it lists the keys of each. The first_ keys hold
    // first-clear goods, apart from the ordinary ones in StageEarnings.
    m.Base<StageEarnings>()
        .Json("friendPoint", &BattleEndResponse::FriendPoint)
        .Json("first_items", &BattleEndResponse::ReceivedFirstItems)
        .Json("first_mails", &BattleEndResponse::ReceivedFirstMailItems)
        .Json("first_cardPieces", &BattleEndResponse::ModifiedFirstCardPieces)
        .Json("first_getCharacterInfo", &BattleEndResponse::ReceivedFirstSouls)
        .Json("chapters", &BattleEndResponse::OpenStages)
        .Json("reward", &BattleEndResponse::StageReward)
        .Json("findRaidInfo", &BattleEndResponse::FindRaidInfo)
        .Json("dayDungeon", &BattleEndResponse::DailyDungeonInfo)
        .Json("getGold", &BattleEndResponse::DailyDungeonGetGold)
        .Json("maxFloor", &BattleEndResponse::MaxFloor)
        .Json("tower_sweep_use_gem", &BattleEndResponse::TowerSweepUseGem)
        .Json("tower_max_sweep_count", &BattleEndResponse::TowerMaxSweepCount)
        .Json("tower_sweep_count", &BattleEndResponse::TowerSweepCount)
        .Json("tower_count", &BattleEndResponse::TowerPlayCount)
        .Json("chapterRewards", &BattleEndResponse::ChapterRewardsInfo);
}

void AdventureEndRequest::Describe(Members<AdventureEndRequest>& m)
{
    // Of the three end requests, only this one sends waves and stars.
    m.Json("battleToken", &AdventureEndRequest::BattleToken)
        .Json("isWinResult", &AdventureEndRequest::Result)
        .Json("clearWaveCnt", &AdventureEndRequest::ClearedWaveCount)
        .Json("clearTimeSec", &AdventureEndRequest::ClearedTimeSec)
        .Json("starCount", &AdventureEndRequest::StarCount);
}

void DailyDungeonEndRequest::Describe(Members<DailyDungeonEndRequest>& m)
{
    // Sends the same three keys as the tower's request; the two differ in type, not in what they
    // describe.
    m.Json("battleToken", &DailyDungeonEndRequest::BattleToken)
        .Json("isWinResult", &DailyDungeonEndRequest::Result)
        .Json("clearTimeSec", &DailyDungeonEndRequest::ClearTimeSec);
}

void InfinityTowerEndRequest::Describe(Members<InfinityTowerEndRequest>& m)
{
    m.Json("battleToken", &InfinityTowerEndRequest::BattleToken)
        .Json("isWinResult", &InfinityTowerEndRequest::Result)
        .Json("clearTimeSec", &InfinityTowerEndRequest::ClearTimeSec);
}
