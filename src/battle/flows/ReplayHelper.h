#pragma once

#include "battle/handoff/VersusBattleInfos.h"
#include "engine/runtime/Routine.h"

class BattleGroup;

// Replays as the screens use them: a key downloaded into a battle to watch, and a recorded battle uploaded.
namespace ReplayHelper
{
// Null after any failure, which the popup has told when asked to.
RoutineOf<Shared<ArenaReplayBattleInfo>> CoLoadReplayBattleInfo(std::string key, bool showErrorPopup);

// The file of a recorded battle between these two; empty when the battle was not recorded. It ends the recording.
std::string BuildReplayFile(const ArenaBattleOpponentData& left, const ArenaBattleOpponentData& right,
                            const BattleGroup& battle);
// The player on the left.
std::string BuildReplayFile(const ArenaBattleOpponentData& opponent, const BattleGroup& battle);

// Stores a replay file under its key, waiting a bounded time; answers whether it was stored.
RoutineOf<bool> CoUpload(std::string key, std::string file);
// The key of the last broadcast battle that was stored, for the operator to share.
std::string& LastBroadcastKey();
} // namespace ReplayHelper
