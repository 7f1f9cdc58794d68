#pragma once

#include "devserver/Call.h"

namespace DevServer
{
// Whether the player's bag has no room left, counted as the client counts it.
bool BagIsFull(Call& call);
// Whether an item of the prototype takes a place in the bag.
bool TakesASlot(const Call& call, int itemId);
} // namespace DevServer
