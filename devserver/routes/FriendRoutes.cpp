/*
 * Keeps the friendships, friend requests and daily friend points between accounts, each account
 * having its own FriendBook. Ties have two sides: a request stands in Sent of one book and
 * Received of the other, a friendship in Friends of both, so code that changes a tie has to write
 * both books. The single routes refuse what isn't allowed, and most bulk routes run the same steps
 * for each account and skip the refusals. Seeded players, made once for the whole server, give new
 * accounts someone to befriend. Hooks greet new accounts, clear up after withdrawn ones, reset the
 * daily limits and note visits.
 */
#include "devserver/routes/FriendRoutes.h"

#include "core/data/GameTables.h"
#include "core/data/records/ItemProto.h"
#include "devserver/Route.h"
#include "devserver/account/Mailbox.h"
#include "devserver/routes/VersusTeams.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/OrderedMap.h"

namespace DevServer
{
// The players that the server makes for everyone to meet. They never log in.
struct SeededPlayers
{
    static constexpr const char* kName = "seededPlayers";

    std::vector<uint64_t> Ids;
};
STORED(SeededPlayers, Ids)

namespace
{
using ProtoData::SystemItemProto;

// The giver and the friend each get this many.
constexpr int kPointsASend = 10;
// Sizes both the recommended list and the helpers that RecommendedHelpers returns.
constexpr size_t kRecommended = 10;
// Removing friends is limited. The points sent today stay noted through an unfriending, so that befriending again
// sends no second point the same day.
constexpr int kDeletesADay = 5;
constexpr std::string_view kPointMailTitle = "$FRIEND_POINT_MAIL_TITLE";
constexpr std::string_view kPointMailContent = "$FRIEND_POINT_MAIL_CONTENT";

struct SeededPlayer
{
    const char* Name;
    int Level;
    int Nation;
    int ArenaGrade;
    // Taken off the time of seeding to make up a last visit; 60 * 26 puts it 26 hours back.
    int MinutesAway;
    // Whether every new account starts as their friend, so that whispers and the friend list have someone to reach.
    bool Welcomes;
};

// A player's place in this table also decides the souls and grades that Raise gives them, so
// reordering the rows changes the teams of players seeded afterwards.
constexpr SeededPlayer kSeeded[] = {
    {"Mira", 34, 410, 7, 5, true},        {"Tobin", 21, 840, 3, 90, true},    {"Sable", 12, 250, 0, 60 * 26, true},
    {"Orrin", 45, 392, 12, 15, false},    {"Wren", 28, 826, 5, 240, false},   {"Kestrel", 39, 76, 9, 30, false},
    {"Lumi", 17, 246, 2, 60 * 50, false}, {"Bastian", 50, 276, 13, 2, false}, {"Yara", 23, 484, 4, 600, false},
    {"Caspian", 31, 36, 8, 45, false},    {"Nell", 9, 124, 1, 60 * 5, false}, {"Idris", 42, 250, 10, 75, false},
};

// Takes a pointer to the member, so one helper serves every limit that is an int.
int Setting(const Call& call, int ProtoData::ProtoGameSettings::* member)
{
    return call.Tables.GameSettings.*member;
}

// Returns the stored book itself, so writing through the reference changes the account.
FriendBook& Book(Account& account)
{
    return account.State<FriendBook>();
}

bool Holds(const std::vector<uint64_t>& list, uint64_t id)
{
    return std::ranges::count(list, id) > 0;
}

// Removes every copy of the id and does nothing if there is none, so callers needn't check first.
void Drop(std::vector<uint64_t>& list, uint64_t id)
{
    std::erase(list, id);
}

// Each seeded player gets a team of five and a leader for every class they have.
void Raise(Account& player, const SeededPlayer& seeded, size_t index, const Context& context)
{
    player.Name = seeded.Name;
    player.Nation = seeded.Nation;
    player.Level = seeded.Level;
    player.CreatedAt = context.Now;
    const std::vector<int>& souls = context.Tables.Souls.Keys();
    if (souls.empty())
        return;
    Team& team = player.Teams[1];
    for (size_t place = 0; place < team.size() && place < souls.size(); ++place)
    {
        // Spreads the picks over the table: with 20 souls, index 1 and place 2 take (3 + 14) % 20
        // = 17. The picks can coincide, as with 7 souls, where each place gets the same one; the
        // repeats are skipped and their places stay unfilled.
        const int soulId = souls[(index * 3 + place * 7) % souls.size()];
        if (player.Souls.contains(soulId))
            continue;
        Soul& soul = player.GrantSoul(soulId);
        // Each place is two levels below the one before, but never under 1: level 9 gives 9, 7, 5,
        // 3, 1.
        soul.Level = std::max(1, seeded.Level - static_cast<int>(place) * 2);
        soul.Grade = 1 + static_cast<int>((index + place) % 3);
        team[place] = soulId;
        // The soul's class is its slot in Leaders. The first soul of a class keeps the slot, and a
        // class beyond the array gets none.
        const auto job = static_cast<size_t>(context.Tables.Souls[soulId]->eClassType);
        if (job < player.Leaders.size() && player.Leaders[job] == 0)
            player.Leaders[job] = soulId;
    }
    // Set after the loop, so that the first soul of the team holds slot 0 whatever the loop put
    // there.
    player.Leaders[0] = team[0];
    // The same five defend them in the arena, where friends fight one another.
    player.State<VersusTeams>().Arena[1] = team;
    FriendBook& book = Book(player);
    book.ArenaGrade = seeded.ArenaGrade;
    book.LastSeenAt = context.Now - TimeSpan::FromMinutes(seeded.MinutesAway);
}

const SeededPlayers& Seed(Call& call)
{
    // Shared by the whole server, not kept per account. Once it holds any id, later calls return
    // at once, which is why this can be called freely.
    SeededPlayers& seeded = call.Accounts.World<SeededPlayers>();
    if (!seeded.Ids.empty())
        return seeded;
    for (size_t index = 0; index < std::size(kSeeded); ++index)
    {
        // A name that is already taken is passed over, and the account that has it is left as it
        // is.
        if (call.Accounts.FindByName(kSeeded[index].Name))
            continue;
        Account& player = call.Accounts.Create();
        Raise(player, kSeeded[index], index, call);
        seeded.Ids.push_back(player.Id);
    }
    return seeded;
}

void Befriend(Account& one, Account& other)
{
    // Runs once in each direction. Requests between the two are cleared on both sides and no
    // friend is listed twice, so repeating it does no harm. Limits aren't checked here; that is
    // left to the caller.
    for (auto [self, peer] : {std::pair(&one, &other), std::pair(&other, &one)})
    {
        FriendBook& book = Book(*self);
        Drop(book.Sent, peer->Id);
        Drop(book.Received, peer->Id);
        if (!Holds(book.Friends, peer->Id))
            book.Friends.push_back(peer->Id);
    }
}

void Unfriend(Account& one, Account& other)
{
    // Touches only the friend lists; PointsSentToday keeps its entry.
    Drop(Book(one).Friends, other.Id);
    Drop(Book(other).Friends, one.Id);
}

// A seeded player befriends every new account; the one they met first gives way once their list is full.
void WelcomeFriends(Call& call)
{
    Account& player = call.Player();
    const SeededPlayers& seeded = Seed(call);
    const auto limit = static_cast<size_t>(Setting(call, &ProtoData::ProtoGameSettings::MaxFriendCount));
    for (size_t index = 0; index < seeded.Ids.size() && index < std::size(kSeeded); ++index)
    {
        Account* host = call.Accounts.Find(seeded.Ids[index]);
        if (!kSeeded[index].Welcomes || !host)
            continue;
        // New friends are added at the back, so the front is the oldest. With a limit of 50 and 50
        // friends, one leaves and the newcomer makes it 50 again. The test for an empty list keeps
        // front() valid when the limit is 0.
        if (std::vector<uint64_t>& theirs = Book(*host).Friends; !theirs.empty() && theirs.size() >= limit)
        {
            // If the oldest friend's account is gone, there is no second book to change, and only
            // the host's entry is removed.
            if (Account* oldest = call.Accounts.Find(theirs.front()))
                Unfriend(*host, *oldest);
            else
                theirs.erase(theirs.begin());
        }
        Befriend(player, *host);
    }
}

// Resolves the account that a request names, refusing the player's own id and unknown ones.
// RejectFriend and DeleteFriend read the id themselves, because they must also work when the
// account is gone.
Account& Other(Call& call, const char* member)
{
    const uint64_t id = call.Body[member].Id();
    Require(id != call.Player().Id, "InvalidFriendId");
    Account* other = call.Accounts.Find(id);
    // An account that was withdrawn is nobody's friend.
    Require(other != nullptr, "InvalidFriendId");
    return *other;
}

JsonArray Records(Call& call, const std::vector<uint64_t>& ids)
{
    JsonArray records;
    Account& player = call.Player();
    // Ids whose account no longer exists are left out; the others keep their order.
    for (const uint64_t id : ids)
        if (Account* other = call.Accounts.Find(id))
            records.push_back(FriendRecord(player, *other, call));
    return records;
}

// The answer has all four lists, with the unused ones empty. The arguments share one type, so the
// compiler won't notice if received and sent are swapped.
JsonObject Lists(JsonArray friends, JsonArray received, JsonArray sent, JsonArray recommended)
{
    return {{"friendList", std::move(friends)},
            {"awaitFriendList", std::move(received)},
            {"requestFriendList", std::move(sent)},
            {"recommendFriends", std::move(recommended)}};
}

JsonObject LoadFriends(Call& call)
{
    return Lists(Records(call, Book(call.Player()).Friends), {}, {}, {});
}

JsonObject ListReceived(Call& call)
{
    return Lists({}, Records(call, Book(call.Player()).Received), {}, {});
}

JsonObject ListSent(Call& call)
{
    return Lists({}, {}, Records(call, Book(call.Player()).Sent), {});
}

// Anyone the player has no tie with yet, newest first.
std::vector<Account*> Strangers(Call& call, size_t count)
{
    Account& player = call.Player();
    const FriendBook& book = Book(player);
    std::vector<Account*> strangers;
    // Asks for enough accounts to survive the filter. For 10 strangers with 3 friends, 2 requests
    // sent and 1 received it asks for 16: even if all 6 ties are among them, 10 remain.
    const size_t reach = count + book.Friends.size() + book.Sent.size() + book.Received.size();
    for (Account* other : call.Accounts.Newest(reach, player.Id))
        if (strangers.size() < count && !Holds(book.Friends, other->Id) && !Holds(book.Sent, other->Id) &&
            !Holds(book.Received, other->Id))
            strangers.push_back(other);
    return strangers;
}

JsonObject ListRecommended(Call& call)
{
    // Seeding first means that there can be someone to recommend on a server with few accounts.
    Seed(call);
    JsonArray records;
    for (Account* other : Strangers(call, kRecommended))
        records.push_back(FriendRecord(call.Player(), *other, call));
    return Lists({}, {}, {}, std::move(records));
}

JsonObject Search(Call& call)
{
    Account& player = call.Player();
    const std::string name = call.Body["name"].Text();
    Account* found = call.Accounts.FindByName(name);
    // No such player: the answer holds nobody, and the window says so.
    if (!found)
        return {};
    Require(found->Id != player.Id, "SearchMyNameError");
    return {{"userInfo", FriendRecord(player, *found, call)}};
}

// Refuses what may not be asked; the request itself is noted by the caller.
void CheckRequest(Call& call, Account& target)
{
    Account& player = call.Player();
    FriendBook& mine = Book(player);
    const FriendBook& theirs = Book(target);
    // Needed although Other refuses the player's own id too, since ids from RequestAll don't pass
    // through Other.
    Require(target.Id != player.Id, "InvalidFriendId");
    Require(!Holds(mine.Friends, target.Id), "AlreadyFriend");
    Require(!Holds(mine.Sent, target.Id), "AlreadyFriendRequest");
    // If the target has already asked, the player has to accept instead, so two accounts never
    // have requests in both directions.
    Require(!Holds(mine.Received, target.Id), "AlreadyFriendRequest");
    using Settings = ProtoData::ProtoGameSettings;
    // The limits count what is there before the request: with a maximum of 50, 49 friends pass and
    // 50 don't. The player's friends and sent requests are checked first, then the target's
    // friends and received ones.
    Require(std::ssize(mine.Friends) < Setting(call, &Settings::MaxFriendCount), "MaxMyFriend");
    Require(std::ssize(mine.Sent) < Setting(call, &Settings::MaxFriendRequestCount), "MaxFriendRequest");
    Require(std::ssize(theirs.Friends) < Setting(call, &Settings::MaxFriendCount), "MaxFriendList");
    Require(std::ssize(theirs.Received) < Setting(call, &Settings::MaxFriendResponseCount), "MaxFriendWait");
}

void Ask(Call& call, Account& target)
{
    // Has to come before the two writes below, so that a refusal leaves both books unchanged.
    CheckRequest(call, target);
    Book(call.Player()).Sent.push_back(target.Id);
    Book(target).Received.push_back(call.Player().Id);
}

JsonObject RequestFriend(Call& call)
{
    Ask(call, Other(call, "targetUserId"));
    return {{"result", true}};
}

JsonObject CancelRequest(Call& call)
{
    Account& target = Other(call, "targetUserId");
    FriendBook& mine = Book(call.Player());
    // The player's own Sent list decides whether there is a request to withdraw; both sides then
    // drop it.
    Require(Holds(mine.Sent, target.Id), "InvalidFriendId");
    Drop(mine.Sent, target.Id);
    Drop(Book(target).Received, call.Player().Id);
    return {{"result", true}};
}

void Accept(Call& call, Account& asker)
{
    Account& player = call.Player();
    using Settings = ProtoData::ProtoGameSettings;
    // Without a request from the asker there is nothing to accept, which stops a player from
    // befriending someone who never asked.
    Require(Holds(Book(player).Received, asker.Id), "InvalidFriendId");
    // Both limits are tested again, because either list may have filled up since the request was
    // made. Befriend then clears the request from both books.
    Require(std::ssize(Book(player).Friends) < Setting(call, &Settings::MaxFriendCount), "MaxMyFriend");
    Require(std::ssize(Book(asker).Friends) < Setting(call, &Settings::MaxFriendCount), "MaxFriendList");
    Befriend(player, asker);
}

JsonObject AcceptFriend(Call& call)
{
    Accept(call, Other(call, "friendUserId"));
    return {{"result", true}};
}

// Takes an id and not an account, so that a request can be cleared even if its sender no longer
// exists. It doesn't check that there is a request; RejectFriend does, and RejectAll takes its ids
// from the list itself.
void Reject(Call& call, uint64_t askerId)
{
    Drop(Book(call.Player()).Received, askerId);
    if (Account* asker = call.Accounts.Find(askerId))
        Drop(Book(*asker).Sent, call.Player().Id);
}

JsonObject RejectFriend(Call& call)
{
    const uint64_t askerId = call.Body["friendUserId"].Id();
    Require(Holds(Book(call.Player()).Received, askerId), "InvalidFriendId");
    Reject(call, askerId);
    return {{"result", true}};
}

// A friend whose account is gone can be deleted too.
JsonObject DeleteFriend(Call& call)
{
    Account& player = call.Player();
    const uint64_t id = call.Body["friendUserId"].Id();
    FriendBook& mine = Book(player);
    Require(Holds(mine.Friends, id), "InvalidFriendId");
    // Reaching the limit is an ordinary answer, not a refusal: the fifth deletion of the day
    // succeeds with a count of 5, and a sixth try returns isDeleted false with the same count.
    if (mine.DeletesToday >= kDeletesADay)
        return {{"isDeleted", false}, {"friendDeleteCount", mine.DeletesToday}};
    ++mine.DeletesToday;
    if (Account* other = call.Accounts.Find(id))
        Unfriend(player, *other);
    else
        Drop(mine.Friends, id);
    return {{"isDeleted", true}, {"friendDeleteCount", mine.DeletesToday}};
}

// The giver earns the points at once; the friend finds theirs in the mailbox, with the giver's name.
void GivePoint(Call& call, Account& receiver)
{
    Account& player = call.Player();
    FriendBook& mine = Book(player);
    Require(Holds(mine.Friends, receiver.Id), "InvalidFriendId");
    // One gift a day to each friend; the set is emptied by the new day.
    Require(!mine.PointsSentToday.contains(receiver.Id), "NotSendFriendPoint");
    // Only the giver's balance is tested, and the gift must fit whole: with a limit of 1000, a
    // balance of 990 passes and 991 is refused.
    Require(player.Balance(Currency::FriendPoint) + kPointsASend <=
                Setting(call, &ProtoData::ProtoGameSettings::LimitFriendPoint),
            "MaxFriendPoint");
    mine.PointsSentToday.insert(receiver.Id);
    player.Grant(Currency::FriendPoint, kPointsASend);
    receiver.State<Mailbox>().Deliver({.ItemId = SystemItemProto::FRIEND_POINT,
                                       .Count = kPointsASend,
                                       .SentAt = call.Now,
                                       .TitleKey = std::string(kPointMailTitle),
                                       .Content = std::string(kPointMailContent),
                                       .SenderId = player.Id,
                                       .SenderName = player.Name});
    // Reports the deed to whatever listens through OnDeed, after the points are granted and the
    // mail is delivered.
    OnDeed::Run(call, {"SEND_FRIEND_POINT", 1, 0});
}

JsonObject SendPoint(Call& call)
{
    GivePoint(call, Other(call, "targetUserId"));
    return {{"quests", JsonObject()}, {"achievements", JsonObject()}};
}

// The bulk forms skip whom they may not reach and answer whom they reached.
template <class Act>
JsonArray EachOf(Call& call, const std::vector<uint64_t>& ids, Act act)
{
    // Only a Refusal is swallowed; any other exception ends the whole request. A skipped account
    // stays unchanged because Ask, Accept and GivePoint make their checks before they write.
    JsonArray done;
    for (const uint64_t id : ids)
        try
        {
            Account* other = call.Accounts.Find(id);
            Require(other != nullptr, "InvalidFriendId");
            act(*other);
            done.push_back(id);
        }
        catch (const Refusal&)
        {
        }
    return done;
}

JsonObject AllAnswer(const char* member, JsonArray ids)
{
    // Members of a braced list are evaluated from left to right, so the emptiness test must stay
    // ahead of the move that empties ids.
    return {
        {"result", !ids.empty()}, {member, std::move(ids)}, {"quests", JsonObject()}, {"achievements", JsonObject()}};
}

JsonObject SendPointToAll(Call& call)
{
    const std::vector<uint64_t> friends = Book(call.Player()).Friends;
    return AllAnswer("sendList", EachOf(call, friends, [&](Account& other) { GivePoint(call, other); }));
}

JsonObject AcceptAll(Call& call)
{
    // A copy is needed here: each Accept removes the asker from Received, which would upset a loop
    // over the list itself.
    const std::vector<uint64_t> askers = Book(call.Player()).Received;
    return AllAnswer("acceptList", EachOf(call, askers, [&](Account& other) { Accept(call, other); }));
}

JsonObject RejectAll(Call& call)
{
    // Loops over a temporary copy, since Reject erases from the very list that is being read.
    for (const uint64_t id : std::vector(Book(call.Player()).Received))
        Reject(call, id);
    return {{"result", true}};
}

JsonObject CancelAll(Call& call)
{
    Account& player = call.Player();
    // Empties the player's Sent list in one step and walks the old contents, so that only the
    // other side is left to clean up.
    for (const uint64_t id : std::exchange(Book(player).Sent, {}))
        if (Account* other = call.Accounts.Find(id))
            Drop(Book(*other).Received, player.Id);
    return {{"result", true}};
}

JsonObject RequestAll(Call& call)
{
    std::vector<uint64_t> ids;
    // No more than the player may have waiting.
    const size_t most = static_cast<size_t>(Setting(call, &ProtoData::ProtoGameSettings::MaxFriendRequestCount));
    // Entries past the limit are ignored, and one that is refused later still uses up its place.
    // An id given twice is asked once, because the second try meets AlreadyFriendRequest.
    for (const Field& entry : call.Body["list"].Each())
        if (ids.size() < most)
            ids.push_back(entry["targetUserId"].Id());
    return AllAnswer("requestList", EachOf(call, ids, [&](Account& other) { Ask(call, other); }));
}

// Whoever knew a withdrawn account, as a friend or by a request either way, forgets it.
void ForgetWithdrawn(Call& call)
{
    Account& player = call.Player();
    const FriendBook& book = Book(player);
    // The player's own book is enough to find everyone concerned, since ties are written on both
    // sides. The set visits each account once.
    std::set<uint64_t> known(book.Friends.begin(), book.Friends.end());
    known.insert(book.Sent.begin(), book.Sent.end());
    known.insert(book.Received.begin(), book.Received.end());
    for (const uint64_t id : known)
        if (Account* other = call.Accounts.Find(id))
        {
            FriendBook& theirs = Book(*other);
            Drop(theirs.Friends, player.Id);
            Drop(theirs.Sent, player.Id);
            Drop(theirs.Received, player.Id);
            theirs.PointsSentToday.erase(player.Id);
        }
}

// Friends see the last visit to the minute, so a request within a minute of the one noted changes nothing and writes
// nothing.
void NoteVisit(Call& call, JsonObject&)
{
    // A call without a logged-in account leaves no visit to note.
    if (!call.LoggedIn)
        return;
    std::optional<DateTime>& seen = Book(*call.LoggedIn).LastSeenAt;
    // With a visit noted at 10:00:00, a call at 10:00:59 changes nothing and one at 10:01:00 is
    // noted. A clock that was set back also replaces the time, which would otherwise stand in the
    // future.
    if (!seen || call.Now < *seen || call.Now - *seen >= TimeSpan::FromMinutes(1))
        seen = call.Now;
}

// The parameter type is written in full because this function's own name hides DevServer::NewDay.
void NewDay(Call& call, DevServer::NewDay)
{
    FriendBook& book = Book(call.Player());
    book.PointsSentToday.clear();
    book.DeletesToday = 0;
}

void AwaitingInSync(Call& call, JsonObject& answer)
{
    // Sends bare ids, unlike /friend/listAwait, which uses the same member name for full records.
    // Ids of accounts that are gone aren't filtered out.
    answer["awaitFriendList"] = JsonArray(Book(call.Player()).Received.begin(), Book(call.Player()).Received.end());
}

// The handlers are reached through these objects, which register them when they are constructed.
const Route kLoad("/friend/load", LoadFriends);
const Route kListAwait("/friend/listAwait", ListReceived);
const Route kListRequest("/friend/listRequest", ListSent);
const Route kRecommendList("/friend/recommendList", ListRecommended);
const Route kSearch("/friend/search", Search);
const Route kRequest("/friend/request", RequestFriend);
const Route kCancelRequest("/friend/cancelRequest", CancelRequest);
const Route kAccept("/friend/accept", AcceptFriend);
const Route kReject("/friend/reject", RejectFriend);
const Route kDelete("/friend/delete", DeleteFriend);
const Route kSendPoint("/friend/send_point", SendPoint);
const Route kAllSendPoint("/friend/all_send_point", SendPointToAll);
const Route kAllAccept("/friend/all_accept", AcceptAll);
const Route kAllReject("/friend/all_reject", RejectAll);
const Route kAllCancel("/friend/all_cancelRequest", CancelAll);
const Route kAllRequest("/friend/all_request", RequestAll);
const OnNewAccount kWelcome(WelcomeFriends);
const OnWithdrawal kForgetWithdrawn(ForgetWithdrawn);
const OnNewDay kNewDay(NewDay);
const OnAnswer kVisit(NoteVisit);
const OnSync kAwaiting(AwaitingInSync);
} // namespace

bool AreFriends(Account& account, uint64_t otherId)
{
    // One book is enough to answer this, because Befriend and Unfriend write both.
    return Holds(Book(account).Friends, otherId);
}

JsonObject FriendRecord(Account& viewer, Account& other, const Context& context)
{
    JsonObject souls;
    for (size_t job = 0; job < other.Leaders.size(); ++job)
    {
        // A slot with no leader, or with one that the account doesn't own, is sent as zeros, so
        // the answer has an entry for every slot.
        const Soul* soul = FindValue(other.Souls, other.Leaders[job]);
        souls[ToText(job)] = soul ? Wire::Of(*soul) : JsonObject{{"skinId", 0}, {"level", 0}, {"grade", 0}};
    }
    const FriendBook& book = Book(other);
    // Read from the viewer's book, not the other's: sendPoint is 1 as long as the viewer hasn't
    // sent this account points today, whether or not they are friends.
    const bool pointSent = Book(viewer).PointsSentToday.contains(other.Id);
    return {{"friendId", other.Id},
            {"name", other.Name},
            {"level", other.Level},
            {"nationId", other.Nation},
            {"grade", book.ArenaGrade},
            {"lastPlayDate", Wire::Date(book.LastSeenAt.value_or(other.CreatedAt))},
            {"clanName", ""},
            {"emblemId", 0},
            {"sendPoint", pointSent ? 0 : 1},
            {"soulInfos", std::move(souls)}};
}

// Makes the same choice as the recommended list but doesn't seed players first, so it can come
// back short or empty on a server with few accounts.
std::vector<Account*> RecommendedHelpers(Call& call)
{
    return Strangers(call, kRecommended);
}
} // namespace DevServer
