#pragma once

#include "devserver/Call.h"
#include "devserver/routes/ClanBook.h"

// What the clans' routes, and the views of the clans that other features read, share: the book with its sample
// clans, the player's own clan and how a member or applicant is shown.
namespace DevServer::ClanWorld
{
// How a player stands with a clan, as the client names it.
using JoinState = Enumerations::ClanJoinState;

// Invented players' ids stay far from any account's.
constexpr uint64_t kSeededPeople = 8'000'000'000;

// The book, with the sample clans founded when it is first read.
ClanBook World(Call& call);

bool CheckedInToday(const Call& call, Account& account);
bool Has(const std::array<uint64_t, 2>& slots, uint64_t id);
Grade GradeOf(const Clan& clan, uint64_t id);
const ClanPerson* FindPerson(const std::vector<ClanPerson>& people, uint64_t id);
ClanPerson* FindPerson(std::vector<ClanPerson>& people, uint64_t id);
const Clan* ClanViewWithMember(ClanBook clans, uint64_t id);
Clan* ClanWithMember(ClanBook clans, uint64_t id);
// The clans that the account has asked to join, oldest request first.
std::vector<Clan*> ClansAskedBy(ClanBook clans, uint64_t id);
// The player's clan, or a refusal; with a grade, the player must hold it or a higher one.
Clan& OwnClan(Call& call, Grade grade = Grade::General);

// A real account's looks as they are now; the stored ones stand in for invented players.
ClanPerson Current(Call& call, const ClanPerson& person);
ClanPerson Describe(Call& call, const Account& account);
JsonObject PersonOf(Call& call, const ClanPerson& stored);

// Joining one clan withdraws the player's other requests.
void WithdrawRequests(Call& call, uint64_t id);
// Takes the clan out of the book, and its channel's lines out of the chat.
void EraseClan(Call& call, ClanBook clans, uint64_t id);
// Clans open at an account level; below it a player may neither found nor join one.
void RequireClansOpen(const Call& call, const Account& player);
} // namespace DevServer::ClanWorld
