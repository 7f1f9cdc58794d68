#pragma once

#include "core/containers/EnumList.h"
#include "core/data/records/StoreProto.h"
#include "core/state/OfferData.h"
#include "ui/window/ResultWindow.h"

class Image;
class ItemSlot;
class Label;
class PackageStoreTabItem;
class ScrollView;
class StoreBuyButton;
class TabGroup;

// The buy button's style for a package alone in its tab.
enum class PackageBuyBtnType
{
    Normal,
    Blue,
    Purple
};
ENUM_NAMES(PackageBuyBtnType, Normal, Blue, Purple)

// The packages, a tab for each sort key, with a banner, their contents and their buy buttons; a tab shows three
// packages at most, side by side.
class PackageStorePopup : public PopupWindow<>
{
public:
    static constexpr int MonthlyPackageID_1 = 1001005;
    static constexpr int MonthlyPackageID_2 = 1001006;
    static constexpr int MonthlyPackageID_1_Sale = 1001003;
    static constexpr int MonthlyPackageID_2_Sale = 1001004;
    static constexpr size_t kColumns = 3;
    // Where a package alone in its tab places its items and its button, in its second layout and in its first.
    static constexpr Vec2 kItemsAtFormation1{0, -108};
    static constexpr Vec2 kButtonAtFormation1{150, -237};
    static constexpr Vec2 kItemsAt{194, 16};
    static constexpr Vec2 kButtonAt{366, -180};

    // A package's view flags, from its image type; they shape a tab that holds that one package.
    enum ViewType
    {
        None = 0,
        NoneItems = 1,
        NoneRefund = 2,
        Formation1 = 64,
        BlueColorButton = 1024,
        PurpleColorButton = 2048
    };

    using BuyBtnType = PackageBuyBtnType;
    using ButtonGroupList = EnumList<BuyBtnType, Ref<StoreBuyButton>>;

    static void Describe(Members<PackageStorePopup>& m);
    // The package store made last.
    static Ref<PackageStorePopup> Instance() { return sInstance; }
    static BuyBtnType ButtonTypeOf(int viewFlags);

    WindowResult<> Open(const std::vector<PurchaseBuyItemData>& itemList, int tabIndex);
    // The next opening shows this package's tab, wherever its sort key falls among the tabs, in place of the index.
    void ShowPackageOnOpen(int packageId) { mPackageOnOpen = packageId; }
    // An index beyond the tabs shows the nearest one.
    void OpenWithTabIndex(int tabIndex);
    void OnTabClicked(int index);
    void Refresh();
    void Close() { CloseWindow(); }
    void OnClickBuy(int column);

    static std::string GetLimitationText(const ProtoData::PackageProto& proto);
    // True when a discount label was set.
    static bool RefreshBuyButton(const ProtoData::PackageProto& proto, StoreBuyButton& button, Ref<Label> remainText);
    static bool IsMonthlySubscription(const ProtoData::PackageProto& proto);
    static Shared<ProtoData::PackageProto> ConvertMonthlySubscription(const ProtoData::PackageProto& proto);
    static bool IsMonthlyPackageSale(const ProtoData::PackageProto&) { return false; }

    // The sort key of each tab, in order.
    const std::vector<int>& MenuList() const { return mPackageMenuList; }
    int CurrentTab() const { return mCurrentClickedTab; }

private:
    void OnCreate() override;
    Routine CoBuildTabs();
    void BuildTabs();
    Routine CoContent();
    void ShowColumns(size_t shown);
    void ShowSingle(const ProtoData::PackageProto& package);
    static void ShowItems(const ProtoData::PackageProto& package, const std::vector<Ref<ItemSlot>>& slots, bool shown);

    static inline Ref<PackageStorePopup> sInstance;

    std::vector<int> mPackageMenuList;
    std::map<int, std::vector<Shared<ProtoData::PackageProto>>> mPackageBunldeDic;
    int mCurrentClickedTab = 0;
    std::vector<Shared<ProtoData::PackageProto>> mCurrentPackageList;
    std::string mCurrentImageURL;
    int mPackageOnOpen = 0;
    RoutineHandle mContent;
    RoutineHandle mBuildingTabs;

    Ref<Object> mContents;
    Ref<Object> mLoading;
    Ref<ScrollView> mTabScrollView;
    Ref<TabGroup> mTabGroup;
    // The first is the model of the others.
    std::vector<Ref<PackageStoreTabItem>> mStoreTabItemList;
    Ref<Image> mBanner;
    Ref<Object> mImageLoading;
    Ref<Object> mRefundNotice;
    Ref<Object> mEmptyNotice;
    std::vector<Ref<Object>> mColumns;
    std::vector<Ref<StoreBuyButton>> mStoreBuyButtons_Group;
    std::vector<Ref<Label>> mText_LimitCount_Group;
    std::vector<Ref<Label>> mText_RemainTime;
    std::vector<Ref<Label>> mText_Name_Group;
    std::vector<Ref<Object>> mItemGrid_Group;
    // Five slots to a column, column after column.
    std::vector<Ref<ItemSlot>> mItemArray_Group;
    // A package alone in its tab: its items and their limit, and one button of each style, each group where the
    // package's layout places it.
    Ref<Object> mSingleView;
    std::vector<Ref<ItemSlot>> mItemArray;
    Ref<Label> mText_LimitCount;
    Ref<Object> mItemGridParent;
    Ref<Object> mBuyButtonRect;
    ButtonGroupList mButtonGroupList;
};
