#pragma once

#include "core/data/enums/SocialEnums.h"
#include "devserver/Stored.h"
#include "devserver/account/AccountStore.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The clans as the server stores them, and the book through which requests read and change them.
namespace DevServer::ClanWorld
{
// A member's grade, as the client names it; the master's is the highest and the lowest number.
using Grade = Enumerations::ClanMemberGradeType;
enum JoinWay
{
    kAuto = 1,
    kApprove = 2,
};

// A member or applicant as the clan stores it: what only the clan knows of the person (since when, the day's
// check-in, the war's choice) beside looks that only invented players need. Of the server's four forms of a member
// this is the one that is written; `ClanMemberView` reads it with the account's looks as they are now, and the war's
// `OpponentMember` and the clan battle's `Side` keep a member as it was when the match or the battle was made. Invented
// players keep their looks here; a real account's come from the account itself.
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
    Enumerations::ClanEventType Kind{};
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
    Clans& List();
    const Clans& ListView();
    size_t Count();

    // Null for no such clan.
    const Clan* Find(uint64_t id);
    Clan* Edit(uint64_t id);
    // In the order they were founded.
    std::vector<const Clan*> All();

    // The clan that the person belongs to, 0 for none.
    uint64_t ClanOf(uint64_t person);
    // The clans that the person has asked to join, in the order asked.
    std::vector<uint64_t> AskedBy(uint64_t person);

    // With its members and applicants.
    Clan& Add(Clan clan);
    // What was read of it is gone too; its members belong to no clan, and its applicants' requests are gone.
    void Erase(uint64_t id);

    void AddMember(Clan& clan, ClanPerson person);
    void RemoveMember(Clan& clan, uint64_t id);
    void AddApplicant(Clan& clan, ClanPerson person);
    void RemoveApplicant(Clan& clan, uint64_t id);

private:
    static std::string KindOf(uint64_t id);
    static std::string TiesKindOf(uint64_t person);

    const ClanTies& Ties(uint64_t person);

    // Ties left holding nothing are no longer stored.
    template <class Change>
    void Tie(uint64_t person, Change change);
    // The person is neither a member of the clan nor asking to join it.
    void Untie(uint64_t person, uint64_t clan);

    // For a list stored before the ties were: every member and applicant of every clan, the requests in the order
    // they were made.
    void TieAll(Clans& clans);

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
} // namespace DevServer::ClanWorld
