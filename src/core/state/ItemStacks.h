#pragma once

#include "engine/runtime/Shared.h"

struct ItemData;

// Finding the player's stacks, and the change that screens make to them where an answer leaves it out.
namespace ItemStacks
{
// The first stack of that prototype with any left, or null.
Shared<ItemData> FirstWithAny(int protoID);
// Takes `count` from the stack as it stood; a stack with none left goes.
void UseUp(const ItemData& stack, int count);
// Once the player has looked at a stack, the marks that only the client keeps: its new mark, or the count that the
// answer which delivered it added, which its icon shows in place of its size. The player's record is replaced by a
// copy without the mark; answers the record that now stands for the stack (the player's own where there was no mark).
Shared<ItemData> ClearNewMark(const Shared<ItemData>& stack);
Shared<ItemData> ClearGainedCount(const Shared<ItemData>& stack);
} // namespace ItemStacks
