/*
 * Runs the general store window: two main tabs, each with an ordered row of sub tabs, and a list
 * of what the chosen area sells. Control passes from ShowMainTab through OnTabClicked to ShowArea,
 * which fills the list from the local tables, or asks the server first for the instance store and
 * the package store. Purchases meet in CoWaitBuy, which takes payment, asks the server, shows what
 * was received and draws the tab again. The countdown, the instance goods and the package list
 * each have a routine handle, so that a tab change can end work begun for another tab.
 */
#include "store/general/StorePanel.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/assets/BundleNames.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/OfferMessages.h"
#include "net/messages/StoreMessages.h"
#include "shell/ShellOpeners.h"
#include "shell/lobby/LobbyOpeners.h"
#include "souls/SoulOpeners.h"
#include "store/StoreOpeners.h"
#include "store/general/ItemPurchasePopup.h"
#include "store/general/StorePurchasePopup.h"
#include "store/packages/PackageCells.h"
#include "store/packages/PackageStorePopup.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/TimeFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/NoticeManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/rules/StoreProtoExtensions.h"

REGISTER_COMPONENT(GeneralStoreTabButton);
REGISTER_COMPONENT(StoreProductScrollView);
REGISTER_COMPONENT(StorePackageScrollView);
REGISTER_COMPONENT(StorePanel);

using Enumerations::MainPanelType;
using Enumerations::StoreDisplayAreaType;
using Enumerations::StorePaymentType;
using Enumerations::StorePurchaseType;
using OptionalParts::Show;
using ProtoData::StoreBaseProto;
using Area = StoreDisplayAreaType;

namespace
{
constexpr const char* SHOP_CHARACTER = "pr_r_03";
constexpr int kTextResetCount = 1814;
constexpr int kTextReceivedByMail = 700106;
constexpr int kTextPaymentFailed = 1160017;
constexpr Vec2 kPackageCell{250, 0};
// Package cards narrow to this where that shows the whole row, and the row then needs no scrolling.
constexpr float kPackageLeastWidth = 225;
constexpr Vec2 kPackageSpacing{10, 10};
// The least height of a package card: a screen that holds two of them one above the other shows two lines.
constexpr float kPackageLeastHeight = 390;
constexpr Vec2 kGoodsCell{270, 245};
constexpr Vec2 kGoodsSpacing{10, 0};
// Countdowns look 5 seconds ahead, so that the reset has happened on the server by the time they reach 0.
const TimeSpan kCountdownLead = TimeSpan::FromSeconds(5);

// Dereferences the user data without a test, so it has to exist before the panel draws or buys.
UserData& User()
{
    return *DataManager::UserData();
}

// Collects the rows of one area that are neither hidden nor locked, in order of Sort; the stable
// sort leaves rows of equal Sort in table order. The platform test sits in `if constexpr` because
// only package rows carry a visibility, and the template is used for store rows too.
template <class Table>
std::vector<Shared<StoreBaseProto>> RowsOf(const Table& table, Area area, bool packages)
{
    std::vector<Shared<StoreBaseProto>> rows;
    for (const auto& [id, row] : table)
    {
        if (row->Display_Area_Type != area || row->Display_Type == Enumerations::StoreDisplayType::HIDE ||
            row->IsLock())
            continue;
        if constexpr (std::is_same_v<std::decay_t<decltype(*row)>, ProtoData::PackageProto>)
        {
            if (packages && !StorePanel::IsVisiblePlatform(*row))
                continue;
        }
        rows.push_back(row);
    }
    std::ranges::stable_sort(rows, {}, [](const auto& row) { return row->Sort; });
    return rows;
}

// What is left of the limit, as the server reported it.
template <class Table>
void MirrorProducts(const Table& table)
{
    // Products of both tables share one map keyed by ID, so an ID this table lacks is passed over.
    // That lets ShowArea run this once for the stores and once for the packages.
    for (const auto& [id, product] : User().StoreProducts)
    {
        if (const auto row = table.Find(id))
            row->CurrentLimitCount = product.PurchaseLimitCount;
    }
}

// The price of the next reset after `resets` have been made. With three costs, 0 resets reads the
// first and 2 the last, and 5 still reads the last, so a count past the end stays in range. An
// empty list gives 0, which also keeps the clamp from getting an upper bound of -1.
int ResetCostOf(int resets)
{
    const std::vector<int>& costs = DataManager::GameSettings().InstanceStoreResetCost;
    if (costs.empty())
        return 0;
    return costs[static_cast<size_t>(std::clamp(resets, 0, static_cast<int>(costs.size()) - 1))];
}

// Steps back to the first day before adding the month, so a day the next month lacks is never met:
// 31 January goes back 30 days to 1 January, then on to 1 February.
DateTime NextMonthStart(DateTime now)
{
    const DateTime date = now.Date();
    return date.AddDays(1 - date.Day()).AddMonths(1);
}
} // namespace

void GeneralStoreTabButton::Describe(Members<GeneralStoreTabButton>& m)
{
    m.Field(NAMED(mTitleText)).Field(NAMED(mNewIcon)).Optional(NAMED(backgroundImg));
}

void GeneralStoreTabButton::SetEnable(bool enabled)
{
    Owner().SetActive(enabled);
    Show(backgroundImg, enabled);
}

void GeneralStoreTabButton::Setup(Area category)
{
    // OnTabClicked reads the area back from here, so a button has to be set up before its tab is
    // selected.
    Category = category;
    // An area without a title of its own keeps the one its button was given.
    if (const int title = ValueOr(StringConstants::STORE_DISPLAY_NAMES, category, -1); title > 0)
        mTitleText->SetTextId(title);
    // Only the daily, weekly and monthly areas can hold a free gift; for other areas the mark is
    // cleared without asking the notice manager.
    SetNotice(StorePanel::IsGiftType(category) && NoticeManager::Instance().IsFreeGift(category));
}

void GeneralStoreTabButton::SetNotice(bool enabled)
{
    mNewIcon->SetActive(enabled);
}

void StorePanel::Describe(Members<StorePanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mCurrencyList)).Field(NAMED(mPremiumStoreOrder)).Field(NAMED(mPointStoreOrder));
    m.Field(NAMED(mStoreTabs)).Field(NAMED(mMainTabGroup)).Field(NAMED(mTabGroup)).Field(NAMED(mScrollView));
    m.Field(NAMED(mItemProductList)).Field(NAMED(mItemContentsList)).Field(NAMED(mText_Withdraw));
    m.Field(NAMED(mRefreshRemainTimeText)).Field(NAMED(mObj_InstanceShop)).Field(NAMED(mImage_RawCharacter));
    m.Field(NAMED(mRefreshPriceText)).Field(NAMED(mText_ResetCount)).Field(NAMED(mButton_Reset));
    m.Field(NAMED(mPackagePurchasePopup))
        .Optional(NAMED(mPurchasePopup))
        .Action(NAMED(OnMainTabClicked))
        .Action(NAMED(OnTabClicked));
    m.Action(NAMED(OnBuyClicked)).Action(NAMED(OnClickRefreshInstanceStore)).Action(NAMED(Close));
    m.Optional(NAMED(mSubscriptionContents)).Optional(NAMED(mSubscriptionCells));
}

void StorePanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    mPackagePurchasePopup->OnBuyConfirmClick.Subscribe(
        this, [this](Shared<StoreBaseProto> row, int count) { OnBuyPackageConfirmClicked(std::move(row), count); });
    mPackagePurchasePopup->OnSoulDetailClick.Subscribe(
        this, [this](Shared<ProtoData::SoulProto> soul) { OpenDetailPopup(std::move(soul)); });
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnBuyClicked(index); });
    // Describe lists this popup as optional, so a window laid out without it leaves the reference
    // empty, and it is tested here and in OnBuyConfirmClicked.
    if (mPurchasePopup)
        mPurchasePopup->OnBuyConfirmClick.Subscribe(
            this, [this](Shared<ProtoData::StoreProto> row, int count) { OnBuyConfirmClicked(std::move(row), count); });
}

WindowResult<> StorePanel::Open()
{
    AnalyticsHelper::LogCustomEvent("Nenter_shop");
    const WindowResult<> result = OpenWindow();
    // Going back to the root does not pass through Close: the handler itself hides the canvas,
    // ends the routines and finishes the result, so that a caller waiting for this window goes on.
    OnToRoot = [this] {
        SetCanvasVisible(false);
        StopAllRoutines();
        mResult.Finish();
        return true;
    };
    // The main tab is marked without its callback, because OnMainTabClicked would put the sub tab
    // back to 0 and lose the one to be opened. Both indexes are members, so a plain Open returns
    // to the tab last shown.
    mMainTabGroup->SelectTabWithoutCallback(static_cast<int>(mCurrentStoreTab));
    ShowMainTab(mCurrentStoreTab, mCurrentTabIndex);
    return result;
}

// Turns an area into a main tab and a sub tab index, then opens as usual. If the premium order
// were GEM, DAILY, PACKAGE, then DAILY would give Premium and 1. The premium order is searched
// first, so it wins for an area in both; an area in neither leaves the last tab chosen. `tabIdx`
// is stored only for premium areas.
WindowResult<> StorePanel::Open(Area category, int tabIdx)
{
    if (const auto premium = std::ranges::find(mPremiumStoreOrder, category); premium != mPremiumStoreOrder.end())
    {
        mCurrentStoreTab = StoreTab::Premium;
        mCurrentTabIndex = static_cast<int>(premium - mPremiumStoreOrder.begin());
        mPackageTabLink = tabIdx;
    }
    else if (const auto point = std::ranges::find(mPointStoreOrder, category); point != mPointStoreOrder.end())
    {
        mCurrentStoreTab = StoreTab::Point;
        mCurrentTabIndex = static_cast<int>(point - mPointStoreOrder.begin());
    }
    return Open();
}

void StorePanel::Close()
{
    StopAllRoutines();
    CloseWindow();
}

const std::vector<Area>& StorePanel::OrderOf(StoreTab tab) const
{
    return tab == StoreTab::Point ? mPointStoreOrder : mPremiumStoreOrder;
}

// Gives NONE when the index lies outside the current order, so DrawCountdown can ask at any time
// without a range test of its own.
Area StorePanel::CurrentArea() const
{
    const std::vector<Area>& order = OrderOf(mCurrentStoreTab);
    return mCurrentTabIndex >= 0 && static_cast<size_t>(mCurrentTabIndex) < order.size()
               ? order[static_cast<size_t>(mCurrentTabIndex)]
               : Area::NONE;
}

// Matches the buttons to the order of the main tab and hides the spare ones. With 5 buttons and 3
// areas, buttons 0 to 2 are set up, 3 and 4 are hidden, and a sub tab index of 4 becomes 2.
// OnTabClicked comes last because it reads the areas that Setup has just written.
void StorePanel::ShowMainTab(StoreTab tab, int subTabIndex)
{
    mCurrentStoreTab = tab;
    const std::vector<Area>& order = OrderOf(tab);
    for (size_t index = 0; index < mStoreTabs.size(); ++index)
    {
        mStoreTabs[index]->SetEnable(index < order.size());
        if (index < order.size())
            mStoreTabs[index]->Setup(order[index]);
    }
    // The lower bound of 0 keeps the clamp valid when the order or the button list is empty.
    const int last = std::max(0, static_cast<int>(std::min(order.size(), mStoreTabs.size())) - 1);
    subTabIndex = std::clamp(subTabIndex, 0, last);
    mTabGroup->SelectTabWithoutCallback(subTabIndex);
    OnTabClicked(subTabIndex);
}

void StorePanel::OnMainTabClicked(int index)
{
    mTabGroup->SelectTabWithoutCallback(0);
    // Cleared before ShowMainTab because OnTabClicked copies it into mLastTabIndex; an index from
    // the other main tab's order would otherwise be kept as the tab to return to.
    mCurrentTabIndex = 0;
    ShowMainTab(static_cast<StoreTab>(index), 0);
}

void StorePanel::OnTabClicked(int index)
{
    // The tab being left is remembered for the return from the package store. Choosing the same
    // tab again, as CoWaitBuy does after a purchase, counts as no new tab, and the list then keeps
    // its scroll position.
    mLastTabIndex = mCurrentTabIndex;
    mCurrentTabIndex = index;
    if (index >= 0 && static_cast<size_t>(index) < mStoreTabs.size())
        ShowArea(mStoreTabs[static_cast<size_t>(index)]->Category, index != mLastTabIndex);
}

void StorePanel::ShowArea(Area area, bool isNewTab)
{
    // Packages have a popup of their own, so the goods list and its texts stay as they are behind
    // it. Stopping the earlier routine first means a repeated tap leaves one request waiting, not
    // two.
    if (area == Area::PACKAGE)
    {
        mCoPackageLoading.Stop();
        mCoPackageLoading = Start(CoPackageListServer());
        return;
    }
    LobbyOpeners::ShowStoreCurrencies(*mCurrencyList, area);
    ShowSubscriptions(false);
    // Without this, an answer for the instance store that comes after the player has moved on
    // would fill the list of another tab.
    mCoInstanceStore.Stop();
    Show(mObj_InstanceShop, false);
    Show(mText_Withdraw, false);
    Show(mRefreshRemainTimeText, false);
    MirrorProducts(DataManager::Stores());
    MirrorProducts(DataManager::Packages());
    // Has to follow the hiding of the time text above, since it shows that text again for the
    // areas that have a reset.
    StartCountdown(area);
    switch (area)
    {
    case Area::GEM:
    case Area::DAILY:
    case Area::WEEKLY:
    case Area::MONTHLY:
        ShowRows(RowsOf(DataManager::Packages(), area, true), true, !isNewTab);
        Show(mText_Withdraw, true);
        break;
    case Area::INSTANCE:
        // The list stays hidden until the server has answered; ShowRows turns it on again. The
        // early return leaves the reset button shown, and the empty mode asks for the goods
        // without a reset.
        mScrollView->Owner().SetActive(false);
        Show(mButton_Reset, true);
        mCoInstanceStore = Start(CoRefreshInstanceStore(""));
        return;
    default: ShowRows(RowsOf(DataManager::Stores(), area, false), false, !isNewTab); break;
    }
    Show(mButton_Reset, false);
    ShowSubscriptions(area == Area::SUBSCRIPTION);
}

// The subscription packages stand in cells of their own, beside the goods of the area.
void StorePanel::ShowSubscriptions(bool shown)
{
    Show(mSubscriptionContents, shown);
    if (!shown)
        return;
    for (const Ref<PackageListCell>& cell : mSubscriptionCells)
        cell->UpdateContent(DataManager::Packages().Find(cell->PackageId()));
    // Hides the goods list when the area has only subscriptions. This must run after ShowRows,
    // which fills the list and switches it on.
    if (mScrollView->CellData().empty())
        mScrollView->Owner().SetActive(false);
}

void StorePanel::ShowRows(std::vector<Shared<StoreBaseProto>> rows, bool isPackage, bool keepPosition)
{
    StoreProductScrollView& list = *mScrollView;
    list.Owner().SetActive(true);
    // Read before the reload, so that the position can be put back afterwards.
    const Vec2 before = list.ContentRectTransform().AnchoredPosition();
    const Ref<Object> cell = isPackage ? mItemProductList : mItemContentsList;
    // Goods take as many lines as the window's height holds; package cards fill it, in two lines on a taller screen.
    // Cards widen to fill a screen wider than they need.
    int lines = 2;
    if (isPackage)
    {
        // The layout is rebuilt first so that the height is current. The gap is added on both
        // sides because n cards have n - 1 gaps: a height of 790 gives 800 / 400 = 2 lines, while
        // 789 gives 1. The maximum keeps one line even for a very low window.
        list.GetRect().RebuildLayout();
        const float height = list.GetRect().Size().y;
        lines = std::max(static_cast<int>((height + kPackageSpacing.y) / (kPackageLeastHeight + kPackageSpacing.y)), 1);
    }
    // The line count is compared for packages only. Goods set fitsLine, so the count given to them
    // is a start value and a difference there does not mean a new layout.
    const bool layoutChanged = list.cellObject != cell || (isPackage && list.cellCountPerLine != lines);
    list.cellObject = cell;
    if (layoutChanged)
        list.cellCountPerLine = lines;
    list.fitsLine = !isPackage;
    list.fillsLength = true;
    list.leastCellLength = isPackage ? kPackageLeastWidth : 0;
    // Read along each row, even where the rows are scrolled sideways.
    list.runsAlongScroll = true;
    list.defaultCellSize = isPackage ? kPackageCell : kGoodsCell;
    list.spacing = isPackage ? kPackageSpacing : kGoodsSpacing;
    list.CellData() = std::move(rows);
    list.ReloadData(layoutChanged);
    // An old offset means nothing once the cell or the number of lines has changed, so it is put
    // back only for an unchanged layout.
    if (keepPosition && !layoutChanged)
        list.ContentRectTransform().SetAnchoredPosition(before);
}

// Shows the time text and starts the routine that redraws it. Areas without a reset return before
// that, so their text stays hidden. The instance store is not among the cases: its countdown
// starts in CoRefreshInstanceStore once the answer is in.
void StorePanel::StartCountdown(Area area)
{
    const DateTime now = NetworkManager::Now() + kCountdownLead;
    DateTime target;
    switch (area)
    {
    case Area::COLOSSEUMPOINT:
    case Area::FRIENDRAIDPOINT:
    case Area::WEEKLY: target = User().WeeklyRefreshTime; break;
    case Area::DAILY: target = User().DailyRefreshTime; break;
    case Area::MONTHLY: target = NextMonthStart(NetworkManager::Now()); break;
    default: return;
    }
    Show(mRefreshRemainTimeText, true);
    mRemainRefreshTime = target - now;
    mCoRefreshTime.Stop();
    mCoRefreshTime = Start(CoRefreshRemainTime());
}

// Picks the text by the area now shown, not the one the routine was started for. The instance
// store counts towards _resetDateTime itself; the others pass their purchase kind to
// GetRemainTime. An area without a countdown draws nothing.
void StorePanel::DrawCountdown()
{
    switch (CurrentArea())
    {
    case Area::COLOSSEUMPOINT:
    case Area::FRIENDRAIDPOINT:
    case Area::WEEKLY:
        mRefreshRemainTimeText->SetText(InterfaceUtility::GetRemainTime(StorePurchaseType::Weekly));
        break;
    case Area::DAILY: mRefreshRemainTimeText->SetText(InterfaceUtility::GetRemainTime(StorePurchaseType::Daily)); break;
    case Area::MONTHLY:
        mRefreshRemainTimeText->SetText(InterfaceUtility::GetRemainTime(StorePurchaseType::Monthly));
        break;
    case Area::INSTANCE:
        mRemainRefreshTime = _resetDateTime - (NetworkManager::Now() + kCountdownLead);
        mRefreshRemainTimeText->SetText(
            mRemainRefreshTime.TotalSeconds() <= 0
                ? StringTable::GetFormatString(StringConstants::TIME_REMAIN_INITIALIZE_REWARD, {{"TIME", "00:00:00"}})
                : InterfaceUtility::GetRemainTime(mRemainRefreshTime));
        break;
    default: break;
    }
}

// Draws at once and then every second. It has no end of its own: it runs until its handle is
// stopped or StopAllRoutines is called.
Routine StorePanel::CoRefreshRemainTime()
{
    while (true)
    {
        DrawCountdown();
        co_await RealSeconds(1);
    }
}

// Lists the instance store's goods; the mode "RESET" first asks the player to confirm a paid
// reset. The number of costs is also the number of resets allowed: with 5 costs and 2 resets made,
// the popup gets 3 of 5 and the price is the third cost. A refusal or too few gems ends the
// routine before any request is sent.
Routine StorePanel::CoRefreshInstanceStore(std::string mode)
{
    const int total = static_cast<int>(DataManager::GameSettings().InstanceStoreResetCost.size());
    if (mode == "RESET")
    {
        mPackagePurchasePopup->SetupLimitCount(total - User().StoreResetCount, total);
        const WindowResult<bool> answer = mPackagePurchasePopup->Open();
        co_await answer;
        if (!answer.Value())
            co_return;
        if (InterfaceUtility::IsNotEnoughGem(ResetCostOf(User().StoreResetCount)))
        {
            PopupManager::Instance()->OpenLackGem();
            co_return;
        }
    }
    mCoRefreshTime.Stop();
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ShopInstanceListRequest{.Mode = mode});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::ShopInstanceListResponse& answer = request.Result();
    std::vector<Shared<StoreBaseProto>> goods;
    for (const auto& [id, info] : answer.StoreInfos)
    {
        // Products already known keep their count; only an ID met for the first time takes the
        // limit the answer gives.
        if (!User().StoreProducts.contains(id))
            User().StoreProducts[id] = {.PurchaseLimitCount = info.LimitCount};
        // IDs without a store row are skipped, and goods paid for by watching an advertisement are
        // left out of this list.
        if (const auto row = DataManager::Stores().Find(id); row && row->Payment_Type != StorePaymentType::AdReward)
            goods.push_back(row);
    }
    answer.Apply();

    // Read after Apply, so that the price, the count and the button follow the user's state as the
    // answer leaves it.
    const int resets = User().StoreResetCount;
    mRefreshPriceText->SetText(ToText(ResetCostOf(resets)));
    mText_ResetCount->SetText(
        Format("{0}\n({1}/{2})", StringTable::GetString(kTextResetCount), std::max(0, total - resets), total));
    // At the last reset the price would still read the final cost, so it is the button that stops
    // a further one.
    mButton_Reset->Interactable = resets < total;
    Show(mObj_InstanceShop, true);
    InterfaceExtensionMethods::LoadImageAsync(this, mImage_RawCharacter, BundleNames::Illust_Stand(), SHOP_CHARACTER);
    std::ranges::stable_sort(goods, {}, [](const auto& row) { return row->Sort; });
    ShowRows(std::move(goods), false, false);

    Show(mRefreshRemainTimeText, true);
    _resetDateTime = User().DailyRefreshTime;
    mRemainRefreshTime = _resetDateTime - (NetworkManager::Now() + kCountdownLead);
    mCoRefreshTime = Start(CoRefreshRemainTime());
}

// With `bUsingGem` the player is asked to confirm a paid reset; without it the goods are only
// listed again. The tab mark is set without its callback, since the callback would start a second
// listing through ShowArea.
void StorePanel::OnClickRefreshInstanceStore(bool bUsingGem)
{
    StopAllRoutines();
    mCoInstanceStore = Start(CoRefreshInstanceStore(bUsingGem ? "RESET" : ""));
    mTabGroup->SelectTabWithoutCallback(mCurrentTabIndex);
}

void StorePanel::OnBuyClicked(int index)
{
    const auto& rows = mScrollView->CellData();
    if (index < 0 || static_cast<size_t>(index) >= rows.size())
        return;
    // Held by value, because a reload replaces the list's rows while the purchase may still be
    // running.
    const Shared<StoreBaseProto> row = rows[static_cast<size_t>(index)];
    switch (row->Payment_Type)
    {
    // Free goods are bought with no question asked, and advertisement goods go through the video
    // first. Everything else waits for the popup's confirmation, which comes back through
    // OnBuyPackageConfirmClicked.
    case StorePaymentType::Free: Start(CoWaitBuy(row, 1)); break;
    case StorePaymentType::AdReward: ShowRewardPlay(row->ID); break;
    default:
        mPackagePurchasePopup->Setup(row);
        mPackagePurchasePopup->Open();
        break;
    }
}

void StorePanel::OnBuyConfirmClicked(Shared<StoreBaseProto> row, int count)
{
    Start(CoWaitBuy(std::move(row), count));
    mPackagePurchasePopup->Close();
    if (mPurchasePopup && mPurchasePopup->IsCanvasActive())
        mPurchasePopup->Close();
}

void StorePanel::OnBuyPackageConfirmClicked(Shared<StoreBaseProto> row, int count)
{
    Start(CoWaitBuy(std::move(row), count));
    mPackagePurchasePopup->Close();
}

// Buys `count` units one after another, each with its own payment and request. If the second of 3
// fails, the loop goes on with the third, and the rewards of the first and third are shown
// together at the end.
Routine StorePanel::CoWaitBuy(Shared<StoreBaseProto> row, int count)
{
    std::vector<ItemRepresentation> received;
    bool usable = false;
    for (int unit = 0; unit < count; ++unit)
    {
        std::string storeName = ShellOpeners::PlatformStoreName();
        std::optional<std::string> receipt;
        if (row->Payment_Type == StorePaymentType::Cash)
        {
            const auto purchase = ShellOpeners::BuyFromPlatform(std::to_string(row->ID));
            // IsPaid stays empty until the platform has answered, so having a value means finished
            // and the value itself tells whether it was paid. A cancelled payment passes silently;
            // another failure shows a notice. No buy request is sent for an unpaid unit.
            co_await Until([purchase] { return purchase->IsPaid.has_value(); });
            if (!*purchase->IsPaid)
            {
                if (!purchase->IsCancelled)
                    PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE, kTextPaymentFailed);
                continue;
            }
            // The server gets the store name and receipt of this very payment; goods not paid in
            // cash send the platform's name and no receipt.
            storeName = purchase->StoreName;
            receipt = purchase->Receipt;
        }
        auto request = NetworkManager::Instance().SendRequest(
            NetworkMessages::ShopBuyRequest{.ItemID = row->ID, .PlatformID = storeName, .Receipt = receipt});
        co_await request;
        if (!request.IsSucceeded())
            continue;
        const NetworkMessages::ShopBuyResponse::ApplyResult result = request.Result().Apply();
        usable = result.isUsable;
        // Each new soul is presented and waited for in turn, so these scenes do not overlap each
        // other or the reward popup.
        for (const Shared<BaseSoulData>& soul : result.list_NewSouls)
            co_await PopupManager::NewSoulOpener(soul);
        received.insert(received.end(), result.Items.begin(), result.Items.end());
    }
    // Several units can bring the same item more than once, so their lists are merged before being
    // shown.
    if (count > 1)
        received = StoreProtoExtensions::MergeItems(received);
    // This popup opens even when the item list is empty; the other one only when something was
    // received.
    if (usable)
        PopupManager::Instance()
            ->OpenReward()
            .SetSample(StringConstants::POPUP_TITLE_NOTICE, kTextReceivedByMail)
            .SetYes(StringConstants::CONFIRM)
            .SetRewardItem(received);
    else if (!received.empty())
        PopupManager::Instance()
            ->OpenReward()
            .SetSample(StringConstants::POPUP_TITLE_NOTICE, StringConstants::POPUP_MAIL_REWARD_DESCRIPTION)
            .SetYes(StringConstants::CONFIRM)
            .SetRewardItem(received);
    // Runs after failures too, and draws the same tab again so that limits and gift marks are up
    // to date. On the package tab it asks for the package list once more and opens that store
    // anew.
    ShowMainTab(mCurrentStoreTab, mCurrentTabIndex);
}

void StorePanel::ShowRewardPlay(int protoID)
{
    const Shared<StoreBaseProto> row = DataManager::Stores()[protoID];
    Start(CoRewardBuyWait(row, 1));
}

void StorePanel::CallBackAdsReward(int protoID)
{
    Debug::Log("OK!!!!!!!!! CallBackAdsReward ---> result :" + std::to_string(protoID));
    // An ID with no store row is ignored; otherwise one unit is bought as from the list.
    if (const auto row = DataManager::Stores().Find(protoID))
        Start(CoWaitBuy(row, 1));
}

void StorePanel::AdsTest_ShowRewardAdsPlay()
{
    ShellOpeners::ShowSecondNetworkRewardAd(0);
}

void StorePanel::ActionRoutineEnd(std::function<void()> onComplete)
{
    Start(CoActionRoutineEnd(std::move(onComplete)));
}

Routine StorePanel::CoActionRoutineEnd(std::function<void()> onComplete)
{
    // The handle keeps running while the package store is open, because CoPackageListServer ends
    // only after CoWaitPackageStore. With nothing loading, `onComplete` is called at once.
    while (mCoPackageLoading && mCoPackageLoading.IsRunning())
        co_await NextFrame();
    if (onComplete)
        onComplete();
}

// Every build shows the advertisement, as the goods are the video's reward.
Routine StorePanel::CoRewardBuyWait(Shared<StoreBaseProto> row, float waitTime)
{
    ShellOpeners::ShowRewardAd(row->ID);
    // IsRewardAdWait turning true ends the wait; it is asked again every `waitTime` seconds. The
    // unit is bought only if the video was completed, so breaking it off gives nothing.
    while (!ShellOpeners::IsRewardAdWait())
        co_await RealSeconds(waitTime);
    if (ShellOpeners::IsRewardAdComplete())
        co_await CoWaitBuy(row, 1);
}

// Asks for the packages already bought, opens the package store with them and stays until it
// closes. A failed request counts as an empty list, so the store opens either way.
Routine StorePanel::CoPackageListServer()
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::RequestPrcShopShowLoad{});
    co_await request;
    mPackageServerItemList =
        request.IsSucceeded() ? request.Result().BuyItemData() : std::vector<PurchaseBuyItemData>{};
    for (const PurchaseBuyItemData& bought : mPackageServerItemList)
        Debug::LogWarning("temp.PackageId : " + std::to_string(bought.PackageId));
    const Ref<PackageStorePopup> packages = StoreOpeners::PackageStorePopup();
    packages->Open(mPackageServerItemList, mPackageTabLink);
    co_await CoWaitPackageStore();
}

Routine StorePanel::CoWaitPackageStore()
{
    const Ref<PackageStorePopup> packages = StoreOpeners::PackageStorePopup();
    co_await NextFrame();
    while (packages && packages->IsCanvasActive())
        co_await NextFrame();
    // Normally returns to the tab shown before the package store. If the last tab is the package
    // tab itself, as when the panel was opened straight on it, going back there would load the
    // package store again, so index 0 is taken instead.
    const std::vector<Area>& order = OrderOf(mCurrentStoreTab);
    if (mLastTabIndex >= 0 && static_cast<size_t>(mLastTabIndex) < order.size() &&
        order[static_cast<size_t>(mLastTabIndex)] == Area::PACKAGE)
        mLastTabIndex = 0;
    mTabGroup->SelectTabWithoutCallback(mLastTabIndex);
    OnTabClicked(mLastTabIndex);
}

void StorePanel::BuyPackage(Shared<ProtoData::PackageProto> package, std::function<void()> then)
{
    Start(CoBuyThen(std::move(package), std::move(then)));
}

// CoWaitBuy reports no outcome, so `then` follows a failed or cancelled purchase as well; it must
// not take the package as bought.
Routine StorePanel::CoBuyThen(Shared<StoreBaseProto> row, std::function<void()> then)
{
    co_await CoWaitBuy(std::move(row), 1);
    if (then)
        then();
}

void StorePanel::OpenDetailPopup(Shared<ProtoData::SoulProto> soul)
{
    SoulOpeners::OpenSoulDetail(soul->ID);
}

bool StorePanel::IsVisiblePlatform(const ProtoData::PackageProto& package)
{
    return IsVisiblePlatform(package.Visiblity);
}

// On the two named stores an entry must be meant for both platforms or for that one: under
// "google", an IOS entry is hidden. Any other store name shows every entry.
bool StorePanel::IsVisiblePlatform(Enumerations::PlatformVisiblity visibility)
{
    using Enumerations::PlatformVisiblity;
    const std::string store = ShellOpeners::PlatformStoreName();
    if (store == "google")
        return visibility == PlatformVisiblity::BOTH || visibility == PlatformVisiblity::ANDROID;
    if (store == "apple")
        return visibility == PlatformVisiblity::BOTH || visibility == PlatformVisiblity::IOS;
    return true;
}

void StorePanel::RefreshPackageStore()
{
    // Shares its handle with the package list, so starting one ends the other, and
    // ActionRoutineEnd waits for whichever is running.
    mCoPackageLoading.Stop();
    mCoPackageLoading = Start(CoRefreshPackageStore());
}

// Asks for the event store's entries, keeps those visible on this platform and builds the linked
// list from them and the user's product counts. A failed request closes the window and keeps the
// earlier entries; an answer with nothing visible clears them before closing.
Routine StorePanel::CoRefreshPackageStore()
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::GetEventStoreInfoRequest{});
    co_await request;
    if (!request.IsSucceeded())
    {
        Close();
        co_return;
    }
    request.Result().Apply();
    std::vector<EventStoreInfo> visible;
    for (const auto& [id, entry] : request.Result().StoreInfos)
        if (IsVisiblePlatform(entry.Visiblity))
            visible.push_back(entry);
    if (visible.empty())
    {
        mEventStore = {};
        Debug::LogError("PackageStorePopup store infos is null or count is zero");
        Close();
        co_return;
    }
    mEventStore = EventStoreList::Build(std::move(visible), DataManager::UserData()->StoreProducts);
}

bool StorePanel::IsGiftType(Area category)
{
    return category == Area::DAILY || category == Area::WEEKLY || category == Area::MONTHLY;
}
