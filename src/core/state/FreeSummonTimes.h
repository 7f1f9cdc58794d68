#pragma once

#include <cstdint>
#include <string_view>

// When the free summons come back, in the ticks of `DateTime`.
namespace FreeSummonTimes
{
// The time stored under the key; -1 when there is none.
int64_t GetAdsSummonTickCount(std::string_view key);
// The latest of the free soul and rune summons and the two advertisement summons.
int64_t GetLongTimeAboutFreeSummon();
} // namespace FreeSummonTimes
