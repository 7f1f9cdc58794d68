/*
 * Finds the latest return time among the free summons, combining two times from the player's state
 * with two read from the local key-value store.
 */
#include "core/state/FreeSummonTimes.h"

#include "core/assets/Constant.h"
#include "core/state/DataManager.h"
#include "core/state/StoreData.h"
#include "core/state/UserData.h"
#include "engine/io/KeyValueStore.h"
#include "engine/runtime/DateTime.h"

int64_t FreeSummonTimes::GetAdsSummonTickCount(std::string_view key)
{
    const std::optional<DateTime> time = DateTime::TryParse(KeyValueStore::Instance().GetString(key));
    // Text that does not parse counts as no time. The -1 loses to real ticks in the maximum below:
    // of -1 and 500, 500 wins.
    return time ? time->Ticks() : -1;
}

int64_t FreeSummonTimes::GetLongTimeAboutFreeSummon()
{
    const GachaDailyLimitInfo& summons = *DataManager::UserData()->GachaDailyDungeonInfo;
    return std::max({summons.SoulNextReaminTime.Ticks(), summons.RuneNextReaminTime.Ticks(),
                     GetAdsSummonTickCount(Constant::StoredKeys::SummonBPTime),
                     GetAdsSummonTickCount(Constant::StoredKeys::SummonResourceTime)});
}
