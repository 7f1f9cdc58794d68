#pragma once

#include "core/data/records/SoulProto.h"
#include "core/data/records/StoreProto.h"
#include "core/state/OfferData.h"
#include "store/general/EventStoreList.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Button;
class Image;
class Label;
class ItemPurchasePopup;
class PackageListCell;
class StorePurchasePopup;
class TabGroup;

// One sub tab of the general store: a display area, with the mark of a free gift.
class GeneralStoreTabButton : public Component
{
public:
    static void Describe(Members<GeneralStoreTabButton>& m);

    void SetEnable(bool enabled);
    void Setup(Enumerations::StoreDisplayAreaType category);
    void SetNotice(bool enabled);

    Enumerations::StoreDisplayAreaType Category = Enumerations::StoreDisplayAreaType::NONE;

private:
    Ref<Label> mTitleText;
    Ref<Object> mNewIcon;
    Ref<Object> backgroundImg;
};

class StoreProductScrollView : public Recycling::RecyclingList<Shared<ProtoData::StoreBaseProto>>
{
};

// A list of packages; the store itself lists them as goods.
class StorePackageScrollView : public Recycling::RecyclingList<Shared<ProtoData::PackageProto>>
{
};

// The general store: goods for the game's currencies, the wandering trader's daily goods, and the way into the
// package store.
class StorePanel : public PanelWindow<>
{
public:
    enum class StoreTab
    {
        Premium,
        Point
    };

    static void Describe(Members<StorePanel>& m);

    WindowResult<> Open();
    // For the package area, `tabIdx` is the package store's tab.
    WindowResult<> Open(Enumerations::StoreDisplayAreaType category, int tabIdx = 0);
    void Close();
    void OnBackButton() override { Close(); }

    void OnMainTabClicked(int index);
    void OnTabClicked(int index);
    void OnBuyClicked(int index);
    void OnClickRefreshInstanceStore(bool bUsingGem);
    void OnBuyConfirmClicked(Shared<ProtoData::StoreBaseProto> row, int count);
    void OnBuyPackageConfirmClicked(Shared<ProtoData::StoreBaseProto> row, int count);
    void ShowRewardPlay(int protoID);
    void CallBackAdsReward(int protoID);
    // Shows the second network's rewarded video at once, for trying that network out; nothing buys on it.
    void AdsTest_ShowRewardAdsPlay();
    // Calls `onComplete` once the package list being loaded, if any, has been answered and its store closed.
    void ActionRoutineEnd(std::function<void()> onComplete);
    // Buys one unit of a package, as its store's buy button asks; `then` follows once the purchase has ended.
    void BuyPackage(Shared<ProtoData::PackageProto> package, std::function<void()> then);

    static bool IsVisiblePlatform(const ProtoData::PackageProto& package);
    static bool IsVisiblePlatform(Enumerations::PlatformVisiblity visibility);
    // Asks for the event store's entries and links them; the window closes when there are none.
    void RefreshPackageStore();
    const EventStoreList& EventStore() const { return mEventStore; }
    static bool IsGiftType(Enumerations::StoreDisplayAreaType category);

    Enumerations::StoreDisplayAreaType CurrentArea() const;
    // Bought packages, as the last package list said.
    const std::vector<PurchaseBuyItemData>& PackageServerItemList() const { return mPackageServerItemList; }

private:
    void OnCreate() override;
    void ShowMainTab(StoreTab tab, int subTabIndex);
    void ShowArea(Enumerations::StoreDisplayAreaType area, bool isNewTab);
    void ShowRows(std::vector<Shared<ProtoData::StoreBaseProto>> rows, bool isPackage, bool keepPosition);
    void ShowSubscriptions(bool shown);
    void StartCountdown(Enumerations::StoreDisplayAreaType area);
    void DrawCountdown();
    const std::vector<Enumerations::StoreDisplayAreaType>& OrderOf(StoreTab tab) const;
    void OpenDetailPopup(Shared<ProtoData::SoulProto> soul);

    Routine CoWaitBuy(Shared<ProtoData::StoreBaseProto> row, int count);
    Routine CoRewardBuyWait(Shared<ProtoData::StoreBaseProto> row, float waitTime);
    Routine CoRefreshInstanceStore(std::string mode);
    Routine CoRefreshRemainTime();
    Routine CoPackageListServer();
    Routine CoWaitPackageStore();
    Routine CoBuyThen(Shared<ProtoData::StoreBaseProto> row, std::function<void()> then);
    Routine CoRefreshPackageStore();
    Routine CoActionRoutineEnd(std::function<void()> onComplete);

    // The lobby's top bar of currencies.
    Ref<Object> mCurrencyList;
    std::vector<Enumerations::StoreDisplayAreaType> mPremiumStoreOrder{Enumerations::StoreDisplayAreaType::NONE};
    std::vector<Enumerations::StoreDisplayAreaType> mPointStoreOrder{Enumerations::StoreDisplayAreaType::NONE};
    std::vector<Ref<GeneralStoreTabButton>> mStoreTabs;
    Ref<TabGroup> mMainTabGroup;
    Ref<TabGroup> mTabGroup;
    Ref<StoreProductScrollView> mScrollView;
    Ref<Object> mItemProductList;
    Ref<Object> mItemContentsList;
    Ref<Object> mText_Withdraw;
    Ref<Label> mRefreshRemainTimeText;
    Ref<Object> mObj_InstanceShop;
    Ref<Image> mImage_RawCharacter;
    Ref<Label> mRefreshPriceText;
    Ref<Label> mText_ResetCount;
    Ref<Button> mButton_Reset;
    Ref<StorePurchasePopup> mPackagePurchasePopup;
    Ref<Object> mSubscriptionContents;
    std::vector<Ref<PackageListCell>> mSubscriptionCells;
    // The amount popup; nothing in the store opens it.
    Ref<ItemPurchasePopup> mPurchasePopup;

    int mPackageTabLink = 0;
    StoreTab mCurrentStoreTab = StoreTab::Premium;
    int mCurrentTabIndex = 0;
    int mLastTabIndex = 0;
    TimeSpan mRemainRefreshTime;
    DateTime _resetDateTime;
    RoutineHandle mCoRefreshTime;
    RoutineHandle mCoInstanceStore;
    RoutineHandle mCoPackageLoading;
    std::vector<PurchaseBuyItemData> mPackageServerItemList;
    EventStoreList mEventStore;
};
ENUM_NAMES(StorePanel::StoreTab, Premium, Point)
