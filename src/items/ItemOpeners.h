#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Shared.h"
#include "ui/window/WindowResult.h"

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
} // namespace ItemOpeners
