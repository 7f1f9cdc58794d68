/*
 * Merges raid answers into the player's UserData and ties the members of the raid messages to
 * their JSON keys. A battle result has two merges, one for a friend raid and one for a clan raid,
 * because the two kinds keep separate point totals. Some values replace what is held while others
 * are added to it, so merging the same answer twice can count points twice. The Describe functions
 * hold no logic beyond the pairing of key and member.
 */
#include "net/messages/RaidMessages.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "net/messages/Merges.h"

using namespace NetworkMessages;

void RaidEndResultResponse::ApplyFriend() const
{
    UserData& user = *DataManager::UserData();
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    // A friend raid's sweep leaves its gems and tickets to the next load.
    Merges::IfSent(user.TotalFriendRaidPoint, TotalPoint);
    // The setter is called even when no current count came. It then gets the count already held,
    // so a missing value does not turn into 0.
    user.SetRaidPointCount(CurrentPoint.value_or(user.CurrentFriendRaidPoint));
}

void RaidEndResultResponse::ApplyClan() const
{
    UserData& user = *DataManager::UserData();
    Merges::Gems(CashGem, BonusGem);
    Merges::IfSent(user.ClanRaidTicket, ClanRaidTicket);
    // GetPoint is a gain, not a balance: 200 held and 30 sent give 230. The total on the next line
    // is a balance and replaces the old one if it was sent.
    user.clanPoint += GetPoint;
    Merges::IfSent(user.TotalClanRaidPoint, TotalPoint);
}

void RaidRewardResponse::Apply() const
{
    UserData& user = *DataManager::UserData();
    // All three are gains, and their sum goes both to the total and to the current points. Rewards
    // of 10, 20 and 5 raise a total of 100 to 135 and a current count of 40 to 75. Each call adds
    // them again, so an answer must be merged once.
    const int points = FindReward + RankReward + LastHitReward;
    user.TotalFriendRaidPoint += points;
    user.SetRaidPointCount(user.CurrentFriendRaidPoint + points);
}

void FriendRaidListResponse::Apply() const
{
    // A null RaidInfo leaves the stored raid as it was, so this answer cannot clear it. The rank
    // and the list of friends' raids are not merged.
    if (RaidInfo)
        DataManager::UserData()->RaidInfo = RaidInfo;
}

void RaidEndResultResponse::Describe(Members<RaidEndResultResponse>& m)
{
    // A sweep is answered in this shape too, so a key changed here affects both requests.
    m.Json("bossMaxHp", &RaidEndResultResponse::BossMaxHp)
        .Json("bossHp", &RaidEndResultResponse::BossHp)
        .Json("damage", &RaidEndResultResponse::Damage)
        .Json("getPoint", &RaidEndResultResponse::GetPoint)
        .Json("totalPoint", &RaidEndResultResponse::TotalPoint)
        .Json("currentPoint", &RaidEndResultResponse::CurrentPoint)
        .Json("oldRank", &RaidEndResultResponse::OldRank)
        .Json("newRank", &RaidEndResultResponse::NewRank)
        .Json("raidTicket", &RaidEndResultResponse::RaidTicket)
        .Json("clanRaidTicket", &RaidEndResultResponse::ClanRaidTicket)
        .Json("achievements", &RaidEndResultResponse::ModifiedAchievements)
        .Json("paidGem", &RaidEndResultResponse::CashGem)
        .Json("bonusGem", &RaidEndResultResponse::BonusGem);
}

void RaidEndResultRequest::Describe(Members<RaidEndResultRequest>& m)
{
    // The key "damage" carries TotalDamage here, while in the answer the same key fills Damage.
    m.Json("battleToken", &RaidEndResultRequest::BattleToken)
        .Json("isWinResult", &RaidEndResultRequest::IsWinResult)
        .Json("clearTimeSec", &RaidEndResultRequest::ClearTimeSec)
        .Json("damage", &RaidEndResultRequest::TotalDamage)
        .Json("damageArray", &RaidEndResultRequest::DamageArray)
        .Json("bossHitCount", &RaidEndResultRequest::BossHitCount)
        .Json("bossMaxDamage", &RaidEndResultRequest::BossMaxHitDamage);
}

void RaidSweepResultRequest::Describe(Members<RaidSweepResultRequest>& m)
{
    m.Json("raidId", &RaidSweepResultRequest::ID);
}

void RaidRewardResponse::Describe(Members<RaidRewardResponse>& m)
{
    m.Json("findReward", &RaidRewardResponse::FindReward)
        .Json("rankReward", &RaidRewardResponse::RankReward)
        .Json("lastHitReward", &RaidRewardResponse::LastHitReward);
}

void RaidRewardRequest::Describe(Members<RaidRewardRequest>& m)
{
    m.Json("raidFinderId", &RaidRewardRequest::RaidFinderId).Json("raidId", &RaidRewardRequest::RaidId);
}

void FriendRaidListResponse::Describe(Members<FriendRaidListResponse>& m)
{
    m.Json("info", &FriendRaidListResponse::RaidInfo)
        .Json("friendRaidMyRank", &FriendRaidListResponse::MyRank)
        .Json("friendRaidInfo", &FriendRaidListResponse::FriendRaidInfos);
}

void RaidUserInfoResponse::Describe(Members<RaidUserInfoResponse>& m)
{
    m.Json("name", &RaidUserInfoResponse::Name)
        .Json("level", &RaidUserInfoResponse::Level)
        .Json("nationId", &RaidUserInfoResponse::Nation)
        .Json("friendRaidTotalPoint", &RaidUserInfoResponse::TotalPoint)
        .Json("characters", &RaidUserInfoResponse::Dic_SoulData)
        .Json("items", &RaidUserInfoResponse::Dic_Item)
        .Json("percent", &RaidUserInfoResponse::DamagePercent)
        .Json("maxDamage", &RaidUserInfoResponse::MaxDamage)
        .Json("soulInfos", &RaidUserInfoResponse::LeaderSoul);
}

void RaidUserInfoRequest::Describe(Members<RaidUserInfoRequest>& m)
{
    m.Json("finderId", &RaidUserInfoRequest::FinderId)
        .Json("finderNationId", &RaidUserInfoRequest::FinderNation)
        .Json("raidId", &RaidUserInfoRequest::RaidId)
        .Json("memberId", &RaidUserInfoRequest::TargetMemberId);
}

void RaidRankListResponse::Describe(Members<RaidRankListResponse>& m)
{
    m.Json("raidRank", &RaidRankListResponse::List_RankData).Json("raidMyRank", &RaidRankListResponse::MyRankData);
}

void FriendRaidRankListRequest::Describe(Members<FriendRaidRankListRequest>& m)
{
    m.Json("raidId", &FriendRaidRankListRequest::RaidId)
        .Json("finderId", &FriendRaidRankListRequest::FinderId)
        .Json("finderNationId", &FriendRaidRankListRequest::FinderNation);
}
