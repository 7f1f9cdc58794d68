/*
 * Merges the server's dispatch answers into the player's shared UserData and binds the dispatch
 * messages to their JSON keys. DispatchedSoulList is the state that ties the steps together: the
 * list answer rebuilds it, the start answer extends it, and ReturnFromDispatch takes souls off one
 * at a time. The start answer doesn't name the souls sent and the upgrade answer doesn't name the
 * kind, so the caller has to pass them in from what it requested.
 */
#include "net/messages/DispatchMessages.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "net/NetworkManager.h"

using namespace NetworkMessages;

// Worked out afresh on each call, so the result moves with the clock and is negative while
// StartTime still lies ahead of Now().
TimeSpan DispatchData::ProcessTime() const
{
    return NetworkManager::Now() - StartTime;
}

std::string NetworkMessages::DispatchTypeText(Enumerations::DispatchType type)
{
    // FindValue gives a null entry for a number the enum doesn't list, which the next line turns
    // into empty text.
    const EnumInfo::Entry* entry = EnumInfoOf<Enumerations::DispatchType>().FindValue(static_cast<int>(type));
    return std::string(entry ? entry->WireName : "");
}

void NetworkMessages::DispatchListResponse::Apply() const
{
    std::vector<int>& away = DataManager::UserData()->DispatchedSoulList;
    away.clear();
    // Rebuilt from nothing, so souls of dispatches that are no longer listed drop out. Dispatches
    // holding {3, 5} and {5, 8} give {3, 5, 8}: first-seen order, with no repeats.
    for (const auto& dispatch : Dic_DispatchData)
        for (const int soul : dispatch->List_ProtoID)
            if (std::ranges::count(away, soul) == 0)
                away.push_back(soul);
}

void NetworkMessages::DispatchStartResponse::Apply(const std::vector<int>& sentSouls) const
{
    Merges::BattlePoints(BattlePoint);
    std::vector<int>& away = DataManager::UserData()->DispatchedSoulList;
    // Adds to the souls already away instead of replacing them, since other dispatches may still
    // be running. The check keeps an id from being listed twice.
    for (const int id : sentSouls)
        if (std::ranges::count(away, id) == 0)
            away.push_back(id);
}

void NetworkMessages::DispatchUpgradeResponse::ApplyLevel(Enumerations::DispatchType kind) const
{
    UserData& user = *DataManager::UserData();
    // Each kind keeps its level in a field of its own. There is no default, so any other value
    // leaves the three levels as they were.
    switch (kind)
    {
    case Enumerations::DispatchType::Jewel: user.DispatchJewelLevel = Level; break;
    case Enumerations::DispatchType::Training: user.DispatchTrainingLevel = Level; break;
    case Enumerations::DispatchType::Special: user.DispatchSpecialLevel = Level; break;
    }
}

void NetworkMessages::ReturnFromDispatch(int soulId)
{
    // Erases by value, so an id that isn't in the list changes nothing.
    std::erase(DataManager::UserData()->DispatchedSoulList, soulId);
}

void DispatchEndResponse::Apply() const
{
    UserData& user = *DataManager::UserData();
    Merges::IfSent(user.DispatchImmediateCount, ImmediateCount);
    Merges::Gems(PaidGem, BonusGem);
    for (const auto& [id, item] : Dic_Items)
    {
        // The flag is set on the item itself before the map takes it. The assignment below then
        // replaces the whole entry under that id; it doesn't add counts together.
        item->IsNewlyAdded = true;
        user.Items[id] = item;
    }
    Merges::SoulExperience(Dic_Souls);
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    ResponseUtility::ApplyToUserData(ModifiedQuests);
}

void DispatchListResponse::Describe(Members<DispatchListResponse>& m)
{
    m.Json("currentTime", &DispatchListResponse::CurrentTime)
        .Json("dispatchList", &DispatchListResponse::Dic_DispatchData);
}

void DispatchStartResponse::Describe(Members<DispatchStartResponse>& m)
{
    m.Json("battlePoint", &DispatchStartResponse::BattlePoint)
        .Json("startTime", &DispatchStartResponse::StartTime)
        .Json("rewardTime", &DispatchStartResponse::RewardTimeMinute)
        .Json("maxTime", &DispatchStartResponse::MaxRewardTimeMinute);
}

void DispatchStartRequest::Describe(Members<DispatchStartRequest>& m)
{
    m.Json("type", &DispatchStartRequest::Type)
        .Json("level", &DispatchStartRequest::Level)
        .Json("skinIds", &DispatchStartRequest::List_Proto);
}

void DispatchEndResponse::Describe(Members<DispatchEndResponse>& m)
{
    m.Json("dispatchGemCount", &DispatchEndResponse::ImmediateCount)
        .Json("paidGem", &DispatchEndResponse::PaidGem)
        .Json("bonusGem", &DispatchEndResponse::BonusGem)
        .Json("items", &DispatchEndResponse::Dic_Items)
        .Json("characters", &DispatchEndResponse::Dic_Souls)
        .Json("quests", &DispatchEndResponse::ModifiedQuests)
        .Json("achievements", &DispatchEndResponse::ModifiedAchievements);
}

void DispatchEndRequest::Describe(Members<DispatchEndRequest>& m)
{
    m.Json("dispatchId", &DispatchEndRequest::ID)
        .Json("dispatchTime", &DispatchEndRequest::TotalMinutes)
        .Json("useGem", &DispatchEndRequest::ImmediateGem);
}

void DispatchCancelRequest::Describe(Members<DispatchCancelRequest>& m)
{
    m.Json("dispatchId", &DispatchCancelRequest::ID);
}

void DispatchUpgradeResponse::Describe(Members<DispatchUpgradeResponse>& m)
{
    m.Json("result", &DispatchUpgradeResponse::Result)
        .Json("gold", &DispatchUpgradeResponse::Gold)
        .Json("level", &DispatchUpgradeResponse::Level);
}

void DispatchUpgradeRequest::Describe(Members<DispatchUpgradeRequest>& m)
{
    m.Json("type", &DispatchUpgradeRequest::Type);
}
