#pragma once

#include "core/state/ItemData.h"
#include "ui/window/WindowResult.h"

// The popups that change one piece of equipment, for the screens that show it. Each is made once, the first time it is
// asked for, and each answers when it has closed; the caller then reads the item again by its id, as every answer
// replaces the stored record, and refreshes what it shows.
namespace ItemGrowth
{
// Enchanting by one step; a tier-four item goes to its own popup.
WindowResult<> OpenEnchant(const Shared<ItemData>& item);
WindowResult<> OpenOptionChange(const Shared<ItemData>& item);
// Only for an item that has an upgrade row; nothing opens for one without.
WindowResult<> OpenT4Upgrade(const Shared<ItemData>& item);
bool HasUpgradeRow(const ItemData& item);
// The page that tells what tier-four items are.
WindowResult<> OpenT4Guide();
} // namespace ItemGrowth
