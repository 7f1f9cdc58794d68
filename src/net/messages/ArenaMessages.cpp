/*
 * Merges the arena's answers into the shared DataManager::UserData() and binds the message fields
 * to their JSON names. The Apply methods do the merging, partly through Merges and
 * ResponseUtility, while the Describe methods only pair names with members and touch no user data.
 * A match passes through here twice: the start answer stores the ticket and marks the opponent,
 * and the end answer brings points and a box. That end merge has two steps, Apply first and
 * ApplyInfo later, so that the old record stays readable in between.
 */
#include "net/messages/ArenaMessages.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"

using namespace NetworkMessages;

// The answer does not say which kind of box was emptied, so the caller passes the stage type that
// picks the counter.
void RewardBoxEndResponse::Apply(Enumerations::StageType stageType) const
{
    UserData& user = *DataManager::UserData();
    Merges::Gems(PaidGem, BonusGem);
    // A reward replaces whatever is held under its ID; nothing is added up here, so the item is
    // kept with the count that the server sent.
    for (const Shared<ItemData>& item : Rewards)
        user.Items[item->ID] = item;
    int& boxes = stageType == Enumerations::StageType::ARENA ? user.ArenaBoxCount : user.ColosseumBoxCount;
    // The floor keeps the count from going negative: 3 becomes 2, but 0 stays 0 instead of -1.
    boxes = std::max(boxes - 1, 0);
    ResponseUtility::ApplyToUserData(ModifiedQuests);
}

void ArenaInfoResponse::Apply() const
{
    UserData& user = *DataManager::UserData();
    // An answer without a record keeps the stored one. GetArenaSeasonRewardResponse::Apply writes
    // through that pointer, so it must not be replaced by null here.
    if (Info)
        user.ArenaInfo = Info;
    Merges::IfSent(user.ArenaParties, ArenaParty);
    // The list's length replaces the count, which ArenaEndResponse::Apply and
    // RewardBoxEndResponse::Apply otherwise move by one at a time.
    user.ArenaBoxCount = static_cast<int>(Boxes.size());
}

void VersusStart::StoreTicket() const
{
    // Without a ticket in the answer there is nothing to store, and reading its ID would go
    // through a null pointer.
    if (TicketItem)
        DataManager::UserData()->UpdateItem(TicketItem->ID, TicketItem);
}

// Has to run before ToArenaInfo, because the opponent's pass flag is filled in only here.
void ArenaStartResponse::Apply() const
{
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    StoreTicket();
    // The passes arrive beside the opponent, not inside it, so the flag is copied over. The method
    // is const, yet it changes the opponent, which is reached through a shared pointer.
    if (Opponent)
        Opponent->IsHaveMonthItem = HasMonthBuff();
}

// Quests and achievements are merged in any case; points and box only when the answer carries an
// arena record.
void ArenaEndResponse::Apply() const
{
    UserData& user = *DataManager::UserData();
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    if (!Info)
        return;
    // A missing total falls back to the current one, so the setter still runs but with an
    // unchanged value.
    user.SetArenaPointCount(ArenaPoint.value_or(user.ArenaPoint));
    // Only a box that is kept for later raises the count. With prototype 7 and no instant flag, 2
    // boxes become 3; with prototype 0 or an instant box they stay 2.
    if (RewardBoxProtoId > 0 && !IsInstantBox)
        ++user.ArenaBoxCount;
}

// Replaces the record outright. Whatever compares old with new must have read the old values
// before this call.
void ArenaEndResponse::ApplyInfo() const
{
    DataManager::UserData()->ArenaInfo = Info;
}

// Needs a stored arena record, since the pointer is followed without a test. The record is edited
// in place, so fields not written here keep their values and holders of the same object see the
// change.
void GetArenaSeasonRewardResponse::Apply() const
{
    ArenaData& record = *DataManager::UserData()->ArenaInfo;
    record.Exp = Exp;
    record.Grade = Grade;
    record.Wins = Win;
    record.Loses = Lose;
    record.Draws = Draw;
}

void ArenaRewardBoxListResponse::ArenaRewardBox::Describe(Members<ArenaRewardBox>& m)
{
    // The keys mix two spellings, proto_id beside rewardTime. They are the names on the wire and
    // cannot be made uniform on this side alone.
    m.Json("slot", &ArenaRewardBoxListResponse::ArenaRewardBox::Slot)
        .Json("proto_id", &ArenaRewardBoxListResponse::ArenaRewardBox::ProtoID)
        .Json("rewardTime", &ArenaRewardBoxListResponse::ArenaRewardBox::RemainSeconds)
        .Json("startTime", &ArenaRewardBoxListResponse::ArenaRewardBox::StartTime);
}

void ArenaRewardBoxListResponse::Describe(Members<ArenaRewardBoxListResponse>& m)
{
    m.Json("boxList", &ArenaRewardBoxListResponse::BoxDict);
}

void RewardBoxOpenResponse::Describe(Members<RewardBoxOpenResponse>& m)
{
    m.Json("startTime", &RewardBoxOpenResponse::StartTime).Json("rewardTime", &RewardBoxOpenResponse::RewardTime);
}

void ArenaRewardBoxOpenRequest::Describe(Members<ArenaRewardBoxOpenRequest>& m)
{
    m.Json("slot", &ArenaRewardBoxOpenRequest::Slot);
}

void RewardBoxEndResponse::Describe(Members<RewardBoxEndResponse>& m)
{
    m.Json("paidGem", &RewardBoxEndResponse::PaidGem)
        .Json("bonusGem", &RewardBoxEndResponse::BonusGem)
        .Json("items", &RewardBoxEndResponse::Rewards)
        .Json("quests", &RewardBoxEndResponse::ModifiedQuests);
}

void ArenaRewardBoxEndRequest::Describe(Members<ArenaRewardBoxEndRequest>& m)
{
    m.Json("slot", &ArenaRewardBoxEndRequest::Slot).Json("useGem", &ArenaRewardBoxEndRequest::UseGem);
}

void ArenaInfoResponse::Describe(Members<ArenaInfoResponse>& m)
{
    m.Json("arena_status", &ArenaInfoResponse::ArenaStatus)
        .Json("arena_info", &ArenaInfoResponse::Info)
        .Json("arena_party", &ArenaInfoResponse::ArenaParty)
        .Json("box", &ArenaInfoResponse::Boxes);
}

void VersusStart::Describe(Members<VersusStart>& m)
{
    m.Json("battleToken", &VersusStart::BattleToken)
        .Json("quests", &VersusStart::ModifiedQuests)
        .Json("achievements", &VersusStart::ModifiedAchievements)
        .Json("item", &VersusStart::TicketItem)
        .Json("packageBuffInfo", &VersusStart::packageBuffInfo);
}

void ArenaStartResponse::Describe(Members<ArenaStartResponse>& m)
{
    // Base brings in the fields shared with the colosseum's start, so only the arena's own two
    // follow.
    m.Base<VersusStart>()
        .Json("opponent", &ArenaStartResponse::Opponent)
        .Json("damageMultiplier", &ArenaStartResponse::Multiplier);
}

void ArenaStartRequest::Describe(Members<ArenaStartRequest>& m)
{
    m.Json("isFriend", &ArenaStartRequest::IsFriend)
        .Json("friendId", &ArenaStartRequest::FriendId)
        .Json("friendNation", &ArenaStartRequest::FriendCountry)
        .Json("revengeId", &ArenaStartRequest::RevengeId)
        .Json("targetNationId", &ArenaStartRequest::TargetCountry)
        .Json("targetId", &ArenaStartRequest::TargetId);
}

void ArenaEndResponse::Describe(Members<ArenaEndResponse>& m)
{
    // Here box is a single prototype number, while in ArenaInfoResponse the same key holds the
    // list of boxes.
    m.Json("arenaInfos", &ArenaEndResponse::Info)
        .Json("isRevenge", &ArenaEndResponse::IsRevenge)
        .Json("arenaPoint", &ArenaEndResponse::ArenaPoint)
        .Json("quests", &ArenaEndResponse::ModifiedQuests)
        .Json("achievements", &ArenaEndResponse::ModifiedAchievements)
        .Json("box", &ArenaEndResponse::RewardBoxProtoId)
        .Json("instantBox", &ArenaEndResponse::IsInstantBox)
        .Json("oldRank", &ArenaEndResponse::OldRank)
        .Json("myWorldRank", &ArenaEndResponse::WorldRank)
        .Json("oldWorldRank", &ArenaEndResponse::OldWorldRank)
        .Json("getExp", &ArenaEndResponse::GetExp)
        .Json("oldGrade", &ArenaEndResponse::OldGrade);
}

void ArenaEndRequest::Describe(Members<ArenaEndRequest>& m)
{
    m.Json("battleToken", &ArenaEndRequest::BattleToken)
        .Json("replayData", &ArenaEndRequest::ReplayData)
        .Json("resultArena", &ArenaEndRequest::ResultArena);
}

// ArenaRankRequest and ArenaNationRankRequest derive from RankQuery and declare no Describe of
// their own, so a key added here concerns both.
void RankQuery::Describe(Members<RankQuery>& m)
{
    m.Json("nationId", &RankQuery::NationId).Json("mode", &RankQuery::FullInformation);
}

void ArenaRankResponse::Describe(Members<ArenaRankResponse>& m)
{
    m.Json("arenaRanks", &ArenaRankResponse::RankerList).Json("myRank", &ArenaRankResponse::MyRank);
}

void ArenaNationRankResponse::Describe(Members<ArenaNationRankResponse>& m)
{
    m.Json("arenaNationRanks", &ArenaNationRankResponse::NationRankList);
}

void ArenaUserInfoResponse::Describe(Members<ArenaUserInfoResponse>& m)
{
    m.Json("lastPlayDate", &ArenaUserInfoResponse::LastPlayDate)
        .Json("characters", &ArenaUserInfoResponse::Souls)
        .Json("items", &ArenaUserInfoResponse::Items);
}

void ArenaUserInfoRequest::Describe(Members<ArenaUserInfoRequest>& m)
{
    // The first key is spelled without a second n. It is the name that is sent, so it must stay as
    // it is unless both ends change.
    m.Json("opponetId", &ArenaUserInfoRequest::OpponentId).Json("nationId", &ArenaUserInfoRequest::Nation);
}

void ArenaBattleRecordResponse::Describe(Members<ArenaBattleRecordResponse>& m)
{
    m.Json("arena_records", &ArenaBattleRecordResponse::List_Datas);
}

void RandomReplayRequest::Describe(Members<RandomReplayRequest>& m)
{
    m.Json("replayPrefix", &RandomReplayRequest::Prefix);
}

void WorldBattleRecordResponse::Describe(Members<WorldBattleRecordResponse>& m)
{
    m.Json("world_records", &WorldBattleRecordResponse::WorldRecodeDatas);
}

void ArenaWorldBattleRecordRequest::Describe(Members<ArenaWorldBattleRecordRequest>& m)
{
    m.Json("targetNationId", &ArenaWorldBattleRecordRequest::TargetNation);
}

void CheckArenaSeasonRewardResponse::RewardRankInfo::Describe(Members<RewardRankInfo>& m)
{
    m.Json("rank", &CheckArenaSeasonRewardResponse::RewardRankInfo::Rank)
        .Json("percent", &CheckArenaSeasonRewardResponse::RewardRankInfo::Percent)
        .Json("exp", &CheckArenaSeasonRewardResponse::RewardRankInfo::Exp)
        .Json("grade", &CheckArenaSeasonRewardResponse::RewardRankInfo::Grade);
}

void CheckArenaSeasonRewardResponse::RewardItemInfo::Describe(Members<RewardItemInfo>& m)
{
    m.Json("getGem", &CheckArenaSeasonRewardResponse::RewardItemInfo::GetGem)
        .Json("getGold", &CheckArenaSeasonRewardResponse::RewardItemInfo::GetGold)
        .Json("getPoint", &CheckArenaSeasonRewardResponse::RewardItemInfo::GetPoint)
        .Json("getBox", &CheckArenaSeasonRewardResponse::RewardItemInfo::GetBox);
}

void CheckArenaSeasonRewardResponse::Describe(Members<CheckArenaSeasonRewardResponse>& m)
{
    // Rank and goods are nested objects with their own Describe, not keys at this level.
    m.Json("result", &CheckArenaSeasonRewardResponse::Result)
        .Json("rewardRecord", &CheckArenaSeasonRewardResponse::RankInfo)
        .Json("rewardInfo", &CheckArenaSeasonRewardResponse::ItemInfo);
}

void CheckArenaSeasonRewardRequest::Describe(Members<CheckArenaSeasonRewardRequest>& m)
{
    m.Json("battleType", &CheckArenaSeasonRewardRequest::BattleType);
}

void GetArenaSeasonRewardResponse::Describe(Members<GetArenaSeasonRewardResponse>& m)
{
    // The set_ keys carry final values: Apply assigns them to the record and does not add them to
    // it.
    m.Json("reward", &GetArenaSeasonRewardResponse::Reward)
        .Json("set_exp", &GetArenaSeasonRewardResponse::Exp)
        .Json("set_grade", &GetArenaSeasonRewardResponse::Grade)
        .Json("set_win", &GetArenaSeasonRewardResponse::Win)
        .Json("set_lose", &GetArenaSeasonRewardResponse::Lose)
        .Json("set_draw", &GetArenaSeasonRewardResponse::Draw);
}
