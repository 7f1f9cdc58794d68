#pragma once

#include "core/data/Table.h"
#include "core/data/records/ItemProto.h"

using ItemTypeMapDictionary = SerialDictionary<int, Enumerations::ItemType>;
using EquipmentItemProtoDictionary = MapTable<int, ProtoData::EquipmentItemProto>;
using ConsumableItemProtoDictionary = MapTable<int, ProtoData::ConsumableItemProto>;
using SystemItemProtoDictionary = MapTable<int, ProtoData::SystemItemProto>;
using RuneItemProtoDictionary = MapTable<int, ProtoData::RuneItemProto>;
using UsableItemProtoDictionary = MapTable<int, ProtoData::UsableItemProto>;
using CostumeItemProtoDictionary = MapTable<int, ProtoData::CostumeItemProto>;

// All items: a map from id to kind, and one table per kind.
class ItemTable
{
public:
    ItemTypeMapDictionary mapper;
    EquipmentItemProtoDictionary equipment;
    ConsumableItemProtoDictionary consumable;
    SystemItemProtoDictionary system;
    RuneItemProtoDictionary rune;
    UsableItemProtoDictionary usable;
    CostumeItemProtoDictionary costume;

    int Count() const { return mapper.Count(); }
    bool ContainsKey(int id) const { return mapper.ContainsKey(id); }
    const std::vector<int>& Keys() const { return mapper.Keys(); }
    // Kind by kind, in the order of the tables above.
    std::vector<Shared<ProtoData::ItemProto>> Values() const;

    // Null for a missing id.
    Shared<ProtoData::ItemProto> Find(int id) const;
    bool TryGetValue(int id, Shared<ProtoData::ItemProto>& item) const { return (item = Find(id)) != nullptr; }
    // Throws std::out_of_range for a missing id.
    Shared<ProtoData::ItemProto> operator[](int id) const;

    // Files the item under its ID and sets its eType from its class, which must be one of the six.
    void Add(const Shared<ProtoData::ItemProto>& item);

private:
    // Calls `visit(kind, table)` for each of the six.
    template <class Self, class Visitor>
    static void ForEachKind(Self& self, Visitor visit);
};
