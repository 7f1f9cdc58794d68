#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace DevServer
{
// What the chat stand-in is to pass on to one account once the request has succeeded: a system command such as
// "/CLAN_KICKED,0", and the clan whose channel the account now hears, where that changed (0 for none); or that the
// account is gone; or, addressed to no account, that a clan is gone.
struct ChatNote
{
    uint64_t To = 0;
    std::string Command;
    std::optional<uint64_t> Clan;
    // The account is gone, as it withdrew: its login ends and its chat connections close.
    bool Gone = false;
    // A clan that was disbanded: its channel's lines go with it.
    uint64_t DisbandedClan = 0;
};
} // namespace DevServer
