/*
 * Answers which item types fit a slot or tab, and which slot a type belongs to. Equipment and
 * runes are looked up in tables whose position is the slot or the tab, while costumes are
 * converted by arithmetic on the enum's values, so reordering either changes the answers.
 */
#include "ui/rules/SlotRules.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace Enumerations;

namespace InterfaceUtility
{
namespace
{
using enum EquipmentItemType;
using Rune = RuneItemType;

// Slots 1 and 2 take the same types, as do 3 and 4. The search for the first fitting slot
// therefore gives 1 for BOOTS and 3 for RING, never 2 or 4.
const std::vector<std::vector<EquipmentItemType>> sAvailableItemTypeAtSlotIndex = {
    {WEAPON}, {HELM, BRACELET, BOOTS}, {HELM, BRACELET, BOOTS}, {RING, EARRING, NECKLESS}, {RING, EARRING, NECKLESS}};

// By tab - 1.
const std::vector<std::vector<Rune>> sAvailableRuneTypeAtSlotIndex = {
    {Rune::POWER, Rune::MAGIC, Rune::CRITICALRATE, Rune::CRITICALDMG},
    {Rune::MAGDEF, Rune::PHYDEF, Rune::DODGE, Rune::HEALTH},
    {Rune::SPEED, Rune::RECOVERY, Rune::DOTHEAL, Rune::PENETRATE, Rune::HITRATE},
    {Rune::WATER, Rune::FIRE, Rune::TREE, Rune::EARTH}};
} // namespace

bool IsAvailableAtSlot(EquipmentItemType type, int slotIndex)
{
    return std::ranges::count(sAvailableItemTypeAtSlotIndex.at(slotIndex), type) > 0;
}

int GetEquipmentIndexAtSlot(EquipmentItemType type)
{
    int slot = 0;
    // The bound has to be tested first, as IsAvailableAtSlot throws for an index past the table.
    while (slot < std::ssize(sAvailableItemTypeAtSlotIndex) && !IsAvailableAtSlot(type, slot))
        ++slot;
    return slot;
}

bool IsAvailablAtTab(RuneItemType type, int tabIndex)
{
    // Tab 0 becomes index -1, which turns into a huge unsigned number that `at` rejects.
    return std::ranges::count(sAvailableRuneTypeAtSlotIndex.at(tabIndex - 1), type) > 0;
}

bool IsAvailableAtSlot(CostumeType type, int slotIndex)
{
    return type == GetCostumeTypeAtSlot(slotIndex);
}

CostumeType GetCostumeTypeAtSlot(int slotIndex)
{
    const auto type = static_cast<CostumeType>(slotIndex + 1);
    if (type < CostumeType::HEAD || type > CostumeType::FULL)
        throw std::out_of_range("UnIdentified costume slot");
    return type;
}

int GetCostumeIndexAtSlot(CostumeType type)
{
    // Undoes the + 1 of GetCostumeTypeAtSlot, so the value 3 gives slot 2. HEAD and values out of
    // range both give 0, so a result of 0 does not prove that the type is valid.
    return type > CostumeType::HEAD && type <= CostumeType::FULL ? static_cast<int>(type) - 1 : 0;
}
} // namespace InterfaceUtility
