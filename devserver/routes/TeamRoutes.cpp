#include "devserver/Route.h"
#include "devserver/routes/DispatchRoutes.h"
#include "devserver/routes/VersusTeams.h"

#include <set>

namespace DevServer
{
namespace
{
constexpr int kSharedTeams = 5;
constexpr int kArenaTeams = 1;
constexpr int kColosseumTeams = 3;

// Five owned souls at most, each once; 0 is an empty place.
Team TeamOf(const Account& player, const Field& ids)
{
    const std::vector<int> souls = ids.Ints();
    Require(souls.size() == Team().size(), "InvalidParameter");
    Team team{};
    std::set<int> seen;
    for (size_t place = 0; place < souls.size(); ++place)
    {
        if (souls[place] == 0)
            continue;
        Require(player.Souls.contains(souls[place]), "InvalidCharacter");
        Require(seen.insert(souls[place]).second, "InvalidParameter");
        team[place] = souls[place];
    }
    return team;
}

std::map<int, Team> TeamsOf(const Account& player, const Field& teams, int count)
{
    std::map<int, Team> read;
    for (const Field& team : teams.Each())
    {
        const int number = team.IntKey();
        Require(number >= 1 && number <= count, "InvalidParameter");
        read[number] = TeamOf(player, team);
    }
    return read;
}

JsonObject SetParty(Call& call)
{
    Account& player = call.Player();
    const std::string type = call.Body["partyType"].Text();
    const bool arena = type == "ARENA";
    Require(arena || type == "DEFAULT_PARTY", "InvalidParameter");
    std::map<int, Team>& stored = arena ? player.State<VersusTeams>().Arena : player.Teams;
    for (const auto& [number, team] : TeamsOf(player, call.Body["party"], arena ? kArenaTeams : kSharedTeams))
    {
        // A soul away on a dispatch fights in no team of the stages until it returns; the arena's team takes it.
        for (const int soul : team)
            Require(arena || soul == 0 || !DispatchRoutes::IsAway(player, soul), "DuplicatedSoulWithDispatch");
        stored[number] = team;
    }
    return {};
}

JsonObject SetColosseumParty(Call& call)
{
    Account& player = call.Player();
    std::map<int, Team> teams = TeamsOf(player, call.Body["party"], kColosseumTeams);
    // A soul fights in one colosseum team only.
    std::set<int> seen;
    for (const auto& [number, team] : teams)
        for (const int soul : team)
            Require(soul == 0 || seen.insert(soul).second, "InvalidParameter");
    player.State<VersusTeams>().Colosseum = std::move(teams);
    return {{"r", true}};
}

JsonObject SetClanWarParty(Call& call)
{
    Account& player = call.Player();
    // The request's power is the client's own figure; the war shows the one that the server works out of the team.
    player.State<VersusTeams>().ClanWar = TeamOf(player, call.Body["party"]);
    return {};
}

const Route kSetParty("/character/new_set_party", SetParty);
const Route kSetColosseumParty("/colosseum/set_party", SetColosseumParty);
const Route kSetClanWarParty("/n_clan/war/set_party", SetClanWarParty);
} // namespace
} // namespace DevServer
