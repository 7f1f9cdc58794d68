/*
 * Opens the item windows for other screens by way of the main window's hub. The hub's getters load
 * each screen by name from the lobby bundle, and the free functions call those getters on the
 * current hub and then open or refresh what they get. The static destinations at the top tie a
 * panel type or a defeat tip to the window that it leads to.
 */
#include "items/ItemOpeners.h"

#include "core/assets/BundleNames.h"
#include "items/choice/ItemChoicePanels.h"
#include "items/crafting/MainMakeItemPanel.h"
#include "items/inventory/MainInventoryPanel.h"
#include "shell/MainWindowLinker.h"

namespace
{
const MainWindowLinker::Destination kGotoCrafting(Enumerations::MainPanelType::BlackSmith,
                                                  [](MainWindowLinker& hub) { hub.MakeItemPanel()->Open(); });
const MainWindowLinker::Destination kGoto(Enumerations::MainPanelType::Inventory,
                                          [](MainWindowLinker& hub) { hub.InventoryPanel()->Open(); });
const MainWindowLinker::Destination kTipFullBag(Enumerations::DefeatedTip::INVENTORY_FULL,
                                                [](MainWindowLinker& hub) { hub.InventoryPanel()->Open(); });
} // namespace

Ref<MainItemChoicePanel> MainWindowLinker::ItemChoicePanel()
{
    return LoadedScreen<::MainItemChoicePanel>(BundleNames::ContentsLobby, "MainItemChoicePanel");
}

Ref<MainRuneChoicePanel> MainWindowLinker::MainRuneChoicePanel()
{
    // The leading colons are needed because this method has the same name as the panel's class and
    // hides it inside the hub.
    return LoadedScreen<::MainRuneChoicePanel>(BundleNames::ContentsLobby, "MainRuneChoicePanel");
}

Ref<MainMakeItemPanel> MainWindowLinker::MakeItemPanel()
{
    return LoadedScreen<::MainMakeItemPanel>(BundleNames::ContentsLobby, "PanelMakeItem");
}

Ref<MainInventoryPanel> MainWindowLinker::InventoryPanel()
{
    return LoadedScreen<::MainInventoryPanel>(BundleNames::ContentsLobby, "PanelInventory");
}

Ref<MainItemChoicePanel> ItemOpeners::ItemChoicePanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::ItemChoicePanel);
}

Ref<MainRuneChoicePanel> ItemOpeners::MainRuneChoicePanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::MainRuneChoicePanel);
}

Ref<MainMakeItemPanel> ItemOpeners::MakeItemPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::MakeItemPanel);
}

Ref<MainInventoryPanel> ItemOpeners::InventoryPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::InventoryPanel);
}

WindowResult<> ItemOpeners::OpenRuneChoice(const MailData& mail)
{
    return MainRuneChoicePanel()->Open(mail);
}

WindowResult<> ItemOpeners::OpenItemChoice(const MailData& mail, const std::vector<ProtoData::ItemOffer>& offers)
{
    // The offers become prototype entries in the order given, so the entry that the panel selects
    // on opening is the first offer.
    std::vector<ItemRepresentation> entries;
    for (const ProtoData::ItemOffer& offer : offers)
        entries.push_back(ItemRepresentation::Prototype(offer.ProtoID, offer.Count));
    return ItemChoicePanel()->Open(mail, std::move(entries));
}

void ItemOpeners::RefreshMakeItem()
{
    // With no crafting panel at hand there is nothing to refresh, so the call does nothing.
    if (const auto panel = MakeItemPanel())
        panel->Refresh();
}

WindowResult<> ItemOpeners::OpenInventory(Shared<ItemData> item)
{
    return InventoryPanel()->Open(std::move(item));
}
