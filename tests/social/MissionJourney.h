#pragma once

#include "engine/drive/Driver.h"

#include <fmt/format.h>

namespace MissionJourney
{
// By taps: the first stage of the first chapter, and back to the lobby.
inline void WinAStage(Driver& player)
{
    // After a battle the button leads straight to its chapter.
    player.Tap("Adventure");
    player.RunSeconds(1);
    if (player.IsVisible("MainWorldMapPanel/Chapter1"))
        player.Tap("MainWorldMapPanel/Chapter1");
    player.Wait("MainChapterMapPanel/Stage1");
    player.Tap("MainChapterMapPanel/Stage1");
    player.Wait("Prepare/Start");
    player.Tap("Prepare/Start");
    player.Wait("PopupStageResult_renewal/Lobby", 300);
    // A won stage may uncover a raid boss, whose news comes over the result.
    player.RunSeconds(1);
    if (player.IsVisible("RaidFound/Discover/Frame/Later"))
    {
        player.Tap("RaidFound/Discover/Frame/Later");
        player.WaitUntilGone("RaidFound/Discover/Frame/Later");
    }
    player.Tap("PopupStageResult_renewal/Lobby");
    player.Wait("Quests", 60);
    player.RunSeconds(2);
}

} // namespace MissionJourney
