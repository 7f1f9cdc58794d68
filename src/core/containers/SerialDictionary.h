#pragma once

#include "engine/runtime/Format.h"

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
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
    bool ContainsKey(const Key& key) const { return FindSlot(key) != nullptr; }

    // Throws std::invalid_argument for a missing key.
    const Value& operator[](const Key& key) const { return mValues[PositionOf(key)]; }

    // Null for a missing key.
    const Value* Find(const Key& key) const
    {
        const Slot* slot = FindSlot(key);
        return slot ? &mValues[slot->Position] : nullptr;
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
        if (ContainsKey(key))
            throw std::invalid_argument("key already exsits " + ToText(key));
        mKeys.push_back(key);
        mValues.push_back(std::move(value));
        if (mKeys.size() * kMostFilledDenominator > mSlots.size() * kMostFilledNumerator)
            Reindex();
        else
            Place(key, mKeys.size() - 1);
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
    // The index is a flat table of positions, probed in order from a key's slot. Small keys are kept in it as well,
    // so that finding a row reads one place in memory however long the table is.
    static constexpr bool kKeyInSlot = std::is_trivially_copyable_v<Key> && sizeof(Key) <= sizeof(size_t);
    static constexpr uint32_t kVacant = UINT32_MAX;
    // At most half of the slots are taken after indexing, and at most two thirds before indexing again.
    static constexpr size_t kFewestSlots = 8, kSlotsPerKey = 2, kMostFilledNumerator = 2, kMostFilledDenominator = 3;
    // Fibonacci hashing: the high bits of the product depend on every bit of the key, unlike a plain mask.
    static constexpr uint64_t kSpread = 0x9E3779B97F4A7C15ull;

    struct Slot
    {
        // The key itself, or its hash when the key is large.
        std::conditional_t<kKeyInSlot, Key, size_t> Tag{};
        uint32_t Position = kVacant;
    };

    static size_t HashOf(const Key& key) { return std::hash<Key>{}(key); }

    size_t FirstSlotOf(size_t hash) const { return static_cast<size_t>((hash * kSpread) >> mShift); }

    const Slot* FindSlot(const Key& key) const
    {
        if (mSlots.empty())
            return nullptr;
        const size_t hash = HashOf(key);
        for (size_t index = FirstSlotOf(hash);; index = (index + 1) & (mSlots.size() - 1))
        {
            const Slot& slot = mSlots[index];
            if (slot.Position == kVacant)
                return nullptr;
            if (Holds(slot, key, hash))
                return &slot;
        }
    }

    bool Holds(const Slot& slot, const Key& key, size_t hash) const
    {
        if constexpr (kKeyInSlot)
            return slot.Tag == key;
        else
            return slot.Tag == hash && mKeys[slot.Position] == key;
    }

    // A key that is already indexed keeps its first position.
    void Place(const Key& key, size_t position)
    {
        const size_t hash = HashOf(key);
        for (size_t index = FirstSlotOf(hash);; index = (index + 1) & (mSlots.size() - 1))
        {
            Slot& slot = mSlots[index];
            if (slot.Position == kVacant)
            {
                if constexpr (kKeyInSlot)
                    slot.Tag = key;
                else
                    slot.Tag = hash;
                slot.Position = static_cast<uint32_t>(position);
                return;
            }
            if (Holds(slot, key, hash))
                return;
        }
    }

    size_t PositionOf(const Key& key) const
    {
        const Slot* slot = FindSlot(key);
        if (!slot)
            throw std::invalid_argument(Format("key doesn't exsit: {0}", key));
        return slot->Position;
    }

    void Reindex()
    {
        const size_t count = std::bit_ceil(std::max(kFewestSlots, mKeys.size() * kSlotsPerKey));
        mSlots.assign(count, Slot());
        mShift = 64 - std::countr_zero(count);
        for (size_t position = 0; position < mKeys.size(); ++position)
            Place(mKeys[position], position);
    }

    std::vector<Key> mKeys;
    std::vector<Value> mValues;
    std::vector<Slot> mSlots;
    int mShift = 64;
};

// The read-only view through which a table is handed out.
template <class Key, class Value>
using ReadOnlyTable = const SerialDictionary<Key, Value>&;
