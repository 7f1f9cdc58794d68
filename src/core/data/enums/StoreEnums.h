/*
 * Defines the numbers and names with which the store describes its products: what they cost, where
 * they are listed, how often they may be bought and what they contain. ENUM_NAMES lists the
 * enumerators alone, while ENUM_WIRE_NAMES pairs each with a separate text. The enumerations start
 * from different numbers, so a number means something only together with its type: PACKAGE is 5 as
 * a tab, 9 as goods and 0 as a banner.
 */
#pragma once

#include "engine/reflect/Enum.h"

namespace Enumerations
{
// Whom a drop is for, and which monthly pass a package is: everyone, or the holders of one pass.
inline constexpr int kEveryUser = 0;
inline constexpr int kNormalPassUser = 1;
inline constexpr int kPremiumPassUser = 2;

enum class StorePaymentType
{
    Gold = 1,
    Gem,
    Cash,
    MagicPower,
    Free,
    ArenaPoint,
    Mileage,
    ColosseumPoint,
    FriendRaidPoint,
    FriendPoint,
    ClanPoint,
    AdReward,
    FreeTicket
};
// The text cannot be derived from the enumerator: MagicPower goes by "MAGICPOWDER" and FreeTicket
// by "TICKET".
ENUM_WIRE_NAMES(StorePaymentType, AsText, (Gold, "GOLD"), (Gem, "GEM"), (Cash, "CASH"), (MagicPower, "MAGICPOWDER"),
                (Free, "FREE"), (ArenaPoint, "ARENAPOINT"), (Mileage, "MILEAGE"), (ColosseumPoint, "COLOSSEUMPOINT"),
                (FriendRaidPoint, "FRIENDRAIDPOINT"), (FriendPoint, "FRIENDPOINT"), (ClanPoint, "CLANPOINT"),
                (AdReward, "ADREWARD"), (FreeTicket, "TICKET"))

enum class StoreDisplayType
{
    SHOW = 1,
    HIDE
};
ENUM_NAMES(StoreDisplayType, SHOW, HIDE)

// The store tab that lists a product.
enum class StoreDisplayAreaType
{
    // Starting at -1 puts Unknown at 0 and GEM at 1, so a zero value is Unknown and not NONE.
    NONE = -1,
    Unknown,
    GEM,
    CARD,
    TICKET,
    BUSTER,
    PACKAGE,
    EXCHANGE,
    SUMMON,
    ARENAPOINT,
    MILEAGE,
    COLOSSEUMPOINT,
    INSTANCE,
    FRIENDRAIDPOINT,
    GOLD,
    COUNSUMABLE,
    FRIENDPOINT,
    CLANPOINT,
    DAILY,
    WEEKLY,
    MONTHLY,
    SUBSCRIPTION
};
ENUM_NAMES(StoreDisplayAreaType, NONE, Unknown, GEM, CARD, TICKET, BUSTER, PACKAGE, EXCHANGE, SUMMON, ARENAPOINT,
           MILEAGE, COLOSSEUMPOINT, INSTANCE, FRIENDRAIDPOINT, GOLD, COUNSUMABLE, FRIENDPOINT, CLANPOINT, DAILY, WEEKLY,
           MONTHLY, SUBSCRIPTION)

// The period of a purchase limit.
enum class StorePurchaseType
{
    None,
    Period,
    Daily,
    Weekly,
    Monthly
};
ENUM_WIRE_NAMES(StorePurchaseType, AsText, (None, "NONE"), (Period, "PERIOD"), (Daily, "DAILY"), (Weekly, "WEEKLY"),
                (Monthly, "MONTHLY"))

enum class StoreGoodsType
{
    // Gem and gold have the opposite numbers in StorePaymentType, where Gold is 1 and Gem is 2, so
    // a cast between the two types would swap them.
    GEM = 1,
    GOLD,
    MILEAGE,
    SOUL,
    RUNE,
    ITEM,
    GACHA_SOUL,
    GACHA_RUNE,
    PACKAGE,
    CLANPOINT
};
ENUM_NAMES(StoreGoodsType, GEM, GOLD, MILEAGE, SOUL, RUNE, ITEM, GACHA_SOUL, GACHA_RUNE, PACKAGE, CLANPOINT)

// The badge of a package.
enum class StoreEventType
{
    NONE,
    NEW,
    HOT,
    SALE,
    BLACK_FRIDAY
};
ENUM_NAMES(StoreEventType, NONE, NEW, HOT, SALE, BLACK_FRIDAY)

enum class PlatformVisiblity
{
    BOTH = 1,
    ANDROID,
    IOS
};
ENUM_NAMES(PlatformVisiblity, BOTH, ANDROID, IOS)

// What touching a lobby banner does.
enum class RollingBannerType
{
    PACKAGE,
    URL,
    POPUPLINK,
    MAKEPOPUP
};
ENUM_NAMES(RollingBannerType, PACKAGE, URL, POPUPLINK, MAKEPOPUP)

} // namespace Enumerations
