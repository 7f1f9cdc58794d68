// Joining a clan and the requests to join, the master's and sub-masters' grades, leaving, expelling and disbanding,
// and the events that tell an account what befell it.

#include "core/data/GameTables.h"
#include "devserver/Route.h"
#include "devserver/routes/ArenaRules.h"
#include "devserver/routes/ClanShared.h"

namespace DevServer
{
using namespace ClanWorld;

namespace
{
using enum Enumerations::ClanEventType;

// Counted per clan, and the next limit per person: Join refuses what would be a clan's 51st
// applicant or a player's 6th open request.
constexpr size_t kMaxApplicants = 50;
constexpr size_t kMaxPendingRequests = 5;
constexpr size_t kMaxEventsPerAccount = 50;

// The book comes by value but holds just a reference to the account store, so the clan returned
// outlives this copy of it.
Clan& RequireClan(ClanBook clans, uint64_t clanId)
{
    Clan* clan = clans.Edit(clanId);
    Require(clan, "InvalidClan");
    return *clan;
}

// Stores a copy of the event with its number and time filled in. The number comes from one counter
// for the whole list, so it rises across all clans and accounts.
void Notify(Call& call, const ClanEvent& event)
{
    Clans& clans = World(call).List();
    ClanEvent numbered = event;
    numbered.Index = ++clans.LastEventIndex;
    numbered.At = call.Now;
    clans.Events.push_back(std::move(numbered));
    // The oldest of an account's events make room.
    const auto forTarget = std::ranges::count(clans.Events, event.To, &ClanEvent::To);
    // One event is added per call, so dropping one is enough: the 51st goes in, and the first
    // found, which is the oldest as events are appended, goes out.
    if (static_cast<size_t>(forTarget) > kMaxEventsPerAccount)
        clans.Events.erase(std::ranges::find(clans.Events, event.To, &ClanEvent::To));
}

ClanEvent EventFrom(Call& call, uint64_t to, Enumerations::ClanEventType kind)
{
    const Account& player = call.Player();
    // Index and At are left at their defaults here, as Notify sets them.
    return {.From = player.Id, .FromName = player.Name, .FromNation = player.Nation, .To = to, .Kind = kind};
}

void TellClan(Call& call, const Clan& clan, const std::string& command, uint64_t except)
{
    for (const ClanPerson& member : clan.Members)
    {
        // Ids from kSeededPeople up belong to invented players, who get no chat note. A caller
        // that wants to leave nobody out passes 0 as the exception.
        if (member.Id != except && member.Id < kSeededPeople)
            call.ChatNotes.push_back({.To = member.Id, .Command = command});
    }
}

std::string NameOf(Call& call, const ClanPerson& person)
{
    return Current(call, person).Name;
}

// The last step of both ways in, Join and JoinAccept. The caller has already checked that the
// person is in no clan; the limit on members is checked here, before anything in this method
// changes.
void Admit(Call& call, Clan& clan, ClanPerson person)
{
    Require(clan.Members.size() < static_cast<size_t>(call.Tables.GameSettings.InitialMaxClanMemeberCount),
            "Max clan user");
    // Taken now, because the person is moved into the clan below and the notes after that still
    // need both.
    const uint64_t id = person.Id;
    const std::string name = NameOf(call, person);
    WithdrawRequests(call, id);
    // What befell an earlier membership or request is over; a notice of it would undo this one on the client. The list
    // is opened for changing only where there is one, as it holds every clan's id.
    ClanBook clans = World(call);
    if (const std::vector<ClanEvent>& events = clans.ListView().Events;
        std::ranges::find(events, id, &ClanEvent::To) != events.end())
        std::erase_if(clans.List().Events, [&](const ClanEvent& event) { return event.To == id; });
    // For an accepted applicant this held the time of the request; from here on it is the time of
    // joining, which the clan's page shows as the approval date.
    person.Since = call.Now;
    // An account brings its own check-in of the day along, so changing clans does not clear it.
    // Someone without an account keeps the flag they came with.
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

// A clan of the automatic kind takes the player in at once; otherwise a request is stored for
// JoinAccept to answer. In both cases the checks stand before the first change to the clan.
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
        return {{"clanId", clan.Id}, {"joinResult", static_cast<int>(JoinState::Member)}};
    }
    // Admit makes this check for the automatic way; here it keeps a full clan from collecting
    // requests.
    Require(clan.Members.size() < static_cast<size_t>(call.Tables.GameSettings.InitialMaxClanMemeberCount),
            "Max clan user");
    Require(clans.AskedBy(player.Id).size() < kMaxPendingRequests && clan.Applicants.size() < kMaxApplicants,
            "Max join wait");
    clans.AddApplicant(clan, Describe(call, player));
    return {{"clanId", clan.Id}, {"joinResult", static_cast<int>(JoinState::Pending)}};
}

JsonObject CancelJoin(Call& call)
{
    ClanBook clans = World(call);
    Clan& clan = RequireClan(clans, call.Body["clanId"].Id());
    const uint64_t id = call.Player().Id;
    // A clan that the player has not asked gets the same answer as one that does not exist.
    Require(FindPerson(clan.Applicants, id), "InvalidClan");
    clans.RemoveApplicant(clan, id);
    return {{"result", true}};
}

JsonObject WaitList(Call& call)
{
    Clan& clan = OwnClan(call, Grade::SubMaster);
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
    Clan& clan = OwnClan(call, Grade::SubMaster);
    const uint64_t target = call.Body["targetUserId"].Id();
    // Any value but 1 counts as a refusal.
    const bool accept = call.Body["accept"].Int() == 1;
    ClanPerson* applicant = FindPerson(clan.Applicants, target);
    Require(applicant, "Not found user");
    // Copied because the pointer leads into Applicants, from which the next line erases the entry.
    ClanPerson person = *applicant;
    // Has to come before Admit: removing an applicant unties the person from this clan altogether,
    // so done afterwards it would also clear the new membership from their ties.
    World(call).RemoveApplicant(clan, target);
    if (accept)
    {
        Require(!ClanViewWithMember(World(call), target), "Exist join clan");
        Admit(call, clan, std::move(person));
        call.ChatNotes.push_back({.To = target, .Command = "/CLAN_JOIN_ACCEPTED,0," + clan.Name});
    }
    else
        call.ChatNotes.push_back({.To = target, .Command = "/CLAN_JOIN_REJECTED,0," + clan.Name});
    // Comes after Admit, which deletes the events addressed to the person and would take this one
    // with them.
    Notify(call, EventFrom(call, target, accept ? kAccepted : kRejected));
    return {{"clanId", clan.Id}, {"targetUserId", target}, {"accept", accept ? 1 : 0}};
}

// Refuses the player as their own target, so nobody hands the clan to themselves or expels
// themselves. The reference leads into Members and holds until that vector changes.
ClanPerson& RequireOtherMember(Call& call, Clan& clan, uint64_t target)
{
    ClanPerson* member = FindPerson(clan.Members, target);
    Require(member && target != call.Player().Id, "InvalidClanMember");
    return *member;
}

JsonObject MasterTransfer(Call& call)
{
    Clan& clan = OwnClan(call, Grade::Master);
    const uint64_t target = call.Body["targetUserId"].Id();
    const ClanPerson& member = RequireOtherMember(call, clan, target);
    // A sub-master who becomes master gives up the slot, so that nobody holds both grades: with
    // slots {7, 9} and target 9, {7, 0} is left. The former master stays a member and gets no
    // slot.
    std::ranges::replace(clan.SubMasters, target, uint64_t{0});
    clan.MasterId = target;
    Notify(call, EventFrom(call, target, kMadeMaster));
    TellClan(call, clan, "/CLAN_CHANGE_MASTER,0," + NameOf(call, member), 0);
    return {{"clanId", clan.Id}, {"targetUserId", target}};
}

JsonObject SubMaster(Call& call)
{
    Clan& clan = OwnClan(call, Grade::Master);
    const uint64_t target = call.Body["targetUserId"].Id();
    const int action = call.Body["action"].Int();
    const int order = call.Body["order"].Int();
    const ClanPerson& member = RequireOtherMember(call, clan, target);
    // Action 1 appoints and 2 dismisses. The order is checked before it serves as an index: 1 and
    // 2 lead to slots 0 and 1, while 0 would reach outside the array.
    Require((action == 1 || action == 2) && (order == 1 || order == 2), "InvalidRequest");
    uint64_t& slot = clan.SubMasters[order - 1];
    if (action == 1)
    {
        // Looks at both slots, not just the one asked for, so that one member cannot fill the two.
        Require(!Has(clan.SubMasters, target), "InvalidGrade");
        Require(slot == 0, "SubmasterFull");
        slot = target;
        Notify(call, EventFrom(call, target, kMadeSubMaster));
        TellClan(call, clan, "/CLAN_SET_SUB_MASTER,0," + NameOf(call, member), 0);
    }
    else
    {
        // The slot must hold this very member; naming a sub-master with the other slot's order is
        // refused.
        Require(slot == target, "SubmasterEmpty");
        slot = 0;
        Notify(call, EventFrom(call, target, kNoLongerSubMaster));
    }
    return {{"targetUserId", target}, {"action", action}, {"order", order}};
}

// Takes a member out of the slots, the clan and their ties, and tells them that they have no clan.
// MasterId is left as it is, so a caller that removes the master must first hand the clan on or go
// on to erase it.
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
    Clan& clan = OwnClan(call, Grade::SubMaster);
    const uint64_t target = call.Body["targetUserId"].Id();
    RequireOtherMember(call, clan, target);
    // Asked before Remove, which empties the target's slot and with it the grade that this depends
    // on.
    Require(GradeOf(clan, call.Player().Id) == Grade::Master || GradeOf(clan, target) == Grade::General,
            "InvalidGrade");
    Remove(call, clan, target);
    Notify(call, EventFrom(call, target, kExpelled));
    call.ChatNotes.push_back({.To = target, .Command = "/CLAN_KICKED,0"});
    return {{"clanId", clan.Id}, {"targetUserId", target}};
}

// Only the master of a clan that has no one else may disband it; its applicants hear that they were declined.
JsonObject Delete(Call& call)
{
    Clan& clan = OwnClan(call, Grade::Master);
    // OwnClan has asked for the master, so the one member left is the player.
    Require(clan.Members.size() == 1, "CheckClanMember");
    for (const ClanPerson& applicant : clan.Applicants)
        Notify(call, EventFrom(call, applicant.Id, kRejected));
    // Kept for the calls and the answer below, as the clan itself is erased before the answer is
    // made.
    const uint64_t id = clan.Id;
    Remove(call, clan, call.Player().Id);
    EraseClan(call, World(call), id);
    return {{"isSuccess", true}, {"clanId", id}};
}

// A withdrawn master hands the clan on as a master would: to the first sub-master, else to the member of longest
// standing; a clan left with nobody is disbanded. Its requests to join other clans go with it.
void LeaveOnWithdrawal(Call& call)
{
    const uint64_t id = call.Player().Id;
    WithdrawRequests(call, id);
    ClanBook clans = World(call);
    // Events addressed to the leaving account would find no reader. Those it sent stay readable,
    // as they carry the sender's name with them.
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
        EraseClan(call, clans, clanId);
        return;
    }
    if (clan->MasterId == id)
    {
        const auto subMaster = std::ranges::find_if(clan->SubMasters, [](uint64_t slot) { return slot != 0; });
        // Members stand in the order they joined, so the first who is not the leaver has the
        // longest standing. With slots {0, 9} the heir is 9; with {0, 0} and members 4, 6, 9, of
        // whom 4 leaves, it is 6. The search finds someone, because a clan of one has returned
        // above.
        const uint64_t heir =
            subMaster != clan->SubMasters.end()
                ? *subMaster
                : std::ranges::find_if(clan->Members, [&](const ClanPerson& member) { return member.Id != id; })->Id;
        std::ranges::replace(clan->SubMasters, heir, uint64_t{0});
        clan->MasterId = heir;
        Notify(call, EventFrom(call, heir, kMadeMaster));
        // The heir is found among the members because a slot holds a current member: SubMaster
        // appoints from them, and Remove clears the slot of one who goes.
        TellClan(call, *clan, "/CLAN_CHANGE_MASTER,0," + NameOf(call, *FindPerson(clan->Members, heir)), id);
    }
    // Last, so that the clan has its new master before the old one is taken out.
    Remove(call, *clan, id);
}

// Hands over the player's events and then deletes them, so the next check does not bring them
// again. The answer also names the clan the player is in now, with 0 for none.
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
                                        {"event", static_cast<int>(event.Kind)},
                                        {"eventTime", Wire::Date(event.At)}});
    }
    // The list, which holds every clan's id, is opened for changing only where there was one.
    if (!events.empty())
        std::erase_if(book.List().Events, [&](const ClanEvent& event) { return event.To == id; });
    const Clan* clan = ClanViewWithMember(book, id);
    return {{"clanId", clan ? clan->Id : 0}, {"events", std::move(events)}};
}

// Bound to an account's withdrawal and not to a path, unlike the routes below.
const OnWithdrawal kLeaveOnWithdrawal(LeaveOnWithdrawal);
const Route kJoin("/n_clan/join", Join);
const Route kCancelJoin("/clan/cancelApply", CancelJoin);
const Route kWaitList("/n_clan/join_wait_list", WaitList);
const Route kJoinAccept("/n_clan/join_accept", JoinAccept);
const Route kMasterTransfer("/n_clan/master_transfer", MasterTransfer);
const Route kAppoint("/n_clan/submaster", SubMaster);
const Route kWithdraw("/n_clan/withdraw", Withdraw);
const Route kWithdrawUser("/n_clan/withdraw_user", WithdrawUser);
const Route kDelete("/n_clan/delete", Delete);
const Route kCheckEvent("/n_clan/check_event", CheckEvent);
} // namespace
} // namespace DevServer
