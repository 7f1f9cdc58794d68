/*
 * Spreads items over six typed tables and keeps a map from id to kind beside them, so a lookup
 * asks the map first and then reads the one table it names. Adding, finding and listing all go
 * through ForEachKind, whose order is therefore the order of Values(). The map and the table must
 * hold the same id, or Find comes back null.
 */
#include "core/data/ItemTable.h"

using Enumerations::ItemType;
using ProtoData::ItemProto;

template <class Self, class Visitor>
void ItemTable::ForEachKind(Self& self, Visitor visit)
{
    visit(ItemType::EQUIPMENT, self.equipment);
    visit(ItemType::CONSUMABLE, self.consumable);
    visit(ItemType::SYSTEM, self.system);
    visit(ItemType::RUNE, self.rune);
    visit(ItemType::USABLE, self.usable);
    visit(ItemType::COSTUME, self.costume);
}

std::vector<Shared<ItemProto>> ItemTable::Values() const
{
    std::vector<Shared<ItemProto>> items;
    ForEachKind(*this, [&](ItemType, const auto& table) {
        items.insert(items.end(), table.Values().begin(), table.Values().end());
    });
    return items;
}

Shared<ItemProto> ItemTable::Find(int id) const
{
    Shared<ItemProto> item;
    if (const ItemType* mapped = mapper.Find(id))
        ForEachKind(*this, [&](ItemType kind, const auto& table) {
            if (kind == *mapped)
                item = table.Find(id);
        });
    return item;
}

Shared<ItemProto> ItemTable::operator[](int id) const
{
    if (Shared<ItemProto> item = Find(id))
        return item;
    throw std::out_of_range("item not found: " + ToText(id));
}

void ItemTable::Add(const Shared<ItemProto>& item)
{
    ForEachKind(*this, [&]<class Record>(ItemType kind, MapTable<int, Record>& table) {
        // An item for which none of the six conversions succeeds is stored nowhere, and nothing
        // reports it.
        if (const Shared<Record> record = item.As<Record>())
        {
            mapper.Add(record->ID, kind);
            table.Add(record->ID, record);
            record->eType = kind;
        }
    });
}
