#include "core/data/GameTables.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "items/ItemOpeners.h"
#include "items/crafting/MainMakeItemPanel.h"
#include "items/crafting/MakeItemList.h"
#include "items/equipment/OptionChangePopups.h"
#include "items/inventory/InventoryScrollView.h"
#include "items/inventory/InventoryTabItems.h"
#include "items/inventory/MainInventoryPanel.h"
#include "items/widgets/ItemScrollView.h"
#include "souls/widgets/SoulSlot.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "ui/controls/TabGroup.h"
#include "ui/rules/ItemDataExtensions.h"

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

    void OpenBag()
    {
        EnterLobby();
        Player.Tap("Bag");
        Player.Wait("PanelInventory/Tab/Bag");
        Player.RunSeconds(0.5f);
    }

    // Opens the bag on the equipment of a worn tier-three weapon's class, highest tiers first, which brings that
    // weapon to the first screen.
    void ShowTheWornWeaponsClass()
    {
        OpenBag();
        if (Player.IsVisible("PopupItemT4Guide/Confirm"))
            Player.Tap("PopupItemT4Guide/Confirm");
        const auto weapon = std::ranges::find_if(State().Items, [](const auto& entry) {
            return entry.second->EquippedSoulID != 0 && entry.second->Tier() == 3 &&
                   InventoryScrollView::IsClassFilter(*entry.second) != Enumerations::CharacterType::ALL;
        });
        ASSERT_NE(weapon, State().Items.end());
        Player.Tap("ShowEquip");
        Player.Tap(std::string("Classes/") +
                   kClasses.at(static_cast<int>(InventoryScrollView::IsClassFilter(*weapon->second))));
        Player.RunFrames(1);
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

    // Every tab; only the equipment has a sort control, and every key both ways gives the order of the rule.
    auto& dropdown = *Named("EquipKey").Get<DropDown>();
    const int keys = static_cast<int>(dropdown.Options().size());
    ASSERT_GT(keys, 1);
    for (size_t tab = 0; tab < kItemTabs.size(); ++tab)
    {
        Player.Tap(std::string("ItemTabs/") + kItemTabs[tab]);
        Player.RunFrames(2);
        EXPECT_EQ(Player.IsVisible("Filters/Classes"), tab == 0) << kItemTabs[tab];
        EXPECT_EQ(Player.IsVisible("Filters/RuneGroups"), tab == 1) << kItemTabs[tab];
        EXPECT_EQ(Player.IsVisible("Bottom/RuneButtons/AutoRune"), tab == 1) << kItemTabs[tab];
        EXPECT_EQ(Player.IsVisible("Filters/EquipSort"), tab == 0) << kItemTabs[tab];
        EXPECT_FALSE(Player.IsVisible("Filters/EtcSort")) << kItemTabs[tab];
        Shots(std::string("tab-") + kItemTabs[tab]);
        if (tab != 0)
            continue;
        const std::string key = "EquipKey";
        const std::string order = "EquipDescending";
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

    // Two pieces dismantled by hand; the forge, left on its second recipe, then chooses its first again.
    const auto forge = ItemOpeners::MakeItemPanel();
    forge->OpenPanel(0);
    Player.RunSeconds(0.3f);
    const auto& recipes = forge->Owner().FindDeep("List")->Get<MakeItemScrollView>()->CellData();
    ASSERT_GE(recipes.size(), 2u);
    forge->OnClickCell(1);
    forge->OnBackButton();
    Player.RunFrames(2);
    ASSERT_EQ(forge->Chosen(), recipes[1]);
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
    EXPECT_EQ(forge->Chosen(), recipes[0]);
    ExpectStateMatchesServer(Player);

    // Opened again, the guide stays shut.
    Player.Tap("PanelInventory/Back");
    Player.WaitUntilGone("PanelInventory/Tab/Bag");
    Player.Tap("Bag");
    Player.Wait("PanelInventory/Tab/Bag");
    Player.RunSeconds(0.5f);
    EXPECT_FALSE(Player.IsVisible("PopupItemT4Guide/Confirm"));
}

// Growth by real taps from the bag: enchanting once and then automatically to the cap, options locked and rolled
// again on the worn weapon, its upgrade to the fourth tier and an enchant of it, and a larger bag.
TEST_F(InventoryJourney, EnchantChangeOptionsUpgradeAndExpand)
{
    OpenBag();
    if (Player.IsVisible("PopupItemT4Guide/Confirm"))
        Player.Tap("PopupItemT4Guide/Confirm");
    const auto& levels = DataManager::GameSettings().MaxEnchantLevel;
    const auto cap = [&](const ItemData& item) { return levels.at(item.Tier() - 1); };

    // Lowest tiers first: a second-tier piece below its cap is on the first screen.
    Player.Tap("EquipDescending");
    Player.RunFrames(1);
    uint64_t piece = 0;
    for (const auto& item : Listed() | std::views::take(16))
        if (!piece && item->Tier() == 2 && item->EquippedSoulID == 0 && item->EnchantLevel + 2 <= cap(*item))
            piece = item->ID;
    ASSERT_NE(piece, 0u);
    TapItem(piece);
    Shots("detail-equipment");
    Player.Tap("Actions/Enchant");
    Player.Wait("PopupItemEnchant/Enchant");
    Shots("enchant");
    const int level = State().GetItemData(piece)->EnchantLevel;
    Player.Tap("PopupItemEnchant/Enchant");
    Player.Wait("PopupItemEnchantResult/Confirm");
    Shots("enchant-result");
    EXPECT_GE(State().GetItemData(piece)->EnchantLevel, level);
    Player.Tap("PopupItemEnchantResult/Retry");
    Player.Wait("PopupItemEnchant/Auto");
    ExpectStateMatchesServer(Player);

    Player.Tap("PopupItemEnchant/Auto");
    Player.Wait("PopupItemAutoEnchant/Start");
    for (int step = 0; step < 20; ++step)
        Player.Tap("PopupItemAutoEnchant/Target/Plus");
    Shots("auto-enchant");
    Player.Tap("PopupItemAutoEnchant/Start");
    Player.Wait("PopupItemAutoEnchantResult/Confirm", 120);
    Shots("auto-enchant-result");
    Player.Tap("PopupItemAutoEnchantResult/Confirm");
    Player.WaitUntilGone("PopupItemAutoEnchantResult/Confirm");
    EXPECT_EQ(State().GetItemData(piece)->EnchantLevel, cap(*State().GetItemData(piece)));
    ExpectStateMatchesServer(Player);

    // The worn tier-three weapon: shown with the worn pieces of its class, highest tiers first.
    const auto weapon = *std::ranges::find_if(State().Items, [&](const auto& entry) {
        const auto& item = *entry.second;
        return item.EquippedSoulID != 0 && item.Tier() == 3 && item.Grade >= 2 && item.EnchantLevel == cap(item);
    });
    const uint64_t weaponId = weapon.first;
    const int wearer = weapon.second->EquippedSoulID;
    const int job = static_cast<int>(InventoryScrollView::IsClassFilter(*weapon.second));
    Player.Tap("ShowEquip");
    Player.Tap("EquipDescending");
    Player.Tap(std::string("Classes/") + kClasses.at(job));
    Player.RunFrames(1);
    TapItem(weaponId);
    Player.Wait("Wearer/SoulName");

    // One option locked, the others rolled again with a ticket.
    Player.Tap("Actions/Options");
    Player.Wait("PopupItemOptionChange/Change");
    Shots("option-change");
    Player.Tap("PropertyTabs/TierFour");
    Shots("option-change-tier-four");
    Player.Tap("PropertyTabs/Random");
    Player.Tap("ContentTabs/Possible");
    Shots("option-change-possible");
    Player.Tap("ContentTabs/Materials");
    const int locks = State().GetItemCount(PopupItemOptionChange::OPTION_LOCK_ID);
    Player.Tap("Place1/Lock");
    Player.Wait("GeneralPopup/Yes");
    Shots("option-lock-question");
    AnswerYes();
    Player.WaitUntil([&] { return State().GetItemData(weaponId)->Properties.at(0).IsLocked; }, "the lock");
    EXPECT_EQ(State().GetItemCount(PopupItemOptionChange::OPTION_LOCK_ID), locks - 1);
    ExpectStateMatchesServer(Player);
    const auto kept = State().GetItemData(weaponId)->Properties.at(0);
    const auto& popup = *Scenes::FindAll<PopupItemOptionChange>().front();
    const auto& materials = Named("MaterialList").Get<ItemScrollView>()->CellData();
    const auto ticketAt = std::ranges::find(materials, PopupItemOptionChange::OPTION_TICKET_ID, &ItemData::ProtoID);
    ASSERT_NE(ticketAt, materials.end());
    Player.Tap("MaterialList/PopupItemOptionChangeListCell[" + std::to_string(ticketAt - materials.begin()) + "]");
    ASSERT_TRUE(popup.ChosenMaterial());
    EXPECT_EQ(popup.ChosenMaterial()->ProtoID, PopupItemOptionChange::OPTION_TICKET_ID);
    const int tickets = State().GetItemCount(PopupItemOptionChange::OPTION_TICKET_ID);
    Shots("option-change-chosen");
    Player.Tap("PopupItemOptionChange/Change");
    Player.Wait("PopupItemOptionChangeResult/Retry");
    Shots("option-change-result");
    EXPECT_EQ(State().GetItemCount(PopupItemOptionChange::OPTION_TICKET_ID), tickets - 1);
    const auto& after = State().GetItemData(weaponId)->Properties.at(0);
    EXPECT_EQ(after.Type, kept.Type);
    EXPECT_EQ(after.Level, kept.Level);
    EXPECT_TRUE(after.IsLocked);
    // Rolling again keeps the ticket chosen.
    Player.Tap("PopupItemOptionChangeResult/Retry");
    Player.WaitUntilGone("PopupItemOptionChangeResult/Retry");
    ASSERT_TRUE(popup.ChosenMaterial());
    Player.Tap("Place1/Lock");
    AnswerYes();
    Player.WaitUntil([&] { return !State().GetItemData(weaponId)->Properties.at(0).IsLocked; }, "the unlock");
    EXPECT_EQ(State().GetItemCount(PopupItemOptionChange::OPTION_LOCK_ID), locks - 1) << "Unlocking is free.";
    Player.Tap("PopupItemOptionChange/Cancel");
    Player.WaitUntilGone("PopupItemOptionChange/Change");
    ExpectStateMatchesServer(Player);

    // The upgrade makes a new piece that the soul wears in the old one's place.
    TapItem(weaponId);
    Player.Wait("Actions/Upgrade");
    Player.Tap("Actions/Upgrade");
    Player.Wait("PopupItemT4Upgrade/Upgrade");
    Shots("upgrade");
    const int gold = State().Gold;
    Player.Tap("PopupItemT4Upgrade/Upgrade");
    Player.Wait("PopupItemT4UpgradeResult/Confirm");
    Shots("upgrade-result");
    Player.Tap("PopupItemT4UpgradeResult/Confirm");
    Player.WaitUntilGone("PopupItemT4UpgradeResult/Confirm");
    EXPECT_FALSE(State().GetItemData(weaponId));
    EXPECT_LT(State().Gold, gold);
    const auto& soul = *State().AvailableSouls.at(wearer);
    const auto made = State().GetItemData(soul.Equipments.at(0));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Tier(), 4);
    ExpectStateMatchesServer(Player);

    // And enchanted.
    TapItem(made->ID);
    Player.Tap("Actions/Enchant");
    Player.Wait("PopupItemT4Enchant/Enchant");
    Shots("t4-enchant");
    Player.Tap("PopupItemT4Enchant/Enchant");
    AnswerYes();
    Player.Wait("PopupItemEnchantResult/Confirm");
    Shots("t4-enchant-result");
    Player.Tap("PopupItemEnchantResult/Confirm");
    Player.WaitUntilGone("PopupItemEnchantResult/Confirm");
    ExpectStateMatchesServer(Player);

    // A larger bag: the list goes to the equipment and the bar stays where it was.
    Player.Tap("ItemTabs/Materials");
    const int expansions = State().InventoryExpansionCount;
    Player.Tap("Heading/Expand");
    Player.Wait("GeneralPopup/Yes");
    Shots("expand-question");
    AnswerYes();
    Player.WaitUntil([&] { return State().InventoryExpansionCount == expansions + 1; }, "the larger bag");
    Player.RunFrames(1);
    EXPECT_TRUE(Named("ItemTabs/Materials").Get<Toggle>()->IsOn());
    ASSERT_FALSE(Listed().empty());
    EXPECT_TRUE(std::ranges::all_of(Listed(), [](const auto& item) {
        return item->Tier() > 0 && item->template ProtoIs<ProtoData::EquipmentItemProto>();
    }));
    Shots("expanded");
    ExpectStateMatchesServer(Player);
}

// A full bag stops a stage at its start; dismantling from the popup that says so frees room, and the stage starts.
TEST_F(InventoryJourney, AFullBagIsClearedFromItsPopupBeforeAStage)
{
    // The bag holds exactly what the veteran has: it is full.
    auto& settings = GameTables::Current().GameSettings;
    const int size = settings.MaxInventoryCount;
    const ScopeGuard restore([&settings, size] { settings.MaxInventoryCount = size; });
    settings.MaxInventoryCount -= State().MaxInventoryCount() - State().GetCurrentInventoryCount();
    ASSERT_TRUE(State().IsInventoryMax());

    EnterLobby();
    Player.Tap("Adventure");
    Player.Wait("MainWorldMapPanel/Chapter1");
    Player.Tap("MainWorldMapPanel/Chapter1");
    Player.Wait("MainChapterMapPanel/Stage1");
    Player.Tap("MainChapterMapPanel/Stage1");
    Player.Wait("Prepare/Start");
    Player.Tap("Prepare/Start");
    Player.Wait("PopupInventoryFull/Dismantle");
    Shots("inventory-full");
    const int count = State().GetCurrentInventoryCount();
    Player.Tap("PopupInventoryFull/Dismantle");
    Player.Wait("RewardPopup/Collect");
    Player.Tap("RewardPopup/Collect");
    Player.WaitUntilGone("RewardPopup/Collect");
    EXPECT_LT(State().GetCurrentInventoryCount(), count);
    EXPECT_FALSE(State().IsInventoryMax());
    ExpectStateMatchesServer(Player);

    Player.Tap("Prepare/Start");
    Player.Wait("BattleHudCanvas", 60);
}

// A worn piece touched while choosing stayed chosen after Cancel, and the next sale took it from its soul.
TEST_F(InventoryJourney, AWornPieceIsNeverSold)
{
    ASSERT_NO_FATAL_FAILURE(ShowTheWornWeaponsClass());
    const auto firstScreen = Listed() | std::views::take(16);
    const auto worn = std::ranges::find_if(firstScreen, [](const auto& item) { return item->EquippedSoulID != 0; });
    const auto free = std::ranges::find_if(firstScreen, [](const auto& item) { return item->EquippedSoulID == 0; });
    ASSERT_NE(worn, firstScreen.end());
    ASSERT_NE(free, firstScreen.end());
    const Shared<ItemData> wornPiece = *worn;
    const Shared<ItemData> freePiece = *free;

    Player.Tap("Bottom/StandardSell");
    TapItem(wornPiece->ID);
    Player.Tap("Select/CancelSelect");
    Player.Tap("Bottom/StandardSell");
    TapItem(freePiece->ID);
    Player.Tap("Select/Sell");
    AnswerYes();
    Player.Wait("RewardPopup/Collect");
    Player.Tap("RewardPopup/Collect");
    EXPECT_FALSE(State().GetItemData(freePiece->ID));
    const auto kept = State().GetItemData(wornPiece->ID);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->EquippedSoulID, wornPiece->EquippedSoulID);
    ExpectStateMatchesServer(Player);
}

// A slider at 0 used to send a use of 0 items; a single item's slider runs from 0 to 1, and Minus stays at 1.
TEST_F(InventoryJourney, AUseOfFewerThanOneIsNeverSent)
{
    OpenBag();
    if (Player.IsVisible("PopupItemT4Guide/Confirm"))
        Player.Tap("PopupItemT4Guide/Confirm");
    Player.Tap("ItemTabs/Usable");
    Player.RunFrames(1);
    ASSERT_FALSE(Listed().empty());
    // The client's copy alone holds a single one.
    const Shared<ItemData> usable = Listed().front();
    auto single = MakeShared<ItemData>(*usable);
    single->Count = 1;
    State().Items[single->ID] = single;
    Player.Tap("ItemTabs/Materials");
    Player.Tap("ItemTabs/Usable");
    Player.RunFrames(1);
    TapItem(single->ID);
    Player.Wait("Use/UseItem");
    Shots("detail-usable");
    auto& slider = *Named("UseCount").Get<Slider>();
    EXPECT_EQ(slider.MinValue(), 0);
    EXPECT_EQ(slider.MaxValue(), 1);
    EXPECT_EQ(slider.Value(), 1);
    Player.Tap("Use/Minus");
    EXPECT_EQ(slider.Value(), 1) << "Minus leaves a count of 1.";

    const Vec2 right = Player.Locate("Use/UseCount");
    Player.Drag(right, right - Vec2(400, 0));
    Player.RunFrames(2);
    EXPECT_EQ(slider.Value(), 0);
    const auto uses = [&] {
        return std::ranges::count(Game.Server().Received(), "/item/use", &DevServer::HttpQuery::Path);
    };
    const auto before = uses();
    Player.Tap("Use/UseItem");
    Player.RunSeconds(1);
    EXPECT_EQ(uses(), before);
}

// The rune tab's buttons: the automatic one names what it would do, the mix one follows the touched rune's free copies.
TEST_F(InventoryJourney, TheRuneButtonsFollowTheTouchedRune)
{
    OpenBag();
    if (Player.IsVisible("PopupItemT4Guide/Confirm"))
        Player.Tap("PopupItemT4Guide/Confirm");
    Player.Tap("ItemTabs/Runes");
    Player.RunFrames(1);
    EXPECT_EQ(Player.Read("AutoRune"),
              ItemDataExtensions::HasUpgradableRune(State().Items) ? "Auto Upgrade" : "Auto Select");
    EXPECT_FALSE(Player.IsVisible("RuneButtons/RuneMix")) << "Nothing touched yet.";

    const int cap = DataManager::GameSettings().RuneUpGradeMaxLv;
    const auto& listed = Listed();
    const auto free = std::ranges::find_if(listed | std::views::take(16), [&](const auto& item) {
        return item->template ProtoAs<ProtoData::RuneItemProto>()->Level < cap &&
               item->Count > InventoryTabItems::GetUsedRuneCount(item->ID);
    });
    ASSERT_NE(free, (listed | std::views::take(16)).end());
    TapItem((*free)->ID);
    Player.Wait("RuneButtons/RuneMix");
    EXPECT_TRUE(Named("RuneMix").Get<Button>()->Interactable);
    Shots("tab-Runes-touched");

    // Every copy of it put in souls' slots, in the client's copy: the button stays but cannot be used.
    auto worn = MakeShared<ItemData>(**free);
    worn->Count = InventoryTabItems::GetUsedRuneCount(worn->ID);
    if (worn->Count == 0)
    {
        for (auto entry = State().AvailableSouls.begin(); entry != State().AvailableSouls.end(); ++entry)
            if (entry->second->HasSoul() && !entry->second->Runes.empty())
            {
                auto soul = MakeShared<BaseSoulData>(*entry->second);
                soul->Runes[0] = worn->ID;
                entry.value() = soul;
                break;
            }
        worn->Count = 1;
    }
    State().Items[worn->ID] = worn;
    Player.Tap("ItemTabs/Usable");
    Player.Tap("ItemTabs/Runes");
    Player.RunFrames(1);
    TapItem(worn->ID);
    Player.RunFrames(1);
    EXPECT_TRUE(Player.IsVisible("RuneButtons/RuneMix"));
    EXPECT_FALSE(Named("RuneMix").Get<Button>()->Interactable);
}

// Random rune tickets used from the bag become runes of their level.
TEST_F(InventoryJourney, RuneTicketsBecomeRunes)
{
    OpenBag();
    if (Player.IsVisible("PopupItemT4Guide/Confirm"))
        Player.Tap("PopupItemT4Guide/Confirm");
    Player.Tap("ItemTabs/Usable");
    Player.RunFrames(1);
    const auto firstScreen = Listed() | std::views::take(16);
    const auto ticket = std::ranges::find_if(firstScreen, [](const auto& item) {
        const auto usable = item->template ProtoAs<ProtoData::UsableItemProto>();
        return usable && usable->eSubType == Enumerations::UsableItemType::RUNERANDOMTICKET;
    });
    ASSERT_NE(ticket, firstScreen.end());
    const uint64_t ticketId = (*ticket)->ID;
    const int tickets = (*ticket)->Count;
    const auto runes = [] {
        int count = 0;
        for (const auto& [id, item] : State().Items)
            if (item->ProtoIs<ProtoData::RuneItemProto>())
                count += item->Count;
        return count;
    };
    const int before = runes();
    TapItem(ticketId);
    Player.Wait("Use/UseItem");
    // Three of them.
    const Vec2 slider = Player.Locate("UseCount");
    Player.Drag(slider, slider - Vec2(400, 0));
    Player.Tap("Use/Plus");
    Player.Tap("Use/Plus");
    Player.Tap("Use/UseItem");
    Player.Wait("RewardPopup/Collect");
    Shots("rune-tickets-used");
    Player.Tap("RewardPopup/Collect");
    EXPECT_EQ(runes(), before + 3);
    EXPECT_EQ(State().GetItemData(ticketId)->Count, tickets - 3);
    ExpectStateMatchesServer(Player);
}

// The window's own controls: the action confirm sells by default, the dismantling help hides its hint, and the rune
// mix opens on the list's first rune when none was touched.
TEST_F(InventoryJourney, TheActionConfirmTheHelpAndTheMixOfTheFirstRune)
{
    OpenBag();
    if (Player.IsVisible("PopupItemT4Guide/Confirm"))
        Player.Tap("PopupItemT4Guide/Confirm");
    Player.Tap("Bottom/StandardSell");
    const auto free = std::ranges::find(Listed() | std::views::take(16), 0, &ItemData::EquippedSoulID);
    ASSERT_NE(free, (Listed() | std::views::take(16)).end());
    TapItem((*free)->ID);
    Window().OnClickActionSelect();
    Player.Wait("GeneralPopup/No");
    EXPECT_TRUE(Player.IsVisible("GeneralPopup/\"" + StringTable::GetString(108) + "\""));
    Player.Tap("GeneralPopup/No");
    Player.WaitUntilGone("GeneralPopup/No");
    Player.Tap("Select/CancelSelect");

    Player.Tap("Standard/DismantleHelp");
    Player.Wait("PopupHelpTutorial");
    EXPECT_FALSE(Player.IsVisible("Standard/DismantleHint"));
    Shots("dismantle-help");
    Player.Back();
    Player.WaitUntilGone("PopupHelpTutorial");

    Player.Tap("ItemTabs/Runes");
    Player.RunFrames(1);
    ASSERT_FALSE(Listed().empty());
    const Shared<ItemData> first = Listed().front();
    const int copies = first->Count;
    Window().OpenPopupMix();
    Player.Wait("PopupRuneMix");
    EXPECT_EQ(State().GetItemData(first->ID)->Count, copies - 1) << "The first rune stands in the first place.";
    Shots("rune-mix-first");
}

// A bag cell shows a material's class and tier, every stack's size but equipment's, and the enchant level of equipment.
TEST_F(InventoryJourney, ABagCellShowsWhatItsKindCarries)
{
    const auto cell = Make<InventoryListCell>("InventoryListCell");
    const auto item = [](int protoId, int count, int enchant = 0) {
        auto made = MakeShared<ItemData>();
        made->ID = 9'900'000'000 + static_cast<uint64_t>(protoId);
        made->ProtoID = protoId;
        made->Count = count;
        made->EnchantLevel = enchant;
        return made;
    };
    int rune = 0;
    for (const auto& proto : DataManager::Items().Values())
        if (proto->eType == Enumerations::ItemType::RUNE && rune == 0)
            rune = proto->ID;
    struct Case
    {
        Shared<ItemData> Item;
        bool Class;
        std::string Tier, Count;
    };
    // A knight's token of tier 2, a plain material, one rune, equipment at +0 and at +3.
    for (const auto& [shown, hasClass, tier, count] :
         {Case{item(221001, 1), true, "T2", "1"}, Case{item(210002, 1200), false, "T2", "1,200"},
          Case{item(rune, 1), false, "", "1"}, Case{item(101002, 1), true, "T2", ""},
          Case{item(101002, 1, 3), true, "T2", "+3"}})
    {
        SCOPED_TRACE(shown->ProtoID);
        cell->UpdateContent(shown);
        Player.RunFrames(1);
        Object& slot = cell->Owner();
        EXPECT_EQ(slot.FindDeep("ClassMark")->IsActive(), hasClass);
        EXPECT_EQ(slot.FindDeep("Tier")->Get<Label>()->Text(), tier);
        EXPECT_EQ(slot.FindDeep("Count")->IsActive() ? slot.FindDeep("Count")->Get<Label>()->Text() : "", count);
    }
}

// The class filter goes back to all classes on every opening, and its bar with it; the bar used to stay on the class
// chosen before while the list showed every class.
TEST_F(InventoryJourney, OpeningAgainShowsEveryClassOnTheClassBar)
{
    OpenBag();
    if (Player.IsVisible("PopupItemT4Guide/Confirm"))
        Player.Tap("PopupItemT4Guide/Confirm");
    Player.Tap("Classes/Knight");
    Player.RunFrames(1);
    const auto& bar = *Named("Classes").Get<TabGroup>();
    ASSERT_EQ(bar.CurrentIndex, 1);
    Player.Back();
    Player.WaitUntilGone("PanelInventory/Tab/Bag");
    Player.Tap("Bag");
    Player.Wait("PanelInventory/Tab/Bag");
    Player.RunFrames(2);
    EXPECT_EQ(bar.CurrentIndex, 0);
    EXPECT_TRUE(Named("Classes/All").Get<Toggle>()->IsOn());
}

// A worn piece shows its wearer's card beside the wearer's name.
TEST_F(InventoryJourney, AWornPieceShowsItsWearersCard)
{
    ASSERT_NO_FATAL_FAILURE(ShowTheWornWeaponsClass());
    const auto firstScreen = Listed() | std::views::take(16);
    const auto worn = std::ranges::find_if(firstScreen, [](const auto& item) { return item->EquippedSoulID != 0; });
    ASSERT_NE(worn, firstScreen.end());
    TapItem((*worn)->ID);
    Player.RunFrames(1);
    ASSERT_TRUE(Player.IsVisible("Detail/Info/Wearer/Soul"));
    const auto card = Named("Detail/Info/Wearer/Soul").Get<SoulSlot>();
    ASSERT_TRUE(card->GetSoulData());
    EXPECT_EQ(card->GetSoulData()->ProtoID, (*worn)->EquippedSoulID);
    Shots("bag-worn-piece");
}

// A piece's properties stand on two pages, random and tier-four; each piece touched starts on the first, and other
// kinds show no page bar.
TEST_F(InventoryJourney, APiecesPropertiesStandOnTwoPages)
{
    OpenBag();
    if (Player.IsVisible("PopupItemT4Guide/Confirm"))
        Player.Tap("PopupItemT4Guide/Confirm");
    const auto shows = [&](std::string_view page) { return Named("Detail").FindDeep(page)->IsActiveInScene(); };
    Player.Tap("Items/List/InventoryListCell[0]");
    Player.RunFrames(1);
    EXPECT_TRUE(Player.IsVisible("Detail/Info/OptionTabs"));
    EXPECT_TRUE(shows("RandomOptions") && !shows("TierFourOptions"));
    Player.Tap("Detail/Info/OptionTabs/TierFour");
    Player.RunFrames(1);
    EXPECT_TRUE(!shows("RandomOptions") && shows("TierFourOptions"));
    Player.Tap("Items/List/InventoryListCell[1]");
    Player.RunFrames(1);
    EXPECT_TRUE(shows("RandomOptions") && !shows("TierFourOptions")) << "a new piece starts on the first page";
    Player.Tap("ItemTabs/Usable");
    Player.Tap("Items/List/InventoryListCell[0]");
    Player.RunFrames(1);
    EXPECT_FALSE(Player.IsVisible("Detail/Info/OptionTabs"));
}
