/*
 * Turns an element or an equipment type into a small integer to sort by. Two of the keys are
 * positions in a list written at the call, so moving an entry there changes the order on screen;
 * the third groups several types under one number.
 */
#include "ui/rules/SortOrderExtension.h"

#include "core/state/BaseSoulData.h"

namespace SortOrderExtension
{
namespace
{
using enum Enumerations::EquipmentItemType;

constexpr int kNotEquipment = 99;

// A value that is not listed comes after all that are.
template <class T>
int PlaceAmong(T value, std::initializer_list<T> order)
{
    // A failed search ends at the end of the list, so the result is its length: 4 for an unlisted
    // element, 7 for an unlisted equipment type.
    return static_cast<int>(std::ranges::find(order, value) - order.begin());
}
} // namespace

int GetElementalSortOrder(const ProtoData::SoulProto& soul)
{
    using enum Enumerations::ElementalType;
    return PlaceAmong(soul.Elemental, {Water, Fire, Leaf, Earth});
}

int GetElementalSortOrder(const BaseSoulData& soul)
{
    return GetElementalSortOrder(*soul.Proto());
}

int GetEquipTypeSortOrger(const ItemData& equipment)
{
    switch (equipment.ProtoAs<ProtoData::EquipmentItemProto>()->eSubType)
    {
    case WEAPON: return 0;
    case HELM:
    case BRACELET:
    case BOOTS: return 1;
    case EARRING:
    case NECKLESS:
    case RING: return 2;
    default: return 3;
    }
}

int GetInventoryEquipSortOrger(const ItemData& item)
{
    const auto equipment = item.ProtoAs<ProtoData::EquipmentItemProto>();
    // Other items get 99, which has to stay above the 7 of an unlisted equipment type to keep them
    // last.
    return equipment ? PlaceAmong(equipment->eSubType, {WEAPON, HELM, BRACELET, BOOTS, EARRING, NECKLESS, RING})
                     : kNotEquipment;
}
} // namespace SortOrderExtension
