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
} // namespace ItemStacks
