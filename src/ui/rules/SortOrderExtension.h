#pragma once

struct BaseSoulData;
struct ItemData;

namespace ProtoData
{
struct SoulProto;
}

// Sort keys of souls and items; the smaller comes first.
namespace SortOrderExtension
{
// Water, fire, leaf, earth, then the rest.
int GetElementalSortOrder(const ProtoData::SoulProto& soul);
int GetElementalSortOrder(const BaseSoulData& soul);
// Weapons, armour, accessories. Throws for an item that is no equipment.
int GetEquipTypeSortOrger(const ItemData& equipment);
// Each type of equipment in turn, then all other items.
int GetInventoryEquipSortOrger(const ItemData& item);
} // namespace SortOrderExtension
