/*
 * Copies colosseum answers into the player's data and ties message members to JSON keys. Info
 * records and the arena point total are kept when an answer leaves them out, while the box count
 * and the produced points are overwritten by an info answer. ArenaProducedPoint is shared between
 * two messages: the info answer sets it and a harvest consumes it.
 */
#include "net/messages/ColosseumMessages.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"

using namespace NetworkMessages;

// Rebuilds the team map from scratch with the keys "1" to teamCount. With teamCount 3 and teams
// sent for "1" and "3", key "2" gets a party without souls set; a team sent as "4" would be left
// out.
void SetColosseumPartyRequest::Apply(int teamCount) const
{
    PartyMap& stored = DataManager::UserData()->ColosseumParties;
    stored.clear();
    for (int index = 1; index <= teamCount; ++index)
    {
        const std::string key = std::to_string(index);
        auto party = MakeShared<PartyData>();
        if (const auto team = Parties.find(key); team != Parties.end())
            party->SoulIDs = team->second;
        stored[key] = party;
    }
}

void ColosseumInfoResponse::Apply() const
{
    UserData& user = *DataManager::UserData();
    // PartyInfo is an optional, which keeps a map that was not sent apart from one that was sent
    // empty.
    Merges::IfSent(user.ColosseumParties, PartyInfo);
    // Set without a condition: an empty list of boxes makes the count 0.
    user.ColosseumBoxCount = static_cast<int>(Boxes.size());
    if (Info)
        user.ColosseumInfo = Info;
    user.ArenaProducedPoint = ProducedPoint;
}

void ColosseumBattleStartResponse::Apply() const
{
    // Apply is const, yet the opponent can be changed, because it is reached through a pointer and
    // the const covers just the pointer.
    if (Opponent)
        Opponent->IsMonthHaveItem = HasMonthBuff();
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    StoreTicket();
}

void ColosseumBattleEndResponse::Apply() const
{
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    // An answer without info leaves the stored record in place.
    if (Info)
        DataManager::UserData()->ColosseumInfo = Info;
}

void HarvestArenaPointResponse::Apply() const
{
    UserData& user = *DataManager::UserData();
    // The sent value is the new total, not an amount to add. If it is missing, the current total
    // is set again: 40 stays 40, while a sent 55 replaces it.
    user.SetArenaPointCount(ArenaPoint.value_or(user.ArenaPoint));
    // A harvest that brought nothing leaves the produced points alone. Otherwise the whole current
    // amount is consumed: with 12 in Current, 12 is taken, whatever GetPoint says.
    if (GetPoint > 0)
        user.ArenaProducedPoint.Consume(user.ArenaProducedPoint.Current);
}

void ColosseumInfoResponse::Describe(Members<ColosseumInfoResponse>& m)
{
    m.Json("colosseum_status", &ColosseumInfoResponse::ColosseumStatus)
        .Json("info", &ColosseumInfoResponse::Info)
        .Json("party", &ColosseumInfoResponse::PartyInfo)
        .Json("box", &ColosseumInfoResponse::Boxes)
        .Json("producedPoint", &ColosseumInfoResponse::ProducedPoint);
}

void SetColosseumPartyResponse::Describe(Members<SetColosseumPartyResponse>& m)
{
    m.Json("r", &SetColosseumPartyResponse::Result);
}

void SetColosseumPartyRequest::Describe(Members<SetColosseumPartyRequest>& m)
{
    m.Json("party", &SetColosseumPartyRequest::Parties);
}

void ColosseumBattleStartResponse::Describe(Members<ColosseumBattleStartResponse>& m)
{
    // The members of VersusStart have to be described too, since Apply relies on inherited ones
    // such as the changed quests.
    m.Base<VersusStart>()
        .Json("opponent", &ColosseumBattleStartResponse::Opponent)
        .Json("ARENA_MODE", &ColosseumBattleStartResponse::ArenaMode);
}

void ColosseumBattleEndResponse::Describe(Members<ColosseumBattleEndResponse>& m)
{
    m.Json("info", &ColosseumBattleEndResponse::Info)
        .Json("instantBox", &ColosseumBattleEndResponse::IsInstantBox)
        .Json("box", &ColosseumBattleEndResponse::RewardBoxProtoId)
        .Json("point", &ColosseumBattleEndResponse::Point)
        .Json("getExp", &ColosseumBattleEndResponse::GetExp)
        .Json("achievements", &ColosseumBattleEndResponse::ModifiedAchievements);
}

void ColosseumBattleEndRequest::Describe(Members<ColosseumBattleEndRequest>& m)
{
    m.Json("win", &ColosseumBattleEndRequest::Win).Json("battleToken", &ColosseumBattleEndRequest::BattleToken);
}

void ColosseumRankResponse::Describe(Members<ColosseumRankResponse>& m)
{
    m.Json("colosseumRanks", &ColosseumRankResponse::RankerList).Json("myRank", &ColosseumRankResponse::MyRank);
}

void ColosseumNationRankResponse::Describe(Members<ColosseumNationRankResponse>& m)
{
    m.Json("colosseumNationRanks", &ColosseumNationRankResponse::NationRankList);
}

void ColosseumUserInfoResponse::Describe(Members<ColosseumUserInfoResponse>& m)
{
    m.Json("lastPlayDate", &ColosseumUserInfoResponse::LastPlayDate)
        .Json("team1", &ColosseumUserInfoResponse::Team1)
        .Json("team2", &ColosseumUserInfoResponse::Team2)
        .Json("team3", &ColosseumUserInfoResponse::Team3)
        .Json("items", &ColosseumUserInfoResponse::Items);
}

void ColosseumUserInfoRequest::Describe(Members<ColosseumUserInfoRequest>& m)
{
    m.Json("opponentId", &ColosseumUserInfoRequest::OpponentId).Json("nationId", &ColosseumUserInfoRequest::Nation);
}

void ColosseumBattleRecordResponse::Describe(Members<ColosseumBattleRecordResponse>& m)
{
    m.Json("colosseumRecords", &ColosseumBattleRecordResponse::List_Datas);
}

void HarvestArenaPointResponse::Describe(Members<HarvestArenaPointResponse>& m)
{
    m.Json("getPoint", &HarvestArenaPointResponse::GetPoint).Json("arenaPoint", &HarvestArenaPointResponse::ArenaPoint);
}
