// The clan raid season's board of the total ranking, with the sample world's clans.

#include "devserver/Route.h"
#include "devserver/account/Wire.h"

namespace DevServer
{
namespace
{
// Fixed sample data; the fields go out in the answer as they stand.
struct RankedClan
{
    uint64_t Id;
    const char* Name;
    const char* Master;
    int Level;
    int Emblem;
    int Points;
    int LastPoints;
};
// Keep the rows in falling order of Points: ClanRaidRank numbers them as they stand and does not
// sort, so a row out of place would get a wrong rank.
constexpr RankedClan kClans[] = {
    {910001, "Nightoil", "Ysolde", 10, 6, 98400, 91250},    {910002, "Wickwardens", "Brannock", 9, 3, 87210, 90100},
    {910003, "Emberfall", "Corvina", 8, 1, 66030, 52800},   {910004, "Glasslight", "Orrin", 7, 4, 51900, 47760},
    {910005, "Hollow Lamps", "Dagny", 6, 2, 38420, 30010},  {910006, "Dawnkeepers", "Hollis", 5, 5, 25170, 28800},
    {910007, "Cinder Reach", "Quillon", 4, 7, 14660, 9870}, {910008, "EmberHollow", "Maribel", 2, 0, 5230, 4100},
};

// The rank is the row's position, raised before use, so the first clan gets 1 and the eighth gets
// 8. The call is not read, so the board is the same for whoever asks.
JsonObject ClanRaidRank(Call&)
{
    JsonArray rows;
    int rank = 0;
    for (const RankedClan& clan : kClans)
        rows.push_back(JsonObject{{"id", clan.Id},
                                  {"name", clan.Name},
                                  {"masterName", clan.Master},
                                  {"level", clan.Level},
                                  {"emblemId", clan.Emblem},
                                  {"rank", ++rank},
                                  {"clanRaidTotalPoint", clan.Points},
                                  {"lastClanRaidTotalPoint", clan.LastPoints}});
    return {{"raidRank", std::move(rows)}};
}

const Route kClanRaidRank("/clan/clanRaidRank", ClanRaidRank);
} // namespace
} // namespace DevServer
