#pragma once

#include "core/containers/SerialDictionary.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/runtime/Shared.h"

// Game-data records by id, in table order. Indexing with a missing id throws std::invalid_argument.
template <class Key, class Record>
class Table : public SerialDictionary<Key, Shared<Record>>
{
    using Dictionary = SerialDictionary<Key, Shared<Record>>;

public:
    using Dictionary::Add;

    // Null for a missing id.
    Shared<Record> Find(const Key& id) const
    {
        const Shared<Record>* row = Dictionary::Find(id);
        return row ? *row : nullptr;
    }

    Shared<Record> Add(const Key& id, Record record)
    {
        const Shared<Record> row = MakeShared<Record>(std::move(record));
        Add(id, row);
        return row;
    }
};

// A table for which a missing id is a key-not-found error: std::out_of_range.
template <class Key, class Record>
class MapTable : public Table<Key, Record>
{
public:
    const Shared<Record>& operator[](const Key& id) const
    {
        if (!this->ContainsKey(id))
            throw std::out_of_range("key not found: " + ToText(id));
        return Table<Key, Record>::operator[](id);
    }
};

// Records under two keys; `at` throws std::out_of_range for a missing group.
template <class Group, class Key, class Record>
using GroupedTable = OrderedMap<Group, MapTable<Key, Record>>;
