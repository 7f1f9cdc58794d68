/*
 * Checks prices and purchase limits with plain calls that take their settings and rows as
 * arguments, so no player or table has to be loaded. The rows of each case list sit mostly at the
 * edges: nothing left, values outside a price list, a missing duration, more bought than allowed.
 */
#include "core/data/PriceRules.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/data/records/StoreProto.h"

#include <gtest/gtest.h>

using namespace Enumerations;

// The client shows these prices and the development server charges them: both read the rules alone.
TEST(PriceRules, SweepsAndRuneTakeOut)
{
    ProtoData::ProtoGameSettings settings;
    settings.InfinityCostGem = {50, 100};
    settings.RuneUnEquipGold = {100, 200, 300};

    struct Sweep
    {
        const char* What;
        int PerDay;
        int Left;
        bool Free;
        int Gems;
    };
    // After the free sweep the price climbs: two left of three costs 50, one left costs 100. With
    // none left the last price is still given. Four left of five remains free, so being free does
    // not require the full number.
    for (const Sweep& test : {Sweep{"the first of the day", 3, 3, true, 0}, Sweep{"the first paid", 3, 2, false, 50},
                              Sweep{"the last", 3, 1, false, 100}, Sweep{"none left", 3, 0, false, 100},
                              Sweep{"a day of one sweep", 1, 1, true, 0}, Sweep{"more than a day's", 5, 4, true, 0}})
    {
        EXPECT_EQ(PriceRules::IsSweepFree(test.PerDay, test.Left), test.Free) << test.What;
        EXPECT_EQ(PriceRules::SweepGems(settings, test.PerDay, test.Left), test.Gems) << test.What;
    }
    settings.InfinityCostGem = {50};
    // One sweep left needs the second price. When the list is too short the result is 0, not the
    // nearest price.
    EXPECT_EQ(PriceRules::SweepGems(settings, 3, 1), 0) << "a price that the setting lacks";

    struct TakeOut
    {
        int Level;
        int Gold;
    };
    // Levels count from 1 and are held within the list: 9 takes the last price, 0 and -2 the
    // first.
    for (const TakeOut& test : {TakeOut{1, 100}, TakeOut{3, 300}, TakeOut{9, 300}, TakeOut{0, 100}, TakeOut{-2, 100}})
        EXPECT_EQ(PriceRules::RuneTakeOutGold(settings, test.Level), test.Gold) << test.Level;
    settings.RuneUnEquipGold.clear();
    EXPECT_EQ(PriceRules::RuneTakeOutGold(settings, 2), 0) << "no prices set";
}

// Where the board's arithmetic and the server's once differed: a clock behind the start, and no duration.
TEST(PriceRules, FinishingADispatchNow)
{
    // The full price of 30 shrinks with the time left and is rounded up, so the last minute's half
    // gem costs 1. At 46 minutes the exact share is 7, but single precision lands just above it
    // and gives 8. A clock behind the start, a missing duration and a time past the end all give
    // the full 30.
    struct Price
    {
        const char* What;
        double ElapsedMinutes;
        int TotalMinutes;
        int Expected;
    };
    // In single precision a third of the way costs 20, where double precision rounds 20.000000000000004 up to 21.
    for (const Price& test :
         {Price{"at the start", 0, 60, 30}, Price{"half way", 30, 60, 15}, Price{"the last minute", 59, 60, 1},
          Price{"a third of the way", 20, 60, 20}, Price{"two thirds of the way", 40, 60, 10},
          Price{"46 minutes", 46, 60, 8}, Price{"58 minutes", 58, 60, 2}, Price{"a part of a minute", 20.9, 60, 20},
          Price{"a clock behind the start", -10, 60, 30}, Price{"no duration", 5, 0, 30},
          Price{"past the end", 61, 60, 30}})
        EXPECT_EQ(PriceRules::FinishNowGems(test.ElapsedMinutes, test.TotalMinutes, 30), test.Expected) << test.What;
}

TEST(PriceRules, PurchasesLeft)
{
    const auto row = [](StorePurchaseType type, int limit, StoreDisplayAreaType area = StoreDisplayAreaType::NONE) {
        ProtoData::StoreProto made;
        made.Purchase_Type = type;
        made.TotalLimitCount = limit;
        made.Display_Area_Type = area;
        return made;
    };
    struct Left
    {
        const char* What;
        ProtoData::StoreProto Row;
        int Bought;
        int Expected;
    };
    // What is left never drops below zero: a limit of 2 with 5 bought gives 0, not -3. A limit
    // that does not reset counts only in the instance area, and a limit of 0 means there is none.
    for (const Left& test :
         {Left{"a daily limit", row(StorePurchaseType::Daily, 3), 1, 2},
          Left{"spent", row(StorePurchaseType::Weekly, 3), 3, 0},
          Left{"more bought than the limit now allows", row(StorePurchaseType::Monthly, 2), 5, 0},
          Left{"a limit that never resets", row(StorePurchaseType::None, 3), 1, PriceRules::kUnlimitedPurchases},
          Left{"an instance store's", row(StorePurchaseType::None, 1, StoreDisplayAreaType::INSTANCE), 1, 0},
          Left{"no limit", row(StorePurchaseType::Daily, 0), 7, PriceRules::kUnlimitedPurchases}})
        EXPECT_EQ(PriceRules::PurchasesLeft(test.Row, test.Bought), test.Expected) << test.What;
    // The last argument replaces the number returned for an unlimited row.
    EXPECT_EQ(PriceRules::PurchasesLeft(row(StorePurchaseType::None, 0), 0, 1), 1) << "a store that says 1 for none";
}
