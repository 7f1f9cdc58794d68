#include "devserver/Route.h"
#include "devserver/account/Wire.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/OrderedMap.h"

namespace DevServer
{
namespace
{
// How many other players a preparation is offered, the most recently made first.
constexpr size_t kRecommendedPlayers = 10;

// The soul that a player lends for each class, by class number; 0 is their leader of all.
JsonObject LentSouls(const Account& lender)
{
    JsonObject souls;
    for (size_t job = 0; job < lender.Leaders.size(); ++job)
    {
        const Soul* soul = FindValue(lender.Souls, lender.Leaders[job]);
        souls[ToText(job)] = soul ? Wire::Of(*soul) : JsonObject{{"skinId", 0}, {"level", 0}, {"grade", 0}};
    }
    return souls;
}

JsonObject Lender(const Account& lender)
{
    return {{"friendId", lender.Id},
            {"name", lender.Name},
            {"level", lender.Level},
            {"nationId", lender.Nation},
            {"soulInfos", LentSouls(lender)}};
}

JsonObject HelperSouls(Call& call)
{
    JsonArray recommended;
    for (const Account* other : call.Accounts.Newest(kRecommendedPlayers, call.Player().Id))
        recommended.push_back(Lender(*other));
    // The server keeps no friendships yet, so every helper is a recommended one.
    return {{"friend", JsonArray()}, {"recommend", std::move(recommended)}};
}

const Route kHelperSouls("/friend/soulList", HelperSouls);
} // namespace
} // namespace DevServer
