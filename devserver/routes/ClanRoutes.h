#pragma once

#include "devserver/Call.h"

namespace ProtoData
{
struct StoreProto;
}

namespace DevServer
{
// A clan as the clan raid and the clan war see it, with its members' looks as they are now.
struct ClanMemberView
{
    uint64_t Id = 0;
    std::string Name;
    int Nation = 0;
    // 1 master, 2 sub-master, 3 general.
    int Grade = 3;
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

// Every clan, in the order they were founded.
std::vector<ClanView> AllClans(Call& call);
// A clan by id, or a refusal.
ClanView ClanById(Call& call, uint64_t clanId);
// The player's clan; a refusal for one without a clan, or below that grade.
ClanView PlayersClan(Call& call, int grade = 3);
// The clan that the account belongs to, 0 for none; a pending request to join does not count.
uint64_t ClanOfMember(AccountStore& accounts, uint64_t accountId);
// A purchase of goods paid with clan points, as the shop's purchase route answers it.
JsonObject BuyClanGoods(Call& call, const ProtoData::StoreProto& row);
} // namespace DevServer
