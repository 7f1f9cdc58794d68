/*
 * Enums for server state, login and account data, each followed by a macro listing its names, some
 * with a separate wire spelling.
 */
#pragma once

#include "engine/reflect/Enum.h"

namespace Enumerations
{

enum class ServerStatus
{
    Running,
    Missing,
    Stopped
};
ENUM_WIRE_NAMES(ServerStatus, AsText, (Running, "RUN"), (Missing, "MISS"), (Stopped, "STOP"))

enum class CheckVersionStatus
{
    Close,
    Open
};
ENUM_WIRE_NAMES(CheckVersionStatus, AsText, (Close, "DENY"), (Open, "ALLOW"))

enum class ContentsStatus
{
    // Open is zero here but one in CheckVersionStatus, so a zero-initialized value means opposite
    // things in the two.
    Open,
    Miss,
    Close
};
ENUM_WIRE_NAMES(ContentsStatus, AsText, (Open, "OPEN"), (Miss, "MISS"), (Close, "CLOSE"))

enum class LoginPlatformType
{
    Guest,
    Google,
    Facebook,
    Tessaro,
    Apple
};
ENUM_WIRE_NAMES(LoginPlatformType, AsText, (Guest, "guest"), (Google, "google"), (Facebook, "facebook"),
                (Tessaro, "zidova"), (Apple, "apple"))

// The slots of client data that the server keeps for an account.
enum class CustomDataType
{
    // The numbers have a gap, so they cannot serve as dense indexes.
    ReadAll = 0,
    InfinityTowerDefenseMode = 1,
    Dummy = 100
};
ENUM_NAMES(CustomDataType, ReadAll, InfinityTowerDefenseMode, Dummy)

} // namespace Enumerations
