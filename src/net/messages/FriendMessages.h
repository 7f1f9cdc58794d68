/*
 * Declares the friend requests and their answers. Each request names its address in kUri and its
 * answer type in Response, and a request without fields of its own has no Describe. Several
 * requests share one answer type: the list requests share one, and so do the requests that act on
 * all friends at once. Only the answers to sending points have an Apply that changes the player's
 * data; the others just carry what was read.
 */
#pragma once

#include "core/state/FriendData.h"
#include "net/Message.h"
#include "net/messages/ResponseUtility.h"

namespace NetworkMessages
{
// Each of the four list requests fills one list.
struct FriendListResponse
{
    // The four lists are told apart by their JSON keys, so a caller must read the one that matches
    // its request; a list the answer doesn't fill stays empty.
    std::vector<Shared<FriendData>> List_Friend;
    std::vector<Shared<FriendData>> List_Receive;
    std::vector<Shared<FriendData>> List_Send;
    std::vector<Shared<FriendData>> List_Recommend;

    static void Describe(Members<FriendListResponse>& m);
};

struct MyFriendListRequest
{
    static constexpr ServerUri kUri{"/friend/load"};
    using Response = FriendListResponse;
};

struct ReciveFriendListRequest
{
    static constexpr ServerUri kUri{"/friend/listAwait"};
    using Response = FriendListResponse;
};

struct SendFriendListRequest
{
    static constexpr ServerUri kUri{"/friend/listRequest"};
    using Response = FriendListResponse;
};

struct RecommendFriendListRequest
{
    static constexpr ServerUri kUri{"/friend/recommendList"};
    using Response = FriendListResponse;
};

struct SearchFriendListResponse
{
    // One player, not a list, despite the name. The pointer is null until an answer fills it, so
    // check it before use.
    Shared<FriendData> List_Search;

    static void Describe(Members<SearchFriendListResponse>& m);
};

struct SearchFriendRequest
{
    static constexpr ServerUri kUri{"/friend/search"};
    using Response = SearchFriendListResponse;

    std::string Name;

    static void Describe(Members<SearchFriendRequest>& m);
};

// Has no fields and so nothing to read. It answers both making a friend request and cancelling
// one.
struct RequestFriendResponse
{
};

struct RequestFriendRequest
{
    static constexpr ServerUri kUri{"/friend/request"};
    using Response = RequestFriendResponse;

    uint64_t UserID = 0;
    // Sent along with the user id. The braces start it at the enum's zero value, so the caller has
    // to set it.
    SupportedCountry Nation{};

    static void Describe(Members<RequestFriendRequest>& m);
};

// Unlike the request it withdraws, this one needs the user id alone and no nation.
struct CancelRequestFriendRequest
{
    static constexpr ServerUri kUri{"/friend/cancelRequest"};
    using Response = RequestFriendResponse;

    uint64_t UserID = 0;

    static void Describe(Members<CancelRequestFriendRequest>& m);
};

struct AcceptFriendRequest
{
    static constexpr ServerUri kUri{"/friend/accept"};
    using Response = SimpleResponse;

    uint64_t UserID = 0;

    static void Describe(Members<AcceptFriendRequest>& m);
};

struct RejectFriendRequest
{
    static constexpr ServerUri kUri{"/friend/reject"};
    using Response = SimpleResponse;

    uint64_t UserID = 0;

    static void Describe(Members<RejectFriendRequest>& m);
};

struct DeleteFriendResponse
{
    // Comes from the server as it stands; nothing in this type adds it to the player's data.
    int FriendDeleteCount = 0;
    bool IsDeleted = false;

    static void Describe(Members<DeleteFriendResponse>& m);
};

struct DeleteFriendRequest
{
    static constexpr ServerUri kUri{"/friend/delete"};
    using Response = DeleteFriendResponse;

    uint64_t UserID = 0;

    static void Describe(Members<DeleteFriendRequest>& m);
};

// The friend window adds the points itself.
struct SendPointFriendResponse
{
    // The friend points that the sender gains for each friend sent to.
    static constexpr int kPointsASend = 10;

    // Quests and achievements changed by the sending. AllFriendResponse inherits both maps, so
    // they are bound once, in this type's Describe.
    ResponseUtility::QuestMap ModifiedQuests;
    ResponseUtility::AchievementMap ModifiedAchievements;

    // The points gained for one friend, which the answer leaves out, and the missions it moved.
    void Apply() const;
    static void Describe(Members<SendPointFriendResponse>& m);
};

struct SendPointFriendRequest
{
    static constexpr ServerUri kUri{"/friend/send_point"};
    using Response = SendPointFriendResponse;

    uint64_t UserID = 0;

    static void Describe(Members<SendPointFriendRequest>& m);
};

// Only the answer to sending points is merged.
struct AllFriendResponse : SendPointFriendResponse
{
    bool Result = false;
    // Its length sets the points that Apply credits, so it must hold one id for each friend sent
    // to, without repeats.
    std::vector<uint64_t> List_SendPoint;
    std::vector<uint64_t> List_Aceept;
    std::vector<uint64_t> List_Request;

    // The points gained for each friend sent to, and the missions it moved.
    void Apply() const;
    // Has to include the base's members explicitly, as declaring it here hides the base's
    // Describe.
    static void Describe(Members<AllFriendResponse>& m);
};

struct AllSendPointFriendRequest
{
    static constexpr ServerUri kUri{"/friend/all_send_point"};
    using Response = AllFriendResponse;
};

// Shares its answer type with the sending of points. Accepted ids have a list of their own, which
// the point calculation doesn't look at.
struct AllAcceptFriendRequest
{
    static constexpr ServerUri kUri{"/friend/all_accept"};
    using Response = AllFriendResponse;
};

struct AllRejectFriendRequest
{
    static constexpr ServerUri kUri{"/friend/all_reject"};
    using Response = AllFriendResponse;
};

struct AllCancelFriendRequest
{
    static constexpr ServerUri kUri{"/friend/all_cancelRequest"};
    using Response = AllFriendResponse;
};

struct AllRequestFriendRequest
{
    static constexpr ServerUri kUri{"/friend/all_request"};
    using Response = AllFriendResponse;

    // One player to ask. The fields match those of RequestFriendRequest, except that the nation is
    // a plain int here and not a SupportedCountry, so filling it from one takes a conversion.
    struct RequestInformation
    {
        int NationId = 0;
        uint64_t UserId = 0;

        static void Describe(Members<RequestInformation>& m);
    };

    // Starts empty, so the caller has to list every player to be asked before sending.
    std::vector<RequestInformation> RequestList;

    static void Describe(Members<AllRequestFriendRequest>& m);
};

// The leader souls that other players see, by slot; slot 0 stands for the player.
struct SoulSetRequest
{
    static constexpr ServerUri kUri{"/friend/soulSet"};
    using Response = SimpleResponse;

    // Maps a slot number to a skin id. It is sent under "skinIds" with its slots, so the keys
    // matter as much as the values.
    OrderedMap<int, int> Dic_SkinIds;

    static void Describe(Members<SoulSetRequest>& m);
};

// The players whose souls can join a stage battle.
struct StageFriendSoulListResponse
{
    // Friends and recommended players are kept apart, so a caller that offers both has to go
    // through the two lists.
    std::vector<Shared<FriendData>> FriendList;
    std::vector<Shared<FriendData>> RecommendList;

    static void Describe(Members<StageFriendSoulListResponse>& m);
};

struct StageFriendSoulListRequest
{
    static constexpr ServerUri kUri{"/friend/soulList"};
    using Response = StageFriendSoulListResponse;
};
} // namespace NetworkMessages
