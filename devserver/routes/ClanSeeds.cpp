// The sample clans, with their invented members and applicants, founded when the clans are first read.

#include "devserver/routes/ClanShared.h"

#include "core/data/GameTables.h"

namespace DevServer::ClanWorld
{
namespace
{
// One row of the table below. `Members` and `Applicants` are head counts from which `World`
// invents the people, and `Nation` goes to each member, not to the clan itself.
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

// The order of the rows matters: a row's place decides the clan's id and the seeds of its people,
// so a row put in the middle changes everyone after it.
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

// Derives the whole person from `seed`, so the same seed gives the same looks. Seed 21 gives the
// name "Bryn31" (21 % 20 = 1 and 21 % 90 + 10 = 31), soul level 31, soul grade 2, arena grade 8
// and a check-in already made, as 21 divides by 3.
ClanPerson Invented(const Call& call, uint64_t id, int nation, int seed)
{
    ClanPerson person;
    person.Id = id;
    person.Name = std::string(kSeededNames[seed % std::size(kSeededNames)]) + std::to_string(seed % 90 + 10);
    person.Nation = nation;
    const auto& souls = call.Tables.Souls;
    // Without souls in the tables the remainder below would divide by zero, so the person keeps
    // the default soul.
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
} // namespace

ClanBook World(Call& call)
{
    ClanBook book(call.Accounts);
    if (book.ListView().Seeded)
        return book;
    Clans& clans = book.List();
    clans.Seeded = true;
    clans.Tied = true;
    // Runs on across all clans, members and applicants alike. Names repeat only after 180 seeds,
    // the least common multiple of 20 and 90, and the table needs 109.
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
        // Members joined 30 days plus their seed ago, so the 100 days here keep each of them
        // younger than the clan.
        clan.CreatedAt = call.Now - TimeSpan::FromDays(100 + seed);
        // Each clan has a block of 100 ids: the clan with id 3 has members from 8000000300 and
        // applicants from 8000000350. More than 50 members would run into the applicants' ids.
        for (int index = 0; index < seeded.Members; ++index)
            clan.Members.push_back(Invented(call, kSeededPeople + clan.Id * 100 + index, seeded.Nation, ++seed));
        for (int index = 0; index < seeded.Applicants; ++index)
            clan.Applicants.push_back(Invented(call, kSeededPeople + clan.Id * 100 + 50 + index, 900, ++seed));
        // Needs at least one member in the row. The second member becomes a sub-master only in
        // clans of three or more.
        clan.MasterId = clan.Members.front().Id;
        if (clan.Members.size() > 2)
            clan.SubMasters[0] = clan.Members[1].Id;
        book.Add(std::move(clan));
    }
    return book;
}
} // namespace DevServer::ClanWorld
