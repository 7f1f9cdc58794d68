/*
 * Builds display records from owned stacks, item prototypes, drop rows and reward types. The
 * overload with an id settles items and card pieces itself and hands other types to the overload
 * without one, which looks them up in a table of system items.
 */
#include "core/state/ItemRepresentationExtension.h"

#include "core/data/records/ItemDropProto.h"
#include "core/log/Debug.h"
#include "core/state/ItemData.h"

using Enumerations::RewardType;
using SystemItem = ProtoData::SystemItemProto;

namespace ItemRepresentationExtension
{
namespace
{
// Plain, bonus and paid gems share one system item, so a slot shows them alike. `ITEM` and
// `CARD_PIECE` are absent because they mean nothing without an id, so they must go through the
// overload that takes one.
const OrderedMap<RewardType, int> kSystemItems = {{RewardType::GOLD, SystemItem::GOLD},
                                                  {RewardType::GEM, SystemItem::GEM},
                                                  {RewardType::BONUS_GEM, SystemItem::GEM},
                                                  {RewardType::PAID_GEM, SystemItem::GEM},
                                                  {RewardType::ARENA_POINT, SystemItem::ARENA_POINT},
                                                  {RewardType::ARENA_TICKET, SystemItem::ARENA_TICKET},
                                                  {RewardType::BATTLE_POINT, SystemItem::BATTLE_POINT},
                                                  {RewardType::FRIEND_POINT, SystemItem::FRIEND_POINT},
                                                  {RewardType::CLAN_POINT, SystemItem::CLAN_POINT},
                                                  {RewardType::FRIEND_RAID_POINT, SystemItem::FRIENDRAID_POINT},
                                                  {RewardType::FRIEND_RAID_TICKET, SystemItem::FRIENDRAID_TICKET},
                                                  {RewardType::MILEAGE, SystemItem::MILEAGE},
                                                  {RewardType::ADREWARD, SystemItem::ADREWARD}};
}

ItemRepresentation GetItemRepresentation(const ItemData& item, int count, int monthUserType)
{
    // With both flags left false, the id is read as that of an owned stack. The count is the
    // caller's, which may differ from `item.Count`.
    return {.ID = item.ID, .Count = count, .MonthUserType = monthUserType};
}

ItemRepresentation GetItemRepresentation(const ProtoData::ItemProto& proto, int count)
{
    return ItemRepresentation::Prototype(proto.ID, count);
}

ItemRepresentation GetItemRepresentation(const ProtoData::ItemDropProto& drop, int count)
{
    // A card piece's `ItemID` is a soul's prototype id; for every other type it is taken as an
    // item's prototype id.
    return drop.eMain_Type == RewardType::CARD_PIECE ? ItemRepresentation::CardPieces(drop.ItemID, count)
                                                     : ItemRepresentation::Prototype(drop.ItemID, count);
}

ItemRepresentation GetItemRepresentation(RewardType type, int count)
{
    if (kSystemItems.contains(type))
        return ItemRepresentation::Prototype(kSystemItems.at(type), count);
    Debug::LogError("GetItemRepresentation Error. Unknown Reward Type: " + EnumName(type));
    // The count is kept, so 50 of an unknown type shows as 50 gold.
    return ItemRepresentation::Prototype(SystemItem::GOLD, count);
}

ItemRepresentation GetItemRepresentation(RewardType type, int id, int count)
{
    if (type == RewardType::ITEM)
        return ItemRepresentation::Prototype(id, count);
    if (type == RewardType::CARD_PIECE)
        return ItemRepresentation::CardPieces(id, count);
    // The id is dropped here: `GEM` with id 7 and count 30 becomes 30 of `SystemItem::GEM`.
    return GetItemRepresentation(type, count);
}
} // namespace ItemRepresentationExtension
