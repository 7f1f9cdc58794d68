// What the clan raid, the clan war, the rankings and the shop read of the clans.

#include "devserver/routes/ClanRoutes.h"

#include "devserver/routes/ArenaRules.h"
#include "devserver/routes/ClanShared.h"
#include "engine/runtime/OrderedMap.h"

namespace DevServer
{
using namespace ClanWorld;

namespace
{
// What a list of clans shows of a member's account, kept on a board as the account changes, so that a ranking of the
// clans opens none of them. Every account has a row; its arena grade may change as the arena's season ends, so the row
// is made afresh after that.
std::optional<Board::Entry> MemberLooks(const Context& context, Account& account)
{
    // The season's end goes into the entry as its expiry, because the grade stored with it holds
    // only for the current season.
    const DateTime seasonEnd = ArenaRules::SeasonEnd(context.Now);
    return Board::Entry{
        0, {account.Name, account.Level, account.Nation, ArenaRules::GradeOf(context, account)}, seasonEnd};
}
const Board kMemberLooks("clanMembers", MemberLooks);
} // namespace

// Takes the account store rather than a Call, so code that has no request at hand can ask too.
uint64_t ClanOfMember(AccountStore& accounts, uint64_t accountId)
{
    return ClanBook(accounts).ClanOf(accountId);
}

// The first member whose grade is Master, or null when nobody holds it. The pointer leads into
// Members, so it is good only while this view lives and its list is unchanged.
const ClanMemberView* ClanView::Master() const
{
    const auto found = std::ranges::find(Members, ClanWorld::Grade::Master, &ClanMemberView::Grade);
    return found == Members.end() ? nullptr : &*found;
}

const ClanMemberView* ClanView::Find(uint64_t id) const
{
    const auto found = std::ranges::find(Members, id, &ClanMemberView::Id);
    return found == Members.end() ? nullptr : &*found;
}

namespace
{
// Builds a view that holds its own copies of the clan's fields, with the members in their stored
// order.
ClanView ViewOf(Call& call, const Clan& clan)
{
    ClanView view{.Id = clan.Id,
                  .Name = clan.Name,
                  .Emblem = clan.Emblem,
                  .Level = clan.Level,
                  .Introduction = clan.Introduction};
    for (const ClanPerson& stored : clan.Members)
    {
        // The stored person may be out of date, so the looks are taken from the refreshed copy.
        const ClanPerson person = Current(call, stored);
        // The grade comes from the clan, not from the person. Ids from kSeededPeople up belong to
        // invented players; RankedClans draws the line at the same id.
        view.Members.push_back({.Id = person.Id,
                                .Name = person.Name,
                                .Nation = person.Nation,
                                .Grade = GradeOf(clan, person.Id),
                                .Level = person.Level,
                                .SoulId = person.SoulId,
                                .SoulLevel = person.SoulLevel,
                                .SoulGrade = person.SoulGrade,
                                .ArenaGrade = person.ArenaGrade,
                                .LastSeen = person.LastSeen,
                                .Invented = person.Id >= kSeededPeople});
    }
    return view;
}
} // namespace

std::vector<ClanName> ClanNames(Call& call)
{
    std::vector<ClanName> names;
    for (const Clan* clan : World(call).All())
        names.push_back({clan->Id, clan->Name, clan->Emblem});
    return names;
}

std::vector<uint64_t> ClanIds(Call& call)
{
    // A set runs in ascending order, so the ids come out lowest first; ClanRank settles equal
    // points by the lower id in the same way.
    const std::set<uint64_t>& ids = World(call).ListView().Ids;
    return {ids.begin(), ids.end()};
}

// Works from the view alone and reads no further data. ArenaGrades is a sum, which ClanWire
// divides by the member count in whole numbers: grades 3, 4 and 4 give 11 / 3 = 3.
RankedClan RankedOf(const ClanView& clan)
{
    const ClanMemberView* master = clan.Master();
    RankedClan ranked{.Id = clan.Id,
                      .Name = clan.Name,
                      .Emblem = clan.Emblem,
                      .Level = clan.Level,
                      .Introduction = clan.Introduction,
                      .Members = static_cast<int>(clan.Members.size()),
                      .MasterId = master ? master->Id : 0,
                      .MasterName = master ? master->Name : ""};
    for (const ClanMemberView& member : clan.Members)
        ranked.ArenaGrades += member.ArenaGrade;
    return ranked;
}

// Runs in two passes: the first gathers the clans and their members' account ids, so that a single
// board lookup serves them all, and the second fills the rows from it.
std::vector<RankedClan> RankedClans(Call& call, const std::vector<uint64_t>& ids)
{
    ClanBook book = World(call);
    std::vector<const Clan*> clans;
    std::vector<uint64_t> accounts;
    for (const uint64_t id : ids)
    {
        // The result is used at once without a null check, so callers must pass ids that exist;
        // ClanRank takes its own from ClanIds.
        clans.push_back(book.Find(id));
        for (const ClanPerson& member : clans.back()->Members)
            if (member.Id < kSeededPeople)
                accounts.push_back(member.Id);
    }
    const std::map<uint64_t, Board::Shown> shown = call.Accounts.Shown(kMemberLooks, accounts);
    std::vector<RankedClan> ranked;
    // One row for each id, in the same order: ClanRank matches row and points by index.
    for (const Clan* clan : clans)
    {
        // This reference is used only until the next row is added, which may move the rows in
        // memory.
        RankedClan& row = ranked.emplace_back(RankedClan{.Id = clan->Id,
                                                         .Name = clan->Name,
                                                         .Emblem = clan->Emblem,
                                                         .Level = clan->Level,
                                                         .Introduction = clan->Introduction,
                                                         .Members = static_cast<int>(clan->Members.size())});
        for (const ClanPerson& member : clan->Members)
        {
            // An invented player, or an account that is gone, shows what was stored.
            const Board::Shown* looks = FindValue(shown, member.Id);
            row.ArenaGrades += looks ? looks->Grade : member.ArenaGrade;
            // The master is found by the clan's MasterId, not by grade as in ClanView::Master. If
            // no member has that id, the row keeps 0 and an empty name.
            if (member.Id == clan->MasterId && row.MasterId == 0)
            {
                row.MasterId = member.Id;
                row.MasterName = looks ? looks->Name : member.Name;
            }
        }
    }
    return ranked;
}

ClanView ClanById(Call& call, uint64_t clanId)
{
    const Clan* clan = World(call).Find(clanId);
    // Must come before the view is built, which dereferences the pointer.
    Require(clan, "InvalidClan");
    return ViewOf(call, *clan);
}

ClanView PlayersClan(Call& call, ClanWorld::Grade grade)
{
    return ViewOf(call, OwnClan(call, grade));
}
} // namespace DevServer
