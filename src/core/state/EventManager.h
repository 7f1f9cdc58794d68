#pragma once

#include "engine/reflect/Members.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/OrderedMap.h"

// A discount on one of the summon products.
struct EventDiscount
{
    enum class Type
    {
        Unknown,
        BlackFriday,
        ThanksGivingDay
    };
    enum class DiscountType
    {
        Unknown,
        Static,
        Ratio
    };

    std::string contents;
    // `Unknown` means no discount.
    Type type{};
    DiscountType discountType{};
    int changedPrice = 0;
    int originPrice = 0;
    DateTime beginDate;
    DateTime endDate;

    static EventDiscount Empty() { return {}; }
    static void Describe(Members<EventDiscount>& m);
};
ENUM_WIRE_NAMES(EventDiscount::Type, AsText, (Unknown, "Unknown"), (BlackFriday, "BLACKFRIDAY"),
                (ThanksGivingDay, "THANKSGIVINGDAY"))
ENUM_WIRE_NAMES(EventDiscount::DiscountType, AsText, (Unknown, "Unknown"), (Static, "STATIC"), (Ratio, "RATIO"))

// The summon discounts that came with the player's state.
class EventManager
{
public:
    static EventManager& Instance();
    // The store id of the product that the discount is for, or -1.
    static int RuneAndSoulSummonItemId(const EventDiscount& discount);

    void Initialize(const std::vector<EventDiscount>& discounts);
    // The empty record for a product without a discount.
    EventDiscount GetRuneAndSoulSummonItemInfo(int productId) const;

    OrderedMap<int, EventDiscount> RuneAndSoulSummonItems;
};
