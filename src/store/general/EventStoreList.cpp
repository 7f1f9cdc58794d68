/*
 * Turns the event store's entries into linked chains, categories and a menu. Build first walks the
 * entries in order, merging gems, linking chains and filling categories. It then picks the entries
 * that stand for a chain, a category or themselves, sorts them by tab number and places them by
 * what can still be bought. Order matters in the first walk: an entry joins a chain only if the
 * entry that opens it came earlier.
 */
#include "store/general/EventStoreList.h"

#include "core/log/Debug.h"
#include "engine/runtime/Strings.h"

namespace
{
using Enumerations::RewardType;

bool IsCurrency(RewardType type)
{
    return type == RewardType::GEM || type == RewardType::BONUS_GEM || type == RewardType::PAID_GEM;
}

// Gems of every kind show as one amount, on the first of them.
void MergeCurrencies(EventStoreInfo& entry)
{
    std::vector<ItemInfo> merged;
    // An index stays valid when push_back moves the elements, which a pointer would not. Gems 100,
    // a rune and bonus gems 20 become gems 120 and the rune.
    std::optional<size_t> first;
    for (const ItemInfo& item : entry.Items)
    {
        if (!IsCurrency(item.Type))
            merged.push_back(item);
        else if (first)
            merged[*first].Count += item.Count;
        else
        {
            first = merged.size();
            merged.push_back(item);
        }
    }
    entry.Items = std::move(merged);
}
} // namespace

EventStoreList EventStoreList::Build(std::vector<EventStoreInfo> entries,
                                     const OrderedMap<int, StoreProductData>& products)
{
    EventStoreList list;
    list.StoreInfos = std::move(entries);
    // Maps an entry still to come to the one that opens it. If entry 10 has NextOpenID 11,
    // openedBy[11] is 10, and 11 joins the chain even when its own NextOpenID is 0.
    std::map<int, int> openedBy;
    for (EventStoreInfo& entry : list.StoreInfos)
    {
        MergeCurrencies(entry);
        const auto previous = openedBy.find(entry.StoreID);
        if (previous != openedBy.end() || entry.NextOpenID != 0)
        {
            auto relay =
                std::make_shared<RelayPackageInfo>(RelayPackageInfo{.ID = entry.StoreID, .NextID = entry.NextOpenID});
            if (previous == openedBy.end())
            {
                relay->ParentID = entry.StoreID;
                // Copied before entry.RelayInfo is set below, so the parent does not hold the
                // relay that holds it; such a ring of shared pointers would never be freed.
                EventStoreInfo first = entry;
                first.RelayPackages.clear();
                relay->parentInfo = std::make_shared<EventStoreInfo>(std::move(first));
            }
            else
            {
                relay->PrevID = previous->second;
                const auto isPrevious = [&](const EventStoreInfo& other) {
                    return other.IsRelayPackage() && other.StoreID == relay->PrevID;
                };
                // Ids may repeat, so the link is made only when exactly one chained entry has the
                // previous id.
                if (std::ranges::count_if(list.StoreInfos, isPrevious) != 1)
                {
                    Debug::LogError(fmt::format("Relay package info error: {0}, exception: {1}", entry.StoreID,
                                                "no single entry opens it"));
                    // The entry stays in StoreInfos, but is neither linked nor put in a category.
                    continue;
                }
                const RelayPackageInfo& before = *std::ranges::find_if(list.StoreInfos, isPrevious)->RelayInfo;
                // The whole chain shares the first entry's parentInfo, so each later link is added
                // to the same RelayPackages.
                relay->parentInfo = before.parentInfo;
                relay->ParentID = before.ParentID;
            }
            entry.RelayInfo = relay;
            // The chain's list holds the entries without their link back to it, so that nothing holds itself.
            EventStoreInfo link = entry;
            // The copied link still points to the entry's own relay. Clearing parentInfo there
            // would cut the entry off from its chain, so the link gets a relay of its own.
            link.RelayInfo = std::make_shared<RelayPackageInfo>(*relay);
            link.RelayInfo->parentInfo = nullptr;
            relay->parentInfo->RelayPackages.push_back(std::move(link));
            if (entry.NextOpenID != 0)
                openedBy[entry.NextOpenID] = entry.StoreID;
        }
        if (entry.IsCategolized())
        {
            std::vector<EventStoreInfo>& category = list.CategoryStoreInfos[entry.Category];
            // Set before the push, so that the copy in the category carries the flag too.
            entry.IsCategoryMaster = category.empty();
            category.push_back(entry);
        }
    }

    std::vector<EventStoreInfo> menu;
    for (const EventStoreInfo& entry : list.StoreInfos)
    {
        // The chain test comes first, so an entry with both a chain and a category is judged by
        // its chain.
        const bool listed = entry.IsRelayPackage()  ? entry.RelayInfo->ParentID == entry.StoreID
                            : entry.IsCategolized() ? entry.IsCategoryMaster
                                                    : entry.ShowMode != "EVENT";
        if (listed)
            menu.push_back(entry);
    }
    // A stable sort keeps entries with the same tab number in the order of the answer.
    std::ranges::stable_sort(menu, {}, &EventStoreInfo::TapNo);
    // A category is judged by all its members, so one member with purchases left keeps it in the
    // first part of the menu.
    const auto group = [&](const EventStoreInfo& entry) {
        return entry.IsCategolized() && !entry.IsRelayPackage() ? list.CategoryStoreInfos[entry.Category]
                                                                : std::vector<EventStoreInfo>{entry};
    };
    const auto record = [&](const EventStoreInfo& entry) { return FindValue(products, entry.StoreID); };
    for (const EventStoreInfo& entry : menu)
        if (std::ranges::any_of(group(entry),
                                [&](const auto& e) { return record(e) && record(e)->PurchaseLimitCount > 0; }))
            list.MenuItems.push_back(entry);
    for (const EventStoreInfo& entry : menu)
    {
        const auto members = group(entry);
        const bool hasRecord = std::ranges::any_of(members, [&](const auto& e) { return record(e) != nullptr; });
        const bool hasLeft =
            std::ranges::any_of(members, [&](const auto& e) { return record(e) && record(e)->PurchaseLimitCount > 0; });
        // An entry with 0 left is dropped if its limit is ONE and otherwise follows those with
        // some left. Without any product record it appears in neither pass.
        if (hasRecord && !hasLeft && entry.LimitType != EventStoreInfo::BuyLimitType::ONE)
            list.MenuItems.push_back(entry);
    }
    return list;
}
