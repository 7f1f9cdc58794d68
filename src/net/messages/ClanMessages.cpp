/*
 * Brings the player's clan, the list of clans awaiting an answer, gold and clan points in line
 * with what the server answered, and ties the clan messages to their JSON keys. Changes to the
 * clan pass through ChangeMyClan, which puts a new object in the user data. Where an answer says
 * too little, the request or the caller supplies the rest: ClanModifyInfoRequest applies its own
 * fields, and a new master's name comes from the member's row. Joining takes two steps, as the
 * clan's info must be merged before ApplyJoined reads it.
 */
#include "net/messages/ClanMessages.h"

#include "core/data/records/ItemProto.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"

using namespace NetworkMessages;

namespace
{
// The player's clan is replaced by a changed copy, as the screens may keep the one they showed.
template <class Change>
void ChangeMyClan(Change change)
{
    // A reference to the pointer that the user data holds, so that the assignment below replaces
    // it there. A reference to the old clan object, taken before the call, does not show the
    // change and should not be used after it.
    Shared<::ClanInfo>& mine = DataManager::UserData()->MyClan;
    mine = Merges::Changed(mine, change);
}

// An id of 0 is no clan; the rest stays as it was until a clan's info comes.
void LeaveMyClan()
{
    ChangeMyClan([](::ClanInfo& clan) { clan.ID = 0; });
}

// A list row leaves out the day's check-ins, which only the clan's own page counts.
Shared<ClanListInfo> RowOf(const ClanListInfoResponse& clan)
{
    // The count is cleared on a copy, so the answer's own entry keeps its value.
    auto summary = MakeShared<ClanListInfoResponse>(clan);
    summary->ClanAttendCnt = 0;
    return MakeShared<ClanListInfo>(clan.ID, std::move(summary));
}
} // namespace

void ClanCreateResponse::Apply() const
{
    if (RemainGold != 0)
        Merges::Gold(RemainGold);
}

void ClanInfoResponse::Apply() const
{
    ChangeMyClan([&](::ClanInfo& clan) {
        // Set before the early return, so that an answer without a clan still takes the player out
        // of one. With a ClanId of 0 the ID becomes 0, and the old name and members stay.
        clan.ID = ClanId;
        if (ClanId == 0 || !ClanInfo)
            return;
        // Assigning through the base takes over all the membership fields at once and keeps what
        // ::ClanInfo adds to them. The name lies outside that base, so it is copied by itself.
        static_cast<ClanMembership&>(clan) = *ClanInfo;
        clan.Name = ClanInfo->Name;
        // The member list is replaced, not merged: a member missing from the answer is gone from
        // the clan.
        clan.ClanUsers = ClanUsers;
    });
}

void ClanJoinResponse::ApplyJoined(const ClanInfoResponse& info)
{
    // The join state is read from the stored clan and not from info, so ClanInfoResponse::Apply
    // must have run first.
    const ::ClanInfo& clan = *DataManager::UserData()->MyClan;
    std::vector<uint64_t>& waiting = DataManager::UserData()->JoinWaitClans;
    // With no clan in the answer, the stored join state is still that of the earlier clan and must
    // not be acted on.
    if (info.ClanId == 0)
        return;
    // Membership ends every other application, so the whole list goes. A pending application is
    // added only once: with 5 and 8 waiting, an answer for 8 changes nothing, and one for 9 gives
    // 5, 8, 9.
    if (clan.UserJoinType == Enumerations::ClanJoinState::Member)
        waiting.clear();
    else if (clan.UserJoinType == Enumerations::ClanJoinState::Pending &&
             std::ranges::find(waiting, info.ClanId) == waiting.end())
        waiting.push_back(info.ClanId);
}

void ClanCancelJoinRequest::Apply() const
{
    const ::ClanInfo& clan = *DataManager::UserData()->MyClan;
    // A clan that the player has only applied to can be stored as the player's clan. It is dropped
    // only if it is the one cancelled and still pending, so that cancelling another application
    // leaves the stored clan alone. The clan reference is not read after this, as LeaveMyClan
    // replaces the object.
    if (clan.ID == ClanId && clan.UserJoinType == Enumerations::ClanJoinState::Pending)
        LeaveMyClan();
    // Done whether or not the stored clan matched; an id that is not in the list is no error.
    std::erase(DataManager::UserData()->JoinWaitClans, ClanId);
}

void ClanWithdrawResponse::Apply() const
{
    if (IsSuccess)
        LeaveMyClan();
}

void ClanMasterTransferResponse::Apply(const ClanUserInfo& member) const
{
    ChangeMyClan([&](::ClanInfo& clan) {
        // Set first, because the checks of the two slots compare against the new master. If member
        // 7 held slot 1 and becomes master, MasterID is 7 and SubMasterID_1 turns to 0.
        clan.MasterID = TargetUserId;
        // The answer holds only ids, so the name and nation come from the row passed in, which
        // must be that of TargetUserId.
        clan.MasterName = member.Name;
        clan.MasterNationID = member.NationID;
        // The new master leaves a sub-master's slot, as the server has it.
        if (clan.SubMasterID_1 == clan.MasterID)
            clan.SubMasterID_1 = 0;
        if (clan.SubMasterID_2 == clan.MasterID)
            clan.SubMasterID_2 = 0;
        // This is the player's own grade, not the new master's.
        clan.UserGrade = Enumerations::ClanMemberGradeType::General;
    });
}

bool ClanSubmasterResponse::Apply(const ClanUserInfo& member) const
{
    // Both values are checked before anything is changed, so a false result means that the clan is
    // untouched. Without the check on the order, any number but 1 would fall to slot 2 below.
    if ((Order != 1 && Order != 2) || (Action != kAppointAction && Action != kDismissAction))
        return false;
    const bool appointed = Action == kAppointAction;
    // The order picks the slot and the action what goes in it. Order 2 with action 1 writes the
    // member's id, name and nation to slot 2; order 2 with action 2 empties all three, whoever
    // held it.
    ChangeMyClan([&](::ClanInfo& clan) {
        (Order == 1 ? clan.SubMasterID_1 : clan.SubMasterID_2) = appointed ? member.ID : 0;
        (Order == 1 ? clan.SubMasterName_1 : clan.SubMasterName_2) = appointed ? member.Name : "";
        (Order == 1 ? clan.SubMasterNationID_1 : clan.SubMasterNationID_2) = appointed ? member.NationID : 0;
    });
    return true;
}

void ClanModifyInfoRequest::Apply() const
{
    ChangeMyClan([&](::ClanInfo& clan) {
        clan.EmblemID = EmblemId;
        clan.Introduction = Introduction;
        clan.Notice = Notice;
        clan.JoinArenaRank = JoinArenaRank;
        clan.JoinType = JoinType;
    });
    // The join rules are also kept in the older clan record, which may be absent. Both records
    // take the same numbers, here cast to the older record's enumerations, so a change to one must
    // be made to the other.
    Shared<ClanData>& older = DataManager::UserData()->Clan;
    if (older)
        older = Merges::Changed(older, [&](ClanData& clan) {
            clan.ConditionArenaTier = static_cast<Enumerations::ClanConditionArenaTier>(JoinArenaRank);
            clan.ConditionJoinWay = static_cast<Enumerations::ClanConditionJoinWay>(JoinType);
        });
}

void ClanAttendResponse::Apply() const
{
    UserData& user = *DataManager::UserData();
    // Current is the new total and Amount the gain. Clan points with a Current of 500 and an
    // Amount of 20 set the balance to 500 and raise the lifetime total by 20. Setting a balance
    // twice does no harm, but the lifetime total would grow twice, so an answer must be applied
    // once. Rewards with other ids are passed over.
    for (const ClanAttendInfo& reward : Rewards)
    {
        if (reward.RewardID == static_cast<uint64_t>(ProtoData::SystemItemProto::GOLD))
            user.SetGoldCount(reward.Current);
        else if (reward.RewardID == static_cast<uint64_t>(ProtoData::SystemItemProto::CLAN_POINT))
        {
            // The balance is held both by the user and by the clan, and the two are set together
            // to stay equal.
            user.clanPoint = reward.Current;
            ChangeMyClan([&](::ClanInfo& clan) { clan.UserClanPoint = reward.Current; });
            // Earned points count towards the lifetime total, as a mail's do.
            user.TotalClanRaidPoint += reward.Amount;
        }
    }
    // Outside the loop over the rewards, so the check-in is marked even when the answer lists
    // none.
    ChangeMyClan([&](::ClanInfo& clan) {
        // Copying the clan copies the pointers to its rows, which the old clan still shares. The
        // player's row is therefore replaced by a changed copy too, and is not written in place.
        for (Shared<ClanUserInfo>& member : clan.ClanUsers)
            if (member && member->ID == user.ID)
                member = Merges::Changed(member, [](ClanUserInfo& me) { me.Attend = 1; });
    });
}

void ClanCheckEventResponse::ApplyEvent(int event)
{
    using enum EventType;
    // A rejected applicant may still have that clan stored as pending, so a rejection clears it
    // just as an expulsion does. Acceptance keeps the clan and only empties the waiting list.
    // Other events pass through both tests and change nothing.
    if (event == kExpelled || event == kRejected)
        LeaveMyClan();
    if (event == kExpelled || event == kAccepted || event == kRejected)
        DataManager::UserData()->JoinWaitClans.clear();
}

std::vector<Shared<ClanListInfo>> ClanListResponse::CreateClanInfoList() const
{
    std::vector<Shared<ClanListInfo>> rows;
    // RowOf is passed by name, which works only while it has no overloads.
    std::ranges::transform(Clans, std::back_inserter(rows), RowOf);
    return rows;
}

std::vector<Shared<ClanListInfo>> ClanSearchResponse::CreateClanInfoList() const
{
    std::vector<Shared<ClanListInfo>> rows;
    std::ranges::transform(Result, std::back_inserter(rows), RowOf);
    // Entries with an id of 0 stand for no clan and are removed after the conversion, so a search
    // that found nothing gives an empty list. ClanListResponse does not filter its rows this way.
    std::erase_if(rows, [](const Shared<ClanListInfo>& row) { return row->ID == 0; });
    return rows;
}

void ClanDeleteResponse::Apply() const
{
    LeaveMyClan();
}

void ClanDataResponse::Apply() const
{
    // Only the achievements and the gold reach the user data. The clan, member and board lists
    // stay in the answer for the caller to read.
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    if (Gold != 0)
        Merges::Gold(Gold);
}

void CheckClanNameRequest::Describe(Members<CheckClanNameRequest>& m)
{
    m.Json("name", &CheckClanNameRequest::Name);
}

void ClanCreateResponse::Describe(Members<ClanCreateResponse>& m)
{
    m.Json("clanId", &ClanCreateResponse::ClanId).Json("reaminGold", &ClanCreateResponse::RemainGold);
}

void CreateClanRequest::Describe(Members<CreateClanRequest>& m)
{
    // The introduction goes out as introduce and the arena rank as joinRank, the same keys that
    // ClanModifyInfoRequest uses.
    m.Json("clanName", &CreateClanRequest::ClanName)
        .Json("emblemId", &CreateClanRequest::EmblemId)
        .Json("introduce", &CreateClanRequest::Introduction)
        .Json("notice", &CreateClanRequest::Notice)
        .Json("joinRank", &CreateClanRequest::JoinArenaRank)
        .Json("joinType", &CreateClanRequest::JoinType)
        .Json("teamCP", &CreateClanRequest::TeamCP);
}

void ResponseClanInfo::Describe(Members<ResponseClanInfo>& m)
{
    // The base's fields are described along with the name, so they are read from the same JSON
    // object and not from a nested one.
    m.Base<ClanMembership>().Json("clanName", &ResponseClanInfo::Name);
}

void ClanInfoResponse::Describe(Members<ClanInfoResponse>& m)
{
    // The id's key is all lower case here, while the other clan messages spell it clanId.
    m.Json("clanid", &ClanInfoResponse::ClanId)
        .Json("clanInfo", &ClanInfoResponse::ClanInfo)
        .Json("clanUsers", &ClanInfoResponse::ClanUsers);
}

void ClanListResponse::Describe(Members<ClanListResponse>& m)
{
    m.Json("startIdx", &ClanListResponse::StartIdx).Json("clans", &ClanListResponse::Clans);
}

void ClanListRequest::Describe(Members<ClanListRequest>& m)
{
    m.Json("minIdx", &ClanListRequest::MinIdx).Json("pagePerCount", &ClanListRequest::PagePerCount);
}

void ClanSearchResponse::Describe(Members<ClanSearchResponse>& m)
{
    m.Json("result", &ClanSearchResponse::Result);
}

void ClanSearchNameRequest::Describe(Members<ClanSearchNameRequest>& m)
{
    m.Json("searchName", &ClanSearchNameRequest::SearchName)
        .Json("joinRank", &ClanSearchNameRequest::JoinRank)
        .Json("joinType", &ClanSearchNameRequest::JoinType);
}

void ClanJoinResponse::Describe(Members<ClanJoinResponse>& m)
{
    m.Json("clanId", &ClanJoinResponse::ClanId).Json("joinResult", &ClanJoinResponse::JoinResult);
}

void ClanJoinRequest::Describe(Members<ClanJoinRequest>& m)
{
    m.Json("clanId", &ClanJoinRequest::ClanId).Json("teamCP", &ClanJoinRequest::TeamCP);
}

void ClanCancelJoinRequest::Describe(Members<ClanCancelJoinRequest>& m)
{
    m.Json("clanId", &ClanCancelJoinRequest::ClanId);
}

void ClanJoinWaitListResponse::Describe(Members<ClanJoinWaitListResponse>& m)
{
    m.Json("clanId", &ClanJoinWaitListResponse::ClanId).Json("waitUsers", &ClanJoinWaitListResponse::WaitUsers);
}

void ClanJoinAcceptResponse::Describe(Members<ClanJoinAcceptResponse>& m)
{
    m.Json("clanId", &ClanJoinAcceptResponse::ClanId)
        .Json("targetUserId", &ClanJoinAcceptResponse::TargetUserId)
        .Json("accept", &ClanJoinAcceptResponse::Accept);
}

void ClanJoinAcceptRequest::Describe(Members<ClanJoinAcceptRequest>& m)
{
    m.Json("targetUserId", &ClanJoinAcceptRequest::TargetUserId).Json("accept", &ClanJoinAcceptRequest::Accept);
}

void ClanWithdrawResponse::Describe(Members<ClanWithdrawResponse>& m)
{
    m.Json("isSuccess", &ClanWithdrawResponse::IsSuccess).Json("clanId", &ClanWithdrawResponse::ClanId);
}

void ClanWithdrawUserResponse::Describe(Members<ClanWithdrawUserResponse>& m)
{
    m.Json("clanId", &ClanWithdrawUserResponse::ClanId).Json("targetUserId", &ClanWithdrawUserResponse::TargetUserId);
}

void ClanWithdrawUserRequest::Describe(Members<ClanWithdrawUserRequest>& m)
{
    m.Json("targetUserId", &ClanWithdrawUserRequest::TargetUserId);
}

void ClanMasterTransferResponse::Describe(Members<ClanMasterTransferResponse>& m)
{
    m.Json("clanId", &ClanMasterTransferResponse::ClanId)
        .Json("targetUserId", &ClanMasterTransferResponse::TargetUserId);
}

void ClanMasterTransferRequest::Describe(Members<ClanMasterTransferRequest>& m)
{
    m.Json("targetUserId", &ClanMasterTransferRequest::TargetUserId);
}

void ClanSubmasterResponse::Describe(Members<ClanSubmasterResponse>& m)
{
    // The answer repeats the request's three fields, which lets Apply work without the request at
    // hand.
    m.Json("targetUserId", &ClanSubmasterResponse::TargetUserId)
        .Json("action", &ClanSubmasterResponse::Action)
        .Json("order", &ClanSubmasterResponse::Order);
}

void ClanSubmasterRequest::Describe(Members<ClanSubmasterRequest>& m)
{
    m.Json("targetUserId", &ClanSubmasterRequest::TargetUserId)
        .Json("action", &ClanSubmasterRequest::Action)
        .Json("order", &ClanSubmasterRequest::Order);
}

void ClanModifyInfoResponse::Describe(Members<ClanModifyInfoResponse>& m)
{
    m.Json("isSuccess", &ClanModifyInfoResponse::IsSuccess);
}

void ClanModifyInfoRequest::Describe(Members<ClanModifyInfoRequest>& m)
{
    // These five members are also what Apply writes to the stored clan, so a field added here
    // needs a line there as well.
    m.Json("emblemId", &ClanModifyInfoRequest::EmblemId)
        .Json("introduce", &ClanModifyInfoRequest::Introduction)
        .Json("notice", &ClanModifyInfoRequest::Notice)
        .Json("joinRank", &ClanModifyInfoRequest::JoinArenaRank)
        .Json("joinType", &ClanModifyInfoRequest::JoinType);
}

void ClanDeleteResponse::Describe(Members<ClanDeleteResponse>& m)
{
    m.Json("isSuccess", &ClanDeleteResponse::IsSuccess).Json("clanId", &ClanDeleteResponse::ClanId);
}

void ClanAttendResponse::Describe(Members<ClanAttendResponse>& m)
{
    m.Json("clanId", &ClanAttendResponse::ClanId)
        .Json("attendDate", &ClanAttendResponse::AttendDate)
        .Json("rewards", &ClanAttendResponse::Rewards);
}

void ClanCheckEventResponse::Describe(Members<ClanCheckEventResponse>& m)
{
    m.Json("clanId", &ClanCheckEventResponse::ClanId).Json("events", &ClanCheckEventResponse::Events);
}

void ClanDataResponse::Describe(Members<ClanDataResponse>& m)
{
    m.Json("gold", &ClanDataResponse::Gold)
        .Json("recommendClans", &ClanDataResponse::RecommendClans)
        .Json("clanInfo", &ClanDataResponse::ClanInfo)
        .Json("createdClan", &ClanDataResponse::CreatedClan)
        .Json("achievements", &ClanDataResponse::ModifiedAchievements)
        .Json("clanMemberList", &ClanDataResponse::ClanMemberList)
        .Json("applyList", &ClanDataResponse::ApplyList)
        .Json("boardList", &ClanDataResponse::BoardList)
        .Json("requestClanList", &ClanDataResponse::RequestClanList);
}

void ClanMemberInfoListRequest::Describe(Members<ClanMemberInfoListRequest>& m)
{
    m.Json("clanId", &ClanMemberInfoListRequest::ClanId);
}
