#include "core/state/ItemStacks.h"

#include "core/state/DataManager.h"
#include "core/state/ItemData.h"
#include "core/state/UserData.h"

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
    if (stack.Count - count < 1)
        return player.RemoveItem(stack.ID);
    auto left = MakeShared<ItemData>(stack);
    left->Count -= count;
    player.UpdateItem(stack.ID, left);
}
