/*
 * Gives the rune popups shared access to the player, the settings, rune levels and prices, and to
 * the result popup and inventory.
 */
#include "items/runes/RuneParts.h"

#include "core/state/DataManager.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/state/UserData.h"
#include "items/ItemOpeners.h"
#include "items/equipment/GrowthPopups.h"
#include "items/inventory/MainInventoryPanel.h"
#include "items/runes/PopupRuneUpAndMixResult.h"
#include "shell/ShellOpeners.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/parts/OptionalParts.h"
#include <charconv>

using ProtoData::RuneItemProto;
using namespace OptionalParts;

namespace RuneParts
{
UserData& User()
{
    return *DataManager::UserData();
}

const ProtoData::ProtoGameSettings& Settings()
{
    return DataManager::GameSettings();
}

Shared<RuneItemProto> RuneOf(const ItemData& item)
{
    return item.ProtoAs<RuneItemProto>();
}

int LevelOf(const ItemData& item)
{
    // Items that are not runes get level 0, for which CostAt returns 0.
    const auto rune = RuneOf(item);
    return rune ? rune->Level : 0;
}

int CostAt(const std::vector<int>& table, int level)
{
    // Levels start at 1 and the table at 0: in {100, 250}, level 2 costs 250 and level 3 costs 0.
    return level >= 1 && level <= std::ssize(table) ? table[level - 1] : 0;
}

Ref<PopupRuneUpAndMixResult> ResultPopup()
{
    return GrowthPopup<PopupRuneUpAndMixResult>("PopupRuneUpAndMixResult");
}

void RefreshInventory()
{
    // The panel is asked for only when a hub exists, and may still be null.
    if (ShellOpeners::HasHub())
        if (const auto inventory = ItemOpeners::InventoryPanel())
            inventory->RefreshItems();
}
} // namespace RuneParts
