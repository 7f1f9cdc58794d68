/*
 * Puts equipment, runes, costumes and a leader on the veteran player's souls through server
 * requests, and checks both the errors and the state that results. Items and souls are picked from
 * the client's DataManager, while results are read from a fresh load, so a change counts only once
 * the server has it. Refused requests are checked by comparing text snapshots of everything worn
 * before and after. Later steps in a test build on what earlier ones put on, so their order
 * matters.
 */
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "net/NetworkManager.h"
#include "net/messages/FriendMessages.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/UserMessages.h"

#include "tests/support/game/ScreenFixture.h"
#include <fmt/ranges.h>

using namespace NetworkMessages;
using Enumerations::ItemType;

namespace
{
class WearRoutes : public ScreenFixture
{
protected:
    WearRoutes() : ScreenFixture("veteran") {}

    // The server's own view of the player, as the next login sees it.
    const UserData& Reloaded()
    {
        // emplace destroys the previous request before the new one is kept, so treat a reference
        // from an earlier call as expired. Worn calls this too.
        mLoad.emplace(NetworkManager::Instance().SendRequest(LoadRequest{}));
        Player.WaitUntil([&] { return mLoad->IsDone(); }, "the load");
        return mLoad->Result();
    }

    // Every soul's slots and every stack's wearer, on the server.
    std::string Worn()
    {
        // The snapshot covers both ends of the link, the slots of each soul and the wearer of each
        // item, so a change to only one of them still shows. With item 55 worn by soul 7, 55
        // appears among the slots after "7:" and again as "55@7".
        const UserData& user = Reloaded();
        std::string worn;
        for (const auto& [id, soul] : user.AvailableSouls)
            if (soul->HasSoul())
                worn += fmt::format("{}:{}/{}/{} ", id, fmt::join(soul->Equipments, ","), fmt::join(soul->Runes, ","),
                                    fmt::join(soul->Costumes, ","));
        for (const auto& [id, item] : user.Items)
            worn += fmt::format("{}@{} ", id, item->EquippedSoulID);
        return worn;
    }

    // An unworn item of that type that passes the test.
    static Shared<ItemData> Free(ItemType type, const std::function<bool(const ItemData&)>& fits = {})
    {
        // The type is tested before fits runs, so a predicate may cast the record to that type
        // without checking. An empty fits accepts any unworn item of the type, and nullptr means
        // none was found.
        for (const auto& [id, item] : DataManager::UserData()->Items)
            if (item->Proto() && item->Proto()->eType == type && item->EquippedSoulID == 0 && (!fits || fits(*item)))
                return item;
        return nullptr;
    }

    // Gives the id of an owned soul after passing over skip others, or 0 if there are too few. The
    // count drops only at owned souls, because && stops at HasSoul: Owned(1) turns 1 into 0 at the
    // first owned soul and returns the second.
    static int Owned(int skip = 0)
    {
        for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
            if (soul->HasSoul() && skip-- == 0)
                return id;
        return 0;
    }

private:
    std::optional<NetworkRequest<UserData>> mLoad;
};
} // namespace

TEST_F(WearRoutes, EquipmentGoesOnAndOffItsSlotAndIsRefusedWhereItDoesNotFit)
{
    using enum Enumerations::EquipmentItemType;
    const auto of = [](const ItemData& item) { return item.ProtoAs<ProtoData::EquipmentItemProto>(); };
    // Finds a free piece that the soul's level and class allow, so a refusal cannot come from
    // those. The last argument leaves out a piece already picked, which is how a second, different
    // helm is found.
    const auto fitting = [&](const BaseSoulData& soul, Enumerations::EquipmentItemType type, uint64_t other = 0) {
        return Free(ItemType::EQUIPMENT, [&](const ItemData& item) {
            const auto job = of(item)->eClassType;
            return item.ID != other && of(item)->eSubType == type && of(item)->MinEquipLevel <= soul.Level &&
                   (job == soul.Proto()->eClassType || job == Enumerations::CharacterType::ALL);
        });
    };
    // A soul for which a helm and a weapon are free.
    Shared<BaseSoulData> soul;
    // Testing !soul first keeps the first match and spares the item searches for the remaining
    // souls.
    for (const auto& [id, candidate] : DataManager::UserData()->AvailableSouls)
        if (!soul && candidate->HasSoul() && fitting(*candidate, HELM) && fitting(*candidate, WEAPON))
            soul = candidate;
    ASSERT_TRUE(soul);
    const int soulId = soul->ProtoID;
    const auto job = soul->Proto()->eClassType;
    const auto helm = fitting(*soul, HELM);
    const auto weapon = fitting(*soul, WEAPON);
    // A weapon for one particular other class; pieces open to ALL are left out because they would
    // fit this soul too.
    const auto stranger = Free(ItemType::EQUIPMENT, [&](const ItemData& item) {
        return of(item)->eClassType != job && of(item)->eClassType != Enumerations::CharacterType::ALL &&
               of(item)->eSubType == WEAPON;
    });
    const auto rune = Free(ItemType::RUNE);
    ASSERT_TRUE(helm && weapon && stranger && rune);
    const std::string before = Worn();
    // A who of 0 means the chosen soul, so it cannot be used to send soul id 0.
    const auto equip = [&](uint64_t item, int slot, int who = 0) {
        return ErrorOf(EquipItemRequest{{.SoulID = who ? who : soulId, .SlotIndex = slot, .ItemID = item}});
    };
    // The requests are sent while the list is being built, in the order written; the loop only
    // compares the answers. The helm belongs in slot 1 or 2 and the weapon in slot 0, so slots
    // inside the range are refused as well when they are of another kind.
    for (const auto& [what, error] : std::vector<std::pair<std::string, std::string>>{
             {equip(99'999'999, 1), "InvalidItemId"},
             {equip(helm->ID, 5), "InvalidEquipSlot"},
             {equip(helm->ID, -1), "InvalidEquipSlot"},
             {equip(helm->ID, 0), "InvalidEquipSlot"},
             {equip(helm->ID, 3), "InvalidEquipSlot"},
             {equip(rune->ID, 1), "InvalidItemType"},
             {equip(stranger->ID, 0), "InvalidItem"},
             {equip(helm->ID, 1, 1), "InvalidCharacter"},
         })
        EXPECT_EQ(what, error);
    EXPECT_EQ(Worn(), before);

    EXPECT_EQ(equip(helm->ID, 1), "");
    EXPECT_EQ(equip(weapon->ID, 0), "");
    // A second helm in the pair's other slot is refused; the same helm again is no change.
    if (const auto second = fitting(*soul, HELM, helm->ID))
        EXPECT_EQ(equip(second->ID, 2), "AlreadyEquipSameItemType");
    EXPECT_EQ(equip(helm->ID, 2), "AlreadyEquippedItem");
    EXPECT_EQ(equip(helm->ID, 1), "");
    // Picks an owned soul other than the wearer: the first one, or the second if the first is the
    // wearer.
    EXPECT_EQ(equip(helm->ID, 1, Owned() == soulId ? Owned(1) : Owned()), "AlreadyEquippedItem");

    const UserData& dressed = Reloaded();
    EXPECT_EQ(dressed.AvailableSouls.at(soulId)->Equipments[1], helm->ID);
    EXPECT_EQ(dressed.Items.at(helm->ID)->EquippedSoulID, soulId);
    // The soul does wear this helm, but in slot 1; taking it off needs the right slot as well as
    // the right item.
    EXPECT_EQ(ErrorOf(UnEquipItemRequest{{.SoulID = soulId, .SlotIndex = 2, .ItemID = helm->ID}}), "InvalidItemId");
    EXPECT_EQ(ErrorOf(UnEquipItemRequest{{.SoulID = soulId, .SlotIndex = 1, .ItemID = helm->ID}}), "");
    const UserData& bare = Reloaded();
    EXPECT_EQ(bare.AvailableSouls.at(soulId)->Equipments[1], 0u);
    EXPECT_EQ(bare.Items.at(helm->ID)->EquippedSoulID, 0);
}

TEST_F(WearRoutes, OneRuneStackServesSeveralSoulsUpToItsCount)
{
    // Two souls will wear this stack at the same time, so it must hold at least two runes.
    const auto rune = Free(ItemType::RUNE, [](const ItemData& item) { return item.Count >= 2; });
    ASSERT_TRUE(rune);
    const auto kind = rune->ProtoAs<ProtoData::RuneItemProto>()->eSubType;
    // Souls that wear no rune of that kind and whose first slot is free.
    std::vector<int> souls;
    // Rune slots are counted from 1 in requests and in IsRuneSlotAvailable, but from 0 in the
    // array: slot 1 is Runes[0].
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        if (soul->HasSoul() && soul->Runes[0] == 0 && soul->IsRuneSlotAvailable(1) && souls.size() < 3)
            souls.push_back(id);
    ASSERT_EQ(souls.size(), 3u);
    const auto equip = [&](int soul, int slot, uint64_t item = 0) {
        return ErrorOf(EquipRuneRequest{{.SoulID = soul, .SlotIndex = slot, .ItemID = item ? item : rune->ID}});
    };
    EXPECT_EQ(equip(souls[0], 0), "InvalidEquipSlot");
    EXPECT_EQ(equip(souls[0], 6), "InvalidEquipSlot");
    EXPECT_EQ(equip(souls[0], 1), "");
    EXPECT_EQ(equip(souls[0], 1), "AlreadyUseRuneSlot");
    // Slot 2 is refused for the kind of rune, not for the slot: a soul may not wear the same kind
    // twice.
    EXPECT_EQ(equip(souls[0], 2), "AlreadyEquipSameRuneType") << static_cast<int>(kind);
    EXPECT_EQ(equip(souls[1], 1), "");
    const std::string worn = Worn();
    // Each wearer uses up one rune of the stack. Two wearers exhaust a count of 2, while a larger
    // stack would still have one for the third soul, so the refusal is expected only at exactly 2.
    if (rune->Count == 2)
        EXPECT_EQ(equip(souls[2], 1), "NotEnoughRuneFreeCount");

    // Read after the runes went on and copied as a number, because the next load replaces the
    // data. The refused removal falls between the two readings, so it must cost nothing.
    const int gold = Reloaded().Gold;
    EXPECT_EQ(ErrorOf(UnEquipRuneRequest{{.SoulID = souls[1], .SlotIndex = 2, .ItemID = rune->ID}}), "InvalidItemId");
    EXPECT_EQ(ErrorOf(UnEquipRuneRequest{{.SoulID = souls[1], .SlotIndex = 1, .ItemID = rune->ID}}), "");
    const UserData& after = Reloaded();
    EXPECT_EQ(after.AvailableSouls.at(souls[0])->Runes[0], rune->ID);
    EXPECT_EQ(after.AvailableSouls.at(souls[1])->Runes[0], 0u);
    // The price list starts at level 1, so a level 3 rune reads entry 2.
    const int level = rune->ProtoAs<ProtoData::RuneItemProto>()->Level;
    EXPECT_EQ(after.Gold, gold - DataManager::GameSettings().RuneUnEquipGold.at(level - 1));
}

TEST_F(WearRoutes, ACostumeGoesOnlyIntoTheSlotOfItsType)
{
    const int soulId = Owned(2);
    const auto record = DataManager::UserData()->AvailableSouls.at(soulId)->Proto();
    // The gender test matters: wings this soul could not wear might be refused for that instead of
    // for the slot.
    const auto wings = Free(ItemType::COSTUME, [&](const ItemData& item) {
        const auto costume = item.ProtoAs<ProtoData::CostumeItemProto>();
        return costume->SubType == Enumerations::CostumeType::WING && costume->IsAvailableGender(*record);
    });
    ASSERT_TRUE(wings);
    const std::string before = Worn();
    const auto equip = [&](int slot) {
        return ErrorOf(EquipCostumeRequest{{.SoulID = soulId, .SlotIndex = slot, .ItemID = wings->ID}});
    };
    EXPECT_EQ(equip(0), "InvalidEquipSlot");
    EXPECT_EQ(equip(4), "InvalidEquipSlot");
    EXPECT_EQ(Worn(), before);
    EXPECT_EQ(equip(2), "");
    // Costume slots are not shifted as rune slots are: slot 2 is Costumes[2].
    EXPECT_EQ(Reloaded().AvailableSouls.at(soulId)->Costumes[2], wings->ID);
    EXPECT_EQ(ErrorOf(UnEquipCostumeRequest{{.SoulID = soulId, .SlotIndex = 2, .ItemID = wings->ID}}), "");
    // Matching the first snapshot also requires that slot 2 was empty at the start, since it ends
    // empty.
    EXPECT_EQ(Worn(), before);
}

TEST_F(WearRoutes, TheLeaderIsAnOwnedSoul)
{
    int missing = 0;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        if (!soul->HasSoul())
            missing = id;
    // Sends a single key and soul. Key 0 is accepted and read back below under CharacterType::ALL,
    // key 7 is refused, and so is a request with no entry.
    const auto set = [&](int key, int soul) { return ErrorOf(SoulSetRequest{.Dic_SkinIds = {{key, soul}}}); };
    EXPECT_EQ(set(0, missing), "InvalidCharacter");
    EXPECT_EQ(set(7, Owned(1)), "InvalidParameter");
    EXPECT_EQ(ErrorOf(SoulSetRequest{}), "InvalidParameter");
    EXPECT_EQ(set(0, Owned(1)), "");
    EXPECT_EQ(Reloaded().LeaderSoulInfos.at(Enumerations::CharacterType::ALL)->ProtoID, Owned(1));
}
