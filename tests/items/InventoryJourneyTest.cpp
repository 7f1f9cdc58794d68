#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Toggle.h"
#include "items/equipment/OptionChangePopups.h"
#include "items/inventory/InventoryScrollView.h"
#include "items/inventory/MainInventoryPanel.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"

#include <fmt/format.h>

using Enumerations::ItemPropertyType;

namespace
{
constexpr std::array kItemTabs{"Equipment", "Runes", "Usable", "Materials"};
constexpr std::array kClasses{"All", "Knight", "Assassin", "Archer", "Wizard", "Shaman", "Priest"};

class InventoryJourney : public LobbyFixture
{
protected:
    InventoryJourney() : LobbyFixture("veteran") {}

    static UserData& State() { return *DataManager::UserData(); }
    static MainInventoryPanel& Window() { return *Scenes::FindAll<MainInventoryPanel>().front(); }
    static const std::vector<Shared<ItemData>>& Listed()
    {
        return Window().Owner().FindDeep("Items/List")->Get<InventoryScrollView>()->CellData();
    }

    // At the three shapes that every screen must hold.
    void Shots(const std::string& name)
    {
        for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)})
        {
            Player.Resize(width, height);
            Player.RunFrames(2);
            Shot(fmt::format("{}-{}x{}", name, width, height));
        }
        Player.Resize(1280, 720);
        Player.RunFrames(2);
    }

    void OpenBag()
    {
        EnterLobby();
        Player.Tap("Bag");
        Player.Wait("PanelInventory/Tab/Bag");
        Player.RunSeconds(0.5f);
    }

    void AnswerYes()
    {
        Player.Tap("GeneralPopup/Yes");
        Player.WaitUntilGone("GeneralPopup/Yes");
    }

    // Taps the cell of a listed item on the list's first screen, whose cells stand in the list's order.
    void TapItem(uint64_t id)
    {
        const auto& listed = Listed();
        const auto at = std::ranges::find(listed, id, &ItemData::ID) - listed.begin();
        ASSERT_LT(at, std::min<std::ptrdiff_t>(std::ssize(listed), 16)) << id;
        Player.Tap("Items/List/InventoryListCell[" + std::to_string(at) + "]");
    }
};
} // namespace

// The bag by real taps on the veteran: the guide once, every tab and sort, the automatic choice, a sale and a
// dismantling, each ending as a fresh load would have it.
TEST_F(InventoryJourney, SortFilterSellAndDismantle)
{
    OpenBag();
    Player.Wait("PopupItemT4Guide/Confirm");
    Shots("tier-four-guide");
    Player.Tap("PopupItemT4Guide/Confirm");
    Player.WaitUntilGone("PopupItemT4Guide/Confirm");
    Shots("bag");

    // Every tab, every sort key both ways; a sorted list is the order that the rule gives.
    auto& dropdown = *Named("EquipKey").Get<DropDown>();
    const int keys = static_cast<int>(dropdown.Options().size());
    ASSERT_GT(keys, 1);
    for (size_t tab = 0; tab < kItemTabs.size(); ++tab)
    {
        Player.Tap(std::string("ItemTabs/") + kItemTabs[tab]);
        Player.RunFrames(2);
        Shots(std::string("tab-") + kItemTabs[tab]);
        const std::string key = tab == 0 ? "EquipKey" : "EtcKey";
        const std::string order = tab == 0 ? "EquipDescending" : "EtcDescending";
        for (int index = 0; index < keys; ++index)
            for (const bool descending : {false, true})
            {
                Player.Tap(key);
                Player.Tap(key + "/Overlay/Options/Option" + std::to_string(index));
                if (Named(order).Get<Toggle>()->IsOn() != descending)
                    Player.Tap(order);
                Player.RunFrames(1);
                // Ascending is the mirror of descending, ties included: read from high to low, the list is sorted.
                std::vector<Shared<ItemData>> highToLow = Listed();
                if (!descending)
                    std::ranges::reverse(highToLow);
                std::vector<Shared<ItemData>> sorted = highToLow;
                InventoryScrollView::Sort(sorted, static_cast<Enumerations::ItemSortOrder>(index), true);
                EXPECT_EQ(highToLow, sorted) << kItemTabs[tab] << " key " << index << " " << descending;
            }
    }
    Player.Tap("ItemTabs/Equipment");
    // A class filter lists only that class's equipment, or equipment for all.
    for (int job = 1; job <= 6; ++job)
    {
        Player.Tap("Classes/" + std::string(kClasses[job]));
        Player.RunFrames(1);
        for (const auto& item : Listed())
        {
            const auto type = InventoryScrollView::IsClassFilter(*item);
            EXPECT_TRUE(type == Enumerations::CharacterType::ALL || static_cast<int>(type) == job) << job;
        }
    }
    Player.Tap("Classes/All");
    ExpectStateMatchesServer(Player);

    // The automatic choice takes at most fifty, never a worn piece; they are sold.
    Player.Tap("Bottom/StandardSell");
    Player.Tap("AutoSelect");
    Player.Wait("PanelInventory/Filter/SelectAll");
    Player.Tap("PanelInventory/Filter/SelectAll");
    // Select-all leaves the plain grade as it was.
    if (!Named("Grades/Normal").Get<Toggle>()->IsOn())
        Player.Tap("Grades/Normal");
    Shots("auto-select-filter");
    Player.Tap("PanelInventory/Filter/Confirm");
    Player.WaitUntilGone("PanelInventory/Filter/Confirm");
    const auto& tab = *Window().Owner().FindDeep("Tab")->Get<InventoryTabItems>();
    const std::vector<Shared<ItemData>> chosen = tab.SelectedItems();
    const auto unworn = std::ranges::count(Listed(), 0, &ItemData::EquippedSoulID);
    ASSERT_GT(unworn, 50) << "The veteran holds more than fifty pieces that nobody wears.";
    EXPECT_EQ(chosen.size(), 50u);
    std::vector<Shared<ItemData>> firstFifty;
    for (const auto& item : Listed())
        if (item->EquippedSoulID == 0 && firstFifty.size() < 50)
            firstFifty.push_back(item);
    EXPECT_EQ(chosen, firstFifty) << "The first fifty in the list's order.";
    EXPECT_TRUE(std::ranges::none_of(chosen, [](const auto& item) { return item->EquippedSoulID != 0; }));
    Shots("auto-selected");
    const int gold = State().Gold;
    Player.Tap("Select/Sell");
    Shots("sell-question");
    AnswerYes();
    Player.Wait("RewardPopup/Collect");
    Shots("sold");
    Player.Tap("RewardPopup/Collect");
    EXPECT_GT(State().Gold, gold);
    for (const auto& item : chosen)
        EXPECT_FALSE(State().GetItemData(item->ID));
    ExpectStateMatchesServer(Player);

    // Two pieces dismantled by hand.
    Player.Tap("Bottom/StandardDismantle");
    std::vector<uint64_t> pieces;
    for (const auto& item : Listed())
        if (item->EquippedSoulID == 0 && pieces.size() < 2)
            pieces.push_back(item->ID);
    ASSERT_EQ(pieces.size(), 2u);
    for (const uint64_t id : pieces)
        TapItem(id);
    Player.Tap("Select/Dismantle");
    AnswerYes();
    Player.Wait("RewardPopup/Collect");
    Shots("dismantled");
    Player.Tap("RewardPopup/Collect");
    for (const uint64_t id : pieces)
        EXPECT_FALSE(State().GetItemData(id));
    ExpectStateMatchesServer(Player);

    // Opened again, the guide stays shut.
    Player.Tap("PanelInventory/Back");
    Player.WaitUntilGone("PanelInventory/Tab/Bag");
    Player.Tap("Bag");
    Player.Wait("PanelInventory/Tab/Bag");
    Player.RunSeconds(0.5f);
    EXPECT_FALSE(Player.IsVisible("PopupItemT4Guide/Confirm"));
}
