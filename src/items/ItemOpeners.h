#pragma once

#include "engine/runtime/OrderedMap.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Shared.h"
#include "ui/window/WindowResult.h"

#include <cstdint>
#include <functional>
#include <vector>

struct ItemData;
struct MailData;
class MainInventoryPanel;
class MainItemChoicePanel;
class MainMakeItemPanel;
class MainRuneChoicePanel;
namespace ProtoData
{
struct ItemOffer;
} // namespace ProtoData

// How other screens open the items' windows. The getters hand the hub's screens to this folder and to the lessons.
namespace ItemOpeners
{
Ref<::MainInventoryPanel> InventoryPanel();
Ref<::MainMakeItemPanel> MakeItemPanel();
Ref<::MainRuneChoicePanel> MainRuneChoicePanel();
Ref<::MainItemChoicePanel> ItemChoicePanel();

// The inventory in select mode with the item chosen for dismantling.
WindowResult<> OpenInventory(Shared<ItemData> item);
// The choice windows of a selection ticket's mail; each claims the mail itself and answers once it has closed.
WindowResult<> OpenRuneChoice(const MailData& mail);
WindowResult<> OpenItemChoice(const MailData& mail, const std::vector<ProtoData::ItemOffer>& offers);
// The crafting window chooses its first recipe again, after the held materials changed.
void RefreshMakeItem();

// The popups that change one piece of equipment, for the screens that show it. Each is made once, the first time it is
// asked for, and each answers when it has closed; the caller then reads the item again by its id, as every answer
// replaces the stored record, and refreshes what it shows.
// Enchanting by one step; a tier-four item goes to its own popup.
WindowResult<> OpenEnchant(const Shared<ItemData>& item);
WindowResult<> OpenOptionChange(const Shared<ItemData>& item);
// Only for an item that has an upgrade row; nothing opens for one without.
WindowResult<> OpenT4Upgrade(const Shared<ItemData>& item);
bool HasUpgradeRow(const ItemData& item);
// The page that tells what tier-four items are.
WindowResult<> OpenT4Guide();

// The popups that upgrade and mix runes, for the screens that list runes, made and answering as those above.
// What the soul window's rune tab lends the popups; a popup opened from the inventory gets none.
struct RuneTab
{
    std::function<void()> CloseDialogs;
    // Rebuilds the tab's list on a kind tab; -1 keeps the last one.
    std::function<void(int)> Rebuild;
    std::function<void()> RelabelAutoButton;
};
WindowResult<> OpenRuneUpgrade(const Shared<ItemData>& rune, RuneTab tab = {});
// The rune goes into the first material slot at once.
WindowResult<> OpenRuneMix(const Shared<ItemData>& rune, RuneTab tab = {});
// Upgrades every free stack of four copies or more once, or else mixes free runes four at a time.
WindowResult<> OpenRuneAutomatic(RuneTab tab = {});
// A rune stack's copies that no owned soul wears, by stack id.
OrderedMap<uint64_t, int> RunesInUse();
} // namespace ItemOpeners
