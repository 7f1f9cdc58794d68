/*
 * Declares the messages for reading, writing and voting on soul reviews. None has an Apply, so the
 * answers merge nothing into the player's data by themselves.
 */
#pragma once

#include "net/Message.h"

namespace NetworkMessages
{
// One review of a soul.
struct AssessmentBoardData
{
    int ID = 0;
    int Star = 0;
    std::string Comment;
    int UpCount = 0;
    int DownCount = 0;

    static void Describe(Members<AssessmentBoardData>& m);
};

struct AssessmentListResponse
{
    float AvgStar = 0;
    std::vector<Shared<AssessmentBoardData>> RatingList;

    static void Describe(Members<AssessmentListResponse>& m);
};

struct AssessmentListRequest
{
    static constexpr ServerUri kUri{"/rating/showList"};
    using Response = AssessmentListResponse;

    int SkinId = 0;
    // Sent as a plain int, so nothing here limits it to known orders.
    int OrderType = 0;

    static void Describe(Members<AssessmentListRequest>& m);
};

// The user id, here and in a vote, is the player's own.
struct AssessmentCommentRequest
{
    static constexpr ServerUri kUri{"/rating/comment"};
    using Response = SimpleResponse;

    uint64_t UserId = 0;
    int SkinId = 0;
    int Star = 0;
    std::string Comment;

    static void Describe(Members<AssessmentCommentRequest>& m);
};

// Names its target by ID and carries no skin id, unlike the list and comment requests.
struct AssessmentRecommendRequest
{
    static constexpr ServerUri kUri{"/rating/recommend"};
    using Response = SimpleResponse;

    uint64_t UserId = 0;
    int ID = 0;
    int VoteType = 0;

    static void Describe(Members<AssessmentRecommendRequest>& m);
};
} // namespace NetworkMessages
