#include "devserver/Route.h"
#include "devserver/routes/FriendRoutes.h"

namespace DevServer
{
namespace
{
// The player's friends first, then other players, each with the soul they lend for every class.
JsonObject HelperSouls(Call& call)
{
    Account& player = call.Player();
    JsonArray friends;
    for (const uint64_t id : player.State<FriendBook>().Friends)
        if (Account* other = call.Accounts.Find(id))
            friends.push_back(FriendRecord(player, *other, call));
    JsonArray recommended;
    for (Account* other : RecommendedHelpers(call))
        recommended.push_back(FriendRecord(player, *other, call));
    return {{"friend", std::move(friends)}, {"recommend", std::move(recommended)}};
}

const Route kHelperSouls("/friend/soulList", HelperSouls);
} // namespace
} // namespace DevServer
