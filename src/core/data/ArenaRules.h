#pragma once

#include "engine/runtime/DateTime.h"
#include "engine/runtime/Routine.h"

#include <optional>
#include <vector>

class ItemTable;

namespace ProtoData
{
struct ProtoGameSettings;
}

// The arena's rules that the client shows and the development server decides alike.
namespace ArenaRules
{
// The grade number (an `ArenaRealTierGrade`) that a score reaches by the game settings' thresholds.
int GradeOfScore(const ProtoData::ProtoGameSettings& settings, int score);

// The free colosseum matches of a day at that grade number, by its tier.
int ColosseumFreeTickets(const ProtoData::ProtoGameSettings& settings, int grade);

// A season ends at 22:00 UTC on the last day of its month: the first day of the next month minus two hours. This is the
// end of the season that holds the moment, so it always lies after it.
DateTime SeasonEnd(DateTime utcNow);
// The same moment for every time of one season.
int SeasonOf(DateTime utcNow);

// A reward box's opening time and the seconds of it that one gem buys, from its item row; 300 and 1 by default.
struct BoxTimes
{
    int OpenSeconds = 300;
    int SecondsPerGem = 1;
};
// `listedSeconds` is what the server listed, which the row's own opening time replaces.
BoxTimes BoxTimesOf(const ItemTable& items, int boxProtoId, int listedSeconds);
// Before the start the whole time, cut to whole gems; once started what is left, rounded half to even, never below 0.
int GemPrice(const BoxTimes& times, std::optional<double> secondsLeft);
} // namespace ArenaRules

namespace ArenaRules
{
// Arena points and gems that a season gives for the tier of the grade.
const std::vector<int>& SeasonRewardOf(const ProtoData::ProtoGameSettings& settings, int grade);
} // namespace ArenaRules
