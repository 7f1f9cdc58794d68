// A clan as a list and a search find it and as its page shows it, and the routes that found and change one.

#include "core/data/GameTables.h"
#include "core/data/NameRule.h"
#include "core/data/WordFilter.h"
#include "devserver/Route.h"
#include "devserver/routes/ClanShared.h"
#include "devserver/routes/OffensiveWords.h"
#include "engine/runtime/Strings.h"

namespace DevServer
{
using namespace ClanWorld;

namespace
{
constexpr int kEmblems = 10;
constexpr int kHighestJoinTier = 8;
// The server holds this many clans at most. Founding asks for a level and gold that a new account lacks, and where the
// server is full, the clan that its own players have left longest gives way once none has come for a week: so the
// clans in use stay, and one that many accounts founded and left never keeps the next player from founding one.
constexpr size_t kMaxClans = 500;
const TimeSpan kAbandonedAfter = TimeSpan::FromDays(7);
constexpr size_t kMaxTextLength = 300;
constexpr int kMaxListed = 100;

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

JsonObject MemberOf(Call& call, const Clan& clan, const ClanPerson& member, int index)
{
    JsonObject row = PersonOf(call, member);
    row["idx"] = index + 1;
    row["grade"] = static_cast<int>(GradeOf(clan, member.Id));
    row["point"] = 0;
    row["approveDate"] = Wire::Date(member.Since);
    row["isAttend"] = member.Attended ? 1 : 0;
    return row;
}

JsonObject InfoOf(Call& call, const Clan& clan, JoinState joinState)
{
    const Account& player = call.Player();
    JsonObject info = ProfileOf(call, clan);
    info["clanName"] = clan.Name;
    info["userJoinType"] = static_cast<int>(joinState);
    info["userGrade"] = joinState == JoinState::Member ? static_cast<int>(GradeOf(clan, player.Id)) : 0;
    info["point"] = player.Balance(Currency::ClanPoint);
    info["eventIdx"] = World(call).ListView().LastEventIndex;
    const ClanPerson* me = FindPerson(clan.Members, player.Id);
    info["approveDate"] = me ? Wire::Date(me->Since) : "";
    info["withdrawDate"] = "";
    JsonArray users;
    if (joinState == JoinState::Member)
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
        return InfoOf(call, *clan, JoinState::Member);
    }
    if (const std::vector<Clan*> asked = ClansAskedBy(clans, id); !asked.empty())
        return InfoOf(call, *asked.back(), JoinState::Pending);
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
    EraseClan(call, clans, clanId);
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
    ReadConditions(call, OwnClan(call, Grade::SubMaster));
    return {{"isSuccess", true}};
}

const Route kInfo("/n_clan/info", Info);
const Route kList("/n_clan/list", List);
const Route kSearch("/n_clan/search", Search);
const Route kCheckName("/clan/checkName", CheckName);
const Route kCreate("/n_clan/create", Create);
const Route kModify("/n_clan/modify", Modify);
} // namespace
} // namespace DevServer
