#pragma once

class Launch;

namespace StageLaunch
{
// Takes the player's first team straight into that row of the stage table, starting the game and logging in if need be.
// It returns when the scene has changed. The server is told only of a map stage that the account has opened; for any
// other it refuses the result. With `friendSoulId`, the account lends itself that soul as a helper.
void Start(Launch& game, int stageId, int friendSoulId = 0);
} // namespace StageLaunch
