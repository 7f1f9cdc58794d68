#include "devserver/chat/SeededFriends.h"

#include "core/data/GameTables.h"
#include "devserver/Route.h"

// A few players that every account counts as friends, so that whispers and the friend list have someone to reach.
// They never log in; whispers to them are kept in their history all the same.
namespace DevServer
{
namespace
{
struct SeededFriend
{
    uint64_t Id;
    const char* Name;
    int Level;
    int Nation;
    int Grade;
    int MinutesAway;
    // Which of the table's souls leads the friend's team; -1 for none.
    int Soul;
};

constexpr SeededFriend kFriends[] = {
    {9000001, "Mira", 34, 410, 7, 5, 0},
    {9000002, "Tobin", 21, 840, 3, 90, 1},
    {9000003, "Sable", 12, 250, 0, 60 * 26, -1},
};

JsonObject SoulOf(const Call& call, int index)
{
    if (index < 0 || index >= call.Tables.Souls.Count())
        return {};
    const int protoId = call.Tables.Souls.Keys()[index];
    return {{"ALL", JsonObject{{"level", 30}, {"grade", 3}, {"grade_step", 0}, {"skinId", protoId}}}};
}

JsonObject LoadFriends(Call& call)
{
    JsonArray friends;
    for (const SeededFriend& seeded : kFriends)
        friends.push_back(JsonObject{{"friendId", seeded.Id},
                                     {"name", seeded.Name},
                                     {"level", seeded.Level},
                                     {"nationId", seeded.Nation},
                                     {"grade", seeded.Grade},
                                     {"lastPlayDate", Wire::Date(call.Now - TimeSpan::FromMinutes(seeded.MinutesAway))},
                                     {"clanName", ""},
                                     {"emblemId", 0},
                                     {"sendPoint", 1},
                                     {"soulInfos", SoulOf(call, seeded.Soul)}});
    return {{"friendList", std::move(friends)},
            {"awaitFriendList", JsonArray{}},
            {"requestFriendList", JsonArray{}},
            {"recommendFriends", JsonArray{}}};
}

const Route kLoadFriends("/friend/load", LoadFriends);
} // namespace

std::optional<uint64_t> SeededFriendNamed(std::string_view name)
{
    for (const SeededFriend& seeded : kFriends)
        if (name == seeded.Name)
            return seeded.Id;
    return std::nullopt;
}
} // namespace DevServer
