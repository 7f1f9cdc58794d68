#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

// Entries sorted by key, where keys may repeat: of equal keys the one added last comes first.
// Entries are reached by position or by value, never by key.
template <class Key, class Value>
class DuplicateSortedList
{
public:
    DuplicateSortedList() = default;
    explicit DuplicateSortedList(size_t capacity)
    {
        mKeys.reserve(capacity);
        mValues.reserve(capacity);
    }

    int Count() const { return static_cast<int>(mKeys.size()); }
    const std::vector<Key>& Keys() const { return mKeys; }
    const std::vector<Value>& Values() const { return mValues; }
    Value& ValueAt(int position) { return mValues.at(position); }

    void Add(Key key, Value value)
    {
        const auto position = std::ranges::lower_bound(mKeys, key) - mKeys.begin();
        mKeys.insert(mKeys.begin() + position, std::move(key));
        mValues.insert(mValues.begin() + position, std::move(value));
    }

    void RemoveAt(int position)
    {
        if (position < 0 || position >= Count())
            throw std::out_of_range("The sorted list has no such position");
        mKeys.erase(mKeys.begin() + position);
        mValues.erase(mValues.begin() + position);
    }

    // -1 when no entry has the value.
    int IndexOfValue(const Value& value) const
    {
        const auto found = std::find(mValues.begin(), mValues.end(), value);
        return found != mValues.end() ? static_cast<int>(found - mValues.begin()) : -1;
    }

    bool ContainsValue(const Value& value) const { return IndexOfValue(value) >= 0; }

    void Clear()
    {
        mKeys.clear();
        mValues.clear();
    }

private:
    std::vector<Key> mKeys;
    std::vector<Value> mValues;
};
