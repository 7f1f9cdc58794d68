#pragma once

#include "core/data/enums/ItemEnums.h"
#include "core/state/ItemRepresentation.h"

struct ItemData;

namespace ProtoData
{
struct ItemDropProto;
struct ItemProto;
} // namespace ProtoData

// Turns the game's other descriptions of a reward into what an item slot shows.
namespace ItemRepresentationExtension
{
ItemRepresentation GetItemRepresentation(const ItemData& item, int count, int monthUserType = 0);
ItemRepresentation GetItemRepresentation(const ProtoData::ItemProto& proto, int count);
ItemRepresentation GetItemRepresentation(const ProtoData::ItemDropProto& drop, int count);
// A type that is no currency is logged, and shown as gold.
ItemRepresentation GetItemRepresentation(Enumerations::RewardType type, int count);
// The id counts for items and card pieces only.
ItemRepresentation GetItemRepresentation(Enumerations::RewardType type, int id, int count);
} // namespace ItemRepresentationExtension
