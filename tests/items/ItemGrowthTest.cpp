/*
 * Plays the item popups as a user would: an opener puts a popup on the screen, taps named by
 * element path work it, and the outcome is read back from the client's state, the requests the dev
 * server received or the elements that are visible. GrowingItems holds the account and the helpers
 * the tests share. Pieces are picked from the state by the conditions a test needs, not by fixed
 * ids, and asserts stop a test whose premise the account does not meet. Since popups, requests and
 * results take frames to appear, taps are followed by waits or by a run of frames before the
 * checks.
 */
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "engine/scene/Scenes.h"
#include "items/ItemOpeners.h"
#include "items/crafting/MainMakeItemPanel.h"
#include "items/equipment/EnchantPopups.h"
#include "items/equipment/OptionChangePopups.h"
#include "items/equipment/UpgradePopups.h"
#include "items/widgets/ItemScrollView.h"
#include "tests/support/game/LobbyFixture.h"

#include <fmt/format.h>

namespace
{
class GrowingItems : public LobbyFixture
{
protected:
    GrowingItems() : LobbyFixture("veteran") {}

    static UserData& State() { return *DataManager::UserData(); }

    // Tiers count from 1 and the list from 0, so tier 3 reads entry 2. A tier outside the list
    // throws instead of reading past it.
    static int Cap(const ItemData& item) { return DataManager::GameSettings().MaxEnchantLevel.at(item.Tier() - 1); }

    // The veteran's worn tier-three weapon at its cap, ready for the upgrade.
    static Shared<ItemData> ReadyWeapon()
    {
        // The level must equal the cap, not merely come near it. The returned pointer shares the
        // state's own piece, so a write through it, as in the lock ticket test, changes what the
        // popups see.
        for (const auto& [id, item] : State().Items)
            if (item->EquippedSoulID != 0 && item->Tier() == 3 && item->Grade >= 2 && item->EnchantLevel == Cap(*item))
                return item;
        // Throwing spares the callers a null check: they use the result at once.
        throw std::logic_error("The veteran wears no weapon that is ready.");
    }

    // Counts whatever the server has received on this exact path so far. A test that cares about
    // later requests takes the count first and compares afterwards.
    int Sent(std::string_view path)
    {
        return static_cast<int>(std::ranges::count(Game.Server().Received(), path, &DevServer::HttpQuery::Path));
    }

    void AnswerYes()
    {
        Player.Tap("GeneralPopup/Yes");
        // Waiting here keeps the next step from meeting the question while it is still on the
        // screen.
        Player.WaitUntilGone("GeneralPopup/Yes");
    }
};
} // namespace

// An answer that kept the old id used to make the upgrade delete the piece it had just made; a retry then stayed on
// the consumed piece. The popup closes after its result, and opens only for a piece with an upgrade row.
TEST_F(GrowingItems, AnUpgradeThatKeepsTheIdKeepsThePieceAndClosesAfterItsResult)
{
    EnterLobby();
    const Shared<ItemData> weapon = ReadyWeapon();
    const auto row = PopupItemT4Upgrade::GetUpgradeProtoInfo(*weapon);
    ASSERT_TRUE(row);
    // The answer has to be staged before the tap that sends the request. It pairs the old id with
    // the upgraded proto id and says nothing of the soul wearing the piece. Doubled braces are
    // literal ones to fmt.
    Game.Server().Stage(
        "/item/upgrade_item",
        {DevServer::Fault::Answer, fmt::format(R"({{"item": {{"id": {}, "proto_id": {}, "count": 1, "grade": {}}},
                                         "materialitems": []}})",
                                               weapon->ID, row->UpgradeItem, weapon->Grade)});
    const WindowResult<> closed = ::ItemOpeners::OpenT4Upgrade(weapon);
    Player.Tap("PopupItemT4Upgrade/Upgrade");
    Player.Wait("PopupItemT4UpgradeResult/Confirm");
    Player.Tap("PopupItemT4UpgradeResult/Confirm");
    Player.WaitUntil([&] { return closed.IsDone(); }, "the upgrade popup closed");
    // Looked up by id again, because the check is on what the state holds now and not on the
    // pointer taken before the upgrade.
    const auto kept = State().GetItemData(weapon->ID);
    ASSERT_TRUE(kept) << "The piece under the same id stays.";
    EXPECT_EQ(kept->ProtoID, row->UpgradeItem);
    // The soul refers to its equipment by id, so the piece must still be listed there after the
    // old one was consumed. Any count above zero passes.
    EXPECT_TRUE(std::ranges::count(State().AvailableSouls.at(weapon->EquippedSoulID)->Equipments, weapon->ID));

    // A piece without a row opens nothing.
    const auto plain = std::ranges::find_if(State().Items, [](const auto& entry) {
        // The word template is needed because entry has a deduced type: without it the compiler
        // would read the angle bracket as a comparison.
        return entry.second->template ProtoIs<ProtoData::EquipmentItemProto>() && entry.second->Tier() == 1;
    });
    ASSERT_NE(plain, State().Items.end());
    // Confirms that the tier-one piece picked really lacks a row, on which the check below rests.
    EXPECT_FALSE(::ItemOpeners::HasUpgradeRow(*plain->second));
    ::ItemOpeners::OpenT4Upgrade(plain->second);
    // A popup may need a frame to show, so checking at once could pass merely because nothing had
    // been drawn yet.
    Player.RunFrames(2);
    EXPECT_FALSE(Player.IsVisible("PopupItemT4Upgrade/Upgrade"));
}

// The upgrade shows the piece's sub-property with its figure now and after the next step; the new piece has none yet.
TEST_F(GrowingItems, TheUpgradeShowsTheSubPropertyOfThePieceNow)
{
    EnterLobby();
    const Shared<ItemData> weapon = ReadyWeapon();
    ASSERT_NE(weapon->SubPropertyType, Enumerations::ItemPropertyType::None);
    ::ItemOpeners::OpenT4Upgrade(weapon);
    Player.Wait("PopupItemT4Upgrade/Upgrade");
    // The expected name comes from the string table too, so the check does not depend on the
    // wording or the language.
    EXPECT_EQ(Player.Read("PopupItemT4Upgrade/Now/Sub/SubName"),
              StringTable::GetString(StringConstants::ITEM_PROPERTY_NAMES.at(weapon->SubPropertyType)));
    EXPECT_FALSE(Player.Read("PopupItemT4Upgrade/Now/Sub/SubBefore").empty());
    EXPECT_FALSE(Player.IsVisible("PopupItemT4Upgrade/Next/Sub/SubName"));
}

// Rolling again read the answer's second record as the next material, which is absent when a spare piece paid.
TEST_F(GrowingItems, ASparePieceIsUsedUpAndRollingAgainChoosesNoMaterial)
{
    EnterLobby();
    const Shared<ItemData> weapon = ReadyWeapon();
    const auto spares = PopupItemOptionChange::Materials(*weapon);
    const auto spare = std::ranges::find_if(
        spares, [](const auto& item) { return item->template ProtoIs<ProtoData::EquipmentItemProto>(); });
    ASSERT_NE(spare, spares.end()) << "The veteran holds a spare of the worn weapon's kind.";
    EXPECT_TRUE(std::ranges::none_of(spares, [](const auto& item) { return item->EquippedSoulID != 0; }));
    // Holds when no ticket follows a spare: ticket, ticket, spare passes, while ticket, spare,
    // ticket fails.
    EXPECT_TRUE(std::is_partitioned(spares.begin(), spares.end(), [](const auto& item) {
        return !item->template ProtoIs<ProtoData::EquipmentItemProto>();
    })) << "Tickets and the special material come first.";
    // Kept apart from the piece, since the id is needed after the change has used it up.
    const uint64_t spareId = (*spare)->ID;

    const WindowResult<> closed = ::ItemOpeners::OpenOptionChange(weapon);
    Player.Wait("PopupItemOptionChange/Change");
    // The cell number is the spare's position in Materials: with two tickets ahead of it, the tap
    // goes to cell 2. This relies on the popup listing its materials in the same order.
    Player.Tap("MaterialList/PopupItemOptionChangeListCell[" + std::to_string(spare - spares.begin()) + "]");
    // Refers to the popup itself, not to the list FindAll returned, so it can be read before and
    // after the change while the popup stays open.
    const auto& popup = *Scenes::FindAll<PopupItemOptionChange>().front();
    ASSERT_TRUE(popup.ChosenMaterial());
    EXPECT_EQ(popup.ChosenMaterial()->ID, spareId);
    Player.Tap("PopupItemOptionChange/Change");
    AnswerYes();
    Player.Wait("PopupItemOptionChangeResult/Retry");
    EXPECT_FALSE(State().GetItemData(spareId)) << "The spare is gone though the answer leaves it out.";
    Player.Tap("PopupItemOptionChangeResult/Retry");
    Player.WaitUntilGone("PopupItemOptionChangeResult/Retry");
    EXPECT_FALSE(popup.ChosenMaterial());
    // Retry leaves the result but not the popup beneath it, which is ready for another choice.
    EXPECT_FALSE(closed.IsDone());

    // With nothing chosen, a change is not sent.
    const int sent = Sent("/item/change_item");
    // The count was taken after the first change, which went to the same path, so an equal count
    // means this tap added nothing.
    Player.Tap("PopupItemOptionChange/Change");
    Player.Wait("GeneralPopup/Yes");
    Player.Tap("GeneralPopup/Yes");
    // A request that must not come cannot be waited for; these frames give a wrong one the time to
    // arrive.
    Player.RunFrames(5);
    EXPECT_EQ(Sent("/item/change_item"), sent);
}

// Back used to close the automatic enchanting while its loop went on spending.
TEST_F(GrowingItems, ClosingTheAutomaticEnchantingEndsItsLoop)
{
    EnterLobby();
    // Five levels of room leave the loop more to do after its first attempt. Nearer the cap it
    // could end by itself, and closing the popup would prove nothing.
    const auto piece = std::ranges::find_if(State().Items, [](const auto& entry) {
        const auto& item = *entry.second;
        return item.template ProtoIs<ProtoData::EquipmentItemProto>() && item.Tier() == 2 && item.EquippedSoulID == 0 &&
               item.EnchantLevel + 5 <= Cap(item);
    });
    ASSERT_NE(piece, State().Items.end());
    ::ItemOpeners::OpenEnchant(piece->second);
    Player.Tap("PopupItemEnchant/Auto");
    Player.Wait("PopupItemAutoEnchant/Start");
    for (int step = 0; step < 10; ++step)
        Player.Tap("PopupItemAutoEnchant/Target/Plus");
    const int before = Sent("/item/enchant_item");
    Player.Tap("PopupItemAutoEnchant/Start");
    // Back has to come while the loop is running, hence the wait until an attempt has reached the
    // server.
    Player.WaitUntil([&] { return Sent("/item/enchant_item") > before; }, "the first attempt");
    Player.Back();
    const int atClose = Sent("/item/enchant_item");
    Player.RunSeconds(6);
    // With one request counted at the close, a second still passes and a third fails.
    EXPECT_LE(Sent("/item/enchant_item"), atClose + 1) << "At most the attempt in flight.";
    EXPECT_FALSE(Player.IsVisible("PopupItemAutoEnchantResult/Stop"));
}

// Each attempt's glow gives way, after a second and a half, to the reveal, which stays through the outcome's hold.
TEST_F(GrowingItems, AnAutomaticAttemptRevealsItsOutcomeAfterTheGlow)
{
    EnterLobby();
    const auto piece = std::ranges::find_if(State().Items, [](const auto& entry) {
        const auto& item = *entry.second;
        return item.template ProtoIs<ProtoData::EquipmentItemProto>() && item.Tier() == 2 && item.EquippedSoulID == 0 &&
               item.EnchantLevel + 1 <= Cap(item);
    });
    ASSERT_NE(piece, State().Items.end());
    ::ItemOpeners::OpenEnchant(piece->second);
    Player.Tap("PopupItemEnchant/Auto");
    const int before = Sent("/item/enchant_item");
    Player.Tap("PopupItemAutoEnchant/Start");
    Player.WaitUntil([&] { return Sent("/item/enchant_item") > before; }, "the first attempt");
    // The checks fall at about 1, 2 and 4 seconds after the request was seen: before the glow's
    // end at 1.5, just after it, and once the outcome's hold is over.
    Player.RunSeconds(1.0f);
    EXPECT_TRUE(Player.IsVisible("PopupItemAutoEnchantResult/Card/Working"));
    EXPECT_FALSE(Player.IsVisible("PopupItemAutoEnchantResult/Card/Reveal"));
    Player.RunSeconds(1.0f);
    EXPECT_FALSE(Player.IsVisible("PopupItemAutoEnchantResult/Card/Working"));
    EXPECT_TRUE(Player.IsVisible("PopupItemAutoEnchantResult/Card/Reveal"));
    Player.RunSeconds(2.0f);
    EXPECT_FALSE(Player.IsVisible("PopupItemAutoEnchantResult/Card/Reveal"));
}

// Short of lock tickets, the store is offered; the count shown is read again once the store has closed.
TEST_F(GrowingItems, TheLockTicketsAreCountedAgainAfterTheStoreCloses)
{
    EnterLobby();
    const Shared<ItemData> weapon = ReadyWeapon();
    // Places count from one on the screen and from zero in the data, so Place1 is
    // Properties.at(0). It must hold an option and start unlocked for the tap to ask for a lock.
    ASSERT_NE(weapon->Properties.at(0).Type, Enumerations::ItemPropertyType::None);
    weapon->Properties.at(0).IsLocked = false;
    // The ids are gathered first, because removing entries while walking the same container would
    // upset the loop.
    std::vector<uint64_t> locks;
    for (const auto& [id, item] : State().Items)
        if (item->ProtoID == PopupItemOptionChange::OPTION_LOCK_ID)
            locks.push_back(id);
    for (const uint64_t id : locks)
        State().RemoveItem(id);
    ::ItemOpeners::OpenOptionChange(weapon);
    Player.Wait("PopupItemOptionChange/Change");
    Player.Tap("Place1/Lock");
    AnswerYes();
    Player.Wait("GeneralShopPanel/Products");
    // Stands for a purchase by writing to the state directly while the store is open. The popup
    // can show 3 only by reading the count again.
    auto bought = MakeShared<ItemData>();
    bought->ID = 990001;
    bought->ProtoID = PopupItemOptionChange::OPTION_LOCK_ID;
    bought->Count = 3;
    State().UpdateItem(bought->ID, bought);
    Player.Back();
    Player.WaitUntilGone("GeneralShopPanel/Products");
    Player.RunFrames(2);
    EXPECT_EQ(Player.Read("PopupItemOptionChange/LockTicketCount"), "3");
    // Buying tickets does not finish the lock that was asked for; the place stays open.
    EXPECT_FALSE(State().GetItemData(weapon->ID)->Properties.at(0).IsLocked);
}

// A place that was empty before a change has no table value: it reads as 0 before, and the line marks the change.
TEST_F(GrowingItems, AnOptionInAPlaceThatWasEmptyShowsAsAChange)
{
    // The lobby is not entered: the state already holds the pieces, and the result popup is built
    // and opened by itself below.
    const Shared<ItemData> weapon = ReadyWeapon();
    ASSERT_GE(weapon->Properties.size(), 2u);
    ASSERT_NE(weapon->Properties[1].Type, Enumerations::ItemPropertyType::None);
    auto before = MakeShared<ItemData>(*weapon);
    // The copied properties still point at the weapon they came from, so each is turned to the
    // copy.
    for (ItemData::Property& property : before->Properties)
        property.ParentData = before;
    // Fields left out take their defaults, which empties the second place. The first stays equal
    // on both sides and so must show no change.
    before->Properties[1] = {.ParentData = before};

    const auto popup = Make<PopupItemOptionChangeResult>("PopupItemOptionChangeResult");
    popup->Open(before, weapon);
    Player.RunFrames(2);
    EXPECT_TRUE(Player.IsVisible("After2"));
    EXPECT_TRUE(Player.IsVisible("After2/Change")) << "Empty before, filled after.";
    EXPECT_FALSE(Player.IsVisible("After1/Change")) << "Unchanged.";
    Shot("option-result-from-empty");
}

// The enchanting popup, opened again for another piece, used to keep the lines of the piece before.
TEST_F(GrowingItems, TheEnchantingPopupDrawsEveryLineForEachPiece)
{
    EnterLobby();
    // The first piece has to fill both lines checked below, so that a line left over from it would
    // be noticed on the second.
    const auto found = std::ranges::find_if(State().Items, [](const auto& entry) {
        const ItemData& item = *entry.second;
        return item.template ProtoIs<ProtoData::EquipmentItemProto>() && (item.Tier() == 2 || item.Tier() == 3) &&
               item.EnchantLevel < Cap(item) && item.SubPropertyType != Enumerations::ItemPropertyType::None &&
               item.Properties.size() >= 2 && item.Properties[1].Type != Enumerations::ItemPropertyType::None;
    });
    ASSERT_NE(found, State().Items.end());
    const Shared<ItemData> full = found->second;
    const WindowResult<> first = ::ItemOpeners::OpenEnchant(full);
    Player.Wait("PopupItemEnchant/Enchant");
    EXPECT_TRUE(Player.IsVisible("PopupItemEnchant/SubBefore"));
    EXPECT_TRUE(Player.IsVisible("PopupItemEnchant/Property2"));
    Player.Back();
    Player.WaitUntil([&] { return first.IsDone(); }, "the enchanting popup closed");

    // The same piece, in the client's copy alone, without its sub-property and its later options.
    auto bare = MakeShared<ItemData>(*full);
    // Empties every place. The first is then copied back from the full piece, which brings along
    // that piece's ParentData, so the parent has to be set again after the copy.
    for (ItemData::Property& property : bare->Properties)
        property = {.ParentData = bare};
    bare->Properties[0] = full->Properties[0];
    bare->Properties[0].ParentData = bare;
    bare->SubPropertyType = Enumerations::ItemPropertyType::None;
    ::ItemOpeners::OpenEnchant(bare);
    Player.Wait("PopupItemEnchant/Enchant");
    EXPECT_FALSE(Player.IsVisible("PopupItemEnchant/SubBefore"));
    EXPECT_TRUE(Player.IsVisible("PopupItemEnchant/Property1"));
    EXPECT_FALSE(Player.IsVisible("PopupItemEnchant/Property2"));
    Player.Back();
}

// Short of the step's material, the answer yes used to open the workshop on its first tab, not on its materials.
TEST_F(GrowingItems, ShortOfTheMaterialYesOpensTheWorkshopOnItsMaterials)
{
    EnterLobby();
    const auto found = std::ranges::find_if(State().Items, [](const auto& entry) {
        const ItemData& item = *entry.second;
        return item.template ProtoIs<ProtoData::EquipmentItemProto>() && item.Tier() == 2 && item.EquippedSoulID == 0 &&
               item.EnchantLevel < Cap(item);
    });
    ASSERT_NE(found, State().Items.end());
    const Shared<ItemData> piece = found->second;
    const int material = DataManager::EnchantEquipments().GetEnchantItemId(*piece, 0);
    // Without a material id no stack would match below, and there would be no shortage to test.
    ASSERT_NE(material, 0);
    std::vector<uint64_t> stacks;
    for (const auto& [id, item] : State().Items)
        if (item->ProtoID == material)
            stacks.push_back(id);
    // With every stack gone the piece is short, whatever amount the step asks for.
    for (const uint64_t id : stacks)
        State().RemoveItem(id);

    ::ItemOpeners::OpenEnchant(piece);
    Player.Tap("PopupItemEnchant/Enchant");
    AnswerYes();
    Player.RunFrames(2);
    EXPECT_FALSE(Player.IsVisible("PopupItemEnchant/Enchant"));
    const auto workshops = Scenes::FindAll<MainMakeItemPanel>();
    ASSERT_FALSE(workshops.empty());
    EXPECT_EQ(workshops.front()->CurrentType(), Enumerations::MakeItemType::Etc);
    // Compared with zero rather than an earlier count, as this test makes no attempt before: being
    // short must send nothing.
    EXPECT_EQ(Sent("/item/enchant_item"), 0);
}
