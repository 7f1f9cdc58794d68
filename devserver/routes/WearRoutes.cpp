#include "core/data/GameTables.h"
#include "core/data/PriceRules.h"
#include "devserver/Route.h"

namespace DevServer
{
namespace
{
using Enumerations::CharacterType;
using Enumerations::EquipmentItemType;
using Enumerations::ItemType;

// The sub types that each equipment slot takes; the two armour and the two accessory slots form pairs.
bool FitsEquipmentSlot(EquipmentItemType type, size_t slot)
{
    using enum EquipmentItemType;
    switch (slot)
    {
    case 0: return type == WEAPON;
    case 1:
    case 2: return type == HELM || type == BRACELET || type == BOOTS;
    case 3:
    case 4: return type == RING || type == EARRING || type == NECKLESS;
    default: return false;
    }
}

template <size_t N>
size_t SlotOf(const Field& slot, const std::array<uint64_t, N>&, int first = 0)
{
    const int position = slot.Int();
    Require(position >= first && position - first < static_cast<int>(N), "InvalidEquipSlot");
    return static_cast<size_t>(position - first);
}

struct Wearing
{
    Soul& Wearer;
    const ProtoData::SoulProto& Record;
    Item& Piece;
    const ProtoData::ItemProto& Proto;
};

// The soul and the item that a request names, both owned, the item of the given type.
Wearing Named(Call& call, ItemType type)
{
    Account& player = call.Player();
    Soul& soul = player.OwnedSoul(call.Body["charId"].Int());
    const auto found = player.Items.find(call.Body["itemId"].Id());
    Require(found != player.Items.end() && found->second.Count > 0, "InvalidItemId");
    const auto proto = call.Tables.Items.Find(found->second.ProtoId);
    Require(proto != nullptr, "InvalidItemProto");
    Require(proto->eType == type, "InvalidItemType");
    return {soul, *call.Tables.Souls[soul.Id], player.EditItem(found->first), *proto};
}

// Whoever wears an item in some slot, other than this soul in this slot.
template <size_t N>
bool WornElsewhere(const Account& player, uint64_t id, const Soul& soul, size_t slot,
                   std::array<uint64_t, N> Soul::* slots)
{
    for (const auto& [soulId, other] : player.Souls)
        for (size_t index = 0; index < (other.*slots).size(); ++index)
            if ((other.*slots)[index] == id && (soulId != soul.Id || index != slot))
                return true;
    return false;
}

void TakeOff(Account& player, uint64_t id)
{
    if (id != 0 && player.Items.contains(id))
        player.EditItem(id).WornBy = 0;
}

JsonObject Done()
{
    return {{"result", true}};
}

JsonObject Equip(Call& call)
{
    Account& player = call.Player();
    const auto [soul, record, item, proto] = Named(call, ItemType::EQUIPMENT);
    const size_t slot = SlotOf(call.Body["slot"], soul.Equipment);
    const auto& equipment = static_cast<const ProtoData::EquipmentItemProto&>(proto);
    Require(FitsEquipmentSlot(equipment.eSubType, slot), "InvalidEquipSlot");
    Require(!WornElsewhere(player, item.Id, soul, slot, &Soul::Equipment), "AlreadyEquippedItem");
    Require(equipment.eClassType == CharacterType::ALL || equipment.eClassType == record.eClassType, "InvalidItem");
    Require(soul.Level >= equipment.MinEquipLevel, "EquipLevelLimit");
    for (size_t other = 0; other < soul.Equipment.size(); ++other)
    {
        const auto found = player.Items.find(soul.Equipment[other]);
        if (other == slot || found == player.Items.end())
            continue;
        const auto worn = call.Tables.Items.Find(found->second.ProtoId).As<ProtoData::EquipmentItemProto>();
        Require(!worn || worn->eSubType != equipment.eSubType, "AlreadyEquipSameItemType");
    }
    if (soul.Equipment[slot] != item.Id)
        TakeOff(player, soul.Equipment[slot]);
    soul.Equipment[slot] = item.Id;
    item.WornBy = soul.Id;
    return Done();
}

// Takes the named item out of the slot that the request names, which must hold it.
template <class Slots>
JsonObject TakeOutOf(Call& call, ItemType type, Slots Soul::* slots)
{
    Account& player = call.Player();
    const auto [soul, record, item, proto] = Named(call, type);
    auto& held = soul.*slots;
    const size_t slot = SlotOf(call.Body["slot"], held);
    Require(held[slot] == item.Id, "InvalidItemId");
    held[slot] = 0;
    TakeOff(player, item.Id);
    return Done();
}

JsonObject Unequip(Call& call)
{
    return TakeOutOf(call, ItemType::EQUIPMENT, &Soul::Equipment);
}

// Rune slots count from 1 on the wire; a slot opens at a soul level. One stack serves as many slots as it holds
// runes, and a soul wears one rune of each kind.
JsonObject EquipRune(Call& call)
{
    Account& player = call.Player();
    const auto [soul, record, item, proto] = Named(call, ItemType::RUNE);
    const size_t slot = SlotOf(call.Body["slot"], soul.Runes, 1);
    const std::vector<int>& levels = call.Tables.GameSettings.RuneSlotUnlockLv;
    Require(slot < levels.size() && soul.Level >= levels[slot], "UnLockRuneSlot");
    Require(soul.Runes[slot] == 0, "AlreadyUseRuneSlot");
    const auto rune = static_cast<const ProtoData::RuneItemProto&>(proto);
    for (const uint64_t worn : soul.Runes)
        if (worn != 0 && player.Items.contains(worn))
            if (const auto other = call.Tables.Items.Find(player.Items.at(worn).ProtoId).As<ProtoData::RuneItemProto>())
                Require(other->eSubType != rune.eSubType, "AlreadyEquipSameRuneType");
    int used = 0;
    for (const auto& [soulId, other] : player.Souls)
        used += static_cast<int>(std::ranges::count(other.Runes, item.Id));
    Require(used < item.Count, "NotEnoughRuneFreeCount");
    soul.Runes[slot] = item.Id;
    item.WornBy = soul.Id;
    return Done();
}

// Taking a rune out costs gold by its level.
JsonObject UnequipRune(Call& call)
{
    Account& player = call.Player();
    const auto [soul, record, item, proto] = Named(call, ItemType::RUNE);
    const size_t slot = SlotOf(call.Body["slot"], soul.Runes, 1);
    Require(soul.Runes[slot] == item.Id, "InvalidItemId");
    const int level = static_cast<const ProtoData::RuneItemProto&>(proto).Level;
    player.Spend(Currency::Gold, PriceRules::RuneTakeOutGold(call.Tables.GameSettings, level));
    soul.Runes[slot] = 0;
    item.WornBy = 0;
    return Done();
}

// Costume slot i takes the costume type i + 1.
JsonObject EquipCostume(Call& call)
{
    Account& player = call.Player();
    const auto [soul, record, item, proto] = Named(call, ItemType::COSTUME);
    const size_t slot = SlotOf(call.Body["slot"], soul.Costumes);
    const auto& costume = static_cast<const ProtoData::CostumeItemProto&>(proto);
    Require(static_cast<size_t>(costume.SubType) == slot + 1, "InvalidEquipSlot");
    Require(costume.IsAvailableGender(record), "InvalidItem");
    Require(!WornElsewhere(player, item.Id, soul, slot, &Soul::Costumes), "AlreadyEquippedItem");
    if (soul.Costumes[slot] != item.Id)
        TakeOff(player, soul.Costumes[slot]);
    soul.Costumes[slot] = item.Id;
    item.WornBy = soul.Id;
    return Done();
}

JsonObject UnequipCostume(Call& call)
{
    return TakeOutOf(call, ItemType::COSTUME, &Soul::Costumes);
}

// The leader souls that other players see: slot 0 is the player's own, the others one for each class.
JsonObject SetLeader(Call& call)
{
    Account& player = call.Player();
    std::array<int, 7> leaders = player.Leaders;
    bool any = false;
    for (const Field& entry : call.Body["skinIds"].Each())
    {
        const int job = entry.IntKey();
        Require(job >= 0 && job < static_cast<int>(leaders.size()), "InvalidParameter");
        // A class without a representative travels as 0; the player's own always has one.
        if (job > 0 && entry.Int() == 0)
        {
            leaders[static_cast<size_t>(job)] = 0;
            any = true;
            continue;
        }
        const Soul& soul = player.OwnedSoul(entry.Int());
        Require(job == 0 || static_cast<int>(call.Tables.Souls[soul.Id]->eClassType) == job, "InvalidCharacter");
        leaders[static_cast<size_t>(job)] = soul.Id;
        any = true;
    }
    Require(any, "InvalidParameter");
    player.Leaders = leaders;
    return Done();
}

const Route kEquip("/item/equip", Equip);
const Route kUnequip("/item/unequip", Unequip);
const Route kEquipRune("/item/equip_rune", EquipRune);
const Route kUnequipRune("/item/unequip_rune", UnequipRune);
const Route kEquipCostume("/item/equip_parts", EquipCostume);
const Route kUnequipCostume("/item/unequip_parts", UnequipCostume);
const Route kSetLeader("/friend/soulSet", SetLeader);
} // namespace
} // namespace DevServer
