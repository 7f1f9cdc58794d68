/*
 * Credits friend points and mission progress after points are sent to friends, and binds the
 * friend messages to their JSON keys. Both Apply methods hand the changed achievements and quests
 * to ResponseUtility, then raise the stored FriendPoint by an amount worked out here, because the
 * answer carries no new total.
 */
#include "net/messages/FriendMessages.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"

using namespace NetworkMessages;

void SendPointFriendResponse::Apply() const
{
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    // This adds to the stored total instead of setting it, so Apply must run once per answer; a
    // second call would credit another 10.
    DataManager::UserData()->FriendPoint += kPointsASend;
}

// Hides the base method, which isn't virtual: called through a SendPointFriendResponse reference,
// the base version would run and credit a flat 10.
void AllFriendResponse::Apply() const
{
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    // The number of ids in the answer's send list decides the gain: three ids give 30, an empty
    // list gives 0. The cast keeps the product in int instead of the unsigned size type.
    DataManager::UserData()->FriendPoint += kPointsASend * static_cast<int>(List_SendPoint.size());
}

void FriendListResponse::Describe(Members<FriendListResponse>& m)
{
    m.Json("friendList", &FriendListResponse::List_Friend)
        .Json("awaitFriendList", &FriendListResponse::List_Receive)
        .Json("requestFriendList", &FriendListResponse::List_Send)
        .Json("recommendFriends", &FriendListResponse::List_Recommend);
}

void SearchFriendListResponse::Describe(Members<SearchFriendListResponse>& m)
{
    m.Json("userInfo", &SearchFriendListResponse::List_Search);
}

void SearchFriendRequest::Describe(Members<SearchFriendRequest>& m)
{
    m.Json("name", &SearchFriendRequest::Name);
}

void RequestFriendRequest::Describe(Members<RequestFriendRequest>& m)
{
    // The user id travels as "targetUserId" here, as it does when cancelling a request or sending
    // points, while accepting, rejecting and deleting use "friendUserId". The two keys aren't
    // interchangeable.
    m.Json("targetUserId", &RequestFriendRequest::UserID).Json("targetNationId", &RequestFriendRequest::Nation);
}

void CancelRequestFriendRequest::Describe(Members<CancelRequestFriendRequest>& m)
{
    m.Json("targetUserId", &CancelRequestFriendRequest::UserID);
}

void AcceptFriendRequest::Describe(Members<AcceptFriendRequest>& m)
{
    m.Json("friendUserId", &AcceptFriendRequest::UserID);
}

void RejectFriendRequest::Describe(Members<RejectFriendRequest>& m)
{
    m.Json("friendUserId", &RejectFriendRequest::UserID);
}

void DeleteFriendResponse::Describe(Members<DeleteFriendResponse>& m)
{
    m.Json("friendDeleteCount", &DeleteFriendResponse::FriendDeleteCount)
        .Json("isDeleted", &DeleteFriendResponse::IsDeleted);
}

void DeleteFriendRequest::Describe(Members<DeleteFriendRequest>& m)
{
    m.Json("friendUserId", &DeleteFriendRequest::UserID);
}

void SendPointFriendResponse::Describe(Members<SendPointFriendResponse>& m)
{
    m.Json("quests", &SendPointFriendResponse::ModifiedQuests)
        .Json("achievements", &SendPointFriendResponse::ModifiedAchievements);
}

void SendPointFriendRequest::Describe(Members<SendPointFriendRequest>& m)
{
    m.Json("targetUserId", &SendPointFriendRequest::UserID);
}

void AllFriendResponse::Describe(Members<AllFriendResponse>& m)
{
    // Brings in the quest and achievement keys of the base, which Apply needs as well; without it
    // those two maps would stay empty.
    m.Base<SendPointFriendResponse>()
        .Json("result", &AllFriendResponse::Result)
        .Json("sendList", &AllFriendResponse::List_SendPoint)
        .Json("acceptList", &AllFriendResponse::List_Aceept)
        .Json("requestList", &AllFriendResponse::List_Request);
}

void AllRequestFriendRequest::RequestInformation::Describe(Members<RequestInformation>& m)
{
    m.Json("targetNationId", &AllRequestFriendRequest::RequestInformation::NationId)
        .Json("targetUserId", &AllRequestFriendRequest::RequestInformation::UserId);
}

void AllRequestFriendRequest::Describe(Members<AllRequestFriendRequest>& m)
{
    m.Json("list", &AllRequestFriendRequest::RequestList);
}

void SoulSetRequest::Describe(Members<SoulSetRequest>& m)
{
    m.Json("skinIds", &SoulSetRequest::Dic_SkinIds);
}

void StageFriendSoulListResponse::Describe(Members<StageFriendSoulListResponse>& m)
{
    m.Json("friend", &StageFriendSoulListResponse::FriendList)
        .Json("recommend", &StageFriendSoulListResponse::RecommendList);
}
