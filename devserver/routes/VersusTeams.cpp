// The teams that the arena and the colosseum open with.

#include "devserver/routes/VersusTeams.h"

#include "core/data/GameTables.h"
#include "devserver/Route.h"

namespace DevServer
{
namespace
{
constexpr size_t kColosseumTeams = 3;

// The first team's souls that the player still owns, each once, in their places.
std::vector<int> FirstTeam(const Account& player)
{
    std::vector<int> souls;
    for (const int soul : ValueOr(player.Teams, 1, Team{}))
        if (soul != 0 && player.Souls.contains(soul) && std::ranges::count(souls, soul) == 0)
            souls.push_back(soul);
    return souls;
}

// The first team's souls, then the others by grade and level, dealt in turn to the three teams: each soul fights in
// one.
std::map<int, Team> ColosseumTeams(const Account& player)
{
    std::vector<int> souls = FirstTeam(player);
    std::vector<const Soul*> others;
    for (const auto& [id, soul] : player.Souls)
        if (std::ranges::count(souls, id) == 0)
            others.push_back(&soul);
    std::ranges::stable_sort(others, std::greater(),
                             [](const Soul* soul) { return std::pair(soul->Grade, soul->Level); });
    for (const Soul* soul : others)
        souls.push_back(soul->Id);
    std::map<int, Team> teams;
    for (size_t index = 0; index < souls.size() && index < kColosseumTeams * Team().size(); ++index)
        teams[static_cast<int>(index % kColosseumTeams) + 1][index / kColosseumTeams] = souls[index];
    return teams;
}

// Once a mode opens to an account that has saved no team for it, the account fields its first team there; the
// colosseum's three teams share out its souls. A team saved before, empty or not, stays as it was.
void OpenVersusTeams(Call& call)
{
    Account& player = call.Player();
    const ProtoData::ProtoGameSettings& settings = call.Tables.GameSettings;
    const bool arena = player.Level >= settings.ContentsUnlockLevel_Arena;
    const bool colosseum = player.Level >= settings.ContentsUnlockLevel_Colosseum;
    if (!arena && !colosseum)
        return;
    VersusTeams& teams = player.State<VersusTeams>();
    if (arena && !teams.Arena.contains(1))
    {
        Team first{};
        std::ranges::copy(FirstTeam(player), first.begin());
        teams.Arena[1] = first;
    }
    if (colosseum && teams.Colosseum.empty())
    {
        teams.Colosseum = ColosseumTeams(player);
        for (size_t round = 1; round <= kColosseumTeams; ++round)
            teams.Colosseum.try_emplace(static_cast<int>(round));
    }
}

void OpenForNewAccount(Call& call)
{
    OpenVersusTeams(call);
}

void OpenAfterAnswer(Call& call, JsonObject&)
{
    if (call.LoggedIn)
        OpenVersusTeams(call);
}

const OnNewAccount kOpenForNewAccount(OpenForNewAccount);
const OnAnswer kOpenAfterAnswer(OpenAfterAnswer);
} // namespace
} // namespace DevServer
