/*
 * Keeps the current summon discounts by store product id in one shared instance. Initialize
 * translates each discount's contents text into an id and stores the record under it, and the
 * getter looks it up by that id. The begin and end dates are carried along but not compared with
 * the clock here.
 */
#include "core/state/EventManager.h"

void EventDiscount::Describe(Members<EventDiscount>& m)
{
    m.Json("contents", &EventDiscount::contents)
        .Json("event", &EventDiscount::type)
        .Json("discountType", &EventDiscount::discountType)
        .Json("change", &EventDiscount::changedPrice)
        .Json("origin", &EventDiscount::originPrice)
        .Json("beginDate", &EventDiscount::beginDate)
        .Json("endDate", &EventDiscount::endDate);
}

EventManager& EventManager::Instance()
{
    static EventManager instance;
    return instance;
}

int EventManager::RuneAndSoulSummonItemId(const EventDiscount& discount)
{
    static const std::map<std::string, int> kProducts{{"BUY_ITEM_RUNE_MULTIPLE", 1},
                                                      {"BUY_ITEM_RUNE_SINGLE", 2},
                                                      {"BUY_ITEM_SOUL_MULTIPLE", 4},
                                                      {"BUY_ITEM_SOUL_SINGLE", 5}};
    return ValueOr(kProducts, discount.contents, -1);
}

void EventManager::Initialize(const std::vector<EventDiscount>& discounts)
{
    // Each call replaces the whole set, so discounts absent from the new list disappear.
    RuneAndSoulSummonItems.clear();
    for (const EventDiscount& discount : discounts)
    {
        // Contents that name no summon product are skipped. "BUY_ITEM_SOUL_MULTIPLE" lands under
        // 4, and a second discount for it would overwrite the first.
        if (const int productId = RuneAndSoulSummonItemId(discount); productId != -1)
            RuneAndSoulSummonItems[productId] = discount;
    }
}

EventDiscount EventManager::GetRuneAndSoulSummonItemInfo(int productId) const
{
    return ValueOr(RuneAndSoulSummonItems, productId);
}
