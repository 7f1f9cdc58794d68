#include "devserver/routes/BattleTime.h"

#include "core/data/GameTables.h"

namespace DevServer
{
namespace
{
// What the client's battle flows spend whatever the teams, however soon every enemy falls. Battle seconds pass at most
// at the fast mode's ratio to the clock; a win's closing slow motion takes seconds of the clock itself.
// Each wave of a stage ends with a pause of two battle seconds before the next wave or the result.
constexpr double kPauseAfterWave = 2;
// A stage won, or a defence held, closes with a second and a half of slow motion.
constexpr double kClockSecondsOfAWin = 1.5;
// A battle against a team opens with its souls appearing, 1.2 battle seconds at the least, and closes with at least
// 2.5: the pause after its time runs out, or the camera's turn and a second's pause, whichever is the shorter.
constexpr double kVersusRound = 1.2 + 2.5;
// A raid closes with a wait of four battle seconds after the boss falls or the time runs out.
constexpr double kRaidEnd = 4;

double FastestRatio(const Call& call)
{
    return std::max(1.0, static_cast<double>(call.Tables.GameSettings.BattleFastModeRatio));
}

TimeSpan OnTheClock(const Call& call, double battleSeconds, double clockSeconds = 0)
{
    return TimeSpan::FromSeconds(battleSeconds / FastestRatio(call) + clockSeconds);
}
} // namespace

TimeSpan BattleTime::Shortest(const Call& call, const ProtoData::StageProto& stage)
{
    const double waves = static_cast<double>(std::max<size_t>(1, stage.WaveFormationNames.size()));
    return OnTheClock(call, waves * kPauseAfterWave, kClockSecondsOfAWin);
}

TimeSpan BattleTime::ShortestVersus(const Call& call, int rounds)
{
    return OnTheClock(call, std::max(1, rounds) * kVersusRound);
}

TimeSpan BattleTime::ShortestRaid(const Call& call)
{
    return OnTheClock(call, kRaidEnd);
}

void BattleTime::RequireFought(const Call& call, DateTime startedAt, TimeSpan shortest)
{
    Require(call.Now - startedAt >= shortest, "NotFoundBattle");
}
} // namespace DevServer
