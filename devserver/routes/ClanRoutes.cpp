#include "devserver/routes/ClanRoutes.h"

#include "core/data/GameTables.h"
#include "core/data/NameRule.h"
#include "core/data/WordFilter.h"
#include "devserver/Calendar.h"
#include "devserver/Route.h"
#include "devserver/routes/ArenaRules.h"
#include "devserver/routes/OffensiveWords.h"
#include "devserver/routes/StoreGoods.h"
#include "engine/runtime/Strings.h"

namespace DevServer
{
namespace
{
using Enumerations::StorePaymentType;
using Enumerations::StorePurchaseType;

enum Grade
{
    kMaster = 1,
    kSubMaster = 2,
    kGeneral = 3,
};
enum JoinWay
{
    kAuto = 1,
    kApprove = 2,
};
enum JoinState
{
    kMember = 1,
    kPending = 3,
};
// What happened to the account that a clan event is addressed to.
enum EventKind
{
    kExpelled = 1,
    kAccepted = 2,
    kRejected = 3,
    kMadeSubMaster = 4,
    kNoLongerSubMaster = 5,
    kMadeMaster = 6,
};

constexpr int kEmblems = 10;
constexpr int kHighestJoinTier = 8;
constexpr size_t kMaxApplicants = 50;
constexpr size_t kMaxPendingRequests = 5;
// The server holds this many clans at most. Founding asks for a level and gold that a new account lacks, and where the
// server is full, the clan that its own players have left longest gives way once none has come for a week: so the
// clans in use stay, and one that many accounts founded and left never keeps the next player from founding one.
constexpr size_t kMaxClans = 500;
const TimeSpan kAbandonedAfter = TimeSpan::FromDays(7);
constexpr size_t kMaxEventsPerAccount = 50;
constexpr size_t kMaxTextLength = 300;
constexpr int kMaxListed = 100;
// Goods without a limit are always offered with this many purchases left.
constexpr int kUnlimitedPurchases = 999;
const DateTime kOfferedUntil(2099, 12, 31);
// Invented players are of levels from this to twice this.
constexpr int kInventedLevels = 20;

// A member or applicant. Invented players keep their looks here; a real account's come from the account itself.
struct ClanPerson
{
    uint64_t Id = 0;
    std::string Name;
    int Nation = 0;
    int SoulId = 0;
    int SoulLevel = 1;
    int SoulGrade = 1;
    int ArenaGrade = 0;
    // Not stored: a real account's is its own, an invented player's follows from the id.
    int Level = 1;
    DateTime Since;
    DateTime LastSeen;
    // Whether the member has checked in today; a real account's day is also its own (`ClanCheckIn`), which moves with
    // it from clan to clan.
    bool Attended = false;
    std::string WarMode = "OK";
};
STORED(ClanPerson, Id, Name, Nation, SoulId, SoulLevel, SoulGrade, ArenaGrade, Since, LastSeen, Attended, WarMode)

struct Clan
{
    uint64_t Id = 0;
    std::string Name;
    int Emblem = 0;
    std::string Introduction;
    std::string Notice;
    int JoinRank = 0;
    int JoinType = kApprove;
    int Level = 1;
    DateTime CreatedAt;
    uint64_t MasterId = 0;
    // 0 for an empty slot.
    std::array<uint64_t, 2> SubMasters{};
    // In the order they joined.
    std::vector<ClanPerson> Members;
    std::vector<ClanPerson> Applicants;
};
STORED(Clan, Id, Name, Emblem, Introduction, Notice, JoinRank, JoinType, Level, CreatedAt, MasterId, SubMasters,
       Members, Applicants)

struct ClanEvent
{
    int Index = 0;
    uint64_t From = 0;
    std::string FromName;
    int FromNation = 0;
    uint64_t To = 0;
    int Kind = 0;
    DateTime At;
};
STORED(ClanEvent, Index, From, FromName, FromNation, To, Kind, At)

// What ties an account, or an invented player, to the clans: the clan it belongs to and those it has asked to join.
// Every change of a clan's members or applicants keeps it (`ClanBook`), so that a request learns them without reading
// every clan. It is stored only while it holds something.
struct ClanTies
{
    uint64_t Clan = 0;
    // In the order asked.
    std::vector<uint64_t> Asked;
};
STORED(ClanTies, Clan, Asked)

// The clans' list. Each clan is stored as a kind of its own (`ClanBook`), so that a request reads and writes only the
// clans that it uses, however many members the others have.
struct Clans
{
    static constexpr const char* kName = "clans";
    bool Seeded = false;
    // Whether the ties of every member and applicant are stored; files from before have them made as the list is
    // first read.
    bool Tied = false;
    uint64_t LastId = 0;
    int LastEventIndex = 0;
    std::set<uint64_t> Ids;
    // Each is delivered once, by the event check of the account it is addressed to.
    std::vector<ClanEvent> Events;
    // Files from before kept every clan here; they move to kinds of their own as the list is first read.
    std::map<uint64_t, Clan> ById;
};
STORED(Clans, Seeded, Tied, LastId, LastEventIndex, Ids, Events, ById)

// The clans, each read as it is first asked for: for changing (`Edit`) or only for reading (`Find`, `All`). Members
// and applicants come and go through it, which keeps their ties.
class ClanBook
{
public:
    explicit ClanBook(AccountStore& accounts) : mAccounts(accounts) {}

    // The list, for changing.
    Clans& List()
    {
        Clans& clans = mAccounts.World<Clans>();
        for (auto& [id, clan] : clans.ById)
        {
            mAccounts.World<Clan>(KindOf(id)) = std::move(clan);
            clans.Ids.insert(id);
        }
        clans.ById.clear();
        if (clans.Seeded && !clans.Tied)
            TieAll(clans);
        return clans;
    }
    const Clans& ListView()
    {
        const Clans& clans = mAccounts.WorldView<Clans>();
        return clans.ById.empty() && (clans.Tied || !clans.Seeded) ? clans : List();
    }
    size_t Count() { return ListView().Ids.size(); }

    // Null for no such clan.
    const Clan* Find(uint64_t id)
    {
        return ListView().Ids.contains(id) ? &mAccounts.WorldView<Clan>(KindOf(id)) : nullptr;
    }
    Clan* Edit(uint64_t id) { return ListView().Ids.contains(id) ? &mAccounts.World<Clan>(KindOf(id)) : nullptr; }
    // In the order they were founded.
    std::vector<const Clan*> All()
    {
        std::vector<const Clan*> all;
        for (const uint64_t id : ListView().Ids)
            all.push_back(&mAccounts.WorldView<Clan>(KindOf(id)));
        return all;
    }

    // The clan that the person belongs to, 0 for none.
    uint64_t ClanOf(uint64_t person) { return Ties(person).Clan; }
    // The clans that the person has asked to join, in the order asked.
    std::vector<uint64_t> AskedBy(uint64_t person) { return Ties(person).Asked; }

    // With its members and applicants.
    Clan& Add(Clan clan)
    {
        List().Ids.insert(clan.Id);
        for (const ClanPerson& member : clan.Members)
            Tie(member.Id, [&](ClanTies& ties) { ties.Clan = clan.Id; });
        for (const ClanPerson& applicant : clan.Applicants)
            Tie(applicant.Id, [&](ClanTies& ties) { ties.Asked.push_back(clan.Id); });
        Clan& added = mAccounts.World<Clan>(KindOf(clan.Id));
        added = std::move(clan);
        return added;
    }
    // What was read of it is gone too; its members belong to no clan, and its applicants' requests are gone.
    void Erase(uint64_t id)
    {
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

    void AddMember(Clan& clan, ClanPerson person)
    {
        Tie(person.Id, [&](ClanTies& ties) { ties.Clan = clan.Id; });
        clan.Members.push_back(std::move(person));
    }
    void RemoveMember(Clan& clan, uint64_t id)
    {
        std::erase_if(clan.Members, [&](const ClanPerson& member) { return member.Id == id; });
        Untie(id, clan.Id);
    }
    void AddApplicant(Clan& clan, ClanPerson person)
    {
        Tie(person.Id, [&](ClanTies& ties) { ties.Asked.push_back(clan.Id); });
        clan.Applicants.push_back(std::move(person));
    }
    void RemoveApplicant(Clan& clan, uint64_t id)
    {
        std::erase_if(clan.Applicants, [&](const ClanPerson& applicant) { return applicant.Id == id; });
        Untie(id, clan.Id);
    }

private:
    static std::string KindOf(uint64_t id) { return "clan." + std::to_string(id); }
    static std::string TiesKindOf(uint64_t person) { return "clanTies." + std::to_string(person); }

    const ClanTies& Ties(uint64_t person)
    {
        static const ClanTies kNone;
        ListView();
        const std::string kind = TiesKindOf(person);
        return mAccounts.HasWorld(kind) ? mAccounts.WorldView<ClanTies>(kind) : kNone;
    }

    // Ties left holding nothing are no longer stored.
    template <class Change>
    void Tie(uint64_t person, Change change)
    {
        const std::string kind = TiesKindOf(person);
        ClanTies& ties = mAccounts.World<ClanTies>(kind);
        change(ties);
        if (ties.Clan == 0 && ties.Asked.empty())
            mAccounts.DropWorld(kind);
    }
    // The person is neither a member of the clan nor asking to join it.
    void Untie(uint64_t person, uint64_t clan)
    {
        Tie(person, [&](ClanTies& ties) {
            if (ties.Clan == clan)
                ties.Clan = 0;
            std::erase(ties.Asked, clan);
        });
    }

    // For a list stored before the ties were: every member and applicant of every clan, the requests in the order
    // they were made.
    void TieAll(Clans& clans)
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
            std::ranges::stable_sort(requests, {}, &std::pair<DateTime, uint64_t>::first);
            for (const auto& [since, clan] : requests)
                tied[person].Asked.push_back(clan);
        }
        for (auto& [person, ties] : tied)
            Tie(person, [&](ClanTies& stored) { stored = std::move(ties); });
    }

    AccountStore& mAccounts;
};

// The account's last check-in. A day's check-in belongs to the account: leaving a clan and joining another, or the same
// again, does not make a second one.
struct ClanCheckIn
{
    static constexpr const char* kName = "clanCheckIn";
    std::optional<DateTime> At;
};
STORED(ClanCheckIn, At)

// The player's goods bought with clan points in the current period.
struct ClanGoods
{
    static constexpr const char* kName = "clanGoods";
    std::map<int, int> Bought;
};
STORED(ClanGoods, Bought)

struct SeededClan
{
    const char* Name;
    int Emblem;
    int Level;
    int JoinType;
    int JoinRank;
    int Nation;
    int Members;
    int Applicants;
    const char* Introduction;
};

constexpr SeededClan kSeededClans[] = {
    {"Lanternwatch", 0, 7, kAuto, 0, 410, 8, 1, "We keep the lamps lit. Everyone is welcome."},
    {"EmberHollow", 1, 5, kApprove, 0, 840, 6, 2, "Daily check-ins and friendly raids."},
    {"Tidebreakers", 2, 9, kApprove, 3, 250, 12, 3, "Serious about the clan war. Gold tier and up."},
    {"QuietMoths", 3, 2, kAuto, 0, 392, 3, 0, "A small clan for relaxed players."},
    {"Duskriders", 4, 6, kAuto, 1, 276, 9, 1, "Active every evening."},
    {"SilverFen", 5, 4, kApprove, 2, 826, 5, 2, "Help for new players, ask anything."},
    {"Wickstone", 6, 8, kAuto, 0, 124, 10, 0, "Long-running clan, all time zones."},
    {"Glowmarsh", 7, 3, kApprove, 0, 36, 4, 1, "We trade tips on souls and runes."},
    {"Nightoil", 8, 10, kApprove, 6, 156, 15, 4, "Top clan raid scores. Platinum only."},
    {"Cinderfolk", 9, 1, kAuto, 0, 484, 2, 0, "Just founded, join us!"},
    {"Mothlight", 3, 5, kAuto, 0, 724, 7, 1, "Casual and chatty."},
    {"Beaconkeep", 0, 6, kApprove, 4, 643, 11, 2, "Keep the beacon burning."},
};
constexpr const char* kSeededNames[] = {"Arlo",   "Bryn",   "Cato",  "Dara",  "Esme",  "Fenn",  "Greer",
                                        "Hollis", "Ines",   "Jory",  "Kesta", "Linus", "Maren", "Nell",
                                        "Orrin",  "Perrin", "Quill", "Rhea",  "Soren", "Tamsin"};
// Invented players' ids stay far from any account's.
constexpr uint64_t kSeededPeople = 8'000'000'000;

ClanPerson Invented(const Call& call, uint64_t id, int nation, int seed)
{
    ClanPerson person;
    person.Id = id;
    person.Name = std::string(kSeededNames[seed % std::size(kSeededNames)]) + std::to_string(seed % 90 + 10);
    person.Nation = nation;
    const auto& souls = call.Tables.Souls;
    if (souls.Count() > 0)
        person.SoulId = souls.Keys()[static_cast<size_t>(seed) % souls.Count()];
    person.SoulLevel = 10 + seed % 40;
    person.SoulGrade = 1 + seed % 5;
    person.ArenaGrade = seed % 13;
    person.Since = call.Now - TimeSpan::FromDays(30 + seed);
    person.LastSeen = call.Now - TimeSpan::FromMinutes(15 * (seed % 50));
    person.Attended = seed % 3 == 0;
    return person;
}

ClanBook World(Call& call)
{
    ClanBook book(call.Accounts);
    if (book.ListView().Seeded)
        return book;
    Clans& clans = book.List();
    clans.Seeded = true;
    clans.Tied = true;
    int seed = 0;
    for (const SeededClan& seeded : kSeededClans)
    {
        Clan clan;
        clan.Id = ++clans.LastId;
        clan.Name = seeded.Name;
        clan.Emblem = seeded.Emblem;
        clan.Level = seeded.Level;
        clan.JoinType = seeded.JoinType;
        clan.JoinRank = seeded.JoinRank;
        clan.Introduction = seeded.Introduction;
        clan.CreatedAt = call.Now - TimeSpan::FromDays(100 + seed);
        for (int index = 0; index < seeded.Members; ++index)
            clan.Members.push_back(Invented(call, kSeededPeople + clan.Id * 100 + index, seeded.Nation, ++seed));
        for (int index = 0; index < seeded.Applicants; ++index)
            clan.Applicants.push_back(Invented(call, kSeededPeople + clan.Id * 100 + 50 + index, 900, ++seed));
        clan.MasterId = clan.Members.front().Id;
        if (clan.Members.size() > 2)
            clan.SubMasters[0] = clan.Members[1].Id;
        book.Add(std::move(clan));
    }
    return book;
}

bool CheckedInToday(const Call& call, Account& account)
{
    const std::optional<DateTime>& at = account.State<ClanCheckIn>().At;
    return at && Calendar::NextDay(*at) == Calendar::NextDay(call.Now);
}

bool Has(const std::array<uint64_t, 2>& slots, uint64_t id)
{
    return std::ranges::find(slots, id) != slots.end();
}

int GradeOf(const Clan& clan, uint64_t id)
{
    if (id == clan.MasterId)
        return kMaster;
    return Has(clan.SubMasters, id) ? kSubMaster : kGeneral;
}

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

// The clans that the account has asked to join, oldest request first.
std::vector<Clan*> ClansAskedBy(ClanBook clans, uint64_t id)
{
    std::vector<Clan*> asked;
    for (const uint64_t clan : clans.AskedBy(id))
        asked.push_back(clans.Edit(clan));
    std::ranges::stable_sort(asked, {},
                             [&](const Clan* clan) { return FindPerson(clan->Applicants, id)->Since.Ticks(); });
    return asked;
}

Clan& RequireClan(ClanBook clans, uint64_t clanId)
{
    Clan* clan = clans.Edit(clanId);
    Require(clan, "InvalidClan");
    return *clan;
}

// The player's clan, or a refusal; with a grade, the player must hold it or a higher one.
Clan& OwnClan(Call& call, int grade = kGeneral)
{
    ClanBook clans = World(call);
    Clan* clan = ClanWithMember(clans, call.Player().Id);
    Require(clan, "InvalidClanMember");
    Require(GradeOf(*clan, call.Player().Id) <= grade, "InvalidGrade");
    FindPerson(clan->Members, call.Player().Id)->LastSeen = call.Now;
    return *clan;
}

// What a list of clans shows of a member's account, kept on a board as the account changes, so that a ranking of the
// clans opens none of them. Every account has a row; its arena grade may change as the arena's season ends, so the row
// is made afresh after that.
std::optional<Board::Entry> MemberLooks(const Context& context, Account& account)
{
    DateTime seasonEnd = ArenaRules::SeasonEnd(context.Now);
    if (seasonEnd <= context.Now)
        seasonEnd = ArenaRules::SeasonEnd(context.Now.AddDays(1));
    return Board::Entry{
        0, {account.Name, account.Level, account.Nation, ArenaRules::GradeOf(context, account)}, seasonEnd};
}
const Board kMemberLooks("clanMembers", MemberLooks);

// A real account's looks as they are now; the stored ones stand in for invented players.
ClanPerson Current(Call& call, const ClanPerson& person)
{
    ClanPerson current = person;
    if (person.Id >= kSeededPeople)
    {
        current.Level = kInventedLevels + static_cast<int>(person.Id % kInventedLevels);
        return current;
    }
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

ClanPerson Describe(Call& call, const Account& account)
{
    ClanPerson person{.Id = account.Id, .Since = call.Now, .LastSeen = call.Now};
    return Current(call, person);
}

void Notify(Call& call, const ClanEvent& event)
{
    Clans& clans = World(call).List();
    ClanEvent numbered = event;
    numbered.Index = ++clans.LastEventIndex;
    numbered.At = call.Now;
    clans.Events.push_back(std::move(numbered));
    // The oldest of an account's events make room.
    const auto forTarget = std::ranges::count(clans.Events, event.To, &ClanEvent::To);
    if (static_cast<size_t>(forTarget) > kMaxEventsPerAccount)
        clans.Events.erase(std::ranges::find(clans.Events, event.To, &ClanEvent::To));
}

ClanEvent EventFrom(Call& call, uint64_t to, int kind)
{
    const Account& player = call.Player();
    return {.From = player.Id, .FromName = player.Name, .FromNation = player.Nation, .To = to, .Kind = kind};
}

void TellClan(Call& call, const Clan& clan, const std::string& command, uint64_t except)
{
    for (const ClanPerson& member : clan.Members)
    {
        if (member.Id != except && member.Id < kSeededPeople)
            call.ChatNotes.push_back({.To = member.Id, .Command = command});
    }
}

std::string NameOf(Call& call, const ClanPerson& person)
{
    return Current(call, person).Name;
}

JsonObject ProfileOf(Call& call, const Clan& clan)
{
    JsonObject profile{{"emblemId", clan.Emblem},   {"introduce", clan.Introduction},
                       {"notice", clan.Notice},     {"joinRank", clan.JoinRank},
                       {"joinType", clan.JoinType}, {"warWinCount", 0},
                       {"warLoseCount", 0},         {"createAt", Wire::Date(clan.CreatedAt)}};
    const auto describe = [&](const std::string& prefix, const std::string& suffix, uint64_t id) {
        const ClanPerson* person = FindPerson(clan.Members, id);
        const ClanPerson shown = person ? Current(call, *person) : ClanPerson{};
        profile[prefix + "Id" + suffix] = person ? id : 0;
        profile[prefix + "Name" + suffix] = shown.Name;
        profile[prefix + "NationId" + suffix] = shown.Nation;
    };
    describe("master", "", clan.MasterId);
    describe("subMaster", "_1", clan.SubMasters[0]);
    describe("subMaster", "_2", clan.SubMasters[1]);
    return profile;
}

JsonObject ListEntryOf(Call& call, const Clan& clan)
{
    JsonObject entry = ProfileOf(call, clan);
    entry["clanId"] = clan.Id;
    entry["clanName"] = clan.Name;
    entry["clanUserCount"] = clan.Members.size();
    entry["attendCount"] = std::ranges::count(clan.Members, true, &ClanPerson::Attended);
    return entry;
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

JsonObject MemberOf(Call& call, const Clan& clan, const ClanPerson& member, int index)
{
    JsonObject row = PersonOf(call, member);
    row["idx"] = index + 1;
    row["grade"] = GradeOf(clan, member.Id);
    row["point"] = 0;
    row["approveDate"] = Wire::Date(member.Since);
    row["isAttend"] = member.Attended ? 1 : 0;
    return row;
}

JsonObject InfoOf(Call& call, const Clan& clan, int joinState)
{
    const Account& player = call.Player();
    JsonObject info = ProfileOf(call, clan);
    info["clanName"] = clan.Name;
    info["userJoinType"] = joinState;
    info["userGrade"] = joinState == kMember ? GradeOf(clan, player.Id) : 0;
    info["point"] = player.Balance(Currency::ClanPoint);
    info["eventIdx"] = World(call).ListView().LastEventIndex;
    const ClanPerson* me = FindPerson(clan.Members, player.Id);
    info["approveDate"] = me ? Wire::Date(me->Since) : "";
    info["withdrawDate"] = "";
    JsonArray users;
    if (joinState == kMember)
        for (size_t index = 0; index < clan.Members.size(); ++index)
            users.push_back(MemberOf(call, clan, clan.Members[index], static_cast<int>(index)));
    return {{"clanid", clan.Id}, {"clanInfo", std::move(info)}, {"clanUsers", std::move(users)}};
}

// A member's clan; else the clan asked most recently, as a pending request; else none.
JsonObject Info(Call& call)
{
    ClanBook clans = World(call);
    const uint64_t id = call.Player().Id;
    if (Clan* clan = ClanWithMember(clans, id))
    {
        FindPerson(clan->Members, id)->LastSeen = call.Now;
        return InfoOf(call, *clan, kMember);
    }
    if (const std::vector<Clan*> asked = ClansAskedBy(clans, id); !asked.empty())
        return InfoOf(call, *asked.back(), kPending);
    return {{"clanid", 0}};
}

JsonObject List(Call& call)
{
    const int first = std::max(1, call.Body["minIdx"].Int());
    const int count = std::clamp(call.Body["pagePerCount"].Int(), 0, kMaxListed);
    JsonArray listed;
    int index = 0;
    for (const Clan* clan : World(call).All())
    {
        if (++index >= first && static_cast<int>(listed.size()) < count)
            listed.push_back(ListEntryOf(call, *clan));
    }
    return {{"startIdx", first}, {"clans", std::move(listed)}};
}

// By a part of the name, whatever its case; or, with no name, the clans of that joining way that a player of that
// tier may join.
JsonObject Search(Call& call)
{
    const std::string name = Strings::ToLower(call.Body["searchName"].Text());
    const int tier = call.Body["joinRank"].Int();
    const int way = call.Body["joinType"].Int();
    JsonArray found;
    for (const Clan* clan : World(call).All())
    {
        const bool matches = name.empty() ? clan->JoinType == way && clan->JoinRank <= tier
                                          : Strings::ToLower(clan->Name).find(name) != std::string::npos;
        if (matches && found.size() < kMaxListed)
            found.push_back(ListEntryOf(call, *clan));
    }
    return {{"result", std::move(found)}};
}

bool IsNameTaken(Call& call, const std::string& name)
{
    const std::string lower = Strings::ToLower(name);
    return std::ranges::any_of(World(call).All(),
                               [&](const Clan* clan) { return Strings::ToLower(clan->Name) == lower; });
}

JsonObject CheckName(Call& call)
{
    const std::string name = call.Body["name"].Text();
    Require(!NameRule::Check(name, OffensiveWords()), "InvalidClanName");
    return {{"result", !IsNameTaken(call, name)}};
}

std::string BoundedText(const Field& field)
{
    std::string text = field ? field.Text() : "";
    Require(text.size() <= kMaxTextLength, "InvalidRequest");
    return text;
}

void ReadConditions(Call& call, Clan& clan)
{
    const int emblem = call.Body["emblemId"].Int();
    const int tier = call.Body["joinRank"].Int();
    const int way = call.Body["joinType"].Int();
    Require(emblem >= 0 && emblem < kEmblems, "InvalidRequest");
    Require(tier >= 0 && tier <= kHighestJoinTier, "InvalidRequest");
    Require(way == kAuto || way == kApprove, "InvalidRequest");
    clan.Emblem = emblem;
    clan.JoinRank = tier;
    clan.JoinType = way;
    // Every player reads them: offensive words are masked, as in the chat.
    clan.Introduction = OffensiveWords().MaskWords(BoundedText(call.Body["introduce"]));
    clan.Notice = OffensiveWords().MaskWords(BoundedText(call.Body["notice"]));
}

// Joining one clan withdraws the player's other requests.
void WithdrawRequests(Call& call, uint64_t id)
{
    ClanBook clans = World(call);
    for (Clan* clan : ClansAskedBy(clans, id))
        clans.RemoveApplicant(*clan, id);
}

// Clans open at an account level; below it a player may neither found nor join one.
void RequireClansOpen(const Call& call, const Account& player)
{
    Require(player.Level >= call.Tables.GameSettings.ContentsUnlockLevel_Clan, "LowLevel");
}

// Of the clans that one of the server's players has been in, the one whose players have been away longest, once each
// has been away for `kAbandonedAfter`. The sample clans, with none of the server's players, stay.
const Clan* Abandoned(Call& call, ClanBook clans)
{
    const Clan* longest = nullptr;
    std::optional<DateTime> longestSeen;
    for (const Clan* clan : clans.All())
    {
        std::optional<DateTime> seen;
        for (const ClanPerson& member : clan->Members)
            if (member.Id < kSeededPeople)
                seen = std::max(seen.value_or(member.LastSeen), member.LastSeen);
        if (seen && call.Now - *seen >= kAbandonedAfter && (!longestSeen || *seen < *longestSeen))
        {
            longest = clan;
            longestSeen = seen;
        }
    }
    return longest;
}

// Its members are told that they have no clan, and its applicants' requests go with it.
void Disband(Call& call, ClanBook clans, uint64_t clanId)
{
    for (const ClanPerson& member : clans.Find(clanId)->Members)
        if (member.Id < kSeededPeople)
            call.ChatNotes.push_back({.To = member.Id, .Clan = 0});
    clans.Erase(clanId);
}

// A full server makes room with an abandoned clan; with none, it refuses.
void MakeRoom(Call& call, ClanBook clans)
{
    if (clans.Count() < kMaxClans)
        return;
    const Clan* abandoned = Abandoned(call, clans);
    Require(abandoned, "InvalidRequest");
    Disband(call, clans, abandoned->Id);
}

JsonObject Create(Call& call)
{
    Account& player = call.Player();
    RequireClansOpen(call, player);
    ClanBook clans = World(call);
    Require(!ClanViewWithMember(clans, player.Id), "AlreadyHasClan");
    MakeRoom(call, clans);
    const std::string name = call.Body["clanName"].Text();
    Require(!NameRule::Check(name, OffensiveWords()), "InvalidClanName");
    Require(!IsNameTaken(call, name), "AlreadyExistClanName");
    Clan clan;
    ReadConditions(call, clan);
    player.Spend(Currency::Gold, call.Tables.GameSettings.ClanCreateGold);
    WithdrawRequests(call, player.Id);
    clan.Id = ++clans.List().LastId;
    clan.Name = name;
    clan.CreatedAt = call.Now;
    clan.MasterId = player.Id;
    clan.Members.push_back(Describe(call, player));
    clan.Members.back().Attended = CheckedInToday(call, player);
    call.ChatNotes.push_back({.To = player.Id, .Clan = clan.Id});
    const uint64_t id = clan.Id;
    clans.Add(std::move(clan));
    return {{"clanId", id}, {"reaminGold", player.Balance(Currency::Gold)}};
}

JsonObject Modify(Call& call)
{
    ReadConditions(call, OwnClan(call, kSubMaster));
    return {{"isSuccess", true}};
}

void Admit(Call& call, Clan& clan, ClanPerson person)
{
    Require(clan.Members.size() < static_cast<size_t>(call.Tables.GameSettings.InitialMaxClanMemeberCount),
            "Max clan user");
    const uint64_t id = person.Id;
    const std::string name = NameOf(call, person);
    WithdrawRequests(call, id);
    // What befell an earlier membership or request is over; a notice of it would undo this one on the client. The list
    // is opened for changing only where there is one, as it holds every clan's id.
    ClanBook clans = World(call);
    if (const std::vector<ClanEvent>& events = clans.ListView().Events;
        std::ranges::find(events, id, &ClanEvent::To) != events.end())
        std::erase_if(clans.List().Events, [&](const ClanEvent& event) { return event.To == id; });
    person.Since = call.Now;
    if (Account* account = call.Accounts.Find(id))
        person.Attended = CheckedInToday(call, *account);
    clans.AddMember(clan, std::move(person));
    call.ChatNotes.push_back({.To = id, .Clan = clan.Id});
    TellClan(call, clan, "/CLAN_JOIN,0," + name, id);
}

// By the standing that the arena keeps.
int ArenaTierOf(Call& call, Account& player)
{
    return ArenaRules::ClanTierOfGrade(ArenaRules::GradeOf(call, player));
}

JsonObject Join(Call& call)
{
    Account& player = call.Player();
    RequireClansOpen(call, player);
    ClanBook clans = World(call);
    Require(!ClanViewWithMember(clans, player.Id), "Exist join clan");
    Clan& clan = RequireClan(clans, call.Body["clanId"].Id());
    Require(!FindPerson(clan.Applicants, player.Id), "Already join request");
    Require(ArenaTierOf(call, player) >= clan.JoinRank, "Invalid join grade");
    if (clan.JoinType == kAuto)
    {
        Admit(call, clan, Describe(call, player));
        return {{"clanId", clan.Id}, {"joinResult", kMember}};
    }
    Require(clan.Members.size() < static_cast<size_t>(call.Tables.GameSettings.InitialMaxClanMemeberCount),
            "Max clan user");
    Require(clans.AskedBy(player.Id).size() < kMaxPendingRequests && clan.Applicants.size() < kMaxApplicants,
            "Max join wait");
    clans.AddApplicant(clan, Describe(call, player));
    return {{"clanId", clan.Id}, {"joinResult", kPending}};
}

JsonObject CancelJoin(Call& call)
{
    ClanBook clans = World(call);
    Clan& clan = RequireClan(clans, call.Body["clanId"].Id());
    const uint64_t id = call.Player().Id;
    Require(FindPerson(clan.Applicants, id), "InvalidClan");
    clans.RemoveApplicant(clan, id);
    return {{"result", true}};
}

JsonObject WaitList(Call& call)
{
    Clan& clan = OwnClan(call, kSubMaster);
    JsonArray waiting;
    for (const ClanPerson& applicant : clan.Applicants)
    {
        JsonObject row = PersonOf(call, applicant);
        row["joinDate"] = Wire::Date(applicant.Since);
        waiting.push_back(std::move(row));
    }
    return {{"clanId", clan.Id}, {"waitUsers", std::move(waiting)}};
}

JsonObject JoinAccept(Call& call)
{
    Clan& clan = OwnClan(call, kSubMaster);
    const uint64_t target = call.Body["targetUserId"].Id();
    const bool accept = call.Body["accept"].Int() == 1;
    ClanPerson* applicant = FindPerson(clan.Applicants, target);
    Require(applicant, "Not found user");
    ClanPerson person = *applicant;
    World(call).RemoveApplicant(clan, target);
    if (accept)
    {
        Require(!ClanViewWithMember(World(call), target), "Exist join clan");
        Admit(call, clan, std::move(person));
        call.ChatNotes.push_back({.To = target, .Command = "/CLAN_JOIN_ACCEPTED,0," + clan.Name});
    }
    else
        call.ChatNotes.push_back({.To = target, .Command = "/CLAN_JOIN_REJECTED,0," + clan.Name});
    Notify(call, EventFrom(call, target, accept ? kAccepted : kRejected));
    return {{"clanId", clan.Id}, {"targetUserId", target}, {"accept", accept ? 1 : 0}};
}

ClanPerson& RequireOtherMember(Call& call, Clan& clan, uint64_t target)
{
    ClanPerson* member = FindPerson(clan.Members, target);
    Require(member && target != call.Player().Id, "InvalidClanMember");
    return *member;
}

JsonObject MasterTransfer(Call& call)
{
    Clan& clan = OwnClan(call, kMaster);
    const uint64_t target = call.Body["targetUserId"].Id();
    const ClanPerson& member = RequireOtherMember(call, clan, target);
    std::ranges::replace(clan.SubMasters, target, uint64_t{0});
    clan.MasterId = target;
    Notify(call, EventFrom(call, target, kMadeMaster));
    TellClan(call, clan, "/CLAN_CHANGE_MASTER,0," + NameOf(call, member), 0);
    return {{"clanId", clan.Id}, {"targetUserId", target}};
}

JsonObject SubMaster(Call& call)
{
    Clan& clan = OwnClan(call, kMaster);
    const uint64_t target = call.Body["targetUserId"].Id();
    const int action = call.Body["action"].Int();
    const int order = call.Body["order"].Int();
    const ClanPerson& member = RequireOtherMember(call, clan, target);
    Require((action == 1 || action == 2) && (order == 1 || order == 2), "InvalidRequest");
    uint64_t& slot = clan.SubMasters[order - 1];
    if (action == 1)
    {
        Require(!Has(clan.SubMasters, target), "InvalidGrade");
        Require(slot == 0, "SubmasterFull");
        slot = target;
        Notify(call, EventFrom(call, target, kMadeSubMaster));
        TellClan(call, clan, "/CLAN_SET_SUB_MASTER,0," + NameOf(call, member), 0);
    }
    else
    {
        Require(slot == target, "SubmasterEmpty");
        slot = 0;
        Notify(call, EventFrom(call, target, kNoLongerSubMaster));
    }
    return {{"targetUserId", target}, {"action", action}, {"order", order}};
}

void Remove(Call& call, Clan& clan, uint64_t id)
{
    std::ranges::replace(clan.SubMasters, id, uint64_t{0});
    World(call).RemoveMember(clan, id);
    call.ChatNotes.push_back({.To = id, .Clan = 0});
}

JsonObject Withdraw(Call& call)
{
    Clan& clan = OwnClan(call);
    Require(clan.MasterId != call.Player().Id, "MasterWithdraw");
    Remove(call, clan, call.Player().Id);
    return {{"isSuccess", true}, {"clanId", clan.Id}};
}

// The master expels anyone; a sub-master, generals only.
JsonObject WithdrawUser(Call& call)
{
    Clan& clan = OwnClan(call, kSubMaster);
    const uint64_t target = call.Body["targetUserId"].Id();
    RequireOtherMember(call, clan, target);
    Require(GradeOf(clan, call.Player().Id) == kMaster || GradeOf(clan, target) == kGeneral, "InvalidGrade");
    Remove(call, clan, target);
    Notify(call, EventFrom(call, target, kExpelled));
    call.ChatNotes.push_back({.To = target, .Command = "/CLAN_KICKED,0"});
    return {{"clanId", clan.Id}, {"targetUserId", target}};
}

// Only the master of a clan that has no one else may disband it; its applicants hear that they were declined.
JsonObject Delete(Call& call)
{
    Clan& clan = OwnClan(call, kMaster);
    Require(clan.Members.size() == 1, "CheckClanMember");
    for (const ClanPerson& applicant : clan.Applicants)
        Notify(call, EventFrom(call, applicant.Id, kRejected));
    const uint64_t id = clan.Id;
    Remove(call, clan, call.Player().Id);
    World(call).Erase(id);
    return {{"isSuccess", true}, {"clanId", id}};
}

// A withdrawn master hands the clan on as a master would: to the first sub-master, else to the member of longest
// standing; a clan left with nobody is disbanded. Its requests to join other clans go with it.
void LeaveOnWithdrawal(Call& call)
{
    const uint64_t id = call.Player().Id;
    WithdrawRequests(call, id);
    ClanBook clans = World(call);
    std::erase_if(clans.List().Events, [&](const ClanEvent& event) { return event.To == id; });
    Clan* clan = ClanWithMember(clans, id);
    if (!clan)
        return;
    if (clan->Members.size() == 1)
    {
        for (const ClanPerson& applicant : clan->Applicants)
            Notify(call, EventFrom(call, applicant.Id, kRejected));
        const uint64_t clanId = clan->Id;
        Remove(call, *clan, id);
        clans.Erase(clanId);
        return;
    }
    if (clan->MasterId == id)
    {
        const auto subMaster = std::ranges::find_if(clan->SubMasters, [](uint64_t slot) { return slot != 0; });
        const uint64_t heir =
            subMaster != clan->SubMasters.end()
                ? *subMaster
                : std::ranges::find_if(clan->Members, [&](const ClanPerson& member) { return member.Id != id; })->Id;
        std::ranges::replace(clan->SubMasters, heir, uint64_t{0});
        clan->MasterId = heir;
        Notify(call, EventFrom(call, heir, kMadeMaster));
        TellClan(call, *clan, "/CLAN_CHANGE_MASTER,0," + NameOf(call, *FindPerson(clan->Members, heir)), id);
    }
    Remove(call, *clan, id);
}

// The reward of the highest tier that the day's check-ins have reached, this one included.
JsonObject Attend(Call& call)
{
    Account& player = call.Player();
    Clan& clan = OwnClan(call);
    ClanPerson& me = *FindPerson(clan.Members, player.Id);
    Require(!me.Attended && !CheckedInToday(call, player), "Already clan attend");
    me.Attended = true;
    player.State<ClanCheckIn>().At = call.Now;
    const auto attended = std::ranges::count(clan.Members, true, &ClanPerson::Attended);
    const ProtoData::ProtoGameSettings& settings = call.Tables.GameSettings;
    size_t tier = 0;
    for (size_t index = 0; index < settings.ClanRewardCount.size() && index < settings.ClanAttendReward.size(); ++index)
    {
        if (attended >= settings.ClanRewardCount[index])
            tier = index;
    }
    JsonArray rewards;
    if (tier < settings.ClanAttendReward.size())
    {
        const auto& reward = settings.ClanAttendReward[tier];
        for (const std::vector<int>& pair : {reward.RewardType1, reward.RewardType2})
        {
            if (pair.size() < 2 || pair[1] <= 0)
                continue;
            const Currency currency =
                pair[0] == ProtoData::SystemItemProto::GOLD ? Currency::Gold : Currency::ClanPoint;
            if (pair[0] != ProtoData::SystemItemProto::GOLD && pair[0] != ProtoData::SystemItemProto::CLAN_POINT)
                continue;
            const int before = player.Balance(currency);
            player.Grant(currency, pair[1]);
            rewards.push_back(JsonObject{
                {"rewardId", pair[0]}, {"amount", pair[1]}, {"before", before}, {"current", player.Balance(currency)}});
        }
    }
    return {{"clanId", clan.Id}, {"attendDate", Wire::Date(call.Now)}, {"rewards", std::move(rewards)}};
}

JsonObject CheckEvent(Call& call)
{
    ClanBook book = World(call);
    const uint64_t id = call.Player().Id;
    JsonArray events;
    for (const ClanEvent& event : book.ListView().Events)
    {
        if (event.To == id)
            events.push_back(JsonObject{{"eventIdx", event.Index},
                                        {"fromUserId", event.From},
                                        {"fromUserName", event.FromName},
                                        {"fromUserNationId", event.FromNation},
                                        {"toUserId", event.To},
                                        {"event", event.Kind},
                                        {"eventTime", Wire::Date(event.At)}});
    }
    // The list, which holds every clan's id, is opened for changing only where there was one.
    if (!events.empty())
        std::erase_if(book.List().Events, [&](const ClanEvent& event) { return event.To == id; });
    const Clan* clan = ClanViewWithMember(book, id);
    return {{"clanId", clan ? clan->Id : 0}, {"events", std::move(events)}};
}

JsonObject WarJoin(Call& call)
{
    const std::string mode = call.Body["mode"].Text();
    Require(mode == "OK" || mode == "NOT", "InvalidRequest");
    Clan& clan = OwnClan(call);
    FindPerson(clan.Members, call.Player().Id)->WarMode = mode;
    return {{"mode", mode}};
}

bool IsClanGoods(const ProtoData::StoreProto& row)
{
    return row.Payment_Type == StorePaymentType::ClanPoint && !row.IsLock();
}

int PurchasesLeft(Call& call, const ProtoData::StoreProto& row)
{
    if (row.Purchase_Type == StorePurchaseType::None || row.TotalLimitCount <= 0)
        return kUnlimitedPurchases;
    return std::max(0, row.TotalLimitCount - ValueOr(call.Player().State<ClanGoods>().Bought, row.ID));
}

JsonObject ProductOf(Call& call, const ProtoData::StoreProto& row)
{
    const Account& player = call.Player();
    const DateTime reset = row.Purchase_Type == StorePurchaseType::Weekly    ? player.NextWeekAt
                           : row.Purchase_Type == StorePurchaseType::Monthly ? player.NextMonthAt
                                                                             : player.NextDayAt;
    return {{"limit_count", PurchasesLeft(call, row)},
            {"init_time", Wire::Date(reset)},
            {"allow_start", Wire::Date(player.CreatedAt)},
            {"allow_end", Wire::Date(kOfferedUntil)},
            {"isBlock", static_cast<int>(Enumerations::LockingType::UNLOCK)}};
}

JsonObject ClanProducts(Call& call)
{
    JsonObject products;
    for (const auto& [id, row] : call.Tables.Stores)
    {
        if (IsClanGoods(*row))
            products[ToText(id)] = ProductOf(call, *row);
    }
    return products;
}

void ReportClan(Call& call, JsonObject& state)
{
    JsonObject& stores = StoresOf(state);
    for (auto& [id, product] : ClanProducts(call))
        stores[id] = product;
    // The clan points of raids, check-ins and gifts, spent or not: never less than the spendable ones.
    state["clanRaidTotalPoint"] = ValueOr(call.Player().Earned, Currency::ClanPoint);
    const Clan* clan = ClanViewWithMember(World(call), call.Player().Id);
    if (!clan)
        return;
    const ClanPerson* me = FindPerson(clan->Members, call.Player().Id);
    state["clanInfo"] = JsonObject{{"id", clan->Id},
                                   {"name", clan->Name},
                                   {"emblemId", clan->Emblem},
                                   {"level", clan->Level},
                                   {"memberCount", clan->Members.size()},
                                   {"freeJoin", clan->JoinType},
                                   {"arenaGrade", clan->JoinRank},
                                   {"warMode", me->WarMode}};
}

// A new period offers the goods of that period again; a new day, the day's check-in.
void Reset(Call& call, NewDay day)
{
    ForgetRenewed(call, call.Player().State<ClanGoods>().Bought, day);
    if (const Clan* clan = ClanViewWithMember(World(call), call.Player().Id);
        clan && FindPerson(clan->Members, call.Player().Id)->Attended)
        FindPerson(World(call).Edit(clan->Id)->Members, call.Player().Id)->Attended = false;
}

const OnWithdrawal kLeaveOnWithdrawal(LeaveOnWithdrawal);
const Route kInfo("/n_clan/info", Info);
const Route kList("/n_clan/list", List);
const Route kSearch("/n_clan/search", Search);
const Route kCheckName("/clan/checkName", CheckName);
const Route kCreate("/n_clan/create", Create);
const Route kModify("/n_clan/modify", Modify);
const Route kJoin("/n_clan/join", Join);
const Route kCancelJoin("/clan/cancelApply", CancelJoin);
const Route kWaitList("/n_clan/join_wait_list", WaitList);
const Route kJoinAccept("/n_clan/join_accept", JoinAccept);
const Route kMasterTransfer("/n_clan/master_transfer", MasterTransfer);
const Route kAppoint("/n_clan/submaster", SubMaster);
const Route kWithdraw("/n_clan/withdraw", Withdraw);
const Route kWithdrawUser("/n_clan/withdraw_user", WithdrawUser);
const Route kDelete("/n_clan/delete", Delete);
const Route kAttend("/n_clan/attend", Attend);
const Route kCheckEvent("/n_clan/check_event", CheckEvent);
const Route kWarJoin("/clan/war/warJoin", WarJoin);
const OnState kReportClan(ReportClan);
const OnNewDay kReset(Reset);
} // namespace

uint64_t ClanOfMember(AccountStore& accounts, uint64_t accountId)
{
    return ClanBook(accounts).ClanOf(accountId);
}

// Goods that are new to the player come as a soul; owned ones as its pieces.
JsonObject BuyClanGoods(Call& call, const ProtoData::StoreProto& row)
{
    Require(IsClanGoods(row) && row.Goods_Count > 0, "InvalidStoreItem");
    Account& player = call.Player();
    Require(PurchasesLeft(call, row) > 0, "NotEnoughReceiveCount");
    player.Spend(Currency::ClanPoint, std::stoi(row.Goods_Price));
    if (row.Purchase_Type != StorePurchaseType::None && row.TotalLimitCount > 0)
        ++player.State<ClanGoods>().Bought[row.ID];

    JsonObject newSouls = GrantSoulOrItem(player, row);
    return Wire::WithMoney(player, {{"clanPoint", player.Balance(Currency::ClanPoint)},
                                    {"items", Wire::ChangedItems(player)},
                                    {"cardPieces", Wire::ChangedPieces(player)},
                                    {"getCharacterInfo", std::move(newSouls)},
                                    {"stores", JsonObject{{ToText(row.ID), ProductOf(call, row)}}}});
}

const ClanMemberView* ClanView::Master() const
{
    const auto found = std::ranges::find(Members, 1, &ClanMemberView::Grade);
    return found == Members.end() ? nullptr : &*found;
}

const ClanMemberView* ClanView::Find(uint64_t id) const
{
    const auto found = std::ranges::find(Members, id, &ClanMemberView::Id);
    return found == Members.end() ? nullptr : &*found;
}

namespace
{
ClanView ViewOf(Call& call, const Clan& clan)
{
    ClanView view{.Id = clan.Id,
                  .Name = clan.Name,
                  .Emblem = clan.Emblem,
                  .Level = clan.Level,
                  .Introduction = clan.Introduction};
    for (const ClanPerson& stored : clan.Members)
    {
        const ClanPerson person = Current(call, stored);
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
    const std::set<uint64_t>& ids = World(call).ListView().Ids;
    return {ids.begin(), ids.end()};
}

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

std::vector<RankedClan> RankedClans(Call& call, const std::vector<uint64_t>& ids)
{
    ClanBook book = World(call);
    std::vector<const Clan*> clans;
    std::vector<uint64_t> accounts;
    for (const uint64_t id : ids)
    {
        clans.push_back(book.Find(id));
        for (const ClanPerson& member : clans.back()->Members)
            if (member.Id < kSeededPeople)
                accounts.push_back(member.Id);
    }
    const std::map<uint64_t, Board::Shown> shown = call.Accounts.Shown(kMemberLooks, accounts);
    std::vector<RankedClan> ranked;
    for (const Clan* clan : clans)
    {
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
    Require(clan, "InvalidClan");
    return ViewOf(call, *clan);
}

ClanView PlayersClan(Call& call, int grade)
{
    return ViewOf(call, OwnClan(call, grade));
}
} // namespace DevServer
