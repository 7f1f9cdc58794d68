/*
 * Stores each clan and each person's ties under a kind of their own, beside one list that holds
 * the clans' ids. Lookups start at ListView, which passes to List when an older list still has
 * clans inside it or lacks the ties. A change of members or applicants writes two places, the
 * clan's own vector and the person's ClanTies through Tie or Untie, and the two have to agree.
 */
#include "devserver/routes/ClanBook.h"

#include <algorithm>

namespace DevServer::ClanWorld
{
Clans& ClanBook::List()
{
    Clans& clans = mAccounts.World<Clans>();
    for (auto& [id, clan] : clans.ById)
    {
        mAccounts.World<Clan>(KindOf(id)) = std::move(clan);
        clans.Ids.insert(id);
    }
    clans.ById.clear();
    // Comes after the move above, as TieAll walks Ids and reads each clan from its own kind.
    if (clans.Seeded && !clans.Tied)
        TieAll(clans);
    return clans;
}

const Clans& ClanBook::ListView()
{
    const Clans& clans = mAccounts.WorldView<Clans>();
    return clans.ById.empty() && (clans.Tied || !clans.Seeded) ? clans : List();
}

size_t ClanBook::Count()
{
    return ListView().Ids.size();
}

const Clan* ClanBook::Find(uint64_t id)
{
    return ListView().Ids.contains(id) ? &mAccounts.WorldView<Clan>(KindOf(id)) : nullptr;
}

Clan* ClanBook::Edit(uint64_t id)
{
    return ListView().Ids.contains(id) ? &mAccounts.World<Clan>(KindOf(id)) : nullptr;
}

std::vector<const Clan*> ClanBook::All()
{
    std::vector<const Clan*> all;
    for (const uint64_t id : ListView().Ids)
        all.push_back(&mAccounts.WorldView<Clan>(KindOf(id)));
    return all;
}

uint64_t ClanBook::ClanOf(uint64_t person)
{
    return Ties(person).Clan;
}

std::vector<uint64_t> ClanBook::AskedBy(uint64_t person)
{
    return Ties(person).Asked;
}

Clan& ClanBook::Add(Clan clan)
{
    List().Ids.insert(clan.Id);
    // Both loops read the clan's vectors, so they run before the move below takes them.
    for (const ClanPerson& member : clan.Members)
        Tie(member.Id, [&](ClanTies& ties) { ties.Clan = clan.Id; });
    for (const ClanPerson& applicant : clan.Applicants)
        Tie(applicant.Id, [&](ClanTies& ties) { ties.Asked.push_back(clan.Id); });
    Clan& added = mAccounts.World<Clan>(KindOf(clan.Id));
    added = std::move(clan);
    return added;
}

void ClanBook::Erase(uint64_t id)
{
    // The ties are undone while the id is still listed, as Find answers null for an unlisted one.
    if (const Clan* clan = Find(id))
    {
        for (const ClanPerson& member : clan->Members)
            Untie(member.Id, id);
        for (const ClanPerson& applicant : clan->Applicants)
            Untie(applicant.Id, id);
    }
    List().Ids.erase(id);
    mAccounts.DropWorld(KindOf(id));
}

void ClanBook::AddMember(Clan& clan, ClanPerson person)
{
    // Overwrites an earlier clan without a look at it, so the caller first makes sure that the
    // person is in none.
    Tie(person.Id, [&](ClanTies& ties) { ties.Clan = clan.Id; });
    clan.Members.push_back(std::move(person));
}

void ClanBook::RemoveMember(Clan& clan, uint64_t id)
{
    std::erase_if(clan.Members, [&](const ClanPerson& member) { return member.Id == id; });
    Untie(id, clan.Id);
}

void ClanBook::AddApplicant(Clan& clan, ClanPerson person)
{
    Tie(person.Id, [&](ClanTies& ties) { ties.Asked.push_back(clan.Id); });
    clan.Applicants.push_back(std::move(person));
}

void ClanBook::RemoveApplicant(Clan& clan, uint64_t id)
{
    std::erase_if(clan.Applicants, [&](const ClanPerson& applicant) { return applicant.Id == id; });
    Untie(id, clan.Id);
}

std::string ClanBook::KindOf(uint64_t id)
{
    return "clan." + std::to_string(id);
}

std::string ClanBook::TiesKindOf(uint64_t person)
{
    return "clanTies." + std::to_string(person);
}

const ClanTies& ClanBook::Ties(uint64_t person)
{
    static const ClanTies kNone;
    // Called for its effect: an older list gets its ties made before they are looked up.
    ListView();
    const std::string kind = TiesKindOf(person);
    return mAccounts.HasWorld(kind) ? mAccounts.WorldView<ClanTies>(kind) : kNone;
}

template <class Change>
void ClanBook::Tie(uint64_t person, Change change)
{
    const std::string kind = TiesKindOf(person);
    ClanTies& ties = mAccounts.World<ClanTies>(kind);
    change(ties);
    if (ties.Clan == 0 && ties.Asked.empty())
        mAccounts.DropWorld(kind);
}

void ClanBook::Untie(uint64_t person, uint64_t clan)
{
    Tie(person, [&](ClanTies& ties) {
        // Ties to other clans stay: with Clan 5 and Asked {7, 9}, untying 7 leaves Clan 5 and
        // Asked {9}.
        if (ties.Clan == clan)
            ties.Clan = 0;
        std::erase(ties.Asked, clan);
    });
}

void ClanBook::TieAll(Clans& clans)
{
    clans.Tied = true;
    std::map<uint64_t, ClanTies> tied;
    std::map<uint64_t, std::vector<std::pair<DateTime, uint64_t>>> asked;
    for (const uint64_t id : clans.Ids)
    {
        const Clan& clan = mAccounts.WorldView<Clan>(KindOf(id));
        for (const ClanPerson& member : clan.Members)
            tied[member.Id].Clan = id;
        for (const ClanPerson& applicant : clan.Applicants)
            asked[applicant.Id].emplace_back(applicant.Since, id);
    }
    for (auto& [person, requests] : asked)
    {
        // The clans were walked by id, so the requests are put in order of time here: clan 9 asked
        // on Monday and clan 3 on Tuesday give {9, 3}. Equal times stay in order of id.
        std::ranges::stable_sort(requests, {}, &std::pair<DateTime, uint64_t>::first);
        for (const auto& [since, clan] : requests)
            tied[person].Asked.push_back(clan);
    }
    for (auto& [person, ties] : tied)
        Tie(person, [&](ClanTies& stored) { stored = std::move(ties); });
}
} // namespace DevServer::ClanWorld
