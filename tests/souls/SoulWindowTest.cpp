/*
 * Drives the lobby's soul window by taps and by direct calls, and checks what it shows against the
 * player's state. The fixture supplies the common path: OpenFromLobby opens the panel, Select
 * shows a soul by its card, Page opens one of its tabs, and Stored reads the soul's current record
 * back from the state. A change may arrive after the tap that asks for it, so the tests wait for a
 * state or an object before they check. A merge replaces records, so a pointer taken earlier is
 * the old record and has to be looked up again. Two tests need no window and check plain rules:
 * the powder of dismantling and the text of stats.
 */
#include "battle/view/actors/BattleActor.h"
#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/data/PriceRules.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringTable.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"
#include "items/ItemOpeners.h"
#include "items/widgets/ItemScrollView.h"
#include "net/messages/Merges.h"
#include "souls/SoulOpeners.h"
#include "souls/growth/PopupSoulUpgrade.h"
#include "souls/panel/ItemDetailDialogs.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/panel/SoulCharacterViewer.h"
#include "souls/panel/SoulPageTabs.h"
#include "souls/panel/SoulTabInfo.h"
#include "souls/widgets/SoulScrollView.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/rules/SlotRules.h"

using Enumerations::CharacterType;
using Enumerations::ItemType;

namespace
{
// The place in this array is the class's number: the filter test compares it with eClassType, so
// the order must follow that enumeration. Place 0 stands for no filter.
constexpr std::array kClassTabs{"All", "Knight", "Assassin", "Archer", "Wizard", "Shaman", "Priest"};
// Only the length is read, as the number of pages to walk through.
constexpr std::array kPages{"StatPage", "SkillPage", "EquipPage", "RunePage", "CostumePage"};
// Page casts the same index to MainSoulPanel::TabType, so the order must match it: 2 is equipment,
// 3 runes and 4 costumes.
constexpr std::array kPageTabs{"Stats", "Skills", "Equipment", "Runes", "Costumes"};
// The sort overlay's choices run from Option0 to Option9, and choosing one must save the same
// number as SoulSortSubOrder.
constexpr int kSortKeys = 10;

// The tests lean on what this player owns: at least two souls that wear nothing, and pieces, runes
// and costumes free to put on them.
class SoulWindow : public LobbyFixture
{
protected:
    SoulWindow() : LobbyFixture("veteran") {}

    // The pointer is used unchecked, so a test has to open the panel before it calls this or the
    // helpers built on it.
    static MainSoulPanel& Window() { return *SoulOpeners::SoulPanel(); }
    // Gives the list's own data and not a copy, so a reference kept by a test changes with the
    // next filter, sorting or merge. Its order is the order of the cards.
    static const std::vector<Shared<BaseSoulData>>& Listed()
    {
        return Window().Owner().FindDeep("Souls")->Get<SoulScrollView>()->CellData();
    }
    // After a merge this is the soul's new record, so comparing it with a pointer taken before the
    // change fails.
    static const Shared<BaseSoulData>& Shown() { return Window().CurrentSelectedSoul(); }
    // The sort key and direction chosen in the window are kept here, which lets the sorting test
    // know the present direction before it taps.
    static GameSaveData& Save() { return StoredRecords::Instance().GameSave; }
    static UserData& State() { return *DataManager::UserData(); }
    // The soul's record as the player's state holds it now: each merge replaces it.
    static Shared<BaseSoulData> Stored(const Shared<BaseSoulData>& soul)
    {
        // An unknown ID makes at throw, which fails the test, where the index operator would
        // quietly add an empty record.
        return State().AvailableSouls.at(soul->ProtoID);
    }

    void OpenFromLobby()
    {
        EnterLobby();
        Player.Tap("Souls");
        // Window() can be used only once the panel stands, so this wait comes before anything
        // else.
        Player.Wait("PanelSoul/InfoTab");
    }

    // Shows the soul by tapping its card, the list scrolled to it.
    void Select(const Shared<BaseSoulData>& soul)
    {
        const auto& listed = Listed();
        // Records are compared by pointer. One that a merge has replaced is no longer in the list,
        // so at equals the list's size and the next check fails; pass Stored(soul) after a change.
        const auto at = std::ranges::find(listed, soul) - listed.begin();
        // A failed ASSERT in a helper leaves the helper only; the calling test runs on with the
        // soul shown before.
        ASSERT_LT(at, std::ssize(listed));
        // Cells are named by their place in the data, counted from 0: the seventh soul is
        // Souls/SoulListCell[6].
        const std::string cell = "Souls/SoulListCell[" + std::to_string(at) + "]";
        // Every owned soul of the veteran fits in the list's view, in reading order.
        Player.Tap(cell);
        ASSERT_EQ(Shown(), soul);
    }

    // One index picks both the tab to tap and the type expected afterwards: Page(3) taps
    // PageTabs/Runes and expects the TabType numbered 3.
    void Page(int index)
    {
        Player.Tap(std::string("PageTabs/") + kPageTabs[index]);
        ASSERT_EQ(Window().OpenedTabType(), static_cast<MainSoulPanel::TabType>(index));
    }

    // The grouping commas must go first, because stoi stops at the first character that is no
    // digit: "12,345" would read as 12.
    int ShownPower() { return std::stoi(Strip(Player.Read("InfoTab/Picture/Power/Value"))); }

    static std::string Strip(std::string text)
    {
        std::erase(text, ',');
        return text;
    }

    // Returns only when the popup has gone, so a later wait for the same path finds a new popup
    // and not the one just answered.
    void AnswerYes()
    {
        Player.Tap("GeneralPopup/Yes");
        Player.WaitUntilGone("GeneralPopup/Yes");
    }

    // A soul outside the team that wears nothing, of a class that has a weapon free for it.
    static Shared<BaseSoulData> BareSoul(int skip = 0)
    {
        // Goes through the window's list, so the window must be open, and a class filter would
        // narrow the search.
        for (const auto& soul : Listed())
        {
            const bool bare = std::ranges::all_of(soul->Equipments, [](uint64_t id) { return id == 0; }) &&
                              std::ranges::all_of(soul->Runes, [](uint64_t id) { return id == 0; }) &&
                              std::ranges::all_of(soul->Costumes, [](uint64_t id) { return id == 0; });
            // The count goes down only for a soul that passes the tests before it, as && stops at
            // the first false. With skip 1 the first match compares 1 with 0 and is passed over,
            // and the second match is returned.
            if (bare && SoulTabEquip::ChooseBestEquipment(*soul)[0] != 0 && skip-- == 0)
                return soul;
        }
        // Null means that fewer than skip + 1 souls match, so the result needs a check before it
        // is used.
        return nullptr;
    }
};
} // namespace

// The expected order comes from two sources: the saved team for the head of the list, and
// SortInternal over the remaining souls for the rest.
TEST_F(SoulWindow, ListsTheTeamFirstFiltersByClassAndSortsByEveryKey)
{
    OpenFromLobby();
    ASSERT_TRUE(Window().IsModifyingTeam());
    // The lobby's team heads the list, and its first soul is shown.
    const auto& teams = DataManager::UserData()->Parties;
    ASSERT_TRUE(teams.contains("1"));
    std::vector<int> ids;
    // A 0 in the team is an empty place and takes no card: a team of 12, 0, 7 heads the list as
    // 12, 7.
    for (const int id : teams.at("1")->SoulIDs)
        if (id != 0)
            ids.push_back(id);
    for (size_t place = 0; place < ids.size(); ++place)
        EXPECT_EQ(Listed().at(place)->ProtoID, ids[place]);
    EXPECT_EQ(Shown()->ProtoID, ids.front());
    Shots("list");

    // Starts at 1 because the first tab stands for all classes and has no class number to compare.
    for (int job = 1; job < std::ssize(kClassTabs); ++job)
    {
        Player.Tap(std::string("Classes/") + kClassTabs[job]);
        for (const auto& soul : Listed())
            EXPECT_EQ(static_cast<int>(soul->Proto()->eClassType), job) << kClassTabs[job];
        EXPECT_TRUE(Player.IsVisible("List/Heading/Class"));
    }
    EXPECT_EQ(Shown()->ProtoID, ids.front()) << "a filter keeps the soul shown";
    // The sort checks take the list as the whole team followed by all other souls, so the filter
    // has to be off before them.
    Player.Tap("Classes/All");
    EXPECT_FALSE(Player.IsVisible("List/Heading/Class"));

    // The souls outside the team, in the player's order.
    std::vector<Shared<BaseSoulData>> others;
    // The state also has records for which HasSoul is false, and those get no card. The team is
    // left out because it keeps the head of the list whatever the key.
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        if (soul->HasSoul() && std::ranges::count(ids, id) == 0)
            others.push_back(soul);
    Player.Tap("List/Heading/Sort");
    Player.Wait("Sorting/SortKey");
    Shots("sorting");
    for (int key = 0; key < kSortKeys; ++key)
        for (const bool descending : {false, true})
        {
            Player.Tap("Sorting/SortKey");
            Player.Tap("Sorting/SortKey/Overlay/Options/Option" + std::to_string(key));
            // The control flips the direction, so it is tapped only when the saved one differs
            // from the one wanted. After a key's descending pass, the next key's ascending pass
            // needs one tap again.
            if ((Save().SoulSortOrder == Enumerations::SortOrder::Descending) != descending)
                Player.Tap("Sorting/Descending");
            EXPECT_EQ(static_cast<int>(Save().SoulSortSubOrder), key);
            // Skips the team's cards and copies the rest: with a team of three the comparison
            // starts at index 3.
            const std::vector<Shared<BaseSoulData>> rest(Listed().begin() + std::ssize(ids), Listed().end());
            // The pointers are compared, so both sides must hold the same records in the same
            // order.
            EXPECT_EQ(rest,
                      SoulScrollView::SortInternal(others, CharacterType::ALL, Save().SoulSortSubOrder, descending))
                << "key " << key << (descending ? " descending" : " ascending");
        }

    Select(Listed().at(6));
    for (int page = 0; page < std::ssize(kPages); ++page)
    {
        Page(page);
        EXPECT_TRUE(Window().GetSoulTab(static_cast<MainSoulPanel::TabType>(page))->IsOpen());
        // Opening a page must close the one before it, so the four others are checked each time.
        for (int other = 0; other < std::ssize(kPages); ++other)
            if (other != page)
                EXPECT_FALSE(Window().GetSoulTab(static_cast<MainSoulPanel::TabType>(other))->IsOpen());
    }
}

// Each change is its request's merge: the soul's and the items' records are replaced, and the ones that the screens
// held before stay as they were.
TEST_F(SoulWindow, DressesSoulsByHandAndAutomaticallyAsTheServerAgrees)
{
    OpenFromLobby();
    // Both pointers stay the records of before any change for the whole test. Stored finds the
    // present ones through their IDs.
    const Shared<BaseSoulData> first = BareSoul(0);
    // Taken before anything is put on: once the first soul is dressed it is no longer bare, and
    // skip 1 would mean another soul.
    const Shared<BaseSoulData> second = BareSoul(1);
    ASSERT_TRUE(first && second);
    // Looks the item up at each call, so it gives the record of that moment, while a pointer kept
    // from it stays at the older one.
    const auto item = [](uint64_t id) { return State().GetItemData(id); };

    // The automatic choice dresses a bare soul, and its power rises.
    Select(first);
    Page(2);
    const int bare = ShownPower();
    Player.Tap("EquipPage/Actions/AutoEquip");
    // The weapon is in slot 0 of Equipments, and 0 in a slot means that nothing is worn there.
    Player.WaitUntil([&] { return Stored(first)->Equipments[0] != 0; }, "the weapon on");
    // Gives the window time to take over the new record before its power figure is read.
    Player.RunSeconds(1);
    EXPECT_GT(ShownPower(), bare);
    EXPECT_EQ(Shown(), Stored(first)) << "The window shows the soul's new record";
    EXPECT_TRUE(std::ranges::all_of(first->Equipments, [](uint64_t id) { return id == 0; }))
        << "The record of before the change stays as it was";
    Shots("equipment");

    // By hand: the worn weapon's slot, then another weapon over it, then off.
    Player.Tap("InfoTab/Equipment/Equip1");
    Player.Wait("WornEquip/Buttons/TakeOff");
    Shots("equipment-worn");
    // The swap needs a piece left in the list. Without one the branch is left out, and the worn
    // piece's dialog stays open for the take-off below.
    if (Window().GetSoulTab(MainSoulPanel::TabType::Equipment)->Owner().Get<SoulTabEquip>()->MaxItemCount() > 0)
    {
        const uint64_t before = Stored(first)->Equipments[0];
        const Shared<ItemData> worn = item(before);
        Player.Tap("EquipPage/Items/List/EquipListCell[0]");
        Player.Wait("ChosenEquip/Buttons/Equip");
        Shots("equipment-compare");
        Player.Tap("ChosenEquip/Buttons/Equip");
        Player.WaitUntil([&] { return Stored(first)->Equipments[0] != before; }, "the swap");
        // EquippedSoulID is 0 for a piece that no soul wears. The link has two ends, the soul's
        // slot and the item's record, and both must change together.
        EXPECT_EQ(item(before)->EquippedSoulID, 0);
        EXPECT_EQ(worn->EquippedSoulID, first->ProtoID) << "The item's record of before stays as it was";
        EXPECT_EQ(item(Stored(first)->Equipments[0])->EquippedSoulID, first->ProtoID);
        // Opens the worn piece's dialog again, so the take-off starts from the same screen with or
        // without the swap.
        Player.Tap("InfoTab/Equipment/Equip1");
    }
    // The ID has to be read now, because the slot holds 0 once the weapon is off.
    const uint64_t weapon = Stored(first)->Equipments[0];
    Player.Tap("WornEquip/Buttons/TakeOff");
    Player.WaitUntil([&] { return Stored(first)->Equipments[0] == 0; }, "the weapon off");
    EXPECT_EQ(item(weapon)->EquippedSoulID, 0);

    // One rune stack on two souls.
    Page(3);
    Shots("runes");
    Player.Tap("RunePage/Items/List/RuneListCell[0]");
    Player.Wait("ChosenRune/Buttons/Equip");
    Shots("rune-dialog");
    Player.Tap("ChosenRune/Buttons/Equip");
    AnswerYes();
    Player.WaitUntil([&] { return Stored(first)->Runes[0] != 0; }, "the rune in");
    const uint64_t stack = Stored(first)->Runes[0];
    Select(Stored(second));
    Page(3);
    const auto& runes = Window().Owner().FindDeep("RunePage/Items/List")->Get<ItemScrollView>()->CellData();
    // When the stack is not listed, find_if gives the end and at equals the size, which the
    // condition below tests for.
    const auto at =
        std::ranges::find_if(runes, [&](const auto& listed) { return listed->ID == stack; }) - runes.begin();
    if (at < std::ssize(runes))
    {
        Player.Tap("RunePage/Items/List/RuneListCell[" + std::to_string(at) + "]");
        Player.Tap("ChosenRune/Buttons/Equip");
        AnswerYes();
        // A rune slot names a stack and not a single rune, so two souls can hold the same ID at
        // once.
        Player.WaitUntil([&] { return Stored(second)->Runes[0] == stack; }, "the same stack in");
    }
    // Taken out again, for the gold of its level.
    const int gold = State().Gold;
    // The rune's prototype must be found while the slot still holds its ID, since the price below
    // depends on its level.
    const auto rune = item(Stored(second)->Runes[0])->ProtoAs<ProtoData::RuneItemProto>();
    ASSERT_TRUE(rune);
    Player.Tap("InfoTab/Runes/Rune1");
    Player.Tap("WornRune/Buttons/TakeOff");
    AnswerYes();
    Player.WaitUntil([&] { return Stored(second)->Runes[0] == 0; }, "the rune out");
    // The price is taken exactly once: the gold read before the tap less the amount for this
    // rune's level.
    EXPECT_EQ(State().Gold, gold - PriceRules::RuneTakeOutGold(DataManager::GameSettings(), rune->Level));
    // The client changes its own copy of the state by merging answers, so it is compared with the
    // server's after each group of changes.
    ExpectStateMatchesServer(Player);

    // A costume on and off.
    Page(4);
    Shots("costumes");
    Player.Tap("CostumePage/Items/List/EquipListCell[0]");
    Player.Tap("ChosenCostume/Buttons/Equip");
    // Gives the first filled slot, or the number of slots when all are empty, so below the size
    // means on and equal to it means off. For 0, 0, 55 it gives 2.
    const auto costumeSlot = [&] {
        const auto& costumes = Stored(second)->Costumes;
        return std::ranges::find_if(costumes, [](uint64_t id) { return id != 0; }) - costumes.begin();
    };
    Player.WaitUntil([&] { return costumeSlot() < std::ssize(Stored(second)->Costumes); }, "the costume on");
    Shots("costume-on");
    // Kept for the check after the take-off, when no slot names the costume any more.
    const uint64_t costume = Stored(second)->Costumes[costumeSlot()];
    EXPECT_EQ(item(costume)->EquippedSoulID, second->ProtoID);
    ExpectStateMatchesServer(Player);

    // The objects count from 1 and the slots from 0, so slot 2 is tapped as Costume3.
    Player.Tap("InfoTab/Costumes/Costume" + std::to_string(costumeSlot() + 1));
    Player.Tap("WornCostume/Buttons/TakeOff");
    Player.WaitUntil([&] { return costumeSlot() == std::ssize(Stored(second)->Costumes); }, "the costume off");
    EXPECT_EQ(item(costume)->EquippedSoulID, 0);
    ExpectStateMatchesServer(Player);
}

namespace
{
using Enumerations::EquipmentItemType;

// The item must exist and be equipment, as both results are used unchecked. Callers therefore rule
// out ID 0, an empty slot, first.
EquipmentItemType TypeOf(uint64_t id)
{
    return DataManager::UserData()->GetItemData(id)->ProtoAs<ProtoData::EquipmentItemProto>()->eSubType;
}

// Prototype IDs of three kinds that can share the pair, slots 3 and 4. The tests need three, to
// fill both slots with kinds other than the ring.
constexpr int kRing = 107001;
constexpr int kEarring = 105001;
constexpr int kNecklace = 106001;

// New free stacks of a first-tier accessory, strongest first, seen by the client only.
std::vector<Shared<ItemData>> Free(int protoId, int count = 3)
{
    // The counter is static, so two calls never give the same ID, even from different tests. The
    // first ID is 9'000'000'001.
    static uint64_t sNextId = 9'000'000'000;
    std::vector<Shared<ItemData>> items;
    for (int made = 0; made < count; ++made)
    {
        auto item = MakeShared<ItemData>();
        item->ID = ++sNextId;
        item->ProtoID = protoId;
        item->Count = 1;
        // The grade falls by one from 4, so three stacks get 4, 3 and 2. A count above five would
        // go below zero.
        item->Grade = 4 - made;
        // Goes straight into the client's state without a request, so the tests that use these
        // stacks do not compare the state with the server's.
        DataManager::UserData()->UpdateItem(item->ID, item);
        items.push_back(item);
    }
    return items;
}

// Edits the records in place, unlike a merge. A null item empties the slot, but the piece that was
// there keeps its EquippedSoulID, so the caller has to set that to 0 to free it.
void Wear(BaseSoulData& soul, int slot, const Shared<ItemData>& item)
{
    soul.Equipments.at(slot) = item ? item->ID : 0;
    if (item)
        item->EquippedSoulID = soul.ProtoID;
}
} // namespace

TEST_F(SoulWindow, TheAutomaticChoiceTakesTwoKindsForAPairAndSettlesOnABrokenOne)
{
    OpenFromLobby();
    const Shared<BaseSoulData> soul = BareSoul();
    ASSERT_TRUE(soul);
    // The result holds one item ID for each of five slots, with 0 where nothing is chosen: slot 0
    // is the weapon, 1 the armour, 3 and 4 the pair.
    const std::array<uint64_t, 5> bare = SoulTabEquip::ChooseBestEquipment(*soul);
    // TypeOf cannot take an ID of 0, so both slots of the pair must be filled before their kinds
    // are compared.
    ASSERT_NE(bare[3], 0u);
    ASSERT_NE(bare[4], 0u);
    EXPECT_NE(TypeOf(bare[3]), TypeOf(bare[4])) << "a pair never takes two of one kind";
    EXPECT_EQ(bare[1], 0u) << "armour for any class is not chosen";

    // Only the stacks made here are free from now on, on the client.
    for (const auto& [id, item] : DataManager::UserData()->Items)
        if (item->ProtoIs<ProtoData::EquipmentItemProto>() && item->EquippedSoulID == 0)
            item->EquippedSoulID = -1;
    // A pair that holds two rings while a better one is free would wait on itself for ever.
    const std::vector<Shared<ItemData>> rings = Free(kRing);
    // The soul wears the rings of grades 3 and 2 while the one of grade 4, rings[0], stays free.
    Wear(*soul, 3, rings[1]);
    Wear(*soul, 4, rings[2]);
    // The choice keeps both worn rings although a better one is free, so asking again gives the
    // same answer and the automatic choice comes to rest.
    const std::array<uint64_t, 5> stuck = SoulTabEquip::ChooseBestEquipment(*soul);
    EXPECT_EQ(stuck[3], rings[1]->ID);
    EXPECT_EQ(stuck[4], rings[2]->ID);

    // A single stack, so its grade is 4 and it is the only free piece of another kind made here.
    const std::vector<Shared<ItemData>> earrings = Free(kEarring, 1);
    // The best piece sits in the pair's second slot: the first waits a pass, then takes another kind.
    Wear(*soul, 3, nullptr);
    // Wear with null emptied the slot only. Without this line the ring would still count as worn
    // and could not compete for the place.
    rings[1]->EquippedSoulID = 0;
    Wear(*soul, 4, rings[0]);
    // The ring that rings[0] pushed out of slot 4 is released by hand for the same reason.
    rings[2]->EquippedSoulID = 0;
    const std::array<uint64_t, 5> waited = SoulTabEquip::ChooseBestEquipment(*soul);
    // The best ring keeps its slot. The ring of grade 3 is free for the first slot, but the
    // earring goes there, since a pair takes two kinds.
    EXPECT_EQ(waited[4], rings[0]->ID);
    EXPECT_EQ(waited[3], earrings[0]->ID);
}

// The pair's first slot, unless it holds another kind and the second is empty or holds the same kind.
TEST_F(SoulWindow, AnItemPutOnWithNoSlotChosenGoesToThePairsFirstSlotUnlessAnotherKindHoldsIt)
{
    OpenFromLobby();
    const Shared<BaseSoulData> soul = BareSoul();
    Select(soul);
    const std::vector<Shared<ItemData>> rings = Free(kRing, 2);
    const std::vector<Shared<ItemData>> earrings = Free(kEarring, 1);
    const std::vector<Shared<ItemData>> necklaces = Free(kNecklace, 1);
    auto& dialog = *Window().Owner().FindDeep("ChosenEquip")->Get<EquipDetailDialog>();
    // Dresses the pair with the two given pieces, opens the dialog on the free ring with -1, no
    // slot chosen, and returns the slot that SetupAutoWearItems settles on. Each call sets both
    // slots anew, so no case depends on the one before.
    const auto slotFor = [&](Shared<ItemData> third, Shared<ItemData> fourth) {
        Wear(*soul, 3, third);
        Wear(*soul, 4, fourth);
        dialog.Open(rings[0], false, -1, 0);
        dialog.SetupAutoWearItems();
        return dialog.SlotIndex();
    };
    EXPECT_EQ(slotFor(nullptr, nullptr), 3);
    EXPECT_EQ(slotFor(nullptr, rings[1]), 3) << "an empty first slot is taken";
    // The second slot is empty, yet the ring goes over the worn ring: beside it the pair would
    // hold two of one kind.
    EXPECT_EQ(slotFor(rings[1], nullptr), 3);
    // Another kind holds the first slot and the second is empty, so both can be worn.
    EXPECT_EQ(slotFor(earrings[0], nullptr), 4);
    // The ring already in the second slot is the one to replace, and the earring stays on.
    EXPECT_EQ(slotFor(earrings[0], rings[1]), 4);
    // Two other kinds fill the pair, so one has to give way, and it is the first.
    EXPECT_EQ(slotFor(earrings[0], necklaces[0]), 3);
}

// A new item that the player taps loses its mark: its record is replaced, and the list shows the new one.
TEST_F(SoulWindow, ATappedItemLosesItsNewMarkByANewRecord)
{
    OpenFromLobby();
    Select(BareSoul());
    Page(2);
    // A reference to the list's own data: the later reads of listed.front() see what the list
    // holds by then.
    const auto& listed = Window().Owner().FindDeep("EquipPage/Items/List")->Get<ItemScrollView>()->CellData();
    ASSERT_FALSE(listed.empty());
    // As a grant's merge stores it.
    const Shared<ItemData> granted = Merges::Changed(listed.front(), [](ItemData& item) { item.IsNewlyAdded = true; });
    // Written straight into the state, which tells no screen. Leaving the page and coming back
    // below makes the list read the items again.
    State().Items[granted->ID] = granted;
    Page(3);
    Page(2);
    // Fails if the list still held the record of before, and the checks on the mark below would
    // then say nothing.
    ASSERT_EQ(listed.front(), granted);
    Player.Wait("EquipPage/Items/List/EquipListCell[0]/New");

    Player.Tap("EquipPage/Items/List/EquipListCell[0]");
    Player.Wait("ChosenEquip/Buttons/Equip");
    EXPECT_FALSE(State().GetItemData(granted->ID)->IsNewlyAdded);
    EXPECT_TRUE(granted->IsNewlyAdded) << "The record of before stays as it was";
    // The page was not opened again after the tap, so the list itself took over the replaced
    // record.
    EXPECT_EQ(listed.front(), State().GetItemData(granted->ID));
    EXPECT_FALSE(Player.IsVisible("EquipPage/Items/List/EquipListCell[0]/New"));
}

// The worn item's dialog offers no dismantling; its compare dialog, opened as for a free item, does, and the server
// refuses to dismantle what a soul wears.
TEST_F(SoulWindow, AWornItemIsNeverDismantled)
{
    OpenFromLobby();
    const Shared<BaseSoulData> soul = BareSoul();
    Select(soul);
    Page(2);
    Player.Tap("EquipPage/Actions/AutoEquip");
    Player.WaitUntil([&] { return Stored(soul)->Equipments[0] != 0; }, "the weapon on");
    // The ID is kept to find the piece again after the refused request.
    const uint64_t weapon = Stored(soul)->Equipments[0];
    Player.Tap("InfoTab/Equipment/Equip1");
    Player.Wait("WornEquip/Steps/Compare");
    EXPECT_FALSE(Player.IsVisible("WornEquip/Buttons/Dismantle"));
    // Comparing opens the other dialog on the same worn piece, which is how its dismantle button
    // can be reached at all.
    Player.Tap("WornEquip/Steps/Compare");
    Player.Wait("ChosenEquip/Buttons/Equip");
    EXPECT_TRUE(Player.IsVisible("ChosenEquip/Buttons/Dismantle"));
    Player.Tap("ChosenEquip/Buttons/Dismantle");
    AnswerYes();
    // AnswerYes has waited for the question to go, so the popup found here under the same path is
    // the next one, the refusal.
    Player.Wait("GeneralPopup/Yes");
    Player.Tap("GeneralPopup/Yes");
    Player.WaitUntilGone("GeneralPopup/Yes");
    ASSERT_TRUE(DataManager::UserData()->GetItemData(weapon));
    EXPECT_EQ(DataManager::UserData()->GetItemData(weapon)->EquippedSoulID, soul->ProtoID);
    ExpectStateMatchesServer(Player);

    // Grade 0 has no factor: its powder is the tier's base, whatever its enchant level.
    const auto& settings = DataManager::GameSettings();
    // This item never enters the state. It carries just the prototype, grade and enchant level
    // that the amount is worked out from.
    ItemData plain;
    plain.ProtoID = DataManager::UserData()->GetItemData(Stored(soul)->Equipments[0])->ProtoID;
    plain.Grade = 0;
    plain.EnchantLevel = 3;
    // Tiers count from 1 and the table from 0, so a piece of tier 2 reads entry 1.
    EXPECT_EQ(EquipDetailDialog::GetMagicPowder(plain), settings.DismantleCountByTier.at(plain.Tier() - 1));
}

TEST(DismantlePowder, GrowsWithTheEnchantLevelByTheDataSetsRule)
{
    ProtoData::ProtoGameSettings settings;
    // Two entries, for tiers 1 and 2. The case of tier 3 lies past the end of the table and must
    // give 0 powder.
    settings.DismantleCountByTier = {4, 10};
    settings.DismantleEnchantByTier = {2, 5};
    // The factor is found by grade less one and multiplies only what enchanting adds. Tier 2,
    // grade 2, level 3 gives 10 + 7.5 x 1.5 = 21.25, cut to 21.
    settings.DismantleFactorByGrade = {1.0f, 1.5f};
    struct Case
    {
        // World and Other are the amounts expected with the last argument true and false.
        int Tier, Grade, Enchant, World, Other;
    };
    // 10 + 9 x 5 / 6 = 17.5 and 10 + 15 x 0.2 = 13, truncated; grade 0 has no factor.
    for (const Case& at : {Case{2, 1, 0, 10, 10}, Case{2, 1, 3, 17, 13}, Case{2, 2, 3, 21, 14}, Case{2, 0, 3, 10, 10},
                           Case{1, 1, 6, 16, 6}, Case{3, 1, 3, 0, 0}})
    {
        // With true the level counts squared: tier 1 at level 6 gives 4 + 36 x 2 / 6 = 16.
        EXPECT_EQ(settings.GetDismantlePowderCount(at.Tier, at.Grade, at.Enchant, true), at.World)
            << at.Tier << at.Grade << at.Enchant;
        // With false the level counts once, at a fifth: the same piece gives 4 + 6 x 2 x 0.2 =
        // 6.4, cut to 6.
        EXPECT_EQ(settings.GetDismantlePowderCount(at.Tier, at.Grade, at.Enchant, false), at.Other)
            << at.Tier << at.Grade << at.Enchant;
    }
}

TEST_F(SoulWindow, AFreeItemIsDismantledForPowderByTaps)
{
    OpenFromLobby();
    Select(BareSoul());
    Page(2);
    const auto tab = Window().GetSoulTab(MainSoulPanel::TabType::Equipment)->Owner().Get<SoulTabEquip>();
    ASSERT_GT(tab->MaxItemCount(), 0);
    // The reference follows the state, so its size below is the size after the dismantling, while
    // before keeps the number of now.
    const auto& items = DataManager::UserData()->Items;
    const size_t before = items.size();
    Player.Tap("EquipPage/Items/List/EquipListCell[0]");
    // Only the ID is kept, as it is what shows afterwards that the item is gone.
    const uint64_t chosen = Window().Owner().FindDeep("ChosenEquip")->Get<EquipDetailDialog>()->Item()->ID;

    // Answered no, the item stays.
    Player.Tap("ChosenEquip/Buttons/Dismantle");
    Shots("dismantle-question");
    Player.Tap("GeneralPopup/No");
    Player.WaitUntilGone("GeneralPopup/No");
    EXPECT_TRUE(DataManager::UserData()->GetItemData(chosen));

    // The powder is the kind and the amount that the question promised.
    const auto& item = *DataManager::UserData()->GetItemData(chosen);
    // The amount, the kind and the owned count are all worked out before the tap, since the item
    // leaves the state with it.
    const int promised = EquipDetailDialog::GetMagicPowder(item);
    const int powder = *item.ProtoAs<ProtoData::EquipmentItemProto>()->DismantlePowder(true);
    const int owned = DataManager::UserData()->GetItemCount(powder);
    Player.Tap("ChosenEquip/Buttons/Dismantle");
    AnswerYes();
    Player.Wait("RewardPopup");
    EXPECT_EQ(DataManager::UserData()->GetItemCount(powder), owned + promised);
    Shots("dismantle-reward");
    EXPECT_FALSE(DataManager::UserData()->GetItemData(chosen));
    EXPECT_FALSE(Player.IsVisible("ChosenEquip"));
    EXPECT_LE(items.size(), before) << "the powder joins a stack or takes the item's place";
    const auto& shown = Window().Owner().FindDeep("EquipPage/Items/List")->Get<ItemScrollView>()->CellData();
    // The list is checked as well as the state, because a cell left behind would still offer an
    // item that no longer exists.
    EXPECT_TRUE(std::ranges::none_of(shown, [&](const auto& item) { return item->ID == chosen; }));
    ExpectStateMatchesServer(Player);
}

TEST_F(SoulWindow, WhatAnItemAddsRisesOverTheModelAsItGoesOn)
{
    OpenFromLobby();
    const Shared<BaseSoulData> soul = BareSoul();
    Select(soul);
    Page(2);
    const auto& listed = Window().Owner().FindDeep("EquipPage/Items/List")->Get<ItemScrollView>()->CellData();
    // The piece needs a property, or there is no text to show, and a minimum level that the soul
    // has reached, or it could not be put on.
    const auto with = std::ranges::find_if(listed, [&](const Shared<ItemData>& item) {
        return item->GetPropertiesCount() > 0 &&
               item->ProtoAs<ProtoData::EquipmentItemProto>()->MinEquipLevel <= soul->Level;
    });
    ASSERT_NE(with, listed.end());
    // Held by a pointer of its own, as putting the piece on changes the list that the iterator
    // points into.
    const Shared<ItemData> item = *with;
    // Entries of type None are empty places among the properties and give no text, so the first
    // real one is looked for.
    const auto first = std::ranges::find_if(item->Properties, [](const ItemData::Property& property) {
        return property.Type != Enumerations::ItemPropertyType::None;
    });
    const std::string text = DescriptionStringHelper::BuildPropertyString(first->Type, first->Value());
    Player.Tap("EquipPage/Items/List/EquipListCell[" + std::to_string(with - listed.begin()) + "]");
    Player.Tap("ChosenEquip/Buttons/Equip");
    Player.Wait("InfoTab/Picture/StatTexts/\"" + text + "\"", 3);
    Shots("equipment-stat-texts");
}

TEST_F(SoulWindow, TheDialogOffersTheGrowthThatTheItemsTierAllows)
{
    OpenFromLobby();
    Page(2);
    auto& dialog = *Window().Owner().FindDeep("ChosenEquip")->Get<EquipDetailDialog>();
    const auto& maxLevels = DataManager::GameSettings().MaxEnchantLevel;
    // Gives the first equipment prototype of the tier, or 0 when the data has none, which each
    // case checks before it goes on.
    const auto ofTier = [](int tier) {
        for (const auto& proto : DataManager::Items().Values())
            if (const auto equipment = proto.As<ProtoData::EquipmentItemProto>(); equipment && equipment->Tier == tier)
                return equipment->ID;
        return 0;
    };
    struct Case
    {
        int Tier, Grade, EnchantBelowMax, T4;
        // What the dialog should show. EnchantTappable matters only where Enchant is true: a piece
        // at its maximum keeps the button, but it cannot be tapped.
        bool Enchant, EnchantTappable, Options, Upgrade;
    };
    // Enchant levels are counted down from the tier's maximum.
    for (const Case& at : {Case{1, 1, 1, 1, false, true, false, false}, Case{2, 1, 0, 1, true, false, false, false},
                           Case{2, 1, 1, 1, true, true, false, false}, Case{3, 2, 0, 1, true, false, true, true},
                           Case{3, 2, 0, 0, true, false, true, false}, Case{3, 1, 0, 1, true, false, true, false}})
    {
        SCOPED_TRACE(fmt::format("tier {} grade {} below max {} t4 {}", at.Tier, at.Grade, at.EnchantBelowMax, at.T4));
        const int proto = ofTier(at.Tier);
        ASSERT_NE(proto, 0);
        auto item = MakeShared<ItemData>();
        // Lies apart from the IDs that Free gives out. The item is handed to the dialog directly
        // and is not stored in the state.
        item->ID = 9'100'000'000 + at.Tier;
        item->ProtoID = proto;
        item->Count = 1;
        item->Grade = at.Grade;
        // Taken from the data so that the cases hold whatever the maximum is: with a maximum of
        // 10, one below gives level 9.
        item->EnchantLevel = maxLevels.at(at.Tier - 1) - at.EnchantBelowMax;
        // Belongs to the whole client and is set before the dialog opens. The same piece of tier 3
        // and grade 2 must show the upgrade with 1 and hide it with 0; at grade 1 it stays hidden
        // even with 1.
        DataManager::ItemT4 = at.T4;
        dialog.Open(item, false, -1, 0);
        Player.RunFrames(2);
        EXPECT_EQ(Player.IsVisible("ChosenEquip/Enchant"), at.Enchant);
        // Asking for the button's state makes sense only where the button is shown.
        if (at.Enchant)
            EXPECT_EQ(Named("ChosenEquip").FindDeep("Enchant")->Get<Button>()->Interactable, at.EnchantTappable);
        EXPECT_EQ(Player.IsVisible("ChosenEquip/Options"), at.Options);
        EXPECT_EQ(Player.IsVisible("ChosenEquip/Upgrade"), at.Upgrade);
        if (at.Upgrade)
            Shots("equipment-growth-buttons");
    }
}

TEST_F(SoulWindow, DialogLinesFollowTheItemShown)
{
    OpenFromLobby();
    Select(BareSoul());
    Page(2);
    auto& dialog = *Window().Owner().FindDeep("ChosenEquip")->Get<EquipDetailDialog>();
    // Counts the visible lines: each true adds 1. The dialog has four of them, so a piece with
    // more properties shows four.
    const auto lines = [&] {
        int shown = 0;
        for (int line = 1; line <= 4; ++line)
            shown += Player.IsVisible("ChosenEquip/RandomOptions/Property" + std::to_string(line));
        return shown;
    };
    std::vector<Shared<ItemData>> items;
    for (const auto& [id, item] : DataManager::UserData()->Items)
        if (item->ProtoIs<ProtoData::EquipmentItemProto>())
            items.push_back(item);
    // Fewest properties first, so the front and the back are the two extremes the test needs.
    std::ranges::sort(items, {}, [](const auto& item) { return item->GetPropertiesCount(); });
    // With equal counts a line left over from the first piece could not be noticed.
    ASSERT_LT(items.front()->GetPropertiesCount(), items.back()->GetPropertiesCount());
    // The fuller piece is opened first, because only then can the second opening leave lines
    // behind.
    dialog.Open(items.back(), false, -1, 0);
    Player.RunFrames(2);
    EXPECT_EQ(lines(), std::min(items.back()->GetPropertiesCount(), 4));
    dialog.Open(items.front(), false, -1, 0);
    Player.RunFrames(2);
    EXPECT_EQ(lines(), items.front()->GetPropertiesCount()) << "no line of the item before stays";
}

// The dialog's lines as the item has them: the minimum level red while the soul is below it, the expiry of an item
// that expires in the device's day, the sub-property of one that has it, and two pages of properties.
TEST_F(SoulWindow, TheDialogShowsTheLinesThatTheItemHas)
{
    OpenFromLobby();
    const Shared<BaseSoulData> soul = BareSoul();
    Select(soul);
    Page(2);
    auto& dialog = *Window().Owner().FindDeep("ChosenEquip")->Get<EquipDetailDialog>();
    // Takes a whole entry of the item map. The word template is needed because the entry's type is
    // known only when the lambda is used.
    const auto withProperty = [](const auto& entry) {
        return entry.second->template ProtoIs<ProtoData::EquipmentItemProto>() &&
               entry.second->GetPropertiesCount() > 0;
    };
    const auto& items = DataManager::UserData()->Items;
    const auto found = std::ranges::find_if(items, withProperty);
    ASSERT_NE(found, items.end());
    const Shared<ItemData> base = found->second;
    // Its type and level serve as the sub-property below, so that case uses values that a real
    // item has.
    const ItemData::Property& first = *std::ranges::find_if(
        base->Properties, [](const auto& property) { return property.Type != Enumerations::ItemPropertyType::None; });
    struct Case
    {
        const char* Name;
        // Each flag changes one thing against the plain case, so a failure points to a single line
        // of the dialog.
        bool TooYoung, Expires, Sub;
    };
    for (const auto& [name, tooYoung, expires, sub] :
         {Case{"plain", false, false, false}, Case{"too young", true, false, false},
          Case{"expiring", false, true, false}, Case{"sub-property", false, false, true}})
    {
        SCOPED_TRACE(name);
        // A copy, so the owned piece keeps its own expiry and sub-property and can be opened
        // unchanged at the end.
        auto item = MakeShared<ItemData>(*base);
        const int needed = item->ProtoAs<ProtoData::EquipmentItemProto>()->MinEquipLevel;
        // The shown soul's own record, one level below the piece or at it.
        soul->Level = tooYoung ? needed - 1 : std::max(needed, 1);
        if (expires)
            item->ExpireDate = DateTime(2031, 4, 9, 12, 0, 0);
        item->SubPropertyType = sub ? first.Type : Enumerations::ItemPropertyType::None;
        item->SubPropertyLevel = sub ? first.Level : 0;
        // The copied properties still name the original item as their parent, so each is pointed
        // at the copy before the dialog reads it.
        for (auto& property : item->Properties)
            property.ParentData = item;
        dialog.Open(item, false, -1, 0);
        Player.RunFrames(2);
        const auto proto = item->ProtoAs<ProtoData::EquipmentItemProto>();
        EXPECT_EQ(Player.Read("ChosenEquip/Info/MinLevel/Value"), std::to_string(proto->MinEquipLevel));
        // The colour is checked in each case, so red must also go away again for a soul that is
        // old enough.
        EXPECT_EQ(The<Label>("ChosenEquip/Info/MinLevel/Value").GetColor(),
                  tooYoung ? Theme::ColorNamed("red") : Color::White());
        EXPECT_EQ(Player.IsVisible("ChosenEquip/Info/Expiry"), expires);
        if (expires)
        {
            // The expected text uses the local day, as the date can change with the zone: twelve
            // hours ahead of UTC, noon of the 9th is already the 10th. Month and day stand without
            // leading zeros.
            const DateTime local = item->ExpireDate->ToLocal();
            EXPECT_EQ(Player.Read("ChosenEquip/Info/Expiry"), fmt::format("{} : {}-{}-{}", StringTable::GetString(3176),
                                                                          local.Year(), local.Month(), local.Day()));
        }
        EXPECT_EQ(Player.IsVisible("ChosenEquip/Info/SubOption"), sub);
        if (sub)
            EXPECT_EQ(Player.Read("ChosenEquip/Info/SubOption"),
                      DescriptionStringHelper::BuildPropertyString(item->SubPropertyType, item->SubPropertyValue()));
    }

    // Page 0 holds the random properties, the other page the tier-four ones; every opening starts on page 0.
    EXPECT_TRUE(Player.IsVisible("ChosenEquip/Info/RandomOptions/Property1"));
    // Leaves the dialog on the second page, so the opening below can prove that the choice is not
    // carried over.
    Player.Tap("ChosenEquip/Info/OptionTabs/TierFour");
    EXPECT_FALSE(Player.IsVisible("ChosenEquip/Info/RandomOptions"));
    EXPECT_TRUE(Named("ChosenEquip").FindDeep("TierFourOptions")->IsActive());
    // A piece without tier-four properties shows an empty page, with no text of its own.
    EXPECT_FALSE(Player.IsVisible(Driver::Text(StringTable::GetString(1180156))));
    Shots("equipment-tier-four-page");
    dialog.Open(base, false, -1, 0);
    Player.RunFrames(1);
    EXPECT_TRUE(Player.IsVisible("ChosenEquip/Info/RandomOptions/Property1"));
    EXPECT_FALSE(Named("ChosenEquip").FindDeep("TierFourOptions")->IsActive());
}

// Enchanting a +10 third-tier piece of grade two or more goes on to its tier-four upgrade, anything below tier four to
// single enchanting; either way the dialog hides at once.
TEST_F(SoulWindow, TheEnchantButtonLeadsByTheItemsTierAndLevel)
{
    OpenFromLobby();
    Page(2);
    auto& dialog = *Window().Owner().FindDeep("ChosenEquip")->Get<EquipDetailDialog>();
    // The first match of each kind in the player's items; both must exist or the test stops.
    Shared<ItemData> ready, plain;
    for (const auto& [id, item] : DataManager::UserData()->Items)
    {
        if (!item->ProtoIs<ProtoData::EquipmentItemProto>())
            continue;
        // HasUpgradeRow makes sure that the data knows an upgrade for this piece, in addition to
        // tier, grade and level.
        if (!ready && item->Tier() == 3 && item->Grade >= 2 && item->EnchantLevel == 10 &&
            ItemOpeners::HasUpgradeRow(*item))
            ready = item;
        // Below level 10, so that there is still something to enchant.
        if (!plain && item->Tier() < 3 && item->EnchantLevel < 10)
            plain = item;
    }
    ASSERT_TRUE(ready);
    ASSERT_TRUE(plain);
    struct Case
    {
        Shared<ItemData> Item;
        const char* Popup;
    };
    for (const auto& [item, popup] : {Case{ready, "PopupItemT4Upgrade"}, Case{plain, "PopupItemEnchant"}})
    {
        dialog.Open(item, false, -1, 0);
        Player.RunFrames(1);
        // The handler is called directly, with one frame after it, so the check sees whether the
        // dialog hides at once and not only when the popup has come.
        dialog.OnClickEnchant();
        Player.RunFrames(1);
        EXPECT_FALSE(Player.IsVisible("ChosenEquip")) << popup;
        Player.Wait(popup);
        Player.Back();
        // The popup must be gone before the next case opens the dialog.
        Player.WaitUntilGone(popup);
    }
}

// The wait for the inventory: the piece chosen there for dismantling, and the soul window shown again afterwards.
TEST_F(SoulWindow, TheWaitForTheInventoryChoosesThePieceAndReturns)
{
    OpenFromLobby();
    Select(BareSoul());
    Page(2);
    Player.Tap("EquipPage/Items/List/EquipListCell[0]");
    auto& dialog = *Window().Owner().FindDeep("ChosenEquip")->Get<EquipDetailDialog>();
    // Kept because the dialog is hidden on the way to the inventory, and the last check asks for
    // this piece.
    const Shared<ItemData> piece = dialog.Item();
    // The wait is a coroutine that runs on the window. Nothing of it is awaited here; its effects
    // are followed on the screen.
    Window().Start(dialog.CoWaitForInventory());
    Player.Wait("PanelInventory/Tab/Bag");
    // The guide may or may not appear, so it is confirmed only when it stands in the way.
    if (Player.IsVisible("PopupItemT4Guide/Confirm"))
        Player.Tap("PopupItemT4Guide/Confirm");
    EXPECT_FALSE(Player.IsVisible("ChosenEquip"));
    EXPECT_TRUE(Player.IsVisible("Select/Dismantle"));
    // The piece from the dialog is already counted as the one chosen out of the fifty allowed.
    EXPECT_EQ(Player.Read("Select/Dismantle"), fmt::format("{} (1/50)", StringTable::GetString(596)));
    Player.Back();
    Player.Back();
    Player.WaitUntilGone("PanelInventory/Tab/Bag");
    Player.Wait("PanelSoul/InfoTab");
    // Going back must leave the chosen piece where it was.
    EXPECT_TRUE(DataManager::UserData()->GetItemData(piece->ID));
}

TEST_F(SoulWindow, TheLeaderChangesOnTheServerEvenWhenAnotherSoulIsShownBeforeTheAnswer)
{
    OpenFromLobby();
    const Shared<BaseSoulData> leader = BareSoul();
    const Shared<BaseSoulData> other = BareSoul(1);
    Select(leader);
    Player.Tap("InfoTab/Leader/MakeLeader");
    // Follows the request with no wait, so another soul can already be shown when the answer
    // comes.
    Select(other);
    // A reference to the live map, so the wait below sees the change as soon as it is merged.
    const auto& leaders = DataManager::UserData()->LeaderSoulInfos;
    Player.WaitUntil([&] { return leaders.at(CharacterType::ALL)->ProtoID == leader->ProtoID; }, "the new leader");
    EXPECT_TRUE(Player.IsVisible("InfoTab/Leader/MakeLeader")) << "the soul shown is not the leader";
    // The pointer from the start still finds the card, so a change of leader has to leave the
    // soul's own record in place.
    Select(leader);
    EXPECT_TRUE(Player.IsVisible("InfoTab/Leader/IsLeader"));
    EXPECT_FALSE(Player.IsVisible("InfoTab/Leader/MakeLeader"));
    ExpectStateMatchesServer(Player);
}

TEST_F(SoulWindow, StatAndSkillPagesStandWhereTheLessonsPoint)
{
    OpenFromLobby();
    Select(BareSoul());
    Page(0);
    const BaseSoulData& soul = *Shown();
    EXPECT_THAT(Player.Read("StatPage/Heading/Level"), testing::HasSubstr(std::to_string(soul.Level)));
    EXPECT_TRUE(Player.IsVisible("StatPage/Stats/PhysicalAttack/Value"));
    Shots("stats");
    Page(1);
    Shots("skills");
    // Centre-origin canvas points, y up, that the lessons' frames are laid at.
    const auto at = [](float x, float y) { return Vec2(640 + x, 360 - y); };
    for (const auto& [target, point] :
         {std::pair("PageTabs/Skills", at(190, 246)), std::pair("SkillPage/Passive/Upgrade", at(549, 34)),
          std::pair("SkillPage/Active1/Upgrade", at(549, -77)), std::pair("SkillPage/Active2/Upgrade", at(549, -184))})
    {
        const Vec2 found = Player.Locate(target);
        // Ten units either way are allowed; a control moved further would stand outside the frame
        // that a lesson draws around it.
        EXPECT_NEAR(found.x, point.x, 10) << target;
        EXPECT_NEAR(found.y, point.y, 10) << target;
    }
}

// Longer labels fill the page tabs, so the badges stand clear of their text at the tabs' corners.
TEST_F(SoulWindow, ThePageTabsBadgesLeaveTheirLabelsReadableInEveryLanguage)
{
    for (const SupportedLanguage language : {SupportedLanguage::AR, SupportedLanguage::DE})
    {
        // Set before the window is opened, so that its labels are built in this language.
        LocalizationBase::SetLanguage(language);
        OpenFromLobby();
        for (const std::string_view tab : {"Stats", "Skills"})
        {
            const std::string path = "PageTabs/" + std::string(tab);
            // The two tabs carry differently named badges: Stats the one for an upgrade, Skills
            // the one for something new.
            Object& badge = Named(path + (tab == "Stats" ? "/Upgrade" : "/New"));
            // A hidden badge would make the comparison below meaningless, so this player's state
            // has to show both.
            ASSERT_TRUE(badge.IsActiveInScene()) << path;
            // The label stands as tall as the tab; its lines are centred in it.
            Rect text = The<UiRect>(path + "/Label").ScreenRect();
            // The label's rectangle is cut down to the text itself. For a label from 100 to 160
            // whose text is 40 high, the middle is 130 and the text runs from 110 to 150.
            const float middle = (text.Min.y + text.Max.y) / 2;
            const float half = The<Label>(path + "/Label").PreferredHeight(text.Width()) / 2;
            text.Min.y = middle - half;
            text.Max.y = middle + half;
            const Rect place = badge.Get<UiRect>()->ScreenRect();
            EXPECT_TRUE(place.Intersection(text).IsEmpty()) << EnumName(language) << ' ' << path;
        }
        // Neighbouring labels never run together into one phrase.
        const auto textOf = [](std::string_view tab) {
            const std::string path = "PageTabs/" + std::string(tab) + "/Label";
            const Rect area = The<UiRect>(path).ScreenRect();
            // The same for the width, capped at the label's own: a text of 60 centred at 200 runs
            // from 170 to 230.
            const float half = std::min(The<Label>(path).PreferredWidth(), area.Width()) / 2;
            return std::pair(area.Center().x - half, area.Center().x + half);
        };
        constexpr std::string_view kTabs[] = {"Stats", "Skills", "Equipment", "Runes", "Costumes"};
        // Each tab is compared with the one on its left, from the second on, and the gap between
        // their texts must be more than 8.
        for (size_t tab = 1; tab < std::size(kTabs); ++tab)
            EXPECT_LT(textOf(kTabs[tab - 1]).second + 8, textOf(kTabs[tab]).first)
                << EnumName(language) << ' ' << kTabs[tab];
        // Returns to the lobby, from which the next language opens the window again.
        Player.Back();
    }
}

// Every stat's name fits its place at its own size, in every language and at every shape: none is drawn smaller than
// the names beside it.
TEST_F(SoulWindow, TheStatNamesKeepTheirSizeInEveryLanguage)
{
    // These are object names used in paths, so they must be spelled just as the scene spells them.
    constexpr std::string_view kStats[] = {
        "PhysicalAttack", "MagicalAttack", "PhysicalDefence",    "MagicalDefence", "Hp", "HitRate", "Dodge",
        "Critical",       "AttackSpeed",   "CriticalMultiplier", "DefencePenerate"};
    for (const SupportedLanguage language : EnumValues<SupportedLanguage>())
    {
        LocalizationBase::SetLanguage(language);
        OpenFromLobby();
        Page(0);
        // A 16:9 screen, a narrower 4:3 one and a very wide one.
        for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)})
        {
            Player.Resize(width, height);
            Player.RunFrames();
            for (const std::string_view stat : kStats)
            {
                const std::string path = "StatPage/Stats/" + std::string(stat) + "/Caption";
                Label& caption = The<Label>(path);
                // PreferredWidth is what the text needs at its own size. Half a unit is left for
                // rounding.
                EXPECT_LE(caption.PreferredWidth(), The<UiRect>(path).Width() + 0.5f)
                    << EnumName(language) << ' ' << width << 'x' << height << ' ' << stat << " \"" << caption.Text()
                    << '"';
            }
        }
        // The usual size comes back before the window closes, so the next language starts from the
        // same screen.
        Player.Resize(1280, 720);
        Player.Back();
    }
    // The language outlives the window, so English is put back for whatever runs next.
    LocalizationBase::SetLanguage(SupportedLanguage::EN);
}

// The list shows its four columns of cards whole, at every shape.
TEST_F(SoulWindow, TheListShowsEveryColumnWhole)
{
    OpenFromLobby();
    const Object& list = *Window().Owner().FindDeep("Souls");
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)})
    {
        Player.Resize(width, height);
        Player.RunFrames(2);
        const Rect view = list.Get<UiRect>()->ScreenRect();
        int shown = 0;
        // The list keeps a set of cells and reuses them, and those not in use at the moment are
        // inactive and have no place to check.
        for (const Ref<Recycling::RecyclingCell>& cell : list.Get<SoulScrollView>()->CellObjects())
        {
            if (!cell->Owner().IsActiveInScene())
                continue;
            ++shown;
            const Rect place = cell->Owner().Get<UiRect>()->ScreenRect();
            // Only the left and right edges count: the list scrolls up and down, so a row may be
            // cut at the top or bottom.
            EXPECT_GE(place.Min.x, view.Min.x) << cell->DataIndex << ' ' << width;
            EXPECT_LE(place.Max.x, view.Max.x) << cell->DataIndex << ' ' << width;
        }
        // Without this an empty list would pass, as the loop would have nothing to compare.
        EXPECT_GE(shown, 4) << width;
    }
    Player.Resize(1280, 720);
}

namespace
{
// The name of the object that a model from the bundle becomes.
std::string ModelObjectName(const std::string& bundle, const std::string& name)
{
    const Shared<Template> model = BundleManager::LoadFromAssetBundle<Template>(bundle, name);
    // The result is empty when the bundle gives no model. Otherwise the suffix is added as it
    // stands on a placed copy: Sword becomes Sword(Clone).
    return model ? model->Prototype().Name() + "(Clone)" : std::string();
}

// Counts the direct children that carry a BattleActor. The tests expect 1, which shows that a
// change of model leaves no earlier one beside the new.
int ModelsOn(const SoulCharacterViewer& viewer)
{
    int models = 0;
    for (const Ref<Object>& child : viewer.Owner().Children())
        models += child->Get<BattleActor>() != nullptr;
    return models;
}
} // namespace

TEST_F(SoulWindow, TheModelChangesItsWeaponAndCostumeAsTheyGoOn)
{
    OpenFromLobby();
    const Shared<BaseSoulData> soul = BareSoul();
    Select(soul);
    const Ref<SoulCharacterViewer> viewer = SoulCharacterViewer::Instance();
    ASSERT_TRUE(viewer);
    // Both conditions are needed: a model alone could still be that of the soul shown before.
    Player.WaitUntil([&] { return viewer->Model() && viewer->ShownSoul() == soul; }, "the model");
    // Worked out from the record without a weapon, so this is the model the soul holds when
    // nothing is put on.
    const std::string plain = ModelObjectName(BundleNames::Weapon, SoulCharacterViewer::WeaponModelName(*soul));
    ASSERT_FALSE(plain.empty());
    EXPECT_TRUE(viewer->Model()->Owner().FindDeep(plain));

    Page(2);
    Player.Tap("EquipPage/Actions/AutoEquip");
    Player.WaitUntil([&] { return Stored(soul)->Equipments[0] != 0; }, "the weapon on");
    Player.RunFrames(3);
    const std::string worn = ModelObjectName(BundleNames::Weapon, SoulCharacterViewer::WeaponModelName(*Stored(soul)));
    // If both names were the same, the two checks below would contradict each other.
    ASSERT_NE(worn, plain);
    EXPECT_TRUE(viewer->Model()->Owner().FindDeep(worn)) << worn;
    // The new weapon must take the place of the old one and not join it.
    EXPECT_FALSE(viewer->Model()->Owner().FindDeep(plain));

    Page(4);
    Player.Tap("CostumePage/Items/List/EquipListCell[0]");
    Player.Tap("ChosenCostume/Buttons/Equip");
    Player.WaitUntil([&] { return std::ranges::any_of(Stored(soul)->Costumes, [](uint64_t id) { return id != 0; }); },
                     "the costume on");
    // The viewer may stand without a model while a costume is changed, so the pointer is waited
    // for before it is used.
    Player.WaitUntil([&] { return viewer->Model() != nullptr; }, "the model again");
    Player.RunFrames(3);
    const auto slot = std::ranges::find_if(Stored(soul)->Costumes, [](uint64_t id) { return id != 0; }) -
                      Stored(soul)->Costumes.begin();
    const auto costume =
        Stored(soul)->GetCostumeItemAtSlot(static_cast<int>(slot))->ProtoAs<ProtoData::CostumeItemProto>();
    // For a HEAD costume no object of that name is looked for; the count of models below is
    // checked for every type.
    if (costume->SubType != Enumerations::CostumeType::HEAD)
        EXPECT_TRUE(viewer->Model()->Owner().FindDeep(ModelObjectName(BundleNames::Costume, costume->TemplateName)));
    EXPECT_EQ(ModelsOn(*viewer), 1);
}

// Comparing keeps the costume slot that the tab shows.
TEST_F(SoulWindow, ACostumeComparedKeepsItsSlot)
{
    OpenFromLobby();
    const Shared<BaseSoulData> soul = BareSoul();
    Select(soul);
    Page(4);
    auto& tab = The<SoulTabCostume>("CostumePage");
    Player.Tap("CostumePage/Items/List/EquipListCell[0]");
    // Which costume heads the list depends on what the player owns, so its slot is worked out from
    // its own type.
    const auto type = The<CostumeDetailDialog>("ChosenCostume").Item()->ProtoAs<ProtoData::CostumeItemProto>()->SubType;
    const int slot = InterfaceUtility::GetCostumeIndexAtSlot(type);
    // Opens the tab again with that slot chosen, after which the same tap has to carry the slot
    // into the dialog.
    tab.Open(soul, slot, false, false);
    Player.Tap("CostumePage/Items/List/EquipListCell[0]");
    EXPECT_EQ(The<CostumeDetailDialog>("ChosenCostume").SlotIndex(), slot);
    Player.Tap("ChosenCostume/Compare");
    EXPECT_EQ(The<CostumeDetailDialog>("WornCostume").SlotIndex(), slot);
}

// A part taken off leaves the model standing without it; a full costume taken off brings back the plain model.
TEST_F(SoulWindow, ACostumeTakenOffLeavesTheRestOfTheModel)
{
    OpenFromLobby();
    const Shared<BaseSoulData> soul = BareSoul();
    Select(soul);
    const Ref<SoulCharacterViewer> viewer = SoulCharacterViewer::Instance();
    Page(4);
    Player.Tap("CostumePage/Items/List/EquipListCell[0]");
    Player.Tap("ChosenCostume/Buttons/Equip");
    Player.WaitUntil([&] { return std::ranges::any_of(Stored(soul)->Costumes, [](uint64_t id) { return id != 0; }); },
                     "the costume on");
    // Found from the state after the costume is on, since the test does not know beforehand which
    // slot the piece takes.
    const int slot =
        static_cast<int>(std::ranges::find_if(Stored(soul)->Costumes, [](uint64_t id) { return id != 0; }) -
                         Stored(soul)->Costumes.begin());
    const auto costume = Stored(soul)->GetCostumeItemAtSlot(slot)->ProtoAs<ProtoData::CostumeItemProto>();
    Player.WaitUntil([&] { return viewer->Model() != nullptr; }, "the model");
    Player.RunFrames(3);
    // Kept only to compare addresses. It is never followed, as the actor may be gone by then.
    const BattleActor* worn = viewer->Model().Get();
    // Shows the tab on the worn costume's slot, from which the take-off can be tapped.
    The<SoulTabCostume>("CostumePage").Open(Stored(soul), slot, true, false);
    Player.Tap("WornCostume/Buttons/TakeOff");
    Player.WaitUntil([&] { return Stored(soul)->Costumes.at(slot) == 0; }, "the costume off");
    Player.WaitUntil([&] { return viewer->Model() != nullptr; }, "the model again");
    Player.RunFrames(3);
    // A full costume is a model of its own, so taking it off must build another actor, while a
    // part is removed from the actor that stands.
    if (costume->SubType == Enumerations::CostumeType::FULL)
        EXPECT_NE(viewer->Model().Get(), worn);
    else
    {
        EXPECT_EQ(viewer->Model().Get(), worn) << "The part comes off the model that stands.";
        EXPECT_FALSE(viewer->Model()->Owner().FindDeep(ModelObjectName(BundleNames::Costume, costume->TemplateName)));
    }
    EXPECT_EQ(ModelsOn(*viewer), 1);
}

TEST_F(SoulWindow, AnOwnedSoulShownWhileAPrototypeLoadsStandsAlone)
{
    OpenFromLobby();
    const Ref<SoulCharacterViewer> viewer = SoulCharacterViewer::Instance();
    const Shared<BaseSoulData> soul = BareSoul();
    // Starts showing another soul by its prototype, and the owned soul is asked for at once,
    // before any frame has run.
    viewer->Show(BareSoul(1)->Proto(), nullptr);
    viewer->Show(soul, nullptr, nullptr);
    // Gives both requests time to end. A late result of the first would then show as a second
    // model or as the wrong soul.
    Player.RunFrames(4);
    EXPECT_EQ(ModelsOn(*viewer), 1);
    EXPECT_EQ(viewer->ShownSoul(), soul);
}

TEST_F(SoulWindow, OpenedFromTeamFormationItHeadsTheListWithThatTeam)
{
    EnterLobby();
    SoulOpeners::OpenTeamSetting(0, Enumerations::StageType::NONE);
    Player.Tap("Formation/Team/Slots/Slot2");
    Player.Tap("Overlay/Slot2/Buttons/Info");
    Player.Wait("PanelSoul/InfoTab");
    const auto& team = DataManager::UserData()->Parties.at("1")->SoulIDs;
    std::vector<int> members;
    for (const int id : team)
        if (id != 0)
            members.push_back(id);
    ASSERT_FALSE(members.empty());
    // The chosen soul first, then the rest of the team in its order.
    EXPECT_EQ(Shown()->ProtoID, team[1] != 0 ? team[1] : members.front());
    std::vector<int> head;
    for (size_t place = 0; place < members.size(); ++place)
        head.push_back(Listed().at(place)->ProtoID);
    // Compared without order, as the chosen soul may stand ahead of its place in the team.
    EXPECT_THAT(head, testing::UnorderedElementsAreArray(members));
    EXPECT_TRUE(Window().IsModifyingTeam());
    Player.Back();
    // One step back leads to the formation that the window was opened from, and not to the lobby.
    Player.Wait("Formation/Team/Slots/Slot2");
}

// A rune that expires says when, as a piece of equipment does; the rune dialog used to have no such line.
TEST_F(SoulWindow, TheRuneDialogShowsTheExpiryOfARuneThatExpires)
{
    OpenFromLobby();
    Page(3);
    auto& dialog = *Window().Owner().FindDeep("ChosenRune")->Get<RuneDetailDialog>();
    const auto found = std::ranges::find_if(DataManager::UserData()->Items, [](const auto& entry) {
        return entry.second->template ProtoIs<ProtoData::RuneItemProto>();
    });
    ASSERT_NE(found, DataManager::UserData()->Items.end());
    // A copy, so the expiry set below does not reach the player's own rune.
    auto rune = MakeShared<ItemData>(*found->second);
    dialog.Open(rune, false, 0);
    Player.RunFrames(2);
    EXPECT_FALSE(Player.IsVisible("ChosenRune/Expiry"));
    // The dialog already holds this record, but it is opened again so that the line is built from
    // the new value.
    rune->ExpireDate = DateTime(2031, 4, 9, 12, 0, 0);
    dialog.Open(rune, false, 0);
    Player.RunFrames(2);
    const DateTime local = rune->ExpireDate->ToLocal();
    EXPECT_EQ(Player.Read("ChosenRune/Expiry"),
              fmt::format("{} : {}-{}-{}", StringTable::GetString(3176), local.Year(), local.Month(), local.Day()));
}

TEST_F(SoulWindow, ARuneSlotAboveTheSoulsLevelSaysWhenItOpens)
{
    OpenFromLobby();
    // The tap below goes to Rune5, so the last entry of the table has to be the fifth slot's
    // level.
    const int last = DataManager::GameSettings().RuneSlotUnlockLv.back();
    // The message appears only for a soul still below that level, so the list is searched for one.
    const auto low = std::ranges::find_if(Listed(), [&](const auto& soul) { return soul->Level < last; });
    ASSERT_NE(low, Listed().end());
    Select(*low);
    Player.Tap("InfoTab/Runes/Rune5");
    Player.Wait(Driver::Text("This slot opens at level " + std::to_string(last) + "."));
    // The stat page is the one the window opens with, and a tap on a closed slot must not lead to
    // the rune page.
    EXPECT_EQ(Window().OpenedTabType(), MainSoulPanel::TabType::Stats) << "the page stays";
}

TEST(SoulStats, PercentagesRoundAsPercentsAndAddedFiguresHideOnlyWhenTheyReadAsNothing)
{
    using enum Enumerations::SoulStatusType;
    struct Case
    {
        Enumerations::SoulStatusType Type;
        float Value;
        const char* Shown;
    };
    // Rates are shown as percents with one decimal, where 9.05 reads as 9.1. Other stats are whole
    // numbers with grouping commas, and there a half goes to the even neighbour: 2.5 reads as 2
    // and 3.5 as 4.
    for (const Case& c : {Case{HitRate, 0.0835f, "8.4%"}, Case{Critical, 0.6615f, "66.2%"},
                          Case{AttackSpeed, 0.0905f, "9.1%"}, Case{Dodge, 0.25f, "25.0%"}, Case{Hp, 2.5f, "2"},
                          Case{Hp, 3.5f, "4"}, Case{PhysicalAttack, 12345.4f, "12,345"}})
        EXPECT_EQ(SoulTabStat::StatText(c.Type, c.Value), c.Shown) << c.Value;

    struct Added
    {
        Enumerations::SoulStatusType Type;
        float Total;
        float Base;
        // No value means that no added figure is shown at all.
        std::optional<std::string> Shown;
    };
    // An added 0.4 Hp rounds to nothing and is hidden. For a rate only an equal total hides the
    // figure: 0.10001 over 0.1 still shows +0.0%.
    for (const Added& c : {Added{Hp, 1000, 1000, std::nullopt}, Added{Hp, 1000.4f, 1000, std::nullopt},
                           Added{Hp, 1003, 1000, "+3"}, Added{Critical, 0.1f, 0.1f, std::nullopt},
                           Added{Critical, 0.10001f, 0.1f, "+0.0%"}, Added{Critical, 0.2f, 0.1f, "+10.0%"}})
        EXPECT_EQ(SoulTabStat::AddedStatText(c.Type, c.Total, c.Base), c.Shown) << c.Total;
}

TEST_F(SoulWindow, PiecesPastTheirNeedReadAsSuchAndTheNeedHidesAtTheTopGrade)
{
    auto& souls = DataManager::UserData()->AvailableSouls;
    // The state is prepared before the window opens, so the screens read these figures from the
    // start.
    Shared<BaseSoulData> ready;
    for (const auto& [id, soul] : souls)
        if (soul->HasSoul() && soul->Grade < 6 && soul->IsGradeUpgradable())
            ready = soul;
    if (!ready)
    {
        // When no soul has enough pieces yet, an owned one below grade 6 is taken and given five
        // more than it needs.
        for (const auto& [id, soul] : souls)
            if (soul->HasSoul() && soul->Grade < 6)
                ready = soul;
        ASSERT_TRUE(ready);
        DataManager::UserData()->OwnedCardPieces[ready->ProtoID] = ready->GetNeededCardPiece() + 5;
    }
    // Ten times the need, as a veteran may hold: the count reads as past its need, in a full count's colour.
    DataManager::UserData()->OwnedCardPieces[ready->ProtoID] = ready->GetNeededCardPiece() * 10;
    ASSERT_TRUE(ready->IsGradeUpgradable());
    OpenFromLobby();
    Select(ready);
    Page(0);
    EXPECT_EQ(The<Label>("StatPage/Pieces/Count/Held").Text(),
              "<color=#FFDF47>" + InterfaceUtility::FormatCurrency(ready->GetNeededCardPiece() * 10) + "</color>");
    EXPECT_TRUE(Player.IsVisible("StatPage/Pieces/Count/Needed"));

    // A new record at grade 6, stored and handed to the tab as a merge would replace it, while the
    // earlier one keeps its grade.
    auto top = MakeShared<BaseSoulData>(*ready);
    top->Grade = 6;
    souls[ready->ProtoID] = top;
    // Opened directly on the new record, since writing into the map tells no screen.
    Window().GetSoulTab(MainSoulPanel::TabType::Stats)->Open(top);
    Player.RunFrames();
    EXPECT_FALSE(Player.IsVisible("StatPage/Pieces/Count/Needed"));
}

TEST_F(SoulWindow, AGradeUpFromTheStatPageLeadsOnToTheSoulsPackageOffer)
{
    OpenFromLobby();
    Shared<BaseSoulData> offered;
    // PackageValue of a SOUL package is the ID of its soul. The first such package whose soul the
    // player owns decides.
    for (const auto& package : DataManager::Packages().Values())
        if (package->PackageType == "SOUL")
            if (const auto soul = ValueOr(DataManager::UserData()->AvailableSouls, package->PackageValue);
                soul && soul->HasSoul() && !offered)
                offered = soul;
    ASSERT_TRUE(offered) << "some owned soul has a package of its own";
    // Just the pieces needed, so the grade up is open to this soul whatever the player held
    // before.
    DataManager::UserData()->OwnedCardPieces[offered->ProtoID] = offered->GetNeededCardPiece();
    Select(offered);
    Page(0);
    // Only opens the upgrade popup; no grade up is asked of the server here.
    Player.Tap("StatPage/Growth/Upgrade");
    Player.Wait("PopupSoulUpgrade/Upgrade");
    // The action that the upgrade popup runs when a grade up's result closes.
    Window().Owner().FindDeep("PopupSoulUpgrade")->Get<PopupSoulUpgrade>()->CallCompleteAction();
    Player.Wait("PopupGradeUpPackage", 3);
}
