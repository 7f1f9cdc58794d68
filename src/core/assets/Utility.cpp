/*
 * Turns times that the key-value store keeps as text into tick counts, which callers can compare
 * as plain numbers.
 */
#include "core/assets/Utility.h"

#include "core/assets/Constant.h"
#include "engine/io/KeyValueStore.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Unfinished.h"

int64_t Utility::GetAdsSummonTickCount(std::string_view key)
{
    const std::optional<DateTime> time = DateTime::TryParse(KeyValueStore::Instance().GetString(key));
    // Text that does not parse as a time gives -1 instead of an error.
    return time ? time->Ticks() : -1;
}

int64_t Utility::GetLongTimeAboutFreeSummon()
{
    Unfinished("the player's free summon times");
    return std::max({GetAdsSummonTickCount(Constant::StoredKeys::SummonBPTime),
                     GetAdsSummonTickCount(Constant::StoredKeys::SummonResourceTime)});
}
