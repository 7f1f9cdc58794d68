#pragma once

#include "core/data/enums/SocialEnums.h"
#include "core/state/ClanRecords.h"
#include "net/Message.h"
#include "net/messages/Merges.h"
#include "net/messages/ResponseUtility.h"

namespace NetworkMessages
{
struct CheckClanNameRequest
{
    static constexpr ServerUri kUri{"/clan/checkName"};
    using Response = SimpleResponse;

    std::string Name;

    static void Describe(Members<CheckClanNameRequest>& m);
};

// An id of 0 means that no clan was founded; gold of 0, that it was not sent.
struct ClanCreateResponse
{
    int ClanId = 0;
    int RemainGold = 0;

    void Apply() const;
    static void Describe(Members<ClanCreateResponse>& m);
};

struct CreateClanRequest
{
    static constexpr ServerUri kUri{"/n_clan/create"};
    using Response = ClanCreateResponse;

    std::string ClanName;
    int EmblemId = 0;
    std::string Introduction;
    std::string Notice;
    int JoinArenaRank = 0;
    int JoinType = 0;
    int TeamCP = 0;

    static void Describe(Members<CreateClanRequest>& m);
};

struct ResponseClanInfo : ClanMembership
{
    std::string Name;

    static void Describe(Members<ResponseClanInfo>& m);
};

struct ClanInfoResponse
{
    uint64_t ClanId = 0;
    Shared<ResponseClanInfo> ClanInfo;
    std::vector<Shared<ClanUserInfo>> ClanUsers;

    // Without a clan in the answer, only the id of the player's clan changes.
    void Apply() const;
    static void Describe(Members<ClanInfoResponse>& m);
};

struct ClanInfoRequest
{
    static constexpr ServerUri kUri{"/n_clan/info"};
    using Response = ClanInfoResponse;
};

struct ClanListResponse
{
    int StartIdx = 0;
    std::vector<ClanListInfoResponse> Clans;

    std::vector<Shared<ClanListInfo>> CreateClanInfoList() const;
    static void Describe(Members<ClanListResponse>& m);
};

struct ClanListRequest
{
    static constexpr ServerUri kUri{"/n_clan/list"};
    using Response = ClanListResponse;

    int MinIdx = 0;
    int PagePerCount = 0;

    static void Describe(Members<ClanListRequest>& m);
};

struct ClanSearchResponse
{
    std::vector<ClanListInfoResponse> Result;

    std::vector<Shared<ClanListInfo>> CreateClanInfoList() const;
    static void Describe(Members<ClanSearchResponse>& m);
};

// By name, with both rules -1, or by the rules, with an empty name.
struct ClanSearchNameRequest
{
    static constexpr ServerUri kUri{"/n_clan/search"};
    using Response = ClanSearchResponse;

    std::string SearchName;
    int JoinRank = 0;
    int JoinType = 0;

    static void Describe(Members<ClanSearchNameRequest>& m);
};

// The result is 1 when the player joined, and 3 when the application waits.
struct ClanJoinResponse
{
    uint64_t ClanId = 0;
    Enumerations::ClanJoinState JoinResult{};

    // Once the clan's info that followed the join has come and been merged: a member forgets the other requests to
    // join, an applicant remembers this one.
    static void ApplyJoined(const ClanInfoResponse& info);
    static void Describe(Members<ClanJoinResponse>& m);
};

struct ClanJoinRequest
{
    static constexpr ServerUri kUri{"/n_clan/join"};
    using Response = ClanJoinResponse;

    uint64_t ClanId = 0;
    int TeamCP = 0;

    static void Describe(Members<ClanJoinRequest>& m);
};

struct ClanCancelJoinRequest
{
    static constexpr ServerUri kUri{"/clan/cancelApply"};
    using Response = SimpleResponse;

    uint64_t ClanId = 0;

    // Its answer carries nothing: once it has come, the player no longer asks to join that clan.
    void Apply() const;
    static void Describe(Members<ClanCancelJoinRequest>& m);
};

struct ClanJoinWaitListResponse
{
    uint64_t ClanId = 0;
    std::vector<Shared<ClanJoinWaitUserInfo>> WaitUsers;

    static void Describe(Members<ClanJoinWaitListResponse>& m);
};

struct ClanJoinWaitListRequest
{
    static constexpr ServerUri kUri{"/n_clan/join_wait_list"};
    using Response = ClanJoinWaitListResponse;
};

struct ClanJoinAcceptResponse
{
    uint64_t ClanId = 0;
    uint64_t TargetUserId = 0;
    uint64_t Accept = 0;

    static void Describe(Members<ClanJoinAcceptResponse>& m);
};

struct ClanJoinAcceptRequest
{
    static constexpr ServerUri kUri{"/n_clan/join_accept"};
    using Response = ClanJoinAcceptResponse;

    uint64_t TargetUserId = 0;
    int Accept = 0;

    static void Describe(Members<ClanJoinAcceptRequest>& m);
};

struct ClanWithdrawResponse
{
    bool IsSuccess = false;
    uint64_t ClanId = 0;

    void Apply() const;
    static void Describe(Members<ClanWithdrawResponse>& m);
};

struct ClanWithdrawRequest
{
    static constexpr ServerUri kUri{"/n_clan/withdraw"};
    using Response = ClanWithdrawResponse;
};

struct ClanWithdrawUserResponse
{
    uint64_t ClanId = 0;
    uint64_t TargetUserId = 0;

    static void Describe(Members<ClanWithdrawUserResponse>& m);
};

struct ClanWithdrawUserRequest
{
    static constexpr ServerUri kUri{"/n_clan/withdraw_user"};
    using Response = ClanWithdrawUserResponse;

    uint64_t TargetUserId = 0;

    static void Describe(Members<ClanWithdrawUserRequest>& m);
};

struct ClanMasterTransferResponse
{
    uint64_t ClanId = 0;
    uint64_t TargetUserId = 0;

    // The player, now a general, hands the clan to that member.
    void Apply(const ClanUserInfo& member) const;
    static void Describe(Members<ClanMasterTransferResponse>& m);
};

struct ClanMasterTransferRequest
{
    static constexpr ServerUri kUri{"/n_clan/master_transfer"};
    using Response = ClanMasterTransferResponse;

    uint64_t TargetUserId = 0;

    static void Describe(Members<ClanMasterTransferRequest>& m);
};

struct ClanSubmasterResponse
{
    // The actions, as the request names them too.
    static constexpr int kAppointAction = 1;
    static constexpr int kDismissAction = 2;

    uint64_t TargetUserId = 0;
    int Action = 0;
    int Order = 0;

    // Fills or empties the sub-master's slot that the answer names with that member; false where it names none.
    bool Apply(const ClanUserInfo& member) const;
    static void Describe(Members<ClanSubmasterResponse>& m);
};

// The action is that of the answer's names; the order is the slot, 1 or 2.
struct ClanSubmasterRequest
{
    static constexpr ServerUri kUri{"/n_clan/submaster"};
    using Response = ClanSubmasterResponse;

    uint64_t TargetUserId = 0;
    int Action = 0;
    int Order = 0;

    static void Describe(Members<ClanSubmasterRequest>& m);
};

struct ClanModifyInfoResponse
{
    bool IsSuccess = false;

    static void Describe(Members<ClanModifyInfoResponse>& m);
};

struct ClanModifyInfoRequest
{
    static constexpr ServerUri kUri{"/n_clan/modify"};
    using Response = ClanModifyInfoResponse;

    int EmblemId = 0;
    std::string Introduction;
    std::string Notice;
    int JoinArenaRank = 0;
    int JoinType = 0;

    // Once its answer says that it succeeded: the clan is as sent.
    void Apply() const;
    static void Describe(Members<ClanModifyInfoRequest>& m);
};

struct ClanDeleteResponse
{
    bool IsSuccess = false;
    uint64_t ClanId = 0;

    void Apply() const;
    static void Describe(Members<ClanDeleteResponse>& m);
};

struct ClanDeleteRequest
{
    static constexpr ServerUri kUri{"/n_clan/delete"};
    using Response = ClanDeleteResponse;
};

struct ClanAttendResponse
{
    uint64_t ClanId = 0;
    std::string AttendDate;
    std::vector<ClanAttendInfo> Rewards;

    // Gold and clan points to their new totals, the points also to the lifetime total; the player's row has checked in.
    void Apply() const;
    static void Describe(Members<ClanAttendResponse>& m);
};

struct ClanAttendRequest
{
    static constexpr ServerUri kUri{"/n_clan/attend"};
    using Response = ClanAttendResponse;
};

struct ClanCheckEventResponse
{
    uint64_t ClanId = 0;
    std::vector<ClanEventInfo> Events;

    // The events addressed to the player, as `ClanEventInfo::Event` numbers them.
    using EventType = Enumerations::ClanEventType;
    // What one of them changes, once the player has been told: out of the clan, or in it, the requests to join are
    // forgotten. The grades' events change nothing until the clan's info comes again.
    static void ApplyEvent(int event);
    static void Describe(Members<ClanCheckEventResponse>& m);
};

struct ClanCheckEventRequest
{
    static constexpr ServerUri kUri{"/n_clan/check_event"};
    using Response = ClanCheckEventResponse;
};

// The answer of the older clan messages.
struct ClanDataResponse
{
    int Gold = 0;
    std::vector<Shared<ClanData>> RecommendClans;
    Shared<ClanData> ClanInfo;
    Shared<ClanData> CreatedClan;
    ResponseUtility::AchievementMap ModifiedAchievements;
    std::vector<Shared<ClanMemberData>> ClanMemberList;
    std::vector<Shared<ClanUserApplyData>> ApplyList;
    std::vector<Shared<ClanBoardData>> BoardList;
    std::vector<Shared<ClanData>> RequestClanList;

    void Apply() const;
    static void Describe(Members<ClanDataResponse>& m);
};

struct ClanMemberInfoListRequest
{
    static constexpr ServerUri kUri{"/clan/memberInfoList"};
    using Response = ClanDataResponse;

    uint64_t ClanId = 0;

    static void Describe(Members<ClanMemberInfoListRequest>& m);
};

struct ClanBoardListRequest
{
    static constexpr ServerUri kUri{"/clan/boardList"};
    using Response = ClanDataResponse;
};
} // namespace NetworkMessages
