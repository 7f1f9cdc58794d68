/*
 * Plays through the general store, the package store and the event store in a running client that
 * talks to a development server. Most tests share one fixture: it enters the lobby, taps buttons
 * by path, lets some seconds or frames pass, and then reads what is on screen or in the user's
 * state. Amounts are copied before a purchase and compared after it, and many tests end by setting
 * the client's state against the server's. Real-money purchases go through the desktop purchase
 * kit, whose next outcome a test picks beforehand. Some tests write to the shared static tables or
 * move the wall clock, so the order of those steps matters. One plain test builds the event
 * store's list from hand-made entries without any client.
 */
#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "core/state/MailData.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "devserver/Calendar.h"
#include "devserver/Server.h"
#include "engine/drive/ScreenReader.h"
#include "engine/gfx/Sprite.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "net/NetworkManager.h"
#include "net/messages/MailMessages.h"
#include "net/messages/StoreMessages.h"
#include "net/messages/UserMessages.h"
#include "shell/ShellOpeners.h"
#include "shell/platform/DesktopKits.h"
#include "social/SocialOpeners.h"
#include "social/mail/MailBoxPopup.h"
#include "souls/panel/SoulCharacterViewer.h"
#include "store/StoreOpeners.h"
#include "store/general/ItemPurchasePopup.h"
#include "store/general/StorePanel.h"
#include "store/general/StorePurchasePopup.h"
#include "store/packages/PackageCells.h"
#include "store/packages/PackageStorePopup.h"
#include "store/packages/PopupPackageMission.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "ui/lists/RecyclingCell.h"

namespace
{
using Area = Enumerations::StoreDisplayAreaType;
using DevServer::Fault;
using Enumerations::StorePurchaseType;

// Ember stones for gold, three a day.
constexpr int kDailyEmbers = 63;
// Goods of the ticket area; the first test expects one purchase to take 30 gems.
constexpr int kSweepTickets = 41;
// Goods of the arena point area, 60 points a purchase.
constexpr int kArenaOptionTicket = 74;
// Goods of the mileage area, 20 mileage a purchase.
constexpr int kMileageWick = 84;
// Goods of the friend raid point area, 60 points a purchase.
constexpr int kRaidEmbers = 94;

// Gives the tests the store's parts and the steps a player takes in it. The accessors look their
// object up again at each call and keep nothing, while the helpers act through Player and leave
// the screen where the last tap led. Goods are named by the ID of their row, not by their place in
// the list.
class GeneralStore : public LobbyFixture
{
protected:
    // The tests lean on what this profile holds: past payments, mileage just short of the last
    // step, a leader, and enough of each currency for the purchases below.
    GeneralStore() : LobbyFixture("veteran") {}

    // This is the live state, which purchases change, so a test copies a number into a local
    // before it buys and compares afterwards.
    static UserData& User() { return *DataManager::UserData(); }
    StorePanel& Store() { return *StoreOpeners::StorePanel(); }
    StoreProductScrollView& List() { return *Store().Owner().FindDeep("Products")->Get<StoreProductScrollView>(); }

    // Returns once the goods list is on screen, so List() can be used at once. Tests that must
    // change data between entering the lobby and opening the store call EnterLobby themselves and
    // open it through StoreOpeners.
    void OpenStore()
    {
        EnterLobby();
        Player.Tap("Shop");
        Player.Wait("GeneralShopPanel/Products");
    }

    // Tries the tabs under Premium first and those under Point next, and taps the first active one
    // whose category matches. If none does, FAIL records the failure but returns from this helper
    // alone, so the calling test runs on with whichever area is shown.
    void OpenArea(Area area)
    {
        for (const char* mainTab : {"MainTabs/Premium", "MainTabs/Point"})
        {
            Player.Tap(mainTab);
            // Read after the main tab is tapped, because the main tab decides which of these
            // buttons are active. The function returns right after tapping a sub tab, so the
            // children are not walked any further once the panel redraws.
            const auto& tabs = Store().Owner().FindDeep("SubTabs")->Children();
            for (size_t index = 0; index < tabs.size(); ++index)
            {
                // A button that is switched off can still carry a category, so the active check
                // comes first; a tap on a hidden button would lead nowhere.
                if (tabs[index]->IsActiveInScene() && tabs[index]->Get<GeneralStoreTabButton>()->Category == area)
                {
                    Player.Tap("SubTabs/" + tabs[index]->Name());
                    Player.RunSeconds(0.3f);
                    return;
                }
            }
        }
        FAIL() << "No tab shows " << EnumName(area);
    }

    // The cell that shows the goods now, scrolled into view.
    Object& CellOf(int goodsId)
    {
        // The rows are the data behind the list, while the cells are a smaller set of objects
        // reused for whichever rows are in view. The goods are therefore looked up among the rows
        // first, and the cell is searched for after scrolling.
        const auto& rows = List().CellData();
        const auto found = std::ranges::find_if(rows, [&](const auto& row) { return row->ID == goodsId; });
        if (found == rows.end())
            throw std::invalid_argument(fmt::format("The list shows no goods {}", goodsId));
        // The place in the list, not the goods ID: if goods 63 stands third, the index is 2, and
        // that is what SetFocus and DataIndex go by.
        const int index = static_cast<int>(found - rows.begin());
        List().SetFocus(index);
        // Gives the list time to move and hand its cells their new rows before their indexes are
        // read.
        Player.RunSeconds(0.2f);
        for (const Ref<Recycling::RecyclingCell>& cell : List().CellObjects())
        {
            // A cell that is out of use may still hold an old index, so the index counts only
            // together with being active. The reference returned holds good for these goods until
            // the list scrolls or redraws, after which the same object may show another row.
            if (cell->DataIndex == index && cell->Owner().IsActiveInScene())
                return cell->Owner();
        }
        throw std::invalid_argument(fmt::format("No cell shows goods {}", goodsId));
    }

    void TapCell(int goodsId)
    {
        // The rectangle counts y from the bottom of the screen and the tap from the top, so y is
        // turned over: on a screen 720 high, a middle at 200 is tapped at 520. CellOf has scrolled
        // the cell into view by then.
        const Vec2 middle = CellOf(goodsId).Get<UiRect>()->ScreenRect().Center();
        Player.Tap(Vec2(middle.x, Screen::Instance().Size().y - middle.y));
    }

    // Fits goods whose answer brings up the reward popup, since the last tap needs it. Refused
    // purchases, and packages whose answer lists no item, write their steps out instead.
    void Buy(int goodsId)
    {
        TapCell(goodsId);
        Player.Tap("StorePurchasePopup/Buy");
        Player.Tap("RewardPopup/Collect");
    }

    // Counts purchases still allowed, not those made: goods limited to three a day give 2 after
    // the first purchase and 0 after the third.
    int Left(int goodsId) { return ValueOr(User().StoreProducts, goodsId).PurchaseLimitCount; }
};

// Goes through gold, gems, arena points, mileage and friend raid points in turn, and checks for
// each that the price left the right purse. The gold goods are also bought until their limit is
// used up, to see the sold-out mark and the refusal.
TEST_F(GeneralStore, GoodsOfEveryCurrencySellUntilALimitedOneRunsOutAndTheListKeepsItsPlace)
{
    OpenStore();
    ShotSizes("store_gems");

    OpenArea(Area::COUNSUMABLE);
    const int gold = User().Gold;
    // 230001 is the item these goods hand out, two for each purchase at 8,000 gold.
    const int before = User().GetItemCount(230001);
    CellOf(kDailyEmbers); // scrolled into view first, as a player would
    // Read only after the cell has been brought into focus. Buy focuses the same cell again, which
    // should move nothing, so a difference afterwards means that the redraw lost the list's place.
    const float scrolled = List().ContentRectTransform().AnchoredPosition().x;
    Buy(kDailyEmbers);
    EXPECT_EQ(User().Gold, gold - 8000);
    EXPECT_EQ(User().GetItemCount(230001), before + 2);
    EXPECT_EQ(Left(kDailyEmbers), 2);
    // The list is drawn again where it was.
    EXPECT_FLOAT_EQ(List().ContentRectTransform().AnchoredPosition().x, scrolled);
    Buy(kDailyEmbers);
    Buy(kDailyEmbers);
    EXPECT_EQ(Left(kDailyEmbers), 0);
    EXPECT_TRUE(CellOf(kDailyEmbers).FindDeep("SoldOut")->IsActiveInScene());
    ShotSizes("store_sold_out");

    // A fourth is refused, and changes nothing.
    const int goldLeft = User().Gold;
    // The steps are written out because Buy would go on to tap a reward popup that a refusal does
    // not bring.
    TapCell(kDailyEmbers);
    Player.Tap("StorePurchasePopup/Buy");
    Player.Wait("GeneralPopup/Contents");
    // The popup's confirm button goes by one of two names, and whichever is visible gets the tap.
    // IsVisible tells only about the present moment, so the wait for the popup has to come before
    // it.
    Player.Tap(Player.IsVisible("GeneralPopup/PlainYes") ? "GeneralPopup/PlainYes" : "GeneralPopup/Yes");
    EXPECT_EQ(User().Gold, goldLeft);

    OpenArea(Area::TICKET);
    // Paid and bonus gems are added up, so the check holds whichever of the two purses the price
    // is taken from.
    const int gems = User().CashGem + User().BonusGem;
    Buy(kSweepTickets);
    EXPECT_EQ(User().CashGem + User().BonusGem, gems - 30);

    OpenArea(Area::ARENAPOINT);
    const int arena = User().ArenaPoint;
    ShotSizes("store_arena_points");
    Buy(kArenaOptionTicket);
    EXPECT_EQ(User().ArenaPoint, arena - 60);

    OpenArea(Area::MILEAGE);
    const int mileage = User().Mileage;
    Buy(kMileageWick);
    EXPECT_EQ(User().Mileage, mileage - 20);

    OpenArea(Area::FRIENDRAIDPOINT);
    const int raid = User().CurrentFriendRaidPoint;
    Buy(kRaidEmbers);
    EXPECT_EQ(User().CurrentFriendRaidPoint, raid - 60);

    // The checks above read the client's own copy of the state; this sets it against the server's,
    // which would show an amount that the client changed by itself.
    ExpectStateMatchesServer(Player);
}

// The goods run sideways past the window's edge: an arrow marks each end beyond which there are more.
TEST_F(GeneralStore, TheGoodsRowMarksTheEndsBeyondWhichThereAreMore)
{
    OpenStore();
    OpenArea(Area::COUNSUMABLE);
    // If the goods fitted the row there would be nothing beyond either end, and the checks on the
    // arrows would mean nothing, so the test stops here in that case.
    ASSERT_GT(List().Scroll().Content().Size().x, List().Scroll().Viewport().Size().x)
        << "the area's goods fill more than the row";
    EXPECT_TRUE(Player.IsVisible("GeneralShopPanel/Products/MoreAfter"));
    EXPECT_FALSE(Player.IsVisible("GeneralShopPanel/Products/MoreBefore"));
    // The size is one past the last index: with 8 rows this asks for row 8 where the last is 7.
    // The list has to settle at its far end, which the arrows then confirm.
    List().SetFocus(static_cast<int>(List().CellData().size()));
    Player.RunSeconds(0.5f);
    EXPECT_TRUE(Player.IsVisible("GeneralShopPanel/Products/MoreBefore"));
    EXPECT_FALSE(Player.IsVisible("GeneralShopPanel/Products/MoreAfter"));
    Shot("store_row_ends");
}

// Four gem cards a little too long for a 16:9 row narrow to show it whole, and no end mark stands over the last.
TEST_F(GeneralStore, APackageRowThatNearlyFitsShowsAllItsCardsWhole)
{
    OpenStore();
    // Three window shapes: 16:9, 4:3, and a wide one of about 2.37 to 1.
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)})
    {
        Player.Resize(width, height);
        Player.RunSeconds(0.5f);
        const Rect view = List().Scroll().Viewport().ScreenRect();
        int cards = 0;
        for (const Ref<Recycling::RecyclingCell>& cell : List().CellObjects())
        {
            // Cells out of use keep some old place on screen and would spoil both the count and
            // the check on the edges.
            if (!cell->Owner().IsActiveInScene())
                continue;
            ++cards;
            const Rect place = cell->GetRect().ScreenRect();
            // Cutting a card by the view leaves it unchanged only if it lies wholly inside. A card
            // from 80 to 120 in a view that ends at 100 would be cut to 80 to 100 and differ.
            EXPECT_EQ(place.Intersection(view), place) << cell->DataIndex << ' ' << width;
        }
        // A card that was never shown would slip past the loop, so the number seen must also equal
        // the number of rows.
        EXPECT_EQ(cards, std::ssize(List().CellData())) << width;
        EXPECT_FALSE(Player.IsVisible("GeneralShopPanel/Products/MoreAfter")) << width;
    }
    // Puts the window back to 1280 by 720 instead of leaving it at the last shape tried.
    Player.Resize(1280, 720);
}

TEST_F(GeneralStore, EveryAreasTabStandsInsideTheSideColumn)
{
    OpenStore();
    for (const char* mainTab : {"MainTabs/Premium", "MainTabs/Point"})
    {
        Player.Tap(mainTab);
        Player.RunSeconds(0.3f);
        // Measured anew for each main tab, after the short run has let the column settle.
        const Rect side = Store().Owner().FindDeep("Side")->Get<UiRect>()->ScreenRect();
        int shown = 0;
        for (const Ref<Object>& tab : Store().Owner().FindDeep("SubTabs")->Children())
        {
            if (!tab->IsActiveInScene())
                continue;
            ++shown;
            const Rect rect = tab->Get<UiRect>()->ScreenRect();
            // Two opposite corners inside mean that the whole rectangle is inside. The far corner
            // is drawn in by one, so a button flush with the column still counts: with both ending
            // at 200, the point tested is 199.
            EXPECT_TRUE(side.Contains(rect.Min) && side.Contains(rect.Max - Vec2(1))) << mainTab << ": " << tab->Name();
        }
        // At least seven buttons must have been seen, so a column that came up empty cannot pass
        // by having nothing to check.
        EXPECT_GT(shown, 6) << mainTab;
    }
}

// Covers both sides of the rule: the tabs as the store set them up, and then one button set up by
// hand for one area after another.
TEST_F(GeneralStore, AnAreaWithoutATitleKeepsTheOneItsButtonCarries)
{
    OpenStore();
    // Each untitled area has a button of its own, whichever main tab was shown before.
    for (const char* mainTab : {"MainTabs/Point", "MainTabs/Premium"})
        Player.Tap(mainTab);
    for (const auto& [area, title] :
         {std::pair{Area::GOLD, "Gold"}, std::pair{Area::TICKET, "Tickets"}, std::pair{Area::BUSTER, "Boosters"},
          std::pair{Area::CARD, "Costumes"}, std::pair{Area::EXCHANGE, "Exchange"}})
    {
        OpenArea(area);
        // Confirms that the tap really changed the area, since OpenArea only finds a button and
        // taps it.
        EXPECT_EQ(Store().CurrentArea(), area);
        for (const Ref<Object>& tab : Store().Owner().FindDeep("SubTabs")->Children())
        {
            if (tab->Get<GeneralStoreTabButton>()->Category == area)
                EXPECT_EQ(tab->FindDeep("Label")->Get<Label>()->Text(), title) << EnumName(area);
        }
    }
    // Setting a button up for an untitled area leaves its title; a titled area writes its own.
    GeneralStoreTabButton& first = *Store().Owner().FindDeep("SubTabs/Tab0")->Get<GeneralStoreTabButton>();
    const Label& label = *first.Owner().FindDeep("Label")->Get<Label>();
    // The order matters. The first button starts with string 105266, and the two untitled areas
    // must leave it there; the titled one comes last because it overwrites the text, and an
    // untitled area after it would show 200032.
    for (const auto& [area, title] :
         {std::pair{Area::CARD, 105266}, std::pair{Area::GOLD, 105266}, std::pair{Area::ARENAPOINT, 200032}})
    {
        first.Setup(area);
        EXPECT_EQ(label.Text(), StringTable::GetString(title)) << EnumName(area);
    }
}

// The first half feeds the popup made-up goods without opening it; the second opens it with a soul
// on the preview stage and closes it again.
TEST_F(GeneralStore, TheResetConfirmationShowsItsCountAsTheLastGoodsLeftItAndClosingPutsThePreviewAway)
{
    OpenStore();
    StorePurchasePopup& popup = *Store().Owner().FindDeep("StorePurchasePopup")->Get<StorePurchasePopup>();
    const Ref<Object> limit = popup.Owner().FindDeep("Limit");
    // Copies a row of the store table and changes the copy, so the shared table stays as it was
    // loaded.
    const auto goods = [](StorePurchaseType purchase) {
        auto row =
            MakeShared<ProtoData::StoreProto>(*DataManager::Stores().Values().front().As<ProtoData::StoreProto>());
        row->Purchase_Type = purchase;
        row->TotalLimitCount = 3;
        return row;
    };
    // Daily goods stand between two without a limit, so the label has to be switched on and also
    // off again, not just keep its first state.
    for (const auto& [purchase, shown] : {std::pair{StorePurchaseType::None, false},
                                          {StorePurchaseType::Daily, true},
                                          {StorePurchaseType::None, false}})
    {
        popup.Setup(goods(purchase));
        popup.SetupLimitCount(2, 3);
        // IsActive asks for the label's own switch, not whether it can be seen, because the popup
        // itself has not been opened yet.
        EXPECT_EQ(limit->IsActive(), shown) << EnumName(purchase);
        // The text is written in each round, also when the label is hidden: 2 left of 3 gives
        // (2/3).
        EXPECT_EQ(limit->Get<Label>()->Text(), StringTable::GetFormatString(3287, "(2/3)"));
    }

    const Ref<SoulCharacterViewer> viewer = SoulCharacterViewer::Instance();
    ASSERT_TRUE(viewer);
    // Opening returns at once with a result that is settled later, when the popup closes.
    const WindowResult<bool> answer = popup.Open();
    viewer->Show(User().AvailableSouls.begin()->second, nullptr, nullptr);
    // Makes sure that a soul is on the stage first; otherwise the check after closing would pass
    // without the popup having cleared anything.
    ASSERT_TRUE(viewer->ShownSoul());
    popup.Close();
    EXPECT_TRUE(answer.IsDone());
    // Closing without a choice counts as a no.
    EXPECT_FALSE(answer.Value());
    EXPECT_FALSE(viewer->ShownSoul()) << "the preview goes with the popup";
}

TEST_F(GeneralStore, TheWanderingTraderRedrawsForGemsUntilTheCostsRunOut)
{
    OpenStore();
    OpenArea(Area::INSTANCE);
    Player.Wait("Trader/Reset");
    ShotSizes("store_trader");
    // One price for each redraw of the day, so the length of the list is also the number of
    // redraws allowed.
    const std::vector<int>& costs = DataManager::GameSettings().InstanceStoreResetCost;
    for (size_t reset = 0; reset < costs.size(); ++reset)
    {
        const int gems = User().CashGem + User().BonusGem;
        Player.Tap("Trader/Reset");
        Player.Tap("StorePurchasePopup/Buy");
        // The count changes only when the server's answer has come in, so the gems must not be
        // compared before that. The first round waits for a count of 1 and then expects costs[0]
        // to be gone.
        Player.WaitUntil([&] { return User().StoreResetCount == static_cast<int>(reset) + 1; }, "the reset");
        EXPECT_EQ(User().CashGem + User().BonusGem, gems - costs[reset]);
    }
    Player.RunSeconds(0.3f);
    EXPECT_FALSE(The<Button>("Trader/Reset").Interactable);
    // After the last price is used none of the five redraws is left, and the button is dead as
    // well.
    EXPECT_EQ(Player.Read("Trader/Resets"), "Refresh (0/5)");

    // The server refuses one more, whatever the client shows.
    const auto refused = NetworkManager::Instance().SendRequest(
        NetworkMessages::ShopInstanceListRequest{.Mode = "RESET"}, {.HandleErrors = false});
    // The request is sent past the disabled button, straight to the server. With HandleErrors off
    // the refusal is left in the result for the test to read.
    Player.WaitUntil([&] { return refused.IsDone(); }, "the answer");
    EXPECT_FALSE(refused.IsSucceeded());

    // The trader's goods sell once each.
    const int goods = List().CellData().front()->ID;
    Buy(goods);
    EXPECT_EQ(Left(goods), 0);
    ExpectStateMatchesServer(Player);
}
} // namespace

namespace
{
// A gem package at $4.99, worth 550 gems and 50 mileage; the first purchase gives twice the gems.
constexpr int kPurseOfGems = 1000002;
// The daily package, sold once a day, whose items arrive by mail.
constexpr int kPackedLunch = 1001007;

// Lets a test set how the next payment ends (Next) and read which products were asked for (Asked).
// The cast is not checked at run time, so it holds only while the current platform's purchase kit
// is the desktop one.
DesktopPurchaseKit& PurchaseKit()
{
    return static_cast<DesktopPurchaseKit&>(*PlatformKits::Current().Purchases);
}

// Past the last step the fill ends at that step, not beyond the rail.
TEST_F(GeneralStore, TheMileageFillStopsAtTheLastStep)
{
    EnterLobby();
    // Written straight into the client's state, far above the steps, and before the popup is
    // opened so that the popup draws with it. The server knows nothing of this amount, so this
    // test does not compare the two states.
    User().AccumulateMileage = 50'000;
    Player.Tap("Mileage");
    Player.Wait("PopupMileage/Confirm");
    Player.RunSeconds(0.5f);
    const Rect rail = ScreenReader().Find("PopupMileage/Steps/Rail")->Area;
    const Rect fill = ScreenReader().Find("PopupMileage/Steps/Fill")->Area;
    // The right end may be a few units off the rail's, but a fill drawn in proportion to 50,000
    // would run far beyond that.
    EXPECT_NEAR(fill.Max.x, rail.Max.x, 4);
    EXPECT_NEAR(fill.Min.x, rail.Min.x, 1);
}

// Lets the same package be cancelled, fail and be paid, in that order, so the first two can show
// that nothing changed before the third grants anything. What the paid one sets off is then
// followed through the mileage steps, a daily package and the mailbox.
TEST_F(GeneralStore, PackagesArePaidThroughThePlatformAndTheirMileageReachesAStepWhoseRewardsComeByMail)
{
    OpenStore();
    const int gems = User().CashGem + User().BonusGem;
    const int mileage = User().AccumulateMileage;

    // A cancelled payment buys nothing and asks the server nothing.
    PurchaseKit().Next = IPurchaseKit::Outcome::Cancelled;
    // The number of requests the server has seen so far. Any request sent between here and the
    // check below would raise it, including one made just by opening the popup.
    const size_t asked = Game.Server().Received().size();
    TapCell(kPurseOfGems);
    EXPECT_EQ(Player.Read("StorePurchasePopup/Price"), "Buy this for $4.99?") << "a price in money has its sign";
    Player.Tap("StorePurchasePopup/Buy");
    Player.RunSeconds(0.5f);
    // The platform was asked for the product, by its ID as text, even though the payment was then
    // cancelled.
    EXPECT_EQ(PurchaseKit().Asked.back(), std::to_string(kPurseOfGems));
    EXPECT_EQ(Game.Server().Received().size(), asked);
    EXPECT_EQ(User().CashGem + User().BonusGem, gems);

    // A failed one says so.
    PurchaseKit().Next = IPurchaseKit::Outcome::Failed;
    TapCell(kPurseOfGems);
    Player.Tap("StorePurchasePopup/Buy");
    Player.Wait("GeneralPopup/Contents");
    EXPECT_THAT(Player.Read("GeneralPopup/Contents"), testing::HasSubstr("did not go through"));
    Player.Tap(Player.IsVisible("GeneralPopup/PlainYes") ? "GeneralPopup/PlainYes" : "GeneralPopup/Yes");

    // The veteran's mileage is what its past payments earned, none of it spent yet.
    EXPECT_FALSE(User().PaymentInfo.empty());
    EXPECT_GT(mileage, 0);
    EXPECT_EQ(User().Mileage, mileage);

    // The first purchase doubles the gems, and its mileage takes the veteran's past payments over the last step.
    const auto& steps = DataManager::MileageProtos().Values();
    // These two checks pin the starting mileage to the 50 below the last step, because the
    // purchase must carry it over. With a last step at 1,000 the profile would need 950 to 999; a
    // change to the profile or to the steps stops the test here instead of leaving it waiting for
    // a popup.
    ASSERT_LT(mileage, steps.back()->Score);
    ASSERT_GE(mileage + 50, steps.back()->Score);
    PurchaseKit().Next = IPurchaseKit::Outcome::Paid;
    TapCell(kPurseOfGems);
    Player.Tap("StorePurchasePopup/Buy");
    // The answer lists no item, the gems being counted at once: no reward popup says what came.
    Player.Wait("PopupMileageReward/Confirm");
    EXPECT_FALSE(Player.IsVisible("RewardPopup/Collect"));
    Shot("store_mileage_reward");
    EXPECT_EQ(Player.Read("PopupMileageReward/LastStep"), std::to_string(steps.back()->Score));
    // Twice 550 makes 1,100 gems, already counted without a reward popup being collected.
    EXPECT_EQ(User().CashGem + User().BonusGem, gems + 2 * 550);
    EXPECT_EQ(User().AccumulateMileage, mileage + 50);
    Player.Tap("PopupMileageReward/Steps");
    Player.Wait("PopupMileage/Confirm");
    ShotSizes("store_mileage_steps");
    EXPECT_EQ(Player.Read("PopupMileage/Total/Value"), std::to_string(mileage + 50));
    Player.Tap("PopupMileage/Steps/Normal[1]");
    Player.Wait("RewardPopup/Collect");
    Player.Tap("RewardPopup/Collect");
    Player.Tap("PopupMileage/Confirm");

    // A daily package is limited to one a day.
    Player.Tap("Shop");
    OpenArea(Area::DAILY);
    TapCell(kPackedLunch);
    Player.Tap("StorePurchasePopup/Buy");
    Player.RunSeconds(0.5f);
    EXPECT_FALSE(Player.IsVisible("RewardPopup/Collect")) << "its contents come by mail, which the answer leaves out";
    EXPECT_EQ(Left(kPackedLunch), 0);
    ShotSizes("store_daily");

    // The step's rewards and the package's contents wait in the mailbox.
    Player.Tap("GeneralShopPanel/Back");
    Player.RunSeconds(0.5f);
    Player.Tap("Mail");
    Player.Wait("MailBoxPopup/Kinds/Currency");
    // Leaves time for the mails to be loaded before the list is read.
    Player.RunSeconds(1);
    const auto& mails = SocialOpeners::MailBoxPopup()->LoadedMails();
    // Counts by the two titles, so other mails in the box do not change the number.
    const auto ours = std::ranges::count_if(
        mails, [](const Shared<MailData>& mail) { return mail->Title == "$1160000" || mail->Title == "$1160001"; });
    // The step's two rewards, and the two kinds of items in the lunch besides its gems.
    EXPECT_EQ(ours, 4);
    ExpectStateMatchesServer(Player);
}
} // namespace

namespace
{
// A package at $9.99 in the package store's second tab, with 40 card pieces of soul 104300701
// among its items.
constexpr int kMarinasCommission = 1001002;

TEST_F(GeneralStore, ThePackageStoreShowsATabForEachSortKeyAndItsPackagesSellOnce)
{
    EnterLobby();
    // A tab beyond the store's shows the last one.
    StoreOpeners::OpenStore(Area::PACKAGE, 99);
    Player.Wait("PackageStorePopup/Single/BuyPurple");
    EXPECT_FALSE(Player.IsVisible("PackageStorePopup/Single/Buy")) << "its flags ask for the purple button";
    PackageStorePopup& packages = *StoreOpeners::PackageStorePopup();
    EXPECT_EQ(PackageStorePopup::Instance(), &packages);
    // Two tabs have the indexes 0 and 1, so the 99 asked for has to end up as 1.
    ASSERT_EQ(packages.MenuList().size(), 2);
    EXPECT_EQ(packages.CurrentTab(), 1);
    EXPECT_EQ(Player.Read("PackageStorePopup/Tab0/Event/New"), "NEW") << "the mark of the tab's package";
    EXPECT_EQ(Player.Read("PackageStorePopup/Tab1/Event/Hot"), "HOT");
    ShotSizes("store_packages");

    EXPECT_EQ(Player.Read("PackageStorePopup/Single/BuyPurple"), "$9.99");

    PurchaseKit().Next = IPurchaseKit::Outcome::Paid;
    // Taken before the purchase, because the profile may own pieces of this soul already; the
    // check below is on the 40 added.
    const int pieces = ValueOr(User().OwnedCardPieces, 104300701);
    Player.Tap("PackageStorePopup/Single/BuyPurple");
    Player.Wait("RewardPopup/Collect");
    Player.Tap("RewardPopup/Collect");
    // The payment earns mileage, which may reach a step and bring this popup up. The test does not
    // depend on it and only clears it away.
    if (Player.IsVisible("PopupMileageReward/Confirm"))
        Player.Tap("PopupMileageReward/Confirm");
    Player.RunSeconds(0.5f);
    EXPECT_EQ(ValueOr(User().OwnedCardPieces, 104300701), pieces + 40);
    EXPECT_EQ(Player.Read("PackageStorePopup/Single/BuyPurple"), "Purchased");
    EXPECT_EQ(PurchaseKit().Asked.back(), std::to_string(kMarinasCommission));

    // Closing the package store goes back to the general store's first tab, and ends its loading routine.
    bool ended = false;
    // The callback is kept until the store's loading routine ends and writes to a local by
    // reference, so it must have run before the test returns. It stays silent while the package
    // store is open and runs after the store has gone back to its first tab.
    Store().ActionRoutineEnd([&] { ended = true; });
    Player.RunSeconds(0.3f);
    EXPECT_FALSE(ended) << "the package store is still open";
    Player.Tap("PackageStorePopup/Close");
    Player.Wait("GeneralShopPanel/Products");
    EXPECT_EQ(Store().CurrentArea(), Area::GEM);
    Player.RunSeconds(0.1f);
    EXPECT_TRUE(ended);
    bool endedAtOnce = false;
    // With no routine running, the callback is not held back for a later one.
    Store().ActionRoutineEnd([&] { endedAtOnce = true; });
    Player.RunSeconds(0.1f);
    EXPECT_TRUE(endedAtOnce) << "nothing loading";
    ExpectStateMatchesServer(Player);
}

// A tab's mark stands on its upper edge: it keeps off the tab above and inside the list, at every shape.
TEST_F(GeneralStore, APackageCellNamesItsWholeLimitAndTheElementAndClassOfItsPieces)
{
    OpenStore();
    // The table row is shared with the store and meant to be read only. The cast lets the test
    // change its limit in place, which is why the old value is kept and written back at the end.
    auto& package = const_cast<ProtoData::PackageProto&>(*DataManager::Packages()[kMarinasCommission]);
    // Writes 3 into the row and returns the limit it had, in one step.
    const int total = std::exchange(package.TotalLimitCount, 3);
    // The record says 2 left while the limit is 3. The two differ on purpose, so the text shows
    // which one the cell uses.
    User().StoreProducts[kMarinasCommission] = {.PurchaseLimitCount = 2};
    const Ref<Object> cell = Template::Require("PackageListCell")->Instantiate(Store().Owner().FindDeep("Passes"));
    // Runs after the limit and the record are changed, since the cell takes its text from the data
    // it finds at this moment.
    cell->Get<PackageListCell>()->UpdateContent(DataManager::Packages()[kMarinasCommission]);
    Player.RunSeconds(0.2f);
    EXPECT_EQ(cell->FindDeep("Limit")->Get<Label>()->Text(), "Purchases left: 3");
    const auto soul = DataManager::Souls()[104300701];
    const auto resources = StaticResourceManager::Instance();
    EXPECT_TRUE(cell->FindDeep("Picture/Element")->IsActive());
    EXPECT_EQ(cell->FindDeep("Picture/Element")->Get<Image>()->GetSprite(), resources->AttributeBGs[soul->Elemental]);
    EXPECT_EQ(cell->FindDeep("Picture/Class")->Get<Image>()->GetSprite(), resources->ClassIcons[soul->eClassType]);
    Shot("store_package_cell_pieces");

    // A package of no soul's pieces shows neither.
    cell->Get<PackageListCell>()->UpdateContent(DataManager::Packages()[1001008]);
    // The same cell showed a soul's pieces just before, so both pictures must be switched off for
    // the new package, not merely left unset.
    EXPECT_FALSE(cell->FindDeep("Picture/Element")->IsActive());
    EXPECT_FALSE(cell->FindDeep("Picture/Class")->IsActive());
    package.TotalLimitCount = total;
    // Removes the made-up purchase record along with the changed limit, so neither outlives the
    // test.
    User().StoreProducts.erase(kMarinasCommission);
    cell->DestroyNow();
}

TEST_F(GeneralStore, ThePackageStoreLaysItsTabsOutBehindItsMarkAndKeepsTheBannerItHas)
{
    EnterLobby();
    PackageStorePopup& packages = *StoreOpeners::PackageStorePopup();
    // No frame is run between opening and the next checks, so they see the popup as Open itself
    // leaves it: contents hidden, building mark shown.
    packages.Open({}, 0);
    const Object& contents = *packages.Owner().FindDeep("Main");
    EXPECT_FALSE(contents.IsActive()) << "the tabs are laid out first";
    EXPECT_TRUE(Player.IsVisible("PackageStorePopup/Building"));
    // Two frames are enough for the tabs to be laid out and the contents to take the place of the
    // mark.
    Player.RunFrames(2);
    EXPECT_TRUE(contents.IsActive());
    EXPECT_FALSE(Player.IsVisible("PackageStorePopup/Building"));
    Player.Wait("PackageStorePopup/Single/BuyBlue");
    Player.RunSeconds(0.5f);
    // The popup and its image live on after closing, so this reference can be used again after the
    // second opening.
    const Image& banner = *packages.Owner().FindDeep("Banner")->Get<Image>();
    // Holding the sprite keeps it alive, so a sprite loaded later cannot turn up at the same
    // address and pass for it. The comparison below is of the object itself: the same picture
    // loaded a second time would not be equal.
    const std::shared_ptr<Sprite> downloaded = banner.GetSprite();
    ASSERT_TRUE(downloaded);
    Player.Tap("PackageStorePopup/Close");

    // Opened again on the same package, it shows the banner it has without asking for it again.
    packages.Open({}, 0);
    EXPECT_EQ(banner.Alpha(), 0) << "hidden until it fades in";
    Player.Wait("PackageStorePopup/Single/BuyBlue");
    Player.RunSeconds(0.5f);
    EXPECT_EQ(banner.GetSprite(), downloaded);
    EXPECT_EQ(banner.Alpha(), 1);
    Player.Tap("PackageStorePopup/Close");
}

TEST_F(GeneralStore, ThePackageStoreOpensWithItsTabListAtTheTop)
{
    EnterLobby();
    // A tab for each package, more than the list shows at once.
    int sort = 1;
    // Sort keys 1 to 9 give nine tabs with the indexes 0 to 8, so opening at 8 shows the last one.
    // The keys must be in place before the popup opens, because it builds its tabs from them.
    for (const int id : {1001001, 1001002, 1001003, 1001004, 1001005, 1001006, 1001007, 1001008, 1001009})
    {
        auto& package = const_cast<ProtoData::PackageProto&>(*DataManager::Packages()[id]);
        package.Display_Area_Type = Area::PACKAGE;
        package.Sort = sort++;
    }
    PackageStorePopup& packages = *StoreOpeners::PackageStorePopup();
    packages.Open({}, 8);
    Player.RunSeconds(0.5f);
    ScrollView& tabs = *packages.Owner().FindDeep("TabList")->Get<ScrollView>();
    // A list that fits its view has nowhere to scroll, and the position checked below would say
    // nothing.
    ASSERT_GT(tabs.Content().ScreenRect().Size().y, tabs.Viewport().ScreenRect().Size().y) << "the list scrolls";
    // The position runs from 1 at the top to 0 at the bottom. The list is first taken away from
    // the top, so that the next opening has something to undo.
    tabs.SetVerticalPosition(0);
    Player.RunFrames(1);
    EXPECT_LT(tabs.NormalizedPosition().y, 0.5f);
    packages.Open({}, 8);
    // Read before another frame runs, so Open itself must have put the list back; the tab shown is
    // the last, yet the list does not scroll to it.
    EXPECT_EQ(tabs.NormalizedPosition().y, 1) << "at the top, whichever tab it shows";
    Player.RunSeconds(0.5f);
    Player.Tap("PackageStorePopup/Close");
}

// For each window shape, each visible mark is checked against the list's edges and against the
// other tabs, its own tab left out because the mark stands on it.
TEST_F(GeneralStore, ThePackageTabsMarksStandClearOfTheOtherTabs)
{
    OpenStore();
    Player.Tap("SubTabs/Tab1");
    Player.Wait("PackageStorePopup/Tab1/Event/Hot");
    const Object& list = *StoreOpeners::PackageStorePopup()->Owner().FindDeep("Tabs");
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)})
    {
        Player.Resize(width, height);
        Player.RunSeconds(0.5f);
        const Rect inside = list.Get<UiRect>()->ScreenRect();
        int marks = 0;
        for (const auto& tab : list.Children())
        {
            for (const auto& mark : tab->FindDeep("Event")->Children())
            {
                if (!mark->IsActiveInScene())
                    continue;
                ++marks;
                const Rect place = mark->Get<UiRect>()->ScreenRect();
                // The mark survives being cut by the list unchanged only if no part of it sticks
                // out.
                EXPECT_EQ(place.Intersection(inside), place) << tab->Name() << ' ' << width;
                for (const auto& other : list.Children())
                {
                    if (other != tab)
                        EXPECT_TRUE(place.Intersection(other->Get<UiRect>()->ScreenRect()).IsEmpty())
                            << tab->Name() << " over " << other->Name() << ' ' << width;
                }
            }
        }
        // Without the count, marks that were all hidden would pass, as the checks inside the loop
        // would never run.
        EXPECT_EQ(marks, 2) << "the new and the hot package";
    }
    Player.Resize(1280, 720);
}
} // namespace

namespace
{
// The thirty-day pass at $4.99, a package with sort key 5.
constexpr int kCandlePass = 1001005;

// The subscriptions stand in cells of their own: what they pay at once, each day and over the thirty days; one is
// bought through the platform's store, after which it counts its days. It is bought on the last day of a month, a
// day on which a pass that followed the calendar would sell again at once.
TEST_F(GeneralStore, TheSubscriptionsShowWhatTheyPayAndSellThroughThePlatformsStore)
{
    // Noon on 31 January in the calendar's own zone, turned into the time the server keeps by
    // taking the zone's offset away: with an offset of nine hours it would be 03:00. The following
    // year keeps the date ahead of today whenever the test runs, and it is set before the lobby is
    // entered.
    Game.Server().SetTime(DateTime(DateTime::UtcNow().Year() + 1, 1, 31, 12) - DevServer::Calendar::kZone);
    OpenStore();
    OpenArea(Area::SUBSCRIPTION);
    Player.Wait("Passes/CandlePass/Buy");
    EXPECT_FALSE(Player.IsVisible("GeneralShopPanel/Products")) << "no goods of the area besides";
    EXPECT_FALSE(Player.IsVisible("Passes/CandlePass/Package"));
    EXPECT_EQ(Player.Read("Passes/CandlePass/Immediate"), "300");
    EXPECT_EQ(Player.Read("Passes/CandlePass/Daily"), "20");
    // The 300 paid at once and 20 a day for thirty days: 300 + 600 = 900.
    EXPECT_EQ(Player.Read("Passes/CandlePass/Total"), "900");
    EXPECT_EQ(Player.Read("Passes/BeaconPass/Total"), "1900") << "in plain digits";
    EXPECT_EQ(Player.Read("Passes/CandlePass/Period"), "30 days left");
    ShotSizes("store_subscriptions");

    // The same cell shows any other package with its contents, its soul's stars and what is left of its limit.
    const Ref<Object> other = Template::Require("PackageListCell")->Instantiate(Store().Owner().FindDeep("Passes"));
    other->Get<PackageListCell>()->UpdateContent(DataManager::Packages()[kMarinasCommission]);
    // The copy gets a name of its own so that Player can find it by path among the passes.
    other->SetName("Marina");
    Player.RunSeconds(0.2f);
    Shot("store_package_cell");
    EXPECT_FALSE(Player.IsVisible("Passes/Marina/Subscription"));
    EXPECT_TRUE(Player.IsVisible("Passes/Marina/Item3"));
    EXPECT_FALSE(Player.IsVisible("Passes/Marina/Item4"));
    const int grade = DataManager::Souls()[104300701]->iDefaultGrade;
    // The star of the soul's grade is shown and the next one is not, which fixes where the row of
    // stars ends.
    EXPECT_TRUE(Player.IsVisible(fmt::format("Passes/Marina/Star{}", grade)));
    EXPECT_FALSE(Player.IsVisible(fmt::format("Passes/Marina/Star{}", grade + 1)));
    EXPECT_EQ(Player.Read("Passes/Marina/Limit"), "Purchases left: 1");
    // The extra cell is taken away before buying, so the passes hold only the store's own cells
    // again.
    other->DestroyNow();

    PurchaseKit().Next = IPurchaseKit::Outcome::Paid;
    const int gems = User().CashGem + User().BonusGem;
    Player.Tap("Passes/CandlePass/Buy");
    Player.RunSeconds(0.5f);
    EXPECT_FALSE(Player.IsVisible("RewardPopup/Collect")) << "the answer lists no item";
    if (Player.IsVisible("PopupMileageReward/Confirm"))
        Player.Tap("PopupMileageReward/Confirm");
    Player.RunSeconds(0.5f);
    EXPECT_EQ(PurchaseKit().Asked.back(), std::to_string(kCandlePass));
    EXPECT_GT(User().CashGem + User().BonusGem, gems);
    EXPECT_EQ(Left(kCandlePass), 0);
    EXPECT_EQ(Player.Read("Passes/CandlePass/Buy"), "Purchased");
    EXPECT_FALSE(The<Button>("CandlePass/Face/Buy").Interactable);
    ExpectStateMatchesServer(Player);

    // What was bought is offered again in the package store, on a tab of its own sort key.
    StoreOpeners::OpenStore(Area::PACKAGE, 2);
    Player.Wait("PackageStorePopup/Tab2");
    Player.RunSeconds(0.5f);
    Shot("store_packages_bought_pass");
    // The menu holds sort keys, while tabs are counted by position: the pass has key 5 but stands
    // third, as Tab2.
    EXPECT_EQ(StoreOpeners::PackageStorePopup()->MenuList(), (std::vector{1, 2, 5}));
    EXPECT_EQ(Player.Read("PackageStorePopup/Tab2/Label"), "Candle Pass");
    EXPECT_EQ(Player.Read("PackageStorePopup/Single/Buy"), "Purchased");
    Player.Tap("PackageStorePopup/Tab0");
    Player.Wait("PackageStorePopup/Single/BuyBlue");
    EXPECT_EQ(StoreOpeners::PackageStorePopup()->CurrentTab(), 0);
    Player.Tap("PackageStorePopup/Close");

    // The daily share comes by mail on the day of purchase and on each day after, thirty in all.
    const auto dailyMails = [&] {
        // The day is started on the server first and the mails are loaded after it, so a share
        // that falls due that day is already in the box. Each request is awaited, since the second
        // must not overtake the first.
        auto day = NetworkManager::Instance().SendRequest(NetworkMessages::InitUserRequest{});
        Player.WaitUntil([&] { return day.IsDone(); }, "the day's start");
        auto sent = NetworkManager::Instance().SendRequest(NetworkMessages::LoadMailRequest{});
        Player.WaitUntil([&] { return sent.IsDone(); }, "the mails");
        // The number is a running total of the pass's mails, not those of the day alone.
        return std::ranges::count_if(sent.Result().Mails,
                                     [](const Shared<MailData>& mail) { return mail->Title == "$1160093"; });
    };
    EXPECT_EQ(dailyMails(), 1);
    for (int day = 1; day <= 30; ++day)
    {
        WallClock::Advance(TimeSpan::FromDays(1));
        // One mail came on the day of purchase, so day 1 makes two and day 29 makes thirty. Day 30
        // must add none, which is why the loop goes one day further than the pass pays.
        EXPECT_EQ(dailyMails(), std::min(day + 1, 30)) << "day " << day;
    }
    // The clock is shared by whatever runs next in this process, so the thirty days are taken
    // back.
    WallClock::Reset();
}
} // namespace

namespace
{
// Each item of a grade-up offer names itself; card pieces name their soul. The offer is sold in the package store.
TEST_F(GeneralStore, AGradeUpOfferNamesItsItemsAndLeadsToThePackageStore)
{
    EnterLobby();
    const auto& package = DataManager::Packages()[kMarinasCommission];
    StoreOpeners::OpenGradeUpPackage(package);
    Player.Wait("PopupGradeUpPackage/Buy");
    Player.RunSeconds(0.3f);
    ShotSizes("store_grade_up");
    // The first item is card pieces, so its ID is looked up among the souls; the second is looked
    // up among the items. The data count from 0 and the popup's slots from 1, hence Items[0] and
    // Item1.
    const auto soul = DataManager::Souls()[package->Items[0].ProtoID];
    EXPECT_EQ(Player.Read("PopupGradeUpPackage/Item1/Name"), StringTable::GetString(soul->iName));
    EXPECT_EQ(Player.Read("PopupGradeUpPackage/Item1/Description"), StringTable::GetString(700092));
    const auto gems = DataManager::Items()[package->Items[1].ProtoID];
    EXPECT_EQ(Player.Read("PopupGradeUpPackage/Item2/Name"), StringTable::GetString(gems->iName));
    EXPECT_FALSE(Player.IsVisible("PopupGradeUpPackage/Item4"));

    // Its tab is found by its sort key, wherever that falls among the tabs: here the second of 1, 4 and 7.
    const_cast<ProtoData::PackageProto&>(*package).Sort = 4;
    const_cast<ProtoData::PackageProto&>(*DataManager::Packages()[1001007]).Display_Area_Type = Area::PACKAGE;
    Player.Tap("PopupGradeUpPackage/Buy");
    Player.Wait("PackageStorePopup/Single/BuyPurple");
    // Key 4 stands at index 1. Had the key been used as an index, the store would have shown its
    // last tab, 2, as it does for any number beyond its tabs.
    EXPECT_EQ(StoreOpeners::PackageStorePopup()->MenuList(), (std::vector{1, 4, 7}));
    EXPECT_EQ(StoreOpeners::PackageStorePopup()->CurrentTab(), 1);

    // A banner's index opens its tab as before.
    Player.Tap("PackageStorePopup/Close");
    StoreOpeners::OpenStore(Area::PACKAGE, 2);
    // The third tab, key 7, comes up empty, but its index still shows that the banner's number was
    // taken as a position and not as a key.
    Player.Wait("PackageStorePopup/Empty");
    EXPECT_EQ(StoreOpeners::PackageStorePopup()->CurrentTab(), 2);
}
} // namespace

namespace
{
// A package alone in its tab hides its items or the refund notice and picks its button's style by its flags; the
// banner fades in.
TEST_F(GeneralStore, APackagesViewFlagsHideItsItemsOrTheRefundNoticeAndPickItsButtonAndItsBannerFadesIn)
{
    using enum PackageStorePopup::ViewType;
    EnterLobby();
    auto& package = const_cast<ProtoData::PackageProto&>(*DataManager::Packages()[kMarinasCommission]);
    // Kept so that the shared row can get its own flags back after the rounds.
    const int flags = package.image_type;
    // Each round gives the flags, whether the items and the refund notice show, and the button
    // expected; with blue and purple both set, purple wins. The list needs one type throughout,
    // and joining flags gives an int, so the single flags are cast to int.
    for (const auto& [viewFlags, items, refund, button] :
         {std::tuple(int(None), true, true, "Buy"), std::tuple(int(NoneItems), false, true, "Buy"),
          std::tuple(NoneItems | NoneRefund, false, false, "Buy"),
          std::tuple(int(BlueColorButton), true, true, "BuyBlue"),
          std::tuple(BlueColorButton | PurpleColorButton, true, true, "BuyPurple"),
          std::tuple(int(Formation1), true, true, "Buy")})
    {
        package.image_type = viewFlags;
        StoreOpeners::OpenStore(Area::PACKAGE, 1);
        Player.Wait(std::string("PackageStorePopup/Single/") + button);
        // Turned into a string so that the letters are compared; two plain character pointers
        // would be compared by address.
        EXPECT_EQ(Player.IsVisible("PackageStorePopup/Single/Buy"), std::string(button) == "Buy") << viewFlags;

        const Image& banner = *StoreOpeners::PackageStorePopup()->Owner().FindDeep("Banner")->Get<Image>();
        // Has to be read straight after the wait, while the fade is still under way; half a second
        // later it is over.
        EXPECT_LT(banner.Alpha(), 1) << "fading in";
        Player.RunSeconds(0.5f);
        EXPECT_EQ(banner.Alpha(), 1);
        if (viewFlags & BlueColorButton)
            Shot(std::string("store_packages_") + button);
        EXPECT_EQ(Player.IsVisible("PackageStorePopup/Single/Items/Item1"), items) << viewFlags;
        EXPECT_EQ(Player.IsVisible("PackageStorePopup/Refund"), refund) << viewFlags;
        // The second layout places the items and the button lower and further left.
        const bool second = viewFlags == Formation1;
        EXPECT_EQ(The<UiRect>("Single/Goods").AnchoredPosition(), second ? Vec2(0, -108) : Vec2(194, 16)) << viewFlags;
        EXPECT_EQ(The<UiRect>("Single/Purchase").AnchoredPosition(), second ? Vec2(150, -237) : Vec2(366, -180))
            << viewFlags;
        if (viewFlags == Formation1)
            Shot("store_packages_formation");
        // The popup is closed in each round, so the next opening reads the new flags and starts
        // its fade again.
        Player.Tap("PackageStorePopup/Close");
        Player.Wait("GeneralShopPanel/Products");
    }
    package.image_type = flags;
}
} // namespace

namespace
{
// Packages that share a sort key stand side by side by price, three at most: each shows its items and what is left
// of its limit, and a monthly pass bought in this period counts the days until it sells again.
TEST_F(GeneralStore, PackagesThatShareATabStandInThreeColumnsByPriceAndAPassCountsItsDays)
{
    EnterLobby();
    // Marina's commission already has sort key 2, so these three make four packages on one tab,
    // one more than there are columns.
    for (const int id : {1001005, 1001008, 1001009})
    {
        auto& package = const_cast<ProtoData::PackageProto&>(*DataManager::Packages()[id]);
        package.Display_Area_Type = Area::PACKAGE;
        package.Sort = 2;
    }
    // The pass is marked as bought by hand, with nothing left and a renewal at midnight four days
    // ahead, before the store opens and reads it.
    User().StoreProducts[kCandlePass] = {.PurchaseLimitCount = 0,
                                         .InitDateTime = NetworkManager::Now().Date().AddDays(4)};
    StoreOpeners::OpenStore(Area::PACKAGE, 1);
    Player.Wait("PackageStorePopup/Column2/Buy");
    Player.RunSeconds(0.5f);
    ShotSizes("store_packages_columns");
    // 4.99, 4.99 and 9.99; the dearest of the four has no column.
    EXPECT_EQ(Player.Read("PackageStorePopup/Column0/Name"), "Candle Pass");
    EXPECT_EQ(Player.Read("PackageStorePopup/Column2/Name"), StringTable::GetString(2070020));
    EXPECT_EQ(Player.Read("PackageStorePopup/Column2/Buy"), "$9.99");
    EXPECT_TRUE(Player.IsVisible("PackageStorePopup/Refund"));
    EXPECT_TRUE(Player.IsVisible("PackageStorePopup/Column1/Items/Item4")) << "the second sort key shows items";
    const Rect column = The<UiRect>("Columns/Column1").ScreenRect();
    for (const char* item : {"Column1/Items/Item1", "Column1/Items/Item4"})
    {
        const Rect slot = The<UiRect>(item).ScreenRect();
        // As with the side column, the far corner is drawn in by one so that a slot flush with the
        // column's edge is still within it.
        EXPECT_TRUE(column.Contains(slot.Min) && column.Contains(slot.Max - Vec2(1))) << item << " within its column";
    }
    EXPECT_EQ(Player.Read("PackageStorePopup/Column2/Limit"), "Available: 1/1");
    // A limit shows from the first column that has any left, and in every column after it.
    for (const auto& [column, shown] : {std::pair{"Column0", false}, {"Column1", true}, {"Column2", true}})
        EXPECT_EQ(Player.IsVisible(std::string("PackageStorePopup/") + column + "/Limit"), shown) << column;

    EXPECT_EQ(Player.Read("PackageStorePopup/Column0/Buy"), "Purchased");
    EXPECT_FALSE(The<Button>("Column0/Buy").Interactable);
    EXPECT_TRUE(Player.IsVisible("PackageStorePopup/Column0/Remain"));
    // Counted from some hour of today, a midnight four days ahead is three whole days and part of
    // a fourth away: from noon on the 10th to the start of the 14th is 3 days and 12 hours.
    EXPECT_THAT(Player.Read("PackageStorePopup/Column0/Remain"), testing::HasSubstr("3"));
    EXPECT_FALSE(Player.IsVisible("PackageStorePopup/Column1/Remain"));

    // From the next midnight on it sells again.
    User().StoreProducts[kCandlePass].InitDateTime = NetworkManager::Now().Date().AddDays(1);
    // The record was changed behind the popup's back, so it has to be told to draw again.
    // Tomorrow's midnight is less than one whole day away, and the pass is expected to show its
    // price again although its count is still 0.
    StoreOpeners::PackageStorePopup()->Refresh();
    Player.RunSeconds(0.5f);
    EXPECT_EQ(Player.Read("PackageStorePopup/Column0/Buy"), "$4.99");
    EXPECT_FALSE(Player.IsVisible("PackageStorePopup/Column0/Remain"));

    // A tab whose banner the download host lacks shows nothing to buy.
    const_cast<ProtoData::PackageProto&>(*DataManager::Packages()[1001007]).Display_Area_Type = Area::PACKAGE;
    Player.Tap("PackageStorePopup/Close");
    StoreOpeners::OpenStore(Area::PACKAGE, 2);
    Player.Wait("PackageStorePopup/Empty");
    EXPECT_FALSE(Player.IsVisible("PackageStorePopup/Column0"));
    EXPECT_FALSE(Player.IsVisible("PackageStorePopup/Loading"));
    Shot("store_packages_no_banner");
}
} // namespace

namespace
{
// Gold, three a day at 8,000 each.
TEST_F(GeneralStore, TheAmountPopupStopsAtTheLimitAndAtTheMoneyAndBuysThatMany)
{
    EnterLobby();
    StoreOpeners::OpenStore(Area::COUNSUMABLE);
    Player.Wait("GeneralShopPanel/Products");
    ItemPurchasePopup& popup = *Store().Owner().FindDeep("ItemPurchasePopup")->Get<ItemPurchasePopup>();
    // The goods are set before opening, so the popup starts with their limit and price and a
    // quantity of one.
    popup.Setup(DataManager::Stores()[kDailyEmbers]);
    popup.Open();
    Player.Wait("ItemPurchasePopup/Buy");
    Player.Tap("ItemPurchasePopup/Less");
    EXPECT_EQ(popup.Quantity(), 1) << "never below one";
    // From one, three taps would make four; the third has no effect because three a day are
    // allowed.
    Player.Tap("ItemPurchasePopup/More");
    Player.Tap("ItemPurchasePopup/More");
    Player.Tap("ItemPurchasePopup/More");
    EXPECT_EQ(popup.Quantity(), 3) << "the daily limit";
    // Three at 8,000 each, written with a separator.
    EXPECT_EQ(Player.Read("ItemPurchasePopup/Total"), "24,000");
    Shot("store_amount");
    const int gold = User().Gold;
    Player.Tap("ItemPurchasePopup/Buy");
    Player.Wait("RewardPopup/Collect");
    Player.Tap("RewardPopup/Collect");
    // The whole amount goes in one purchase: 24,000 gold at once, and the day's limit drops from 3
    // to 0.
    EXPECT_EQ(User().Gold, gold - 24000);
    EXPECT_EQ(Left(kDailyEmbers), 0);
    ExpectStateMatchesServer(Player);
}
} // namespace

namespace
{
// A costume that any soul may wear.
constexpr int kPaperCrown = 151;

// A costume is worn, in the amount popup, by the player's leader when the costume is for anyone.
TEST_F(GeneralStore, TheAmountPopupShowsACostumeWornByTheLeaderAndPutsItAwayAsItCloses)
{
    EnterLobby();
    StoreOpeners::OpenStore(Area::CARD);
    Player.Wait("GeneralShopPanel/Products");
    ItemPurchasePopup& popup = *Store().Owner().FindDeep("ItemPurchasePopup")->Get<ItemPurchasePopup>();
    popup.Setup(DataManager::Stores()[kPaperCrown]);
    popup.Open();
    Player.Wait("ItemPurchasePopup/Worn");
    // Leaves time for the soul to appear on the stage before it is asked for.
    Player.RunSeconds(1);
    const auto viewer = SoulCharacterViewer::Instance();
    ASSERT_TRUE(viewer);
    // The leader filed under ALL is the one who models the costume; the test stops if the profile
    // has none, as there would be nothing to compare with.
    const auto leader = ValueOr(User().LeaderSoulInfos, Enumerations::CharacterType::ALL);
    ASSERT_TRUE(leader);
    ASSERT_TRUE(viewer->ShownSoul());
    EXPECT_EQ(viewer->ShownSoul()->ProtoID, leader->ProtoID);
    EXPECT_TRUE(Player.IsVisible("ItemPurchasePopup/Option0"));
    ShotSizes("store_amount_costume");
    Player.Tap("ItemPurchasePopup/Cancel");
    Player.RunSeconds(0.3f);
    // Looks at the model itself, so a stage that merely forgot its soul but still drew it would
    // not pass.
    EXPECT_FALSE(viewer->Model()) << "the stage is cleared";
}
} // namespace

namespace
{
// The server makes one offer at a time; a canned answer stands in for several, and for a linked package.
TEST_F(GeneralStore, AnOfferShowsItsFirstPackageLeadsToThePackageStoreAndIsReportedAsShown)
{
    EnterLobby();
    // The answers are staged before the offer is asked for. There are two offers in the first, and
    // the popup is expected to show the one that comes first, number 7.
    Game.Server().Stage(
        "/indPrc/indPrcCheckComplete",
        {.What = Fault::Answer,
         .Text = R"({"CompleteData": [{"no": 7, "packageId": 1001002, "imagePath": "x/store_marinas_commission.png"},
                                                      {"no": 8, "packageId": 1001001, "imagePath": "store_new_keepers_kit.png"}]})"});
    Game.Server().Stage("/indPrc/indPrcComplete", {.What = Fault::Answer, .Text = R"({"completeResult": true})"});
    ShellOpeners::GoPackageMission();
    Player.Wait("PopupPackageMission/Buy");
    Player.RunSeconds(0.5f);
    Shot("store_offer");
    EXPECT_EQ(StoreOpeners::PackageMissionPopup()->CurrentPackage()->ID, kMarinasCommission);
    Player.Tap("PopupPackageMission/Buy");
    Player.Wait("PackageStorePopup/Single/BuyPurple");
    EXPECT_EQ(StoreOpeners::PackageStorePopup()->CurrentTab(), 1);
    // A copy of the requests, so the iterator found in it stays good however many more the server
    // receives.
    const auto asked = Game.Server().Received();
    const auto reported =
        std::ranges::find_if(asked, [](const auto& query) { return query.Path == "/indPrc/indPrcComplete"; });
    // Stops the test if the report was never sent, since the next line reads through the iterator.
    ASSERT_NE(reported, asked.end());
    // What is reported is the offer's number, 7, not its package ID. The comma belongs to the text
    // searched for, so a number such as 70 would not match.
    EXPECT_THAT(reported->Body, testing::HasSubstr(R"("ids": 7,)"));
}
} // namespace

namespace
{
// Makes an entry of the event store from what the test cares about. A next of 0 means that nothing
// follows in a chain, an empty category means none, and the limit is daily unless the test changes
// it afterwards.
EventStoreInfo Entry(int id, int tap, int next = 0, std::string category = {}, std::string mode = {})
{
    return {.StoreID = id,
            .TapNo = tap,
            .ShowMode = std::move(mode),
            .NextOpenID = next,
            .LimitType = EventStoreInfo::BuyLimitType::DAILY,
            .Category = std::move(category)};
}

// Reduces entries to their IDs in the order given, so one comparison checks both which entries
// there are and how they are sorted.
std::vector<int> Ids(const std::vector<EventStoreInfo>& entries)
{
    std::vector<int> ids;
    for (const EventStoreInfo& entry : entries)
        ids.push_back(entry.StoreID);
    return ids;
}

// A relay chain stands in the menu by its first entry, a category by its first; the rest by tab number, those with
// purchases left before those used up, and those without a record or used up for good not at all.
TEST(EventStore, ChainsAndCategoriesAreLinkedAndTheMenuHoldsTheirFirstEntries)
{
    // Entries 1, 2 and 3 form a chain through their next IDs, 10 and 11 share a category, 20 has a
    // mode of its own, and 21, 22 and 23 stand alone to be told apart by their purchases left.
    std::vector<EventStoreInfo> entries{Entry(1, 5, 2),
                                        Entry(2, 1, 3),
                                        Entry(3, 1),
                                        Entry(10, 3, 0, "gems"),
                                        Entry(11, 2, 0, "gems"),
                                        Entry(20, 0, 0, {}, "EVENT"),
                                        Entry(21, 4),
                                        Entry(22, 0),
                                        Entry(23, 6)};
    entries[0].Items = {{.Type = Enumerations::RewardType::PAID_GEM, .Count = 100},
                        {.Type = Enumerations::RewardType::GOLD, .Count = 5},
                        {.Type = Enumerations::RewardType::BONUS_GEM, .Count = 20}};
    // The ninth entry, 23, may be bought once for good, unlike the daily ones.
    entries[8].LimitType = EventStoreInfo::BuyLimitType::ONE;
    OrderedMap<int, StoreProductData> products;
    // Entry 22 gets no record at all, and neither does 10, whose category partner 11 has one.
    // Entry 20 has a purchase left, so only its mode can keep it off the menu.
    for (const auto& [id, left] :
         {std::pair(1, 1), std::pair(11, 1), std::pair(20, 1), std::pair(21, 0), std::pair(23, 0)})
        products[id].PurchaseLimitCount = left;

    // Build links the chains and categories and then sorts the menu. Entries 10 and 1 can still be
    // bought and go by tab number, 3 before 5; entry 21 has tab 4 but nothing left today, so it
    // comes after both.
    const EventStoreList list = EventStoreList::Build(entries, products);
    const EventStoreInfo& third = list.StoreInfos[2];
    // Stops here if the entry was not linked, because the following lines read its RelayInfo.
    ASSERT_TRUE(third.IsRelayPackage());
    EXPECT_EQ(third.RelayInfo->ParentID, 1);
    EXPECT_EQ(third.RelayInfo->PrevID, 2);
    EXPECT_EQ(third.RelayInfo->NextID, 0);
    EXPECT_EQ(Ids(third.RelayInfo->parentInfo->RelayPackages), (std::vector{1, 2, 3}));
    // The pointers are compared, so the entries must share one parent object, not hold equal
    // copies.
    EXPECT_EQ(list.StoreInfos[1].RelayInfo->parentInfo, third.RelayInfo->parentInfo) << "one chain";
    ASSERT_EQ(list.StoreInfos[0].Items.size(), 2) << "the gems make one amount";
    // 100 paid and 20 bonus gems become one item of 120 in the first place, and the gold stays as
    // the second.
    EXPECT_EQ(list.StoreInfos[0].Items[0].Count, 120);

    EXPECT_TRUE(list.StoreInfos[3].IsCategoryMaster);
    EXPECT_FALSE(list.StoreInfos[4].IsCategoryMaster);
    EXPECT_EQ(Ids(list.CategoryStoreInfos.at("gems")), (std::vector{10, 11}));
    // The category's second entry has purchases left; the used-up daily entry comes back tomorrow, the used-up one-off
    // does not, and the entry without a record is not offered.
    EXPECT_EQ(Ids(list.MenuItems), (std::vector{10, 1, 21}));
}

// The store is opened with goods in it first, so the list's disappearance can be put down to the
// empty answer that the refresh receives.
TEST_F(GeneralStore, AnEventStoreWithNothingToOfferClosesTheStore)
{
    EnterLobby();
    StoreOpeners::OpenStore(Area::GEM);
    Player.Wait("GeneralShopPanel/Products");
    Game.Server().Stage("/event/event_store_info",
                        {.What = Fault::Answer, .Text = R"({"eventStoreInfos": {}, "stores": {}})"});
    // Asks for the event store again, so the staged answer must already be waiting.
    Store().RefreshPackageStore();
    Player.RunSeconds(0.5f);
    EXPECT_FALSE(Player.IsVisible("GeneralShopPanel/Products"));
    EXPECT_TRUE(Store().EventStore().MenuItems.empty());
}

// The festival's goods: a relay chain of three rungs, a category of two baskets and a weekly ticket. A rung sells once
// the one before it is used up, each sells within its limit, and nothing sells once the festival is over.
TEST_F(GeneralStore, TheFestivalsGoodsFillTheEventStoreAndSellInTurnWhileItRuns)
{
    constexpr int kFirstRung = 170;
    constexpr int kSecondRung = 171;
    constexpr int kBasket = 173;
    OpenStore();
    Store().RefreshPackageStore();
    Player.RunSeconds(0.5f);
    const EventStoreList& list = Store().EventStore();
    // The chain stands by its first rung and the category by its first basket, so six goods make
    // three menu entries.
    EXPECT_EQ(Ids(list.MenuItems), (std::vector{kFirstRung, kBasket, 175}));
    ASSERT_TRUE(list.StoreInfos[2].IsRelayPackage());
    EXPECT_EQ(Ids(list.StoreInfos[2].RelayInfo->parentInfo->RelayPackages), (std::vector{170, 171, 172}));
    EXPECT_EQ(Ids(list.CategoryStoreInfos.at("lanterns")), (std::vector{173, 174}));

    // Buys directly through a request instead of the store's buttons, so goods that the store
    // would not offer yet can be tried as well. It returns nothing for a sale and the server's
    // error for a refusal, which HandleErrors leaves to the test.
    const auto buy = [&](int id) {
        auto sent = NetworkManager::Instance().SendRequest(NetworkMessages::ShopBuyRequest{.ItemID = id},
                                                           {.HandleErrors = false});
        Player.WaitUntil([&] { return sent.IsDone(); }, "the purchase");
        // Since no popup handles the answer, the test applies it itself, and only when there is a
        // sale. Without this the gems and the comparison with the server further down would be out
        // of step.
        if (sent.IsSucceeded())
            sent.Result().Apply();
        // None for a sale.
        return sent.IsSucceeded() ? std::optional<NetworkError>() : sent.GameError().Type;
    };
    const int gems = User().CashGem + User().BonusGem;
    EXPECT_EQ(buy(kSecondRung), NetworkError::InvalidStoreItem) << "the first rung is still to be bought";
    EXPECT_EQ(User().CashGem + User().BonusGem, gems);
    EXPECT_EQ(buy(kFirstRung), std::nullopt);
    EXPECT_EQ(buy(kFirstRung), NetworkError::LowShopLimitCount);
    EXPECT_EQ(buy(kSecondRung), std::nullopt);
    // The rungs cost 100 and 180 gems, 280 together; the two refused tries around them took
    // nothing.
    EXPECT_EQ(User().CashGem + User().BonusGem, gems - 100 - 180);
    EXPECT_EQ(buy(kBasket), std::nullopt);
    EXPECT_EQ(buy(kBasket), NetworkError::LowShopLimitCount) << "one a day";
    ExpectStateMatchesServer(Player);

    WallClock::Advance(TimeSpan::FromDays(61));
    // The basket had run into its daily limit before, but the reason given now is the festival's
    // end.
    EXPECT_EQ(buy(kBasket), NetworkError::AlreadyEventEnd);
    // Takes the 61 days back, so that they do not carry over into what runs next.
    WallClock::Reset();
}
} // namespace
