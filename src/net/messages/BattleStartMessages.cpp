/*
 * Merges the answers that open a battle into the player's stored state, and ties the members of
 * the start messages to their JSON keys. Quests and achievements go through ResponseUtility, and
 * points, gold and daily limits through Merges. A raid's ticket is written to the user's items
 * directly. The battle tokens are only read from the JSON here and change nothing in the user
 * data.
 */
#include "net/messages/BattleStartMessages.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"

using namespace NetworkMessages;

// The token and the friend's soul are left alone here, as they belong to the coming battle and not
// to the account.
void AdventureStartResponse::Apply() const
{
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    Merges::BattlePoints(BattlePoint);
    Merges::Gold(Gold);
}

void DailyDungeonStartResponse::Apply() const
{
    Merges::DailyLimits(GachaDailyDungeonInfo);
}

// A tower answer carries quests but no achievements, so there is one merge where the adventure and
// the raid have two.
void InfinityTowerStartResponse::Apply() const
{
    ResponseUtility::ApplyToUserData(Dic_Quest);
}

void RaidStartResponse::Apply() const
{
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    // The ticket is a pointer that stays null when the answer holds no item, and its ID is read
    // here, hence the test. The item is handed over whole, under its own ID, not as an amount to
    // subtract.
    if (TicketItem)
        DataManager::UserData()->UpdateItem(TicketItem->ID, TicketItem);
}

void AdventureStartResponse::Describe(Members<AdventureStartResponse>& m)
{
    // The strings are the names on the wire. A member may be renamed freely, but a changed string
    // no longer matches what the server sends.
    m.Json("battlePoint", &AdventureStartResponse::BattlePoint)
        .Json("gold", &AdventureStartResponse::Gold)
        .Json("battleToken", &AdventureStartResponse::BattleToken)
        .Json("friendSoulInfo", &AdventureStartResponse::FriendSoul)
        .Json("quests", &AdventureStartResponse::ModifiedQuests)
        .Json("achievements", &AdventureStartResponse::ModifiedAchievements);
}

void AdventureStartRequest::Describe(Members<AdventureStartRequest>& m)
{
    // Two keys differ from their members: the team goes out as teamPos, and the friend's
    // FriendSoulProtoID as friendSoulSkinId.
    m.Json("stageId", &AdventureStartRequest::StageID)
        .Json("teamPos", &AdventureStartRequest::TeamNumber)
        .Json("friendNationId", &AdventureStartRequest::FriendNationId)
        .Json("friendUserId", &AdventureStartRequest::FriendUserID)
        .Json("friendSoulSkinId", &AdventureStartRequest::FriendSoulProtoID);
}

void DailyDungeonStartResponse::Describe(Members<DailyDungeonStartResponse>& m)
{
    // The daily limits arrive under timeLimit, which is the part that Apply merges.
    m.Json("battleToken", &DailyDungeonStartResponse::BattleToken)
        .Json("paidGem", &DailyDungeonStartResponse::PaidGem)
        .Json("bonusGem", &DailyDungeonStartResponse::BonusGem)
        .Json("timeLimit", &DailyDungeonStartResponse::GachaDailyDungeonInfo);
}

void DailyDungeonStartRequest::Describe(Members<DailyDungeonStartRequest>& m)
{
    m.Json("teamPos", &DailyDungeonStartRequest::TeamIndex)
        .Json("dayOfWeek", &DailyDungeonStartRequest::DayOfWeek)
        .Json("difficulty", &DailyDungeonStartRequest::DifficultyType)
        .Json("kind", &DailyDungeonStartRequest::Kind);
}

void InfinityTowerStartResponse::Describe(Members<InfinityTowerStartResponse>& m)
{
    m.Json("battleToken", &InfinityTowerStartResponse::BattleToken)
        .Json("time", &InfinityTowerStartResponse::Time)
        .Json("quests", &InfinityTowerStartResponse::Dic_Quest);
}

void InfinityTowerStartRequest::Describe(Members<InfinityTowerStartRequest>& m)
{
    m.Json("teamPos", &InfinityTowerStartRequest::TeamIndex).Json("floor", &InfinityTowerStartRequest::CurrentFloor);
}

void RaidStartResponse::Describe(Members<RaidStartResponse>& m)
{
    m.Json("battleToken", &RaidStartResponse::BattleToken)
        .Json("quests", &RaidStartResponse::ModifiedQuests)
        .Json("achievements", &RaidStartResponse::ModifiedAchievements)
        .Json("item", &RaidStartResponse::TicketItem);
}

void RaidStartRequest::Describe(Members<RaidStartRequest>& m)
{
    m.Json("teamPos", &RaidStartRequest::TeamIndex)
        .Json("raidId", &RaidStartRequest::RaidID)
        .Json("finderId", &RaidStartRequest::RaidFinderID);
}
