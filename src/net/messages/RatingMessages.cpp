/*
 * Ties the members of the rating messages to their JSON keys: the review list with its average,
 * and the requests that fetch it, post a comment or cast a vote.
 */
#include "net/messages/RatingMessages.h"

using namespace NetworkMessages;

void AssessmentBoardData::Describe(Members<AssessmentBoardData>& m)
{
    // The keys stand apart from the member names: "Up" and "down" fill UpCount and DownCount.
    // Renaming a member leaves the JSON alone, while editing a string changes it.
    m.Json("id", &AssessmentBoardData::ID)
        .Json("star", &AssessmentBoardData::Star)
        .Json("comment", &AssessmentBoardData::Comment)
        .Json("Up", &AssessmentBoardData::UpCount)
        .Json("down", &AssessmentBoardData::DownCount);
}

void AssessmentListResponse::Describe(Members<AssessmentListResponse>& m)
{
    m.Json("avgStar", &AssessmentListResponse::AvgStar).Json("ratingList", &AssessmentListResponse::RatingList);
}

void AssessmentListRequest::Describe(Members<AssessmentListRequest>& m)
{
    m.Json("skinId", &AssessmentListRequest::SkinId).Json("orderType", &AssessmentListRequest::OrderType);
}

void AssessmentCommentRequest::Describe(Members<AssessmentCommentRequest>& m)
{
    m.Json("userId", &AssessmentCommentRequest::UserId)
        .Json("skinId", &AssessmentCommentRequest::SkinId)
        .Json("star", &AssessmentCommentRequest::Star)
        .Json("comment", &AssessmentCommentRequest::Comment);
}

void AssessmentRecommendRequest::Describe(Members<AssessmentRecommendRequest>& m)
{
    m.Json("userId", &AssessmentRecommendRequest::UserId)
        .Json("id", &AssessmentRecommendRequest::ID)
        .Json("rType", &AssessmentRecommendRequest::VoteType);
}
