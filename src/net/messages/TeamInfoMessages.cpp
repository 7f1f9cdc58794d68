/*
 * Binds the team lookup's fields to JSON and turns its answer into the opponent record that arena
 * battles use.
 */
#include "net/messages/TeamInfoMessages.h"

using namespace NetworkMessages;

// Builds a new record at each call and leaves the answer unchanged. Fields of the record not set
// here keep their defaults.
Shared<ArenaBattleOpponentData> TeamInfoResponse::ToOpponentData() const
{
    const auto info = MakeShared<ArenaBattleOpponentData>();
    info->Name = NickName;
    info->level = AccountLevel;
    info->Nation = Nation;
    info->Grade = Grade;
    info->List_SoulData = Souls;
    info->Dic_Item = Items;
    return info;
}

void TeamInfoResponse::Describe(Members<TeamInfoResponse>& m)
{
    m.Json("name", &TeamInfoResponse::NickName)
        .Json("level", &TeamInfoResponse::AccountLevel)
        .Json("nationId", &TeamInfoResponse::Nation)
        .Json("grade", &TeamInfoResponse::Grade)
        .Json("characters", &TeamInfoResponse::Souls)
        .Json("items", &TeamInfoResponse::Items);
}

void TeamInfoRequestDev::Describe(Members<TeamInfoRequestDev>& m)
{
    m.Json("postMan", &TeamInfoRequestDev::PostmanMode)
        .Json("userId", &TeamInfoRequestDev::UserID)
        .Json("battleType", &TeamInfoRequestDev::BattleType)
        .Json("partyType", &TeamInfoRequestDev::PartyType)
        .Json("teamPos", &TeamInfoRequestDev::TeamNumber);
}

void TeamInfoRequest::Describe(Members<TeamInfoRequest>& m)
{
    // Base brings in the five keys of the development request, so a key added there is sent by
    // this request too.
    m.Base<TeamInfoRequestDev>().Json("nationId", &TeamInfoRequest::NationID);
}
