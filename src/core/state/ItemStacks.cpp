/*
 * Finds stacks among the player's items and changes them by putting an altered copy in place of
 * the record, so that whoever still holds the old one sees no change.
 */
#include "core/state/ItemStacks.h"

#include "core/state/DataManager.h"
#include "core/state/ItemData.h"
#include "core/state/UserData.h"

namespace
{
// The player's record of the stack stands for it, should a merge have replaced the one given.
template <class Member>
Shared<ItemData> Cleared(const Shared<ItemData>& given, Member ItemData::* mark)
{
    if (!given)
        return given;
    UserData& player = *DataManager::UserData();
    const Shared<ItemData> stored = player.GetItemData(given->ID);
    const Shared<ItemData>& stack = stored ? stored : given;
    // `Member{}` is false for the new mark and 0 for the gained count; a mark already clear needs
    // no copy.
    if ((*stack).*mark == Member{})
        return stack;
    auto cleared = stack->Copy();
    (*cleared).*mark = Member{};
    // A stack that the player no longer holds is not put back.
    if (stored)
        player.Items[stack->ID] = cleared;
    return cleared;
}
} // namespace

Shared<ItemData> ItemStacks::ClearNewMark(const Shared<ItemData>& stack)
{
    return Cleared(stack, &ItemData::IsNewlyAdded);
}

Shared<ItemData> ItemStacks::ClearGainedCount(const Shared<ItemData>& stack)
{
    return Cleared(stack, &ItemData::GetCount);
}

Shared<ItemData> ItemStacks::FirstWithAny(int protoID)
{
    for (const auto& [id, item] : DataManager::UserData()->Items)
    {
        if (item->ProtoID == protoID && item->Count > 0)
            return item;
    }
    return nullptr;
}

void ItemStacks::UseUp(const ItemData& stack, int count)
{
    UserData& player = *DataManager::UserData();
    // With 5 in the stack, using 3 leaves 2, while using 5 or more removes it.
    if (stack.Count - count < 1)
        return player.RemoveItem(stack.ID);
    auto left = stack.Copy();
    left->Count -= count;
    player.UpdateItem(stack.ID, left);
}
