/*
 * Keeps a board of player reviews for each soul and answers three requests: list a board, post a
 * review, vote on one. The boards live in one Ratings record shared by the whole world, not in a
 * player's own state. BoardOf is the way in for listing and posting, and it fills a board with
 * sample reviews on first use. Voting goes by review id alone, which works because the ids of all
 * boards come from one counter.
 */
#include "core/data/GameTables.h"
#include "devserver/Route.h"

#include <set>

namespace DevServer
{
namespace
{
constexpr int kMostStars = 5;
// Compared with the string's size, so it counts bytes: text outside ASCII reaches it sooner in
// UTF-8.
constexpr size_t kLongestComment = 300;
// The oldest reviews of a soul make room beyond this many.
constexpr size_t kMostReviews = 200;
constexpr int kNewestFirst = 1;
constexpr int kVoteUp = 1;
constexpr int kVoteDown = 2;

struct Review
{
    int Id = 0;
    // 0 for the sample reviews that every board starts with.
    uint64_t Author = 0;
    int Star = 0;
    std::string Comment;
    int Up = 0;
    int Down = 0;
    // Accounts that voted either way, so a vote can be neither repeated nor switched.
    std::set<uint64_t> Voters;
};
STORED(Review, Id, Author, Star, Comment, Up, Down, Voters)

struct Board
{
    // Kept as a flag of its own, so samples that were pushed out do not come back.
    bool Seeded = false;
    std::vector<Review> Reviews;
};
STORED(Board, Seeded, Reviews)

struct Ratings
{
    static constexpr const char* kName = "ratings";

    int LastId = 0;
    std::map<int, Board> Boards;
};
STORED(Ratings, LastId, Boards)

// A few other players have had their say on every soul before the first player comes by.
constexpr std::array<std::pair<int, std::string_view>, 4> kSampleReviews{{
    {5, "Carried my whole team through the canyon chapters."},
    {4, "Strong once the skills are enchanted. Worth the pieces."},
    {3, "Fine early on, but I swapped it out later."},
    {4, "Looks great with its costume on."},
}};
constexpr size_t kSamplesPerSoul = 3;

Board& BoardOf(Call& call, int soulId)
{
    Require(call.Tables.Souls.ContainsKey(soulId), "InvalidSkinId");
    Ratings& ratings = call.Accounts.World<Ratings>();
    Board& board = ratings.Boards[soulId];
    if (!board.Seeded)
    {
        board.Seeded = true;
        for (size_t sample = 0; sample < kSamplesPerSoul; ++sample)
        {
            // The soul's id picks where in the samples to start, so neighbouring ids differ. Soul
            // id 10 would take entries 2, 3 and 0, with 1, 6 and 0 votes up and 0, 1 and 0 down.
            const auto& [star, comment] = kSampleReviews[(soulId + sample) % kSampleReviews.size()];
            const int votes = static_cast<int>((soulId / 7 + sample * 5) % 11);
            board.Reviews.push_back({.Id = ++ratings.LastId,
                                     .Star = star,
                                     .Comment = std::string(comment),
                                     .Up = votes,
                                     .Down = votes / 4});
        }
    }
    return board;
}

// Votes and posts speak for the player that sends them, and no one else.
void RequireSender(Call& call)
{
    Require(call.Body["userId"].Id() == call.Player().Id, "InvalidParameter");
}

JsonObject ShowList(Call& call)
{
    const Board& board = BoardOf(call, call.Body["skinId"].Int());
    std::vector<const Review*> shown;
    for (const Review& review : board.Reviews)
        shown.push_back(&review);
    if (call.Body["orderType"].Int() == kNewestFirst)
        std::ranges::sort(shown, std::greater<>(), &Review::Id);
    else
        std::ranges::stable_sort(shown, [](const Review* a, const Review* b) {
            // Orders by votes up minus votes down, ties going to the newer id: 7 up and 1 down
            // ties with 6 up and none down.
            return a->Up - a->Down != b->Up - b->Down ? a->Up - a->Down > b->Up - b->Down : a->Id > b->Id;
        });
    JsonArray list;
    double stars = 0;
    for (const Review* review : shown)
    {
        stars += review->Star;
        list.push_back(JsonObject{{"id", review->Id},
                                  {"star", review->Star},
                                  {"comment", review->Comment},
                                  {"Up", review->Up},
                                  {"down", review->Down}});
    }
    return {{"avgStar", shown.empty() ? 0.0 : stars / static_cast<double>(shown.size())}, {"ratingList", list}};
}

// One review a player for each soul; a second replaces the first.
JsonObject Comment(Call& call)
{
    RequireSender(call);
    Account& player = call.Player();
    const int soulId = call.Body["skinId"].Int();
    player.OwnedSoul(soulId);
    const int star = call.Body["star"].Int();
    std::string comment = call.Body["comment"].Text();
    Require(star >= 1 && star <= kMostStars, "InvalidParameter");
    Require(!comment.empty() && comment.size() <= kLongestComment, "InvalidParameter");

    Board& board = BoardOf(call, soulId);
    // Done before the size check, so that replacing a review on a full board pushes out nobody
    // else's. The votes on the old review go with it, and the new one gets a new id.
    std::erase_if(board.Reviews, [&](const Review& review) { return review.Author == player.Id; });
    // Reviews are appended with rising ids, so the front is the oldest.
    if (board.Reviews.size() >= kMostReviews)
        board.Reviews.erase(board.Reviews.begin());
    board.Reviews.push_back({.Id = ++call.Accounts.World<Ratings>().LastId,
                             .Author = player.Id,
                             .Star = star,
                             .Comment = std::move(comment)});
    return {{"result", true}};
}

// A vote counts once a player and review; one's own review takes none.
JsonObject Recommend(Call& call)
{
    RequireSender(call);
    const uint64_t voter = call.Player().Id;
    const int id = call.Body["id"].Int();
    const int type = call.Body["rType"].Int();
    Require(type == kVoteUp || type == kVoteDown, "InvalidParameter");
    for (auto& [soulId, board] : call.Accounts.World<Ratings>().Boards)
        for (Review& review : board.Reviews)
            if (review.Id == id)
            {
                // The author test comes first, so an author is not entered among the voters. The
                // insertion reports false for an account already there.
                if (review.Author == voter || !review.Voters.insert(voter).second)
                    return {{"result", false}};
                ++(type == kVoteUp ? review.Up : review.Down);
                return {{"result", true}};
            }
    // Also reached for an id whose review has since been replaced or pushed out.
    throw Refusal("InvalidParameter");
}

const Route kShowList("/rating/showList", ShowList);
const Route kComment("/rating/comment", Comment);
const Route kRecommend("/rating/recommend", Recommend);
} // namespace
} // namespace DevServer
