#pragma once

#include "core/data/enums/SocialEnums.h"
#include "devserver/Call.h"

namespace ProtoData
{
struct StoreProto;
}

namespace DevServer
{
// A member as the clan raid and the clan war see it: the stored `ClanPerson`'s looks as they are now, with the grade
// that the clan holds and the account's level, read fresh for each request and never stored. It leaves out what the
// clan's own pages keep of a member (check-ins, the war's choice), so that other features read no part of the book.
struct ClanMemberView
{
    uint64_t Id = 0;
    std::string Name;
    int Nation = 0;
    Enumerations::ClanMemberGradeType Grade = Enumerations::ClanMemberGradeType::General;
    // The account's level.
    int Level = 1;
    int SoulId = 0;
    int SoulLevel = 1;
    int SoulGrade = 1;
    int ArenaGrade = 0;
    DateTime LastSeen;
    // An invented player, who has no account.
    bool Invented = false;
};

struct ClanView
{
    uint64_t Id = 0;
    std::string Name;
    int Emblem = 0;
    int Level = 1;
    std::string Introduction;
    // In the order they joined; the master is among them.
    std::vector<ClanMemberView> Members;

    const ClanMemberView* Master() const;
    const ClanMemberView* Find(uint64_t id) const;
};

// A clan as a list of every clan names it, which reads nothing of its members.
struct ClanName
{
    uint64_t Id = 0;
    std::string Name;
    int Emblem = 0;
};
// Every clan, in the order they were founded.
std::vector<ClanName> ClanNames(Call& call);
// Every clan's id, in the order they were founded, read from the list alone: no clan is opened for it.
std::vector<uint64_t> ClanIds(Call& call);

// What a ranking shows of a clan, with its master's name and its members' arena grades as they are now.
struct RankedClan
{
    uint64_t Id = 0;
    std::string Name;
    int Emblem = 0;
    int Level = 1;
    std::string Introduction;
    int Members = 0;
    // 0 and empty for a clan without one.
    uint64_t MasterId = 0;
    std::string MasterName;
    // Of every member.
    int ArenaGrades = 0;
};
RankedClan RankedOf(const ClanView& clan);
// Those of the clans, in the order asked for; a ranking reads no member's account for them, but what the accounts keep
// on a board of their own as they change. Each must exist.
std::vector<RankedClan> RankedClans(Call& call, const std::vector<uint64_t>& ids);
// A clan by id, or a refusal.
ClanView ClanById(Call& call, uint64_t clanId);
// The player's clan; a refusal for one without a clan, or below that grade.
ClanView PlayersClan(Call& call, Enumerations::ClanMemberGradeType grade = Enumerations::ClanMemberGradeType::General);
// The clan that the account belongs to, 0 for none; a pending request to join does not count.
uint64_t ClanOfMember(AccountStore& accounts, uint64_t accountId);
// A purchase of goods paid with clan points, as the shop's purchase route answers it.
JsonObject BuyClanGoods(Call& call, const ProtoData::StoreProto& row);
} // namespace DevServer
