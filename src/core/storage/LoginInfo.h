#pragma once

#include "core/data/enums/AccountEnums.h"
#include "engine/reflect/Members.h"

// A login with the platform, as sent to the game server and kept for the next start.
struct LoginInfo
{
    Enumerations::LoginPlatformType Type = Enumerations::LoginPlatformType::Guest;
    std::string ServerName;
    // Empty for a guest.
    std::string UserID;

    bool operator==(const LoginInfo&) const = default;

    // A member that cannot be read keeps its initial value. Throws when the text is no JSON.
    static LoginInfo FromStored(std::string_view json);
    static void Describe(Members<LoginInfo>& m);
};
