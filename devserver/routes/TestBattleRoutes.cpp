#include "devserver/Route.h"
#include "devserver/routes/ArenaRules.h"

namespace DevServer
{
namespace
{
constexpr int kTeams = 5;

// An invented player of the arena keeps one team, the first, and wears nothing.
JsonObject InventedTeamAt(Call& call, const ArenaRules::Invented& other, int index)
{
    Require(index == 0, "InvalidParameter");
    JsonObject souls;
    for (size_t place = 0; place < other.Souls.size(); ++place)
    {
        if (other.Souls[place] != 0)
            souls[std::to_string(place)] = Wire::Of(ArenaRules::InventedSoul(call.Tables, other, other.Souls[place]));
    }
    return {{"name", other.Name},         {"level", other.Level},           {"nationId", other.Nation},
            {"grade", other.Start.Grade}, {"characters", std::move(souls)}, {"items", JsonObject()}};
}

// One of a player's five teams, for the developer's test battle and the broadcast's console: the souls by place, 0
// leading, and what they wear. The test battle's form asks for no login, so only a server started for developers
// serves it; the console's needs one. A team is public, as the arena shows its opponents' teams; so are the invented
// players' teams, whose battles the replay lists show.
JsonObject TeamAt(Call& call, int position, int first)
{
    Require(position >= first && position < first + kTeams, "InvalidParameter");
    const int index = position - first;
    const uint64_t id = call.Body["userId"].Id();
    const Account* player = call.Accounts.Find(id);
    if (!player)
    {
        const std::vector<ArenaRules::Invented>& invented = ArenaRules::InventedPlayers(call.Tables);
        const auto other = std::ranges::find(invented, id, &ArenaRules::Invented::Id);
        Require(other != invented.end(), "InvalidParameter");
        return InventedTeamAt(call, *other, index);
    }
    const auto team = player->Teams.find(index + 1);
    Require(team != player->Teams.end(), "InvalidParameter");

    JsonObject souls;
    std::vector<int> worn;
    for (size_t place = 0; place < team->second.size(); ++place)
    {
        const int soulId = team->second[place];
        if (soulId == 0)
            continue;
        souls[std::to_string(place)] = Wire::Of(player->Souls.at(soulId));
        worn.push_back(soulId);
    }
    return {{"name", player->Name}, {"level", player->Level},         {"nationId", player->Nation},
            {"grade", 0},           {"characters", std::move(souls)}, {"items", Wire::ItemsWornBy(*player, worn)}};
}

// The test battle counts its teams from 0, the console from 1.
JsonObject TeamInfoDev(Call& call)
{
    return TeamAt(call, call.Body["teamPos"].Int(), 0);
}

JsonObject TeamInfo(Call& call)
{
    call.Player();
    return TeamAt(call, call.Body["teamPos"].Int(), 1);
}
} // namespace

const Route kTeamInfoDev("/user/teamInfoDev", TeamInfoDev, Route::Developer);
const Route kTeamInfo("/user/teamInfo", TeamInfo);
} // namespace DevServer
