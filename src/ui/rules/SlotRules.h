#pragma once

#include "core/data/enums/ItemEnums.h"

// Which items go into which of a soul's slots.
namespace InterfaceUtility
{
// Slots 0 to 4; any other throws.
bool IsAvailableAtSlot(Enumerations::EquipmentItemType type, int slotIndex);
// The first slot that takes the type, or 5.
int GetEquipmentIndexAtSlot(Enumerations::EquipmentItemType type);
// Tabs 1 to 4; any other throws.
bool IsAvailablAtTab(Enumerations::RuneItemType type, int tabIndex);

// Slots 0 to 3; any other throws.
bool IsAvailableAtSlot(Enumerations::CostumeType type, int slotIndex);
Enumerations::CostumeType GetCostumeTypeAtSlot(int slotIndex);
int GetCostumeIndexAtSlot(Enumerations::CostumeType type);
} // namespace InterfaceUtility
