#pragma once

#include "devserver/Call.h"

namespace DevServer
{
// Who an account knows: its friends in the order they became friends, and the requests either way, oldest first.
// Each list is bounded by the game's settings.
struct FriendBook
{
    static constexpr const char* kName = "friends";

    std::vector<uint64_t> Friends;
    std::vector<uint64_t> Sent;
    std::vector<uint64_t> Received;
    // Friends given a point since the last daily reset.
    std::set<uint64_t> PointsSentToday;
    int DeletesToday = 0;
    // The last successful request of the account's own.
    std::optional<DateTime> LastSeenAt;
    int ArenaGrade = 0;
};
STORED(FriendBook, Friends, Sent, Received, PointsSentToday, DeletesToday, LastSeenAt, ArenaGrade)

bool AreFriends(Account& account, uint64_t otherId);
// Another player as the friend lists show them, with the soul they lend for each class.
JsonObject FriendRecord(Account& viewer, Account& other, const Context& context);
// The players whose souls the stage preparation offers besides the friends', newest first.
std::vector<Account*> RecommendedHelpers(Call& call);
} // namespace DevServer
