#pragma once

#include "engine/runtime/Random.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <ranges>
#include <vector>

// Merges changed records into a map: new keys are added and none is removed. A stored value is replaced unless
// `onDuplicate(stored, incoming)` is given and says no.
namespace GenericDictionaryExtensions
{
template <class Map>
using DuplicateRule = std::function<bool(const typename Map::mapped_type&, const typename Map::mapped_type&)>;

template <class Map>
void ApplyModification(Map& original, const typename Map::key_type& key, const typename Map::mapped_type& value,
                       const DuplicateRule<Map>& onDuplicate = {})
{
    if (!onDuplicate || !original.contains(key) || onDuplicate(original.at(key), value))
        original[key] = value;
}

template <class Map>
void ApplyModifications(Map& original, const Map& modifications, const DuplicateRule<Map>& onDuplicate = {})
{
    for (const auto& [key, value] : modifications)
        ApplyModification(original, key, value, onDuplicate);
}

template <class Map, class KeySelector>
void ApplyModifications(Map& original, const std::vector<typename Map::mapped_type>& modifications,
                        KeySelector keySelector, const DuplicateRule<Map>& onDuplicate = {})
{
    for (const auto& value : modifications)
        ApplyModification(original, std::invoke(keySelector, value), value, onDuplicate);
}
} // namespace GenericDictionaryExtensions

namespace GenericEnumerableExtensions
{
// The default value when there is nothing to pick.
template <std::ranges::forward_range Range>
std::ranges::range_value_t<Range> RandomValue(Range&& range)
{
    const auto count = static_cast<int>(std::ranges::distance(range));
    return count == 0 ? std::ranges::range_value_t<Range>()
                      : *std::ranges::next(range.begin(), Random::Range(0, count));
}

// That many elements from distinct positions; none when the count is below 1 or above the number of elements.
template <std::ranges::forward_range Range>
std::optional<std::vector<std::ranges::range_value_t<Range>>> RandomValues(Range&& range, int count)
{
    std::vector<std::ranges::range_value_t<Range>> values(range.begin(), range.end());
    const auto size = static_cast<int>(values.size());
    if (count < 1 || count > size)
        return std::nullopt;
    for (int index = 0; index < count; ++index)
        std::swap(values[index], values[Random::Range(index, size)]);
    values.erase(values.begin() + count, values.end());
    return values;
}
} // namespace GenericEnumerableExtensions

namespace GenericListExtensions
{
// Draws from the caller's own list: each draw first removes the one before it. Take no more than the list holds.
template <class T>
class RandomValues
{
public:
    explicit RandomValues(std::vector<T>& list) : mList(list) {}

    T Next()
    {
        if (mLast)
            mList.erase(mList.begin() + *mLast);
        mLast = Random::Range(0, static_cast<int>(mList.size()));
        return mList.at(*mLast);
    }

private:
    std::vector<T>& mList;
    std::optional<int> mLast;
};
} // namespace GenericListExtensions
