/*
 * Offers the packages on sale in tabs, one for each Sort value, and draws the chosen tab either as
 * up to three columns or as one package with its own layout. Open filters and sorts the table into
 * mPackageMenuList and mPackageBunldeDic, then builds the tabs and picks one. OnTabClicked copies
 * that tab's packages into mCurrentPackageList, and Refresh blanks the view and starts CoContent,
 * which gets the banner before it fills anything in. Both routine handles are stopped before a
 * restart, so two runs never write to the view at once.
 */
#include "store/packages/PackageStorePopup.h"

#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Strings.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "net/NetworkManager.h"
#include "store/StoreOpeners.h"
#include "store/general/StorePanel.h"
#include "store/packages/PackageCells.h"
#include "store/widgets/StoreBuyButton.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/TimeFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/StoreProtoExtensions.h"
#include "ui/widgets/ItemSlot.h"

REGISTER_COMPONENT(PackageStorePopup);

using Enumerations::RewardType;
using Enumerations::StoreDisplayAreaType;
using Enumerations::StorePurchaseType;
using OptionalParts::Show;
using ProtoData::PackageProto;

namespace
{
constexpr int kTextSoldOut = 105177;
// Column c takes slots 5c to 5c + 4 of mItemArray_Group: column 2 takes 10 to 14.
constexpr size_t kItemsPerColumn = 5;

// A purchase type without an entry here has no limit text, and GetLimitationText returns an empty
// string for it.
const std::map<StorePurchaseType, int> kLimitTexts{{StorePurchaseType::Daily, 834},
                                                   {StorePurchaseType::Weekly, 835},
                                                   {StorePurchaseType::Monthly, 836},
                                                   {StorePurchaseType::Period, 844}};

// The price is stored as text. One that can't be parsed counts as 0, which puts the package before
// the dearer ones of the same Sort.
double PriceOf(const PackageProto& package)
{
    return Strings::TryParse<double>(package.Goods_Price).value_or(0);
}

std::string BannerUrl(const PackageProto& package)
{
    // Keeps only the file name of the path. Without a slash find_last_of returns npos, and npos +
    // 1 wraps to 0, so the whole name is kept.
    std::string file = package.Icon_Name.substr(package.Icon_Name.find_last_of("/\\") + 1);
    // A name without a dot gets the extension: "ui/spring" ends up as "spring.png", while
    // "ui/spring.jpg" keeps its own.
    if (file.find('.') == std::string::npos)
        file += ".png";
    return Format("{0}/{1}/{2}", NetworkManager::ServerInfo->CS_Path(), EnumName(LocalizationBase::Language()), file);
}
} // namespace

void PackageStorePopup::Describe(Members<PackageStorePopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mContents)).Field(NAMED(mLoading)).Field(NAMED(mTabScrollView));
    m.Field(NAMED(mTabGroup)).Field(NAMED(mStoreTabItemList)).Field(NAMED(mBanner));
    m.Field(NAMED(mImageLoading)).Field(NAMED(mRefundNotice)).Field(NAMED(mEmptyNotice)).Field(NAMED(mColumns));
    m.Field(NAMED(mStoreBuyButtons_Group)).Field(NAMED(mText_LimitCount_Group)).Field(NAMED(mText_RemainTime));
    m.Field(NAMED(mText_Name_Group)).Field(NAMED(mItemGrid_Group)).Field(NAMED(mItemArray_Group));
    m.Field(NAMED(mSingleView)).Field(NAMED(mItemArray)).Field(NAMED(mText_LimitCount)).Field(NAMED(mItemGridParent));
    m.Field(NAMED(mBuyButtonRect)).Field(NAMED(mButtonGroupList));
    m.Action(NAMED(OnTabClicked));
    m.Action(NAMED(OnClickBuy)).Action(NAMED(Close));
}

void PackageStorePopup::OnCreate()
{
    PopupWindow<>::OnCreate();
    sInstance = this;
}

WindowResult<> PackageStorePopup::Open(const std::vector<PurchaseBuyItemData>& itemList, int tabIndex)
{
    const WindowResult<> result = OpenWindow();
    Show(mImageLoading, false);
    Show(mRefundNotice, false);
    mPackageMenuList.clear();
    mPackageBunldeDic.clear();

    std::vector<Shared<PackageProto>> listed;
    for (const auto& [id, package] : DataManager::Packages())
    {
        // A Sort below 1 keeps a package out of the store, unless the player has just bought it
        // and the loop further down adds it.
        if (package->Display_Area_Type == StoreDisplayAreaType::PACKAGE && !package->IsLock() && package->Sort >= 1 &&
            StorePanel::IsVisiblePlatform(*package))
            listed.push_back(package);
    }
    // Price only breaks ties within one Sort, and equal prices keep the table's order. Sort 2 at
    // 9.99, Sort 1 at 19.99 and Sort 2 at 4.99 come out as 19.99, 4.99, 9.99.
    std::ranges::stable_sort(listed, [](const auto& a, const auto& b) {
        return a->Sort != b->Sort ? a->Sort < b->Sort : PriceOf(*a) < PriceOf(*b);
    });
    // What the player bought is offered again, wherever the table puts it.
    for (const auto& [id, package] : DataManager::Packages())
    {
        // These packages skip the filter above. As they are added after the sorting, one goes to
        // the end of its Sort's tab, and one with a new Sort gets a tab behind those already
        // listed.
        const bool bought = std::ranges::any_of(itemList, [&](const auto& item) { return item.PackageId == id; });
        if (bought && std::ranges::find(listed, package) == listed.end())
            listed.push_back(package);
    }
    for (const Shared<PackageProto>& package : listed)
    {
        // The key must be looked up before the push below, because operator[] creates it. Each
        // Sort therefore enters the menu once, at its first appearance, and the tabs follow the
        // order of the sorted list.
        if (!mPackageBunldeDic.contains(package->Sort))
            mPackageMenuList.push_back(package->Sort);
        mPackageBunldeDic[package->Sort].push_back(package);
    }
    // A build from an earlier opening may still be waiting for its frame.
    mBuildingTabs.Stop();
    mBuildingTabs = Start(CoBuildTabs());
    // Reading the request also resets it to 0, so it steers this opening alone. With the menu {1,
    // 3, 7}, a package of Sort 7 opens tab 2; if the package isn't found or its Sort has no tab,
    // the index passed in stands.
    if (const auto package = DataManager::Packages().Find(std::exchange(mPackageOnOpen, 0)))
    {
        if (const auto tab = std::ranges::find(mPackageMenuList, package->Sort); tab != mPackageMenuList.end())
            tabIndex = static_cast<int>(tab - mPackageMenuList.begin());
    }
    OpenWithTabIndex(tabIndex);
    mTabScrollView->SetVerticalPosition(1);
    return result;
}

// The contents wait a frame behind the loading mark while the tabs are laid out.
Routine PackageStorePopup::CoBuildTabs()
{
    Show(mContents, false);
    Show(mLoading, true);
    BuildTabs();
    co_await NextFrame();
    Show(mContents, true);
    Show(mLoading, false);
}

// A tab for each sort key, copied from the first; tabs beyond the keys are hidden, and the tab bar takes the shown
// ones.
void PackageStorePopup::BuildTabs()
{
    // Without a first tab there is no model to copy, and OpenWithTabIndex then finds no tabs and
    // shows the empty notice.
    if (mStoreTabItemList.empty())
        return;
    const Ref<PackageStoreTabItem> model = mStoreTabItemList.front();
    // Tabs are added but not destroyed, so a later opening reuses them: after five keys, an
    // opening with three hides tabs 3 and 4.
    while (mStoreTabItemList.size() < mPackageMenuList.size())
    {
        const Ref<PackageStoreTabItem> copy = Instantiate(*model, model->Owner().Parent());
        copy->Owner().SetName(Format("Tab{0}", mStoreTabItemList.size()));
        mStoreTabItemList.push_back(copy);
    }
    std::vector<Ref<Toggle>> toggles;
    for (size_t tab = 0; tab < mStoreTabItemList.size(); ++tab)
    {
        const bool shown = tab < mPackageMenuList.size();
        mStoreTabItemList[tab]->Owner().SetActive(shown);
        if (!shown)
            continue;
        // The first package of a key stands for the whole tab.
        mStoreTabItemList[tab]->UpdateContent(*mPackageBunldeDic[mPackageMenuList[tab]].front());
        toggles.push_back(mStoreTabItemList[tab]->Get<Toggle>());
    }
    // Hidden tabs are all at the end, so a toggle's place in this list equals its index in
    // mPackageMenuList, which is the index OnTabClicked works with.
    mTabGroup->RemakeToggles(std::move(toggles));
}

void PackageStorePopup::OpenWithTabIndex(int tabIndex)
{
    // The lesser count is taken because there can be keys without tabs when the tab list has no
    // model.
    const int tabs = static_cast<int>(std::min(mPackageMenuList.size(), mStoreTabItemList.size()));
    if (tabs == 0)
    {
        // Clearing the list sends CoContent down its empty branch, so packages of the previous
        // opening don't stay on screen.
        mCurrentPackageList.clear();
        Refresh();
        return;
    }
    // With four tabs, 9 becomes 3 and -1 becomes 0.
    tabIndex = std::clamp(tabIndex, 0, tabs - 1);
    mBanner->SetAlpha(0);
    // The toggle is set without its callback and the handler is called directly, so the content is
    // started once and not twice.
    mTabGroup->SelectTabWithoutCallback(tabIndex);
    OnTabClicked(tabIndex);
}

void PackageStorePopup::OnTabClicked(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= mPackageMenuList.size())
        return;
    mCurrentClickedTab = index;
    // This is a copy that shares ownership of the rows, so the shown packages stay valid when Open
    // clears the dictionary.
    mCurrentPackageList = mPackageBunldeDic[mPackageMenuList[static_cast<size_t>(index)]];
    for (size_t tab = 0; tab < mStoreTabItemList.size(); ++tab)
        mStoreTabItemList[tab]->OnSelectionUpdate(static_cast<int>(tab) == index ? 1 : 0);
    Refresh();
}

// Hides the parts of both layouts, since the last tab may have used the other one and CoContent
// mostly just turns on what it needs. It also runs after a purchase, so it reads everything again
// from the current package list.
void PackageStorePopup::Refresh()
{
    Show(mImageLoading, true);
    Show(mRefundNotice, false);
    Show(mEmptyNotice, false);
    Show(mSingleView, false);
    for (const auto& [type, button] : mButtonGroupList)
        Show(Ref<Object>(button->Owner()), false);
    for (const Ref<StoreBuyButton>& button : mStoreBuyButtons_Group)
        Show(Ref<Object>(button->Owner()), false);
    for (const Ref<ItemSlot>& slot : mItemArray)
        Show(Ref<Object>(slot->Owner()), false);
    for (const Ref<ItemSlot>& slot : mItemArray_Group)
        Show(Ref<Object>(slot->Owner()), false);
    for (const Ref<Object>& grid : mItemGrid_Group)
        Show(grid, false);
    for (const Ref<Label>& remain : mText_RemainTime)
        Show(Ref<Object>(remain->Owner().Parent()), false);
    for (const Ref<Object>& column : mColumns)
        column->SetActive(false);
    // The tab itself is redrawn too, because a purchase can change what it shows.
    if (!mCurrentPackageList.empty() && static_cast<size_t>(mCurrentClickedTab) < mStoreTabItemList.size())
        mStoreTabItemList[static_cast<size_t>(mCurrentClickedTab)]->UpdateContent(*mCurrentPackageList.front());
    // An older run may still be loading its image or fading the banner, and it would go on
    // changing the same view beside the new one.
    mContent.Stop();
    mContent = Start(CoContent());
}

Routine PackageStorePopup::CoContent()
{
    if (mCurrentPackageList.empty())
    {
        Show(mImageLoading, false);
        Show(mEmptyNotice, true);
        co_return;
    }
    // The first package's banner serves the whole tab, even with several columns.
    const std::string url = BannerUrl(*mCurrentPackageList.front());
    // With an unchanged URL, as after a purchase, the load is skipped and the banner goes on with
    // the sprite it holds.
    if (url != mCurrentImageURL)
    {
        mCurrentImageURL = url;
        // Removing the old sprite first lets the check below tell a load that brought nothing from
        // one that succeeded; otherwise the previous tab's banner would pass for this one's.
        mBanner->SetSprite(nullptr);
        co_await InterfaceExtensionMethods::LoadImageAsyncFromURL(this, mBanner, url);
    }
    Show(mImageLoading, false);
    // Without its banner a tab shows nothing.
    if (!mBanner->GetSprite())
    {
        Show(mEmptyNotice, true);
        co_return;
    }
    mBanner->SetAlpha(0);
    for (const auto& [type, button] : mButtonGroupList)
        Show(Ref<Object>(button->Owner()), false);
    // The count is bounded by the packages, by kColumns and by the columns the popup really has:
    // five packages in three columns show the first three.
    if (mCurrentPackageList.size() > 1)
        ShowColumns(std::min(mCurrentPackageList.size(), std::min(kColumns, mColumns.size())));
    else
        ShowSingle(*mCurrentPackageList.front());
    // The banner fades in over a quarter of a second.
    while (mBanner->Alpha() < 1)
    {
        co_await NextFrame();
        // At 60 frames a second each step adds about 0.067, so the fade takes some 15 frames. The
        // cap at 1 ends the loop without overshooting.
        mBanner->SetAlpha(std::min(1.f, mBanner->Alpha() + 4 * Time::SmoothDelta()));
    }
}

// Each slot shows the item at its place in the package, unless that place is empty.
void PackageStorePopup::ShowItems(const PackageProto& package, const std::vector<Ref<ItemSlot>>& slots, bool shown)
{
    for (size_t slot = 0; slot < slots.size(); ++slot)
    {
        // A place past the end of Items counts as empty as well, and the size is tested before the
        // type is read. With shown false each slot is hidden, which is how NoneItems takes effect.
        const bool has = shown && slot < package.Items.size() && package.Items[slot].Type != RewardType::NONE;
        slots[slot]->Owner().SetActive(has);
        if (has)
            slots[slot]->Setup(ItemRepresentationExtension::GetItemRepresentation(
                package.Items[slot].Type, package.Items[slot].ProtoID, package.Items[slot].Count));
    }
}

// Side by side, the packages of the first sort key show none of their items; a limit shown in one column is shown
// in every column after it.
void PackageStorePopup::ShowColumns(size_t shown)
{
    Show(mRefundNotice, true);
    bool limitShown = false;
    for (size_t column = 0; column < shown; ++column)
    {
        const PackageProto& package = *mCurrentPackageList[column];
        mColumns[column]->SetActive(true);
        mText_Name_Group[column]->SetTextId(package.NameID);
        const Ref<StoreBuyButton> button = mStoreBuyButtons_Group[column];
        Show(Ref<Object>(button->Owner()), true);
        RefreshBuyButton(package, *button, mText_RemainTime[column]);
        if (package.Sort >= 2)
        {
            std::vector<Ref<ItemSlot>> slots;
            // Column 1 collects slots 5 to 9. The second condition ends the loop early when the
            // popup has fewer slots than the columns would need.
            for (size_t slot = 0; slot < kItemsPerColumn && column * kItemsPerColumn + slot < mItemArray_Group.size();
                 ++slot)
                slots.push_back(mItemArray_Group[column * kItemsPerColumn + slot]);
            ShowItems(package, slots, true);
            // ShowItems has to run first: the grid appears only if it left at least one of these
            // slots active.
            Show(mItemGrid_Group[column],
                 std::ranges::any_of(slots, [](const auto& slot) { return slot->Owner().IsActive(); }));
        }
        // A product with a purchase limit counts by what is left, and the others by their total.
        const int limit = StoreProtoExtensions::IsPurchaseLimitProduct(package)
                              ? StoreProtoExtensions::GetCurrentPurchaseLimitCount(package)
                              : package.TotalLimitCount;
        // Limits of 0, 3 and 0 give a hidden label followed by two shown ones.
        limitShown = limitShown || limit > 0;
        Show(Ref<Object>(mText_LimitCount_Group[column]->Owner()), limitShown);
        mText_LimitCount_Group[column]->SetText(GetLimitationText(package));
    }
}

// Alone in its tab, a package's flags choose its button's style, whether it shows its items and the refund notice,
// and its layout.
void PackageStorePopup::ShowSingle(const PackageProto& package)
{
    // The flags are bits of one number: 1090 is 1024 + 64 + 2, which means a blue button, the
    // second layout, no refund notice, and items shown.
    const int flags = package.image_type;
    Show(mSingleView, true);
    const Ref<StoreBuyButton> button = mButtonGroupList[ButtonTypeOf(flags)];
    Show(Ref<Object>(button->Owner()), true);
    // This layout passes no label for the remaining time, so a running subscription shows just as
    // sold out.
    RefreshBuyButton(package, *button, nullptr);
    Show(mRefundNotice, (flags & ViewType::NoneRefund) == 0);
    ShowItems(package, mItemArray, (flags & ViewType::NoneItems) == 0);
    Show(Ref<Object>(mText_LimitCount->Owner()), StoreProtoExtensions::IsPurchaseLimitProduct(package));
    mText_LimitCount->SetText(GetLimitationText(package));
    // Both positions are set each time, since the same objects serve each single-package tab and
    // would otherwise keep the layout of the last one.
    const bool second = (flags & ViewType::Formation1) != 0;
    mItemGridParent->Get<UiRect>()->SetAnchoredPosition(second ? kItemsAtFormation1 : kItemsAt);
    mBuyButtonRect->Get<UiRect>()->SetAnchoredPosition(second ? kButtonAtFormation1 : kButtonAt);
}

void PackageStorePopup::OnClickBuy(int column)
{
    // Packages past the third have no column, so they can't be bought from here. In the single
    // layout the one package is column 0.
    if (column < 0 || static_cast<size_t>(column) >= std::min(mCurrentPackageList.size(), kColumns))
        return;
    // Refresh is passed as the callback so that limits and sold-out buttons are read again.
    StoreOpeners::StorePanel()->BuyPackage(mCurrentPackageList[static_cast<size_t>(column)], [this] { Refresh(); });
}

PackageStorePopup::BuyBtnType PackageStorePopup::ButtonTypeOf(int viewFlags)
{
    // Purple is tested first and wins when both colour bits are set, as in 3072.
    if (viewFlags & ViewType::PurpleColorButton)
        return BuyBtnType::Purple;
    if (viewFlags & ViewType::BlueColorButton)
        return BuyBtnType::Blue;
    return BuyBtnType::Normal;
}

// The record counts what is left of the limit.
std::string PackageStorePopup::GetLimitationText(const PackageProto& proto)
{
    const int text = ValueOr(kLimitTexts, proto.Purchase_Type, 0);
    if (text == 0)
        return {};
    // With two purchases left out of five, COUNT is 2 and LIMITCOUNT is 5.
    return StringTable::GetFormatString(text, {{"COUNT", StoreProtoExtensions::GetCurrentPurchaseLimitCount(proto)},
                                               {"LIMITCOUNT", proto.TotalLimitCount}});
}

bool PackageStorePopup::IsMonthlySubscription(const PackageProto& proto)
{
    // Only the two regular ids count; their sale counterparts give false.
    return proto.ID == MonthlyPackageID_1 || proto.ID == MonthlyPackageID_2;
}

Shared<PackageProto> PackageStorePopup::ConvertMonthlySubscription(const PackageProto& proto)
{
    // Maps 1001005 to 1001003 and 1001006 to 1001004. Other packages give null, so a caller has to
    // check the result.
    if (proto.ID == MonthlyPackageID_1)
        return DataManager::Packages().Find(MonthlyPackageID_1_Sale);
    if (proto.ID == MonthlyPackageID_2)
        return DataManager::Packages().Find(MonthlyPackageID_2_Sale);
    return nullptr;
}

bool PackageStorePopup::RefreshBuyButton(const PackageProto& proto, StoreBuyButton& button, Ref<Label> remainText)
{
    const auto row = DataManager::Packages().Find(proto.ID);
    // The normal setup comes first, because soldOut then replaces its text and locks the button.
    button.Setup(row);
    // Null when the player has no record of this package, and then it can't be sold out.
    const StoreProductData* record = FindValue(DataManager::UserData()->StoreProducts, proto.ID);
    const auto soldOut = [&] {
        button.Setup(proto.Payment_Type, StringTable::GetString(kTextSoldOut));
        button.Get<Selectable>()->Interactable = false;
    };
    if (remainText)
        Show(Ref<Object>(remainText->Owner().Parent()), false);
    // A subscription the player has a record of is judged by its end date alone; the purchase
    // count in the next branch isn't looked at.
    if (record && IsMonthlySubscription(proto))
    {
        // Counts from the coming midnight, so the button opens again on the last day. With an end
        // at 10 June 00:00, a check on 8 June at 15:00 leaves one day and is sold out, while one
        // on 9 June leaves zero and can be bought.
        const TimeSpan remaining = record->InitDateTime - NetworkManager::Now().Date().AddDays(1);
        if (remaining.TotalSeconds() > 0)
        {
            soldOut();
            if (remainText)
            {
                Show(Ref<Object>(remainText->Owner().Parent()), true);
                remainText->SetText(InterfaceUtility::GetRemainTimeSub(remaining));
            }
        }
    }
    else if (record && StoreProtoExtensions::IsPurchaseLimitProduct(proto) && record->PurchaseLimitCount <= 0)
        soldOut();
    if (proto.Discount_Pct > 0)
    {
        button.SetDiscountPct(Format("{0}%", proto.Discount_Pct));
        return true;
    }
    return false;
}
