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

// At the three sizes that the game is checked at.
template <class TakeShot>
void Shots(Driver& player, const std::string& name, TakeShot shot)
{
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)})
    {
        player.Resize(width, height);
        player.RunFrames(2);
        shot(fmt::format("{}-{}x{}", name, width, height));
    }
    player.Resize(1280, 720);
    player.RunFrames(2);
}
} // namespace MissionJourney
