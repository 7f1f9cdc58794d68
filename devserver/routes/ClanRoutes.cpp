#include "devserver/Route.h"

namespace DevServer
{
namespace
{
JsonObject ClanInfo(Call&)
{
    return {{"clanid", 0}};
}

const Route kClanInfo("/n_clan/info", ClanInfo);
} // namespace
} // namespace DevServer
