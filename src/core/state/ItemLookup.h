#pragma once

#include "core/state/ItemData.h"
#include "core/state/ItemRepresentation.h"

// What an item's display record stands for. An id that names nothing gives null, or 0.
namespace ItemLookup
{
Shared<ItemData> OwnedItemOf(const ItemRepresentation& item);
// Null for card pieces.
Shared<ProtoData::ItemProto> ProtoOf(const ItemRepresentation& item);
// The string id of the item's name, or of the soul's.
int NameIdOf(const ItemRepresentation& item);
} // namespace ItemLookup
