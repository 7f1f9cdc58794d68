#pragma once

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include <vector>

// Hash containers that iterate in insertion order, which game rules depend on. Iteration yields constant pairs:
// change a value through `map[key]`, `map.at(key)` or `FindValue`. Inserting invalidates references, as in a vector.
template <class Key, class Value>
using OrderedMap = tsl::ordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>,
                                    std::allocator<std::pair<Key, Value>>, std::vector<std::pair<Key, Value>>>;

template <class Key>
using OrderedSet = tsl::ordered_set<Key, std::hash<Key>, std::equal_to<Key>, std::allocator<Key>, std::vector<Key>>;

// The value stored under the key, or null.
template <class Map>
auto* FindValue(Map& map, const typename Map::key_type& key)
{
    auto found = map.find(key);
    if constexpr (requires { found.value(); })
        return found == map.end() ? nullptr : &found.value();
    else
        return found == map.end() ? nullptr : &found->second;
}

// A copy of the value stored under the key, or the fallback.
template <class Map>
typename Map::mapped_type ValueOr(const Map& map, const typename Map::key_type& key,
                                  typename Map::mapped_type fallback = {})
{
    const auto* value = FindValue(map, key);
    return value ? *value : fallback;
}
