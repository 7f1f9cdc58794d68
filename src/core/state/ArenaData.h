/*
 * Holds the player's arena results, ranks and reward state as plain values, zero or empty until
 * they are filled through Describe.
 */
#pragma once

#include "engine/reflect/Members.h"
#include "engine/runtime/DateTime.h"

// The player's own standing in the arena.
struct ArenaData
{
    int Exp = 0;
    int Grade = 0;
    int Wins = 0;
    int Loses = 0;
    int Draws = 0;
    int WinRecord = 0;
    int LoseRecord = 0;
    int TotalWins = 0;
    int TotalLoses = 0;
    int TotalDraws = 0;
    int GetPoint = 0;
    int Rank = 0;
    int WorldRank = 0;
    DateTime RefreshTime;
    int FreeTicket = 0;
    // Kept as plain text, without being parsed here.
    std::string RewardQueue;
    int RewardedIndex = 0;

    static void Describe(Members<ArenaData>& m);
};
