// The player's own clan, and how a member or applicant is shown as the account stands now.

#include "devserver/routes/ClanShared.h"

#include "core/data/GameTables.h"
#include "devserver/Calendar.h"
#include "devserver/Route.h"
#include "devserver/routes/ArenaRules.h"

namespace DevServer::ClanWorld
{
namespace
{
// Invented players are of levels from this to twice this.
constexpr int kInventedLevels = 20;
} // namespace

// Two moments fall on the same day when the calendar gives them the same next day. A player who
// has no check-in on record gets false.
bool CheckedInToday(const Call& call, Account& account)
{
    const std::optional<DateTime>& at = account.State<ClanCheckIn>().At;
    return at && Calendar::NextDay(*at) == Calendar::NextDay(call.Now);
}

bool Has(const std::array<uint64_t, 2>& slots, uint64_t id)
{
    return std::ranges::find(slots, id) != slots.end();
}

// An id that is not in the clan also comes out as General, so membership has to be checked
// separately, as `OwnClan` does before it asks for the grade.
Grade GradeOf(const Clan& clan, uint64_t id)
{
    if (id == clan.MasterId)
        return Grade::Master;
    return Has(clan.SubMasters, id) ? Grade::SubMaster : Grade::General;
}

// The pointer leads into the vector, so adding or removing people can leave it dangling. Null
// means that nobody has the id.
const ClanPerson* FindPerson(const std::vector<ClanPerson>& people, uint64_t id)
{
    const auto found = std::ranges::find(people, id, &ClanPerson::Id);
    return found == people.end() ? nullptr : &*found;
}

ClanPerson* FindPerson(std::vector<ClanPerson>& people, uint64_t id)
{
    const auto found = std::ranges::find(people, id, &ClanPerson::Id);
    return found == people.end() ? nullptr : &*found;
}

// For reading; `ClanWithMember` is the counterpart that goes through `Edit` and is for changes. A
// clan id of 0 means that the player has no clan.
const Clan* ClanViewWithMember(ClanBook clans, uint64_t id)
{
    const uint64_t clan = clans.ClanOf(id);
    return clan ? clans.Find(clan) : nullptr;
}

Clan* ClanWithMember(ClanBook clans, uint64_t id)
{
    const uint64_t clan = clans.ClanOf(id);
    return clan ? clans.Edit(clan) : nullptr;
}

std::vector<Clan*> ClansAskedBy(ClanBook clans, uint64_t id)
{
    std::vector<Clan*> asked;
    for (const uint64_t clan : clans.AskedBy(id))
        asked.push_back(clans.Edit(clan));
    // Sorts by the time of this player's own request in each clan. It dereferences the applicant
    // found, so the ids from `AskedBy` must agree with the clans' applicant lists.
    std::ranges::stable_sort(asked, {},
                             [&](const Clan* clan) { return FindPerson(clan->Applicants, id)->Since.Ticks(); });
    return asked;
}

Clan& OwnClan(Call& call, Grade grade)
{
    ClanBook clans = World(call);
    Clan* clan = ClanWithMember(clans, call.Player().Id);
    Require(clan, "InvalidClanMember");
    // Higher grades have smaller values, so the default of General lets every member through. Both
    // refusals come before the visit is noted in `LastSeen`.
    Require(GradeOf(*clan, call.Player().Id) <= grade, "InvalidGrade");
    FindPerson(clan->Members, call.Player().Id)->LastSeen = call.Now;
    return *clan;
}

// Works on a copy, so the clan's stored record stays as it was.
ClanPerson Current(Call& call, const ClanPerson& person)
{
    ClanPerson current = person;
    if (person.Id >= kSeededPeople)
    {
        // Gives levels 20 to 39 that stay with the id: 8000000307 leaves 7, so level 27.
        current.Level = kInventedLevels + static_cast<int>(person.Id % kInventedLevels);
        return current;
    }
    // When the account is not found, or its first leader is not among its souls, the stored values
    // remain in place.
    if (Account* account = call.Accounts.Find(person.Id))
    {
        current.Name = account->Name;
        current.Level = account->Level;
        current.Nation = account->Nation;
        current.ArenaGrade = ArenaRules::GradeOf(call, *account);
        if (const Soul* leader = FindValue(account->Souls, account->Leaders[0]))
        {
            current.SoulId = leader->Id;
            current.SoulLevel = leader->Level;
            current.SoulGrade = leader->Grade;
        }
    }
    return current;
}

// Both dates start at the present moment, and `Current` fills in the rest from the account.
ClanPerson Describe(Call& call, const Account& account)
{
    ClanPerson person{.Id = account.Id, .Since = call.Now, .LastSeen = call.Now};
    return Current(call, person);
}

JsonObject PersonOf(Call& call, const ClanPerson& stored)
{
    const ClanPerson person = Current(call, stored);
    return {{"userId", person.Id},
            {"name", person.Name},
            {"nationId", person.Nation},
            {"soulId", person.SoulId},
            {"soulLevel", person.SoulLevel},
            {"soulGrade", person.SoulGrade},
            {"arenaScore", 0},
            {"arenaGrade", person.ArenaGrade},
            {"lastLoginTime", Wire::Date(person.LastSeen)}};
}

void WithdrawRequests(Call& call, uint64_t id)
{
    // `ClansAskedBy` returns a list of its own, so removing the applicant inside the loop does not
    // disturb the loop.
    ClanBook clans = World(call);
    for (Clan* clan : ClansAskedBy(clans, id))
        clans.RemoveApplicant(*clan, id);
}

void EraseClan(Call& call, ClanBook clans, uint64_t id)
{
    clans.Erase(id);
    call.ChatNotes.push_back({.DisbandedClan = id});
}

// The unlock level itself is enough; only lower ones are refused.
void RequireClansOpen(const Call& call, const Account& player)
{
    Require(player.Level >= call.Tables.GameSettings.ContentsUnlockLevel_Clan, "LowLevel");
}
} // namespace DevServer::ClanWorld
