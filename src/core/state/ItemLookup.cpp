/*
 * Resolves a display record to what its `ID` refers to, which the flags decide.
 */
#include "core/state/ItemLookup.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"

namespace ItemLookup
{
Shared<ItemData> OwnedItemOf(const ItemRepresentation& item)
{
    // The other two kinds carry prototype ids, which could match an unrelated stack's id.
    return item.IsCardPiece || item.IsProto ? nullptr : DataManager::UserData()->GetItemData(item.ID);
}

Shared<ProtoData::ItemProto> ProtoOf(const ItemRepresentation& item)
{
    if (const Shared<ItemData> owned = OwnedItemOf(item))
        return owned->Proto();
    // An owned id that no stack has ends here as null, since it is no prototype id.
    return item.IsProto && !item.IsCardPiece ? DataManager::Items().Find(static_cast<int>(item.ID)) : nullptr;
}

int NameIdOf(const ItemRepresentation& item)
{
    const auto nameOf = [](const auto& row) { return row ? row->iName : 0; };
    return item.IsCardPiece ? nameOf(DataManager::Souls().Find(static_cast<int>(item.ID))) : nameOf(ProtoOf(item));
}
} // namespace ItemLookup
