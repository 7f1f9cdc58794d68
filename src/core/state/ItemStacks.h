#pragma once

struct ItemData;

// Changes to the player's stacks that screens make themselves, where an answer leaves them out.
namespace ItemStacks
{
// Takes `count` from the stack as it stood; a stack with none left goes.
void UseUp(const ItemData& stack, int count);
} // namespace ItemStacks
