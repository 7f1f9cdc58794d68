/*
 * Plays an account through the offer of a starter package: growing to the level that brings it,
 * being shown it, reporting it, and losing it by deadline or purchase. The fixture puts the
 * account one step below that level, and a single sweep, by screen or by request, carries it over.
 * Tests then read the outstanding offers with Due and report one by its number with Completes. One
 * test goes through the screens and the others talk to the server by request, so the server's
 * rules are checked apart from the popups. A further test checks which purchases the package store
 * lists.
 */
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "net/NetworkManager.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/OfferMessages.h"
#include "net/messages/StoreMessages.h"
#include "net/messages/UserMessages.h"
#include "shell/ShellOpeners.h"
#include "store/StoreOpeners.h"
#include "store/packages/PackageStorePopup.h"
#include "store/packages/PopupPackageMission.h"
#include "store/summon/SummonStorePanel.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"

namespace
{
constexpr int kFirstStage = 10101011;
constexpr int kSweepTicket = 232001;
constexpr int kNewKeepersKit = 1001001;
// An ID in the summon panel's rows, not a position in its list; SummonOneSoul looks the position
// up.
constexpr int kSoulOne = 5;
constexpr int kHandfulOfGems = 1000001;

// The starter package is offered once an account grows to its level: one sweep away here.
class OfferJourney : public LobbyFixture
{
protected:
    OfferJourney() : LobbyFixture("veteran") {}

    // The purchase of a package paid with money, with the receipt that the platform's store hands over.
    NetworkMessages::ShopBuyRequest PaidPurchase(int package)
    {
        const auto paid = ShellOpeners::BuyFromPlatform(std::to_string(package));
        // The wait ends on either answer, paid or not, because it only asks whether the optional
        // holds a value.
        Player.WaitUntil([&] { return paid->IsPaid.has_value(); }, "the store");
        return {.ItemID = package, .PlatformID = paid->StoreName, .Receipt = paid->Receipt};
    }

    void ArrangeJustBelowTheOffer()
    {
        const int level = 11;
        // One point short of the level's figure: if the table said 500, the account would start at
        // 499, and any experience from a sweep would lift it from 11 to 12.
        const int exp = GameTables::Current().AccountStats[level]->Exp - 1;
        Game.Server().EditAccounts([&](DevServer::Account& account) {
            account.Level = level;
            account.Exp = exp;
            account.Stages[kFirstStage] = {.Cleared = true, .Stars = 0b111};
            account.GrantItem(kSweepTicket, 5);
        });
        // Logging in follows the edit so that the client loads the edited account.
        Game.LogIn();
    }

    // Starts from the lobby and ends there through Home, which is where SummonOneSoul expects to
    // find its first button.
    void Sweep()
    {
        Player.Tap("Adventure");
        Player.Wait("MainWorldMapPanel/Chapter1");
        Player.Tap("MainWorldMapPanel/Chapter1");
        Player.Wait("MainChapterMapPanel/Stage1");
        Player.Tap("MainChapterMapPanel/Stage1");
        Player.Wait("Prepare/Sweep");
        Player.Tap("Prepare/Sweep");
        Player.Wait("SweepCount/Sweep");
        Player.Tap("SweepCount/Sweep");
        Player.Wait("SweepResult/Header/Close");
        Player.RunSeconds(1);
        Player.Tap("SweepResult/Header/Close");
        Player.RunSeconds(0.5f);
        Player.PressKey(Key::Back);
        Player.RunSeconds(0.5f);
        Player.Tap("MainChapterMapPanel/TopBar/Home");
        Player.RunSeconds(1);
    }

    void SummonOneSoul()
    {
        Player.Tap("Summon");
        Player.Wait("Products");
        const auto& cells =
            StoreOpeners::SummonPanel()->Owner().FindDeep("Products")->Get<SummonStoreScrollView>()->CellData();
        // The cell's path needs the row's index, so a row found third in the data is tapped as
        // SummonListCell[2].
        const auto found = std::ranges::find_if(cells, [](const auto& row) { return row->ID == kSoulOne; });
        // Must come before the tap, since a missing row would give an index one past the last
        // cell. A failed ASSERT leaves only this helper, and the calling test runs on, marked as
        // failed.
        ASSERT_NE(found, cells.end());
        Player.Tap(fmt::format("Products/SummonListCell[{}]/Buy", found - cells.begin()));
        Player.Tap("GeneralPopup/Yes");
        Player.RunSeconds(2.5f);
        // The card is tapped only when no press is still held, so that the tap begins as a press
        // of its own.
        Player.WaitUntil([] { return !Input::Instance().IsPointerHeld(); }, "a free pointer");
        Player.Tap("SingleRandomGachaPanel/Card");
        Player.RunSeconds(2);
        // Handles no popup as well as several in a row, closing each until none is visible.
        while (Player.IsVisible("PopupSoulCollectComplete/Close"))
            Player.Tap("PopupSoulCollectComplete/Close");
        Player.Tap("SingleRandomGachaPanel/Confirm");
    }

    std::vector<PurchaseInductionData> Due()
    {
        const auto check =
            NetworkManager::Instance().SendRequest(NetworkMessages::RequestPurchaseInductionCheckComplete{});
        Player.WaitUntil([&] { return check.IsDone(); }, "the check");
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. A failed request yields an empty list but still fails the test, so it cannot pass
        // for "nothing is due".
        EXPECT_TRUE(check.IsSucceeded());
        return check.IsSucceeded() ? check.Result().PuchaseInductionList : std::vector<PurchaseInductionData>{};
    }

    // Reaches the new level as Sweep does but without any screens, so it needs a login and not the
    // lobby.
    void SweepByRequest()
    {
        const auto sweep = NetworkManager::Instance().SendRequest(
            NetworkMessages::AdventureSweepRequest{.StageID = kFirstStage, .TeamPos = 1, .SweepCount = 1});
        Player.WaitUntil([&] { return sweep.IsDone(); }, "the sweep");
        ASSERT_TRUE(sweep.IsSucceeded());
    }

    bool Completes(int number)
    {
        // A refusal is an expected answer here, so error handling is turned off and the caller
        // gets false.
        const auto complete = NetworkManager::Instance().SendRequest(
            NetworkMessages::RequestPurchaseInductionComplete{number}, {.HandleErrors = false});
        Player.WaitUntil([&] { return complete.IsDone(); }, "the report");
        return complete.IsSucceeded();
    }
};

TEST_F(OfferJourney, ReachingTheLevelOffersTheStarterPackageAfterASummonAndItsButtonOpensThePackageStoreOnIt)
{
    ArrangeJustBelowTheOffer();
    EXPECT_TRUE(Due().empty()) << "nothing is offered below the level";
    EXPECT_FALSE(Completes(1)) << "no offer is due to be reported";
    EnterLobby();
    Sweep();

    SummonOneSoul();
    Player.Wait("PopupPackageMission/Buy");
    Player.RunSeconds(0.5f);
    Shot("store_offer_due");
    const auto popup = StoreOpeners::PackageMissionPopup();
    // Stops the test before the next line dereferences a missing package.
    ASSERT_TRUE(popup->CurrentPackage());
    EXPECT_EQ(popup->CurrentPackage()->ID, kNewKeepersKit);

    Player.Tap("PopupPackageMission/Buy");
    Player.Wait("PackageStorePopup/Single/BuyBlue");
    Player.RunSeconds(0.5f);
    Shot("store_offer_package");
    EXPECT_EQ(StoreOpeners::PackageStorePopup()->CurrentTab(), 0);
    EXPECT_THAT(Player.Read("PackageStorePopup/Tab0"),
                testing::HasSubstr(StringTable::GetString(DataManager::Packages()[kNewKeepersKit]->NameID)));
    // Nothing in the test sends this report; the client does so itself, and the server's record of
    // received requests shows when it arrived.
    Player.WaitUntil(
        [&] {
            return std::ranges::any_of(Game.Server().Received(),
                                       [](const auto& query) { return query.Path == "/indPrc/indPrcComplete"; });
        },
        "the report");
    // Arrival at the server does not mean the client has its reply yet, so it gets a moment before
    // the two states are compared.
    Player.RunSeconds(0.5f);

    // Shown once: the offer is not made again, nor reported twice.
    EXPECT_TRUE(Due().empty());
    EXPECT_FALSE(Completes(1));
    ExpectStateMatchesServer(Player);
}

TEST_F(OfferJourney, TheOfferStandsUntilItsDeadlineIsMadeOnceAndOnlyItCanBeReported)
{
    ArrangeJustBelowTheOffer();
    SweepByRequest();
    const std::vector<PurchaseInductionData> due = Due();
    ASSERT_EQ(due.size(), 1);
    EXPECT_EQ(due[0].PackageId, kNewKeepersKit);
    EXPECT_EQ(due[0].ImagePath, "store_new_keepers_kit.png");
    // With exactly one offer due, the next number up belongs to none.
    EXPECT_FALSE(Completes(due[0].Idx + 1)) << "another number";
    ASSERT_EQ(Due().size(), 1) << "a refused report changes nothing";

    // Shows that the offer has gone by three days and a minute, not the exact moment it lapses.
    Game.Server().AdvanceTime(TimeSpan::FromDays(3) + TimeSpan::FromMinutes(1));
    EXPECT_TRUE(Due().empty()) << "past its deadline";
    EXPECT_FALSE(Completes(due[0].Idx));

    // Growing to the level once more offers nothing new, even to an account whose offer lapsed.
    ArrangeJustBelowTheOffer();
    SweepByRequest();
    const auto load = NetworkManager::Instance().SendRequest(NetworkMessages::LoadRequest{});
    Player.WaitUntil([&] { return load.IsDone(); }, "the load");
    ASSERT_TRUE(load.IsSucceeded());
    // Proves the second sweep did raise the account from 11 to 12, so the empty list below means
    // no second offer rather than a level not reached.
    EXPECT_EQ(load.Result().AccountLevel, 12);
    EXPECT_TRUE(Due().empty());
}

TEST_F(OfferJourney, BuyingThePackageWithdrawsItsOffer)
{
    ArrangeJustBelowTheOffer();
    SweepByRequest();
    // The offer's number is kept from before the purchase, as the list no longer gives it
    // afterwards.
    const std::vector<PurchaseInductionData> due = Due();
    ASSERT_EQ(due.size(), 1);
    const auto bought = NetworkManager::Instance().SendRequest(PaidPurchase(kNewKeepersKit));
    Player.WaitUntil([&] { return bought.IsDone(); }, "the purchase");
    ASSERT_TRUE(bought.IsSucceeded());
    EXPECT_TRUE(Due().empty());
    EXPECT_FALSE(Completes(due[0].Idx));
}

TEST_F(OfferJourney, ThePackageStoreGetsBackOnlyThePackagesItSells)
{
    Game.LogIn();
    for (const int id : {kHandfulOfGems, kNewKeepersKit})
    {
        const auto bought = NetworkManager::Instance().SendRequest(PaidPurchase(id));
        Player.WaitUntil([&] { return bought.IsDone(); }, "the purchase");
        ASSERT_TRUE(bought.IsSucceeded());
    }
    const auto shown = NetworkManager::Instance().SendRequest(NetworkMessages::RequestPrcShopShowLoad{});
    Player.WaitUntil([&] { return shown.IsDone(); }, "the package list");
    ASSERT_TRUE(shown.IsSucceeded());
    // Both purchases succeeded, yet one entry is expected: the gems are left out and only the kit
    // is listed. The size is asserted first so that reading element 0 is valid.
    ASSERT_EQ(shown.Result().BuyItemData().size(), 1);
    EXPECT_EQ(shown.Result().BuyItemData()[0].PackageId, kNewKeepersKit);
}
} // namespace
