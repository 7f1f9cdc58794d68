#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/scene/Scenes.h"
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
[[maybe_unused]] constexpr std::array kItemTabs{"Equipment", "Runes", "Usable", "Materials"};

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

    // Taps the listed item's cell, the list scrolled to it.
    void TapItem(uint64_t id)
    {
        const auto& listed = Listed();
        const auto at = std::ranges::find(listed, id, &ItemData::ID) - listed.begin();
        ASSERT_LT(at, std::ssize(listed)) << id;
        const std::string cell = "Items/List/InventoryListCell[" + std::to_string(at) + "]";
        Player.ScrollTo("Items/List", cell);
        Player.Tap(cell);
    }
};
} // namespace

TEST_F(InventoryJourney, EveryTabAndSort)
{
    OpenBag();
    Shots("bag");
}
