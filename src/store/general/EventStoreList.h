#pragma once

#include "core/state/OfferData.h"
#include "core/state/StoreData.h"
#include "engine/runtime/OrderedMap.h"

// The event store's entries as the general store keeps them: relay chains linked, categories gathered, and the entries
// that stand in its menu.
struct EventStoreList
{
    std::vector<EventStoreInfo> StoreInfos;
    std::map<std::string, std::vector<EventStoreInfo>> CategoryStoreInfos;
    // The chains' first entries, the categories' first entries and the rest, by tab number: first those with purchases
    // left, then those used up whose limit comes back.
    std::vector<EventStoreInfo> MenuItems;

    // `entries` are those visible on this platform, in the order of the answer.
    static EventStoreList Build(std::vector<EventStoreInfo> entries, const OrderedMap<int, StoreProductData>& products);
};
