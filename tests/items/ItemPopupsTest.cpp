/*
 * Drives the item popups as a player would on the account "veteran", and checks the rune helpers
 * directly. A test shapes the client's state with Stack or UpdateItem, opens a popup, taps, runs
 * frames until the answer is in, and then reads the state, the labels or the server's list of
 * received requests. The server does not learn of stacks made here, so tests that sell, dismantle
 * or use items work on what the account already holds, or stage the server's answer.
 */
#include "core/analytics/AnalyticsService.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "items/equipment/EnchantPopups.h"
#include "items/inventory/GeneralUseItemPopup.h"
#include "items/inventory/InventoryAutoSellFilter.h"
#include "items/inventory/InventoryFullPopup.h"
#include "tests/support/game/ScreenFixture.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ItemDataExtensions.h"

using Enumerations::EquipmentItemType;
using ProtoData::SystemItemProto;

namespace
{
class Items : public ScreenFixture
{
protected:
    Items() : ScreenFixture("veteran") {}

    static UserData& State() { return *DataManager::UserData(); }

    // A new stack in the client's state only.
    static Shared<ItemData> Stack(int protoId, int count, int enchant = 0)
    {
        auto item = MakeShared<ItemData>();
        item->ID = sNextId++;
        item->ProtoID = protoId;
        item->Count = count;
        item->EnchantLevel = enchant;
        // Two calls with the same protoId give two separate stacks, since each has an ID of its
        // own; the check for two ticket stacks depends on that.
        State().UpdateItem(item->ID, item);
        return item;
    }

    // Takes the first table entry of that tier and kind. With no match it throws, which fails the
    // calling test instead of letting it go on with an invalid ID.
    static int Equipment(int tier, EquipmentItemType type)
    {
        for (const auto& proto : DataManager::Items().equipment.Values())
            if (proto->Tier == tier && proto->eSubType == type)
                return proto->ID;
        throw std::logic_error("No such equipment.");
    }

    static std::vector<Shared<ProtoData::RuneItemProto>> Runes(int level)
    {
        std::vector<Shared<ProtoData::RuneItemProto>> runes;
        for (const auto& proto : DataManager::Items().rune.Values())
            if (proto->Level == level)
                runes.push_back(proto);
        return runes;
    }

    static int Count(std::string_view path, const DevServer::Server& server)
    {
        return static_cast<int>(std::ranges::count(server.Received(), path, &DevServer::HttpQuery::Path));
    }

    // Static, so it runs on from test to test although gtest builds a new fixture for each. The
    // start must lie outside the IDs the account already holds.
    static inline uint64_t sNextId = 9'000'000;
};
} // namespace

// Upgrading needs four copies in one free stack below the cap, while mixing needs different kinds
// of one level. Four kinds with one copy each can therefore be mixed but not upgraded, and eight
// copies of one kind the other way round. Ten copies with one worn give false, though nine would
// be left, because a worn stack is ruled out as a whole.
TEST_F(Items, RunesAreProcessedFromFreeStacksOnly)
{
    const int cap = DataManager::GameSettings().RuneUpGradeMaxLv;
    // Level two has to lie below the cap, or the upgradable cases would fail and NextLevelRune
    // could not return level three.
    ASSERT_GT(cap, 2);
    const auto levelTwo = Runes(2);
    ASSERT_GE(levelTwo.size(), 4u);
    const auto soul = State().AvailableSouls.begin()->second;
    ASSERT_TRUE(soul->HasSoul());

    struct Case
    {
        const char* What;
        std::vector<std::pair<int, int>> Stacks;
        bool WornByOwner;
        bool Upgradable;
        bool Mixable;
    };
    const int rune = levelTwo[0]->ID;
    const int capped = Runes(cap).empty() ? 0 : Runes(cap)[0]->ID;
    const std::vector<Case> cases = {
        {"four copies", {{rune, 4}}, false, true, false},
        {"three copies", {{rune, 3}}, false, false, false},
        {"ten copies, one worn", {{rune, 10}}, true, false, false},
        {"four kinds of one level",
         {{levelTwo[0]->ID, 1}, {levelTwo[1]->ID, 1}, {levelTwo[2]->ID, 1}, {levelTwo[3]->ID, 1}},
         false,
         false,
         true},
        {"eight copies of one kind", {{rune, 8}}, false, true, false},
        {"at the cap", {{capped, 8}}, false, false, false},
    };
    for (const Case& test : cases)
    {
        // Skipping before the clear leaves the previous case's stacks in place, so Items is not
        // empty when its first key is read after the loop.
        if (test.Stacks.front().first == 0)
            continue;
        State().Items.clear();
        for (const auto& [proto, count] : test.Stacks)
            Stack(proto, count);
        auto wearer = MakeShared<BaseSoulData>(*soul);
        // A soul lists the stack IDs it wears, with 0 for an empty place. Replacing the soul on
        // each pass also takes off what the previous case put on.
        wearer->Runes = {test.WornByOwner ? State().Items.begin()->first : 0};
        State().AvailableSouls[soul->ProtoID] = wearer;
        EXPECT_EQ(ItemDataExtensions::HasUpgradableRune(State().Items), test.Upgradable) << test.What;
        EXPECT_EQ(ItemDataExtensions::HasMixableRune(State().Items), test.Mixable) << test.What;
    }

    // The other souls come dressed; only this one is asked about.
    for (auto entry = State().AvailableSouls.begin(); entry != State().AvailableSouls.end(); ++entry)
    {
        auto bare = MakeShared<BaseSoulData>(*entry->second);
        bare->Runes.assign(bare->Runes.size(), 0);
        entry.value() = bare;
    }
    auto unowned = MakeShared<BaseSoulData>(*soul);
    // Grade 0 makes the soul count as not owned. It still lists an existing stack, so the empty
    // result comes from ownership and not from a missing item.
    unowned->Grade = 0;
    unowned->Runes = {State().Items.begin()->first};
    State().AvailableSouls[soul->ProtoID] = unowned;
    EXPECT_TRUE(ItemDataExtensions::WornRuneIds().empty()) << "A soul that is not owned wears nothing.";
    EXPECT_EQ(ItemDataExtensions::NextLevelRune(*levelTwo[0])->Level, 3);
}

// The weapons are enchanted 3, 0, 4, 1 and 2. The three strongest stay, so the ones at 0 and 1,
// weapons[1] and weapons[3], are garbage. The tier-one ring goes although it is the sole ring, the
// single tier-two bracelet stays, and the worn helm is exempt. ElementsAre also fixes the order:
// the ring comes first although its ID is higher than the weapons'.
TEST_F(Items, TheGarbageIsPlainUnwornEquipmentAndTheBestTierTwoStay)
{
    State().Items.clear();
    const int weapon = Equipment(2, EquipmentItemType::WEAPON);
    std::vector<uint64_t> weapons;
    for (const int enchant : {3, 0, 4, 1, 2})
        weapons.push_back(Stack(weapon, 1, enchant)->ID);
    const auto bracelet = Stack(Equipment(2, EquipmentItemType::BRACELET), 1);
    const auto plainRing = Stack(Equipment(1, EquipmentItemType::RING), 1);
    const auto worn = Stack(Equipment(1, EquipmentItemType::HELM), 1);
    // Equipment records its wearer on the item itself, unlike runes, which are listed on the soul.
    worn->EquippedSoulID = State().AvailableSouls.begin()->first;
    const auto popup = Make<InventoryFullPopup>("PopupInventoryFull");
    popup->Open();
    EXPECT_THAT(popup->GarbageItems(), testing::ElementsAre(plainRing->ID, weapons[1], weapons[3]));
    EXPECT_EQ(std::ranges::count(popup->GarbageItems(), bracelet->ID), 0);
    popup->Close();
    // Gives the closed popup time to go before a second one with the same Sell button is opened.
    Player.RunFrames(2);

    State().Items.clear();
    Stack(Equipment(2, EquipmentItemType::RING), 1);
    const auto empty = Make<InventoryFullPopup>("PopupInventoryFull");
    empty->Open();
    Player.Tap(Driver::Text("Sell"));
    EXPECT_EQ(Count("/item/sell_item", Game.Server()), 0) << "With nothing to clear the buttons are off.";
    EXPECT_TRUE(Player.IsVisible("Frame/Body/Row/Sell")) << "It stays open.";
}

TEST_F(Items, SellingClearsTheGarbageAndPays)
{
    const int goldBefore = State().Gold;
    const RoutineHandle closed = PopupManager::Instance()->OpenMaxInventory();
    Player.RunSeconds(0.5f);
    Shot("inventory-full");
    const auto popup = Scenes::FindAll<InventoryFullPopup>().front();
    // Copied before the tap, because the IDs are still needed once the sale has closed the popup.
    const std::vector<uint64_t> garbage = popup->GarbageItems();
    ASSERT_FALSE(garbage.empty());
    Player.Tap(Driver::Text("Sell"));
    Player.RunSeconds(1);
    EXPECT_TRUE(closed.IsDone());
    EXPECT_GT(State().Gold, goldBefore);
    for (const uint64_t id : garbage)
        EXPECT_EQ(State().GetItemData(id), nullptr);
    Shot("inventory-full-sold");
    EXPECT_TRUE(Player.IsVisible("RewardPopup/Collect"));
}

// Both used to delete the items although the server had refused.
TEST_F(Items, ARefusedSaleOrDismantlingKeepsEverything)
{
    for (const std::string path : {"/item/sell_item", "/item/dissolve_item"})
    {
        const size_t items = State().Items.size();
        // The reply succeeds as HTTP and refuses in its content. It is staged for one path, so
        // each pass has to stage its own.
        Game.Server().Stage(path, {DevServer::Fault::Answer, R"({"result": false})"});
        const RoutineHandle closed = PopupManager::Instance()->OpenMaxInventory();
        Player.RunSeconds(0.5f);
        Player.Tap(Driver::Text(path == "/item/sell_item" ? "Sell" : "Dismantle"));
        Player.RunSeconds(1);
        // The routine must finish on a refusal too, or whatever waits for it would hang.
        EXPECT_TRUE(closed.IsDone()) << path;
        EXPECT_EQ(State().Items.size(), items) << path;
        // Exactly one request shows that the tap reached the server and that the refusal was not
        // retried.
        EXPECT_EQ(Count(path, Game.Server()), 1) << path;
    }
}

TEST_F(Items, DismantlingStoresThePowderAndCountsTheItems)
{
    PopupManager::Instance()->OpenMaxInventory();
    Player.RunSeconds(0.5f);
    const size_t garbage = Scenes::FindAll<InventoryFullPopup>().front()->GarbageItems().size();
    Player.Tap(Driver::Text("Dismantle"));
    Player.RunSeconds(1);
    // Reads the newest event, so nothing else may be logged after the dismantling.
    const AnalyticsEvent& logged = AnalyticsService::Instance().Events().back();
    EXPECT_EQ(logged.Name, "Nitem_dismantle_user");
    // std::get throws if the parameter is not an int64_t, so the type is checked along with the
    // number, which counts pieces dismantled and not powder gained.
    EXPECT_EQ(std::get<int64_t>(logged.Parameters.at(0).Value), static_cast<int64_t>(garbage));
    // The world data gives powder of each piece's kind.
    const auto powder = std::ranges::find_if(State().Items, [](const auto& entry) {
        const int proto = entry.second->ProtoID;
        return proto == SystemItemProto::MAGICPOWDER_WEAPON || proto == SystemItemProto::MAGICPOWDER_DEFENSE ||
               proto == SystemItemProto::MAGICPOWDER_ACCESSORY;
    });
    ASSERT_NE(powder, State().Items.end());
    EXPECT_GT(powder->second->GetCount, 0);
}

// Three limits meet in the count: at least 1, at most USE_MAX_COUNT, and at most the tickets
// owned. With the account's own stack "-5" becomes 1 and "99" becomes 10, which takes ten tickets
// or more; with a stack of 3, Max stops at 3.
TEST_F(Items, TheTicketCountStaysBetweenOneAndTenAndWhatIsOwned)
{
    const auto popup = GeneralUseItemPopup::Instance();
    popup->OpenUseBattlePointTicket(false);
    Player.RunSeconds(0.5f);
    Shot("use-ticket");
    EXPECT_EQ(Player.Read("PopupUseItem/Message"), "Use a ticket to add battle points?");
    EXPECT_EQ(popup->Quantity(), 1);
    Player.Tap("Max");
    EXPECT_EQ(popup->Quantity(), GeneralUseItemPopup::USE_MAX_COUNT);
    for (const auto& [typed, shown] : {std::pair{"0", 1}, std::pair{"99", 10}, std::pair{"-5", 1}, std::pair{"4", 4}})
    {
        popup->OnEndEditCount(typed);
        EXPECT_EQ(popup->Quantity(), shown) << typed;
    }

    const auto ticket = GeneralUseItemPopup::GetBattlePointTicketItem();
    // Edits a copy and stores it under the same ID, so the object behind ticket keeps its count.
    auto few = MakeShared<ItemData>(*ticket);
    few->Count = 3;
    State().UpdateItem(ticket->ID, few);
    // Turns true only if the callback runs with false; a skipped callback leaves it false.
    bool called = false;
    const WindowResult<bool> answer = popup->Open(few, true, true, [&](bool used) { called = !used; });
    Player.Tap("Max");
    EXPECT_EQ(popup->Quantity(), 3);
    Player.Back();
    Player.RunSeconds(0.5f);
    EXPECT_TRUE(answer.IsDone());
    EXPECT_FALSE(answer.Value());
    EXPECT_TRUE(called) << "The back key answers false to the callback too.";

    State().BattlePoint.Current = State().BattlePoint.Max - 1;
    popup->OpenUseBattlePointTicket(false);
    Player.RunSeconds(0.5f);
    EXPECT_EQ(Player.Read("PopupUseItem/Message"), "Not enough battle points. Use a ticket to refill them?");
    Player.Back();

    Stack(SystemItemProto::BP_TICKET, 5);
    EXPECT_EQ(GeneralUseItemPopup::GetBattlePointTicketItem(), nullptr) << "Two stacks count as none.";
}

// The first half uses two tickets on the real route, as the count opens at 1 and one tap on
// Increase makes it 2. The second half covers the last ticket of a stack.
TEST_F(Items, UsingTicketsFillsThePointsAndAUsedUpStackGoes)
{
    const auto popup = GeneralUseItemPopup::Instance();
    const int before = GeneralUseItemPopup::GetBattlePointTicketItemCount();
    const int points = State().BattlePoint.Current;
    const WindowResult<bool> answer = popup->OpenUseBattlePointTicket(false);
    Player.RunSeconds(0.5f);
    Player.Tap("Increase");
    Player.Tap("Use");
    Player.RunSeconds(1);
    EXPECT_TRUE(answer.Value());
    EXPECT_EQ(GeneralUseItemPopup::GetBattlePointTicketItemCount(), before - 2);
    EXPECT_GT(State().BattlePoint.Current, points);

    const auto ticket = GeneralUseItemPopup::GetBattlePointTicketItem();
    auto last = MakeShared<ItemData>(*ticket);
    last->Count = 1;
    State().UpdateItem(ticket->ID, last);
    // The count of 1 exists in the client alone, so the server's own answer would not fit it. The
    // staged one carries no item data, which leaves it to the client to remove the used-up stack.
    Game.Server().Stage("/item/use", {DevServer::Fault::Answer, R"({"result": true})"});
    popup->OpenUseBattlePointTicket(false);
    Player.RunSeconds(0.5f);
    Player.Tap("Use");
    Player.RunSeconds(1);
    EXPECT_EQ(State().GetItemData(ticket->ID), nullptr);
}

// A count of 0 used to be sent.
TEST_F(Items, NothingIsSentWithNothingToUse)
{
    const auto ticket = GeneralUseItemPopup::GetBattlePointTicketItem();
    auto none = MakeShared<ItemData>(*ticket);
    none->Count = 0;
    State().UpdateItem(ticket->ID, none);
    const auto popup = GeneralUseItemPopup::Instance();
    popup->Open(none, true, true, nullptr);
    Player.RunSeconds(0.5f);
    // Owning nothing outweighs the lower limit of 1.
    EXPECT_EQ(popup->Quantity(), 0);
    Player.Tap("Use");
    Player.RunSeconds(0.5f);
    EXPECT_EQ(Count("/item/use", Game.Server()), 0);
    EXPECT_TRUE(popup->IsUsing());
}

// The argument of OpenUseBattlePointTicket tells whether a battle is running. Without a ticket,
// true gives a notice with Yes alone, while false shows No as well.
TEST_F(Items, WithoutATicketTheBattleOffersNoStore)
{
    // The IDs are gathered first because removing items while walking over the same map could
    // invalidate the iteration.
    std::vector<uint64_t> tickets;
    for (const auto& [id, item] : State().Items)
        if (item->ProtoID == SystemItemProto::BP_TICKET)
            tickets.push_back(id);
    for (const uint64_t id : tickets)
        State().RemoveItem(id);
    const auto popup = GeneralUseItemPopup::Instance();
    popup->OpenUseBattlePointTicket(true);
    Player.RunSeconds(0.5f);
    Shot("no-ticket-in-battle");
    EXPECT_FALSE(Player.IsVisible("GeneralPopup/No"));
    Player.Tap("GeneralPopup/Yes");
    Player.RunSeconds(0.5f);
    popup->OpenUseBattlePointTicket(false);
    Player.RunSeconds(0.5f);
    EXPECT_TRUE(Player.IsVisible("GeneralPopup/No"));
}

// Select-all leaves the enchant switches alone, and so the limit chosen with them; every opening starts with none.
TEST_F(Items, SelectAllKeepsTheChosenEnchantLimitAndOpeningClearsIt)
{
    const auto filter = Make<InventoryAutoSellFilter>("InventoryAutoSellFilter");
    // The same object is opened twice; a new filter for the second opening would not show that
    // reopening clears the old choice.
    WindowResult<AutoSellChoice> first = filter->Open();
    Player.Tap("Enchants/Enchant1");
    Player.Tap("SelectAll");
    Player.Tap("Confirm");
    Player.WaitUntil([&] { return first.IsDone(); }, "the filter closed");
    // Enchant1 yields THREE, and it must be the single entry: SelectAll adds the four tiers but no
    // further enchant limit.
    EXPECT_THAT(first.Value().Hash_SelectEnchantType,
                testing::ElementsAre(Enumerations::InventoryAutoEnchantBelowType::THREE));
    EXPECT_EQ(first.Value().Hash_SelectTier.size(), 4u);

    WindowResult<AutoSellChoice> second = filter->Open();
    Player.RunFrames(1);
    EXPECT_FALSE(Named("Enchants/Enchant1").Get<Toggle>()->IsOn());
    Player.Tap("Confirm");
    Player.WaitUntil([&] { return second.IsDone(); }, "the filter closed");
    EXPECT_TRUE(second.Value().Hash_SelectEnchantType.empty());
}

// The grade-up variant opens as it stands; its items fill the enchanting part, and the second is only remembered.
TEST_F(Items, TheGradeUpVariantFillsOnlyTheEnchantedPiece)
{
    const auto piece = Stack(Equipment(2, EquipmentItemType::WEAPON), 1, 1);
    const auto target = Stack(Equipment(2, EquipmentItemType::WEAPON), 1, 2);
    const auto popup = Make<PopupItemEnchantGradeUp>("PopupItemEnchantGradeUp");
    const WindowResult<> result = popup->Open(piece);
    Player.RunFrames(1);
    // EnchantInfo and TargetInfo each have a child called Name, so the search goes through the
    // parent first.
    const auto name = [&](std::string_view info) {
        return popup->Owner().FindDeep(info)->FindDeep("Name")->Get<Label>()->Text();
    };
    EXPECT_EQ(name("EnchantInfo"), "");
    popup->SetItemData(piece, target);
    Player.RunFrames(1);
    EXPECT_THAT(name("EnchantInfo"), testing::HasSubstr(StringTable::GetString(piece->Proto()->iName)));
    EXPECT_EQ(name("TargetInfo"), "");
    EXPECT_EQ(popup->Target(), target);
    popup->OnBackButton();
    Player.WaitUntil([&] { return result.IsDone(); }, "the popup closed");
}
