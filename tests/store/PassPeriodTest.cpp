// A monthly pass is held for thirty days from the day it is bought, whichever day of the month that is: the store
// counts its days to its own end, sells it again from its last day, and a pass bought then runs on from where it
// would have ended.

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Calendar.h"
#include "devserver/Server.h"
#include "net/messages/StoreMessages.h"
#include "net/messages/UserMessages.h"
#include "shell/ShellOpeners.h"
#include "shell/platform/DesktopKits.h"
#include "tests/support/game/ScreenFixture.h"

namespace
{
using NetworkMessages::ShopBuyRequest;

constexpr int kCandlePass = 1001005;
constexpr int kPassDays = 30;

class PassPeriod : public ScreenFixture
{
protected:
    PassPeriod() : ScreenFixture("veteran") {}

    // The server's clock at that moment of its own zone, and the day started there as the client starts it.
    void SetServerTime(DateTime local)
    {
        Game.Server().SetTime(local - DevServer::Calendar::kZone);
        EXPECT_TRUE(Send(NetworkMessages::InitUserRequest{}).IsSucceeded());
    }

    void Buy()
    {
        static_cast<DesktopPurchaseKit&>(*PlatformKits::Current().Purchases).Next = IPurchaseKit::Outcome::Paid;
        const auto purchase = ShellOpeners::BuyFromPlatform(std::to_string(kCandlePass));
        Player.WaitUntil([&] { return purchase->IsPaid.has_value(); }, "the payment");
        const auto bought = Send(
            ShopBuyRequest{.ItemID = kCandlePass, .PlatformID = purchase->StoreName, .Receipt = purchase->Receipt});
        ASSERT_TRUE(bought.IsSucceeded()) << bought.GameError().TypeString;
    }

    // The pass's record as a fresh load reports it, or none when the pass is not held.
    std::optional<StoreProductData> Record()
    {
        const auto load = Send(NetworkMessages::LoadRequest{});
        EXPECT_TRUE(load.IsSucceeded());
        const StoreProductData* record = FindValue(load.Result().StoreProducts, kCandlePass);
        return record ? std::optional(*record) : std::nullopt;
    }

    // What the package store shows of it: the days from tomorrow to the pass's end, above zero while it is sold out.
    double DaysShown(const StoreProductData& record)
    {
        return (record.InitDateTime - Game.Server().Now().Date().AddDays(1)).TotalDays();
    }
};

// The moments of the server's zone, in a leap year ahead of today and the January after it, so that the account made
// today is older than each. Each pass has ended before the next is bought.
struct Case
{
    DateTime Bought;
    bool Renewed = false;
};
std::vector<Case> EdgesAhead()
{
    const int year = 2028 + 4 * std::max(0, (DateTime::UtcNow().Year() + 1 - 2028 + 3) / 4);
    return {{DateTime(year, 2, 29, 12)},
            {DateTime(year, 4, 30, 18)},
            {DateTime(year, 7, 14, 12)},
            {DateTime(year, 12, 31, 23, 58)},
            {DateTime(year + 1, 1, 31, 12), true}};
}

TEST_F(PassPeriod, RunsThirtyDaysFromAnyDayAndSellsAgainFromItsLast)
{
    for (const auto& [bought, renewed] : EdgesAhead())
    {
        SCOPED_TRACE(bought.ToString());
        SetServerTime(bought);
        ASSERT_FALSE(Record()) << "the pass before has ended";
        Buy();
        const std::optional<StoreProductData> held = Record();
        ASSERT_TRUE(held);
        DateTime end = bought.Date().AddDays(kPassDays) - DevServer::Calendar::kZone;
        EXPECT_EQ(held->InitDateTime, end) << "the pass's own end, not the month's";
        EXPECT_EQ(held->PurchaseLimitCount, 0);
        EXPECT_GT(DaysShown(*held), kPassDays - 2) << "shown as bought, with its days left";

        // Its last day: still held, and for sale again.
        SetServerTime(bought.Date().AddDays(kPassDays - 1).AddHours(12));
        const std::optional<StoreProductData> lastDay = Record();
        ASSERT_TRUE(lastDay);
        EXPECT_EQ(lastDay->PurchaseLimitCount, 1);
        EXPECT_LE(DaysShown(*lastDay), 0);
        if (renewed)
        {
            Buy();
            const std::optional<StoreProductData> longer = Record();
            ASSERT_TRUE(longer);
            end = end.AddDays(kPassDays);
            EXPECT_EQ(longer->InitDateTime, end) << "runs on from where it would have ended";
            EXPECT_EQ(longer->PurchaseLimitCount, 0);
        }
        SetServerTime(end + DevServer::Calendar::kZone + TimeSpan::FromHours(1));
        EXPECT_FALSE(Record()) << "ended";
    }
}
} // namespace
