#pragma once

#include "engine/drive/Driver.h"

// Asks the server for the player's whole state, as a new login would, and expects the client's to equal it in every
// member that an answer's merge writes: money and clan points, level, battle points, stages, chapter rewards, items and
// who wears them, pieces, souls with what they wear and how far they have grown, and the leader. Countdowns and marks
// that only the client keeps are left aside.
void ExpectStateMatchesServer(Driver& player);
