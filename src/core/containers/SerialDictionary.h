#pragma once

#include "engine/runtime/Format.h"

#include <stdexcept>
#include <unordered_map>
#include <vector>

// A dictionary stored as two parallel lists, in insertion order: the container of the game-data tables.
template <class Key, class Value>
class SerialDictionary
{
public:
    using key_type = Key;
    using mapped_type = Value;

    // Walks by position, so it visits entries added meanwhile and ends early when entries go.
    class Iterator
    {
    public:
        using value_type = std::pair<const Key&, const Value&>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const SerialDictionary* table, size_t position) : mTable(table), mPosition(position) {}

        value_type operator*() const { return {mTable->mKeys[mPosition], mTable->mValues[mPosition]}; }
        Iterator& operator++() { return ++mPosition, *this; }
        Iterator operator++(int) { return {mTable, mPosition++}; }
        bool operator==(const Iterator& other) const { return Place() == other.Place(); }

    private:
        size_t Place() const { return mTable ? std::min(mPosition, mTable->mKeys.size()) : 0; }

        const SerialDictionary* mTable = nullptr;
        size_t mPosition = 0;
    };

    SerialDictionary() = default;
    explicit SerialDictionary(size_t capacity)
    {
        mKeys.reserve(capacity);
        mValues.reserve(capacity);
    }

    // Takes the lists as stored, cut to the shorter one. Of a repeated key, lookups find the first.
    SerialDictionary(std::vector<Key> keys, std::vector<Value> values)
        : mKeys(std::move(keys)), mValues(std::move(values))
    {
        mKeys.resize(std::min(mKeys.size(), mValues.size()));
        mValues.resize(mKeys.size());
        Reindex();
    }

    int Count() const { return static_cast<int>(mKeys.size()); }
    const std::vector<Key>& Keys() const { return mKeys; }
    const std::vector<Value>& Values() const { return mValues; }
    bool ContainsKey(const Key& key) const { return mPositions.contains(key); }

    // Throws std::invalid_argument for a missing key.
    const Value& operator[](const Key& key) const { return mValues[PositionOf(key)]; }

    // Null for a missing key.
    const Value* Find(const Key& key) const
    {
        const auto found = mPositions.find(key);
        return found != mPositions.end() ? &mValues[found->second] : nullptr;
    }

    // A miss leaves `value` at its type's default.
    bool TryGetValue(const Key& key, Value& value) const
    {
        const Value* found = Find(key);
        value = found ? *found : Value();
        return found != nullptr;
    }

    void Add(const Key& key, Value value)
    {
        if (!mPositions.emplace(key, mKeys.size()).second)
            throw std::invalid_argument("key already exsits " + ToText(key));
        mKeys.push_back(key);
        mValues.push_back(std::move(value));
    }

    // Replaces the value of a key that is present; it never adds one.
    void Set(const Key& key, Value value) { mValues[PositionOf(key)] = std::move(value); }

    bool Remove(const Key& key)
    {
        if (!ContainsKey(key))
            return false;
        const auto position = static_cast<std::ptrdiff_t>(PositionOf(key));
        mKeys.erase(mKeys.begin() + position);
        mValues.erase(mValues.begin() + position);
        Reindex();
        return true;
    }

    void Clear() { *this = {}; }

    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, SIZE_MAX}; }

private:
    size_t PositionOf(const Key& key) const
    {
        const auto found = mPositions.find(key);
        if (found == mPositions.end())
            throw std::invalid_argument(Format("key doesn't exsit: {0}", key));
        return found->second;
    }

    void Reindex()
    {
        mPositions.clear();
        for (size_t position = 0; position < mKeys.size(); ++position)
            mPositions.emplace(mKeys[position], position);
    }

    std::vector<Key> mKeys;
    std::vector<Value> mValues;
    std::unordered_map<Key, size_t> mPositions;
};

// The read-only view through which a table is handed out.
template <class Key, class Value>
using ReadOnlyTable = const SerialDictionary<Key, Value>&;
