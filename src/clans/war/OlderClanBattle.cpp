/*
 * Leads to the clan battle's main panel and keeps a battle's hours within their limits.
 */
#include "clans/war/OlderClanBattle.h"

#include "battle/handoff/VersusBattleInfos.h"
#include "ui/window/Navigation.h"
#include <charconv>

void ClanBattleInfo::MoveToMainContents()
{
    Navigation::Goto(Enumerations::MainPanelType::ClanBattle);
}

int ClanBattleHours::Clamp(int hours)
{
    return std::clamp(hours, CLANBATTLE_MIN_TIME_HOUR, CLANBATTLE_MAX_TIME_HOUR);
}

// Text that is not wholly a number, such as "", "abc" or "12h", gives the minimum.
int ClanBattleHours::Parse(std::string_view text)
{
    int hours = CLANBATTLE_MIN_TIME_HOUR;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hours);
    // A number too large for an int still goes to the limit on its side.
    if (error == std::errc::result_out_of_range)
        return text.starts_with('-') ? CLANBATTLE_MIN_TIME_HOUR : CLANBATTLE_MAX_TIME_HOUR;
    return error == std::errc() && end == text.data() + text.size() ? Clamp(hours) : CLANBATTLE_MIN_TIME_HOUR;
}
