#pragma once

#include "engine/reflect/Enum.h"

namespace Enumerations
{

// Whether a soul, a synergy or a product is withheld from players.
enum class LockingType
{
    UNLOCK = 1,
    LOCK
};
ENUM_NAMES(LockingType, UNLOCK, LOCK)

// Whether a stage, a raid or an upgrade step is withheld from players.
enum class ProtoLockType
{
    Locked,
    Unlocked
};
ENUM_WIRE_NAMES(ProtoLockType, AsNumber, (Locked, "LOCK"), (Unlocked, "UNLOCK"))

enum class SortOrder
{
    Ascending,
    Descending
};
ENUM_NAMES(SortOrder, Ascending, Descending)

enum class DayOfWeek
{
    None,
    Sunday,
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday
};
ENUM_NAMES(DayOfWeek, None, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday)

} // namespace Enumerations
