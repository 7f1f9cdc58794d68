#pragma once

#include "core/data/records/SoulProto.h"
#include "core/data/records/StoreProto.h"
#include "core/state/EventManager.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Button;
class Image;
class Label;
class PaymentIconSlot;
class PopupGachaWish;
class GachaListPopup;
class PopupProbabilityInfo;
class PopupSummonEventInfo;
class SoulSlot;
class TabGroup;
struct Sprite;

// The buy button of a summon: its price, or the countdown to the next free summon.
class SummonBuyButton : public Component
{
public:
    static void Describe(Members<SummonBuyButton>& m);

    void Setup(Shared<ProtoData::StoreProto> row);
    // Back to the regular price, for a discount that has ended.
    void ClearEvent();
    Ref<Button> BuyButton() const { return mButton_Buy; }

private:
    void Setup(Enumerations::StorePaymentType payType, const std::string& price);
    void Paint(size_t look);
    // Past it the free summon is due; the earliest date without a record.
    DateTime NextFreeTime() const;
    Routine CoUpdateFree();

    Ref<Button> mButton_Buy;
    // The button's faces: free, then priced.
    std::vector<std::shared_ptr<Sprite>> mSpriteButton;
    Ref<PaymentIconSlot> mPaymentIcon;
    Ref<Label> mPriceText;
    Ref<Label> mOriginPriceText;
    Shared<ProtoData::StoreProto> mStoreProto;
    RoutineHandle mCoUpdateFree;
    Vec2 gemIconSize{48, 48};
    Vec2 normalIconSize{64, 64};
};

// One summon product of the soul or rune tab.
class SummonListCell : public Recycling::CellOf<Shared<ProtoData::StoreProto>>
{
public:
    static void Describe(Members<SummonListCell>& m);

    void UpdateContent(const Shared<ProtoData::StoreProto>& product) override;
    void OnClickBuyButton();

    Shared<ProtoData::StoreProto> Product() const { return mStoreProto; }

private:
    void ShowEventIcons(EventDiscount::Type type);
    Routine CoClearEvent(DateTime endDate);
    Routine CoWaitBuy();

    Ref<Label> mNameText;
    Ref<Label> mDescText;
    Ref<Label> mCountText;
    Ref<Image> mIconImage;
    Ref<SummonBuyButton> mBuyButton;
    // Shown for free products, then for all others.
    std::vector<Ref<Object>> mObj_Effects;
    // By event type, from the first after Unknown.
    std::vector<Ref<Object>> EventIcons;

    Shared<ProtoData::StoreProto> mStoreProto;
    EventDiscount eventDiscountInfo;
    RoutineHandle eventClear;
    RoutineHandle mBuying;
};

class SummonStoreScrollView : public Recycling::RecyclingList<Shared<ProtoData::StoreProto>>
{
};

// A price fixed in a layout by its store id.
class SummonStoreProductCell : public Component
{
public:
    static void Describe(Members<SummonStoreProductCell>& m);

    int GetStoreProtoID() const { return mStoreProtoID; }
    void Refresh();

private:
    void OnCreate() override { Refresh(); }

    int mStoreProtoID = 0;
    Ref<Label> mPriceText;
    Ref<Label> mText_ResetCount;
};

// Summons souls and runes, with the wish list of soul summons.
class SummonStorePanel : public PanelWindow<>
{
public:
    enum class SummonTabType
    {
        Soul,
        Rune,
        Ads,
        Event
    };

    static void Describe(Members<SummonStorePanel>& m);

    void Open(SummonTabType tab);
    void OnTabClicked(int index);
    // Redraws the cells and the tickets, after a summon.
    void Refresh();
    void RefreshNewIcons();
    bool Close();
    void OnBackButton() override;
    void ShowRewardPlay(int storeId);
    void OnClickAdBuy(int) {}
    void OnclickedTutoMultipleGacha();
    void OnClickPopupWishList(int classIndex);
    void OnClickProbability();
    // The souls that summons give, or event summons.
    void OnClickGachaList(bool withEvent);
    void OnClickSummonEventInfo();

    SummonTabType CurrentTab() const { return mCurrentTabType; }
    const std::optional<std::vector<int>>& WishSoulIDList() const { return mWishSoulIDList; }

protected:
    void OnFocusIn(bool fromBackground) override;

private:
    void OnCreate() override;
    void ShowTickets(int itemId, int count);
    void ShowBanner(const Ref<Image>& banner, const std::string& baseName);
    void ShowWish(int index, int soulId);
    Routine CoGetGachaWishList();
    Routine CoOpenGachaWish(int classIndex);

    SummonTabType mCurrentTabType = SummonTabType::Soul;
    std::vector<Shared<ProtoData::StoreProto>> mSummonStoreProtos;
    Ref<Image> mImage_GachaTicket;
    Ref<Label> mGachaTicketText;
    Ref<SummonStoreScrollView> mScrollView;
    Ref<Object> mScrollViewAds;
    Ref<TabGroup> mTabGroup;
    std::vector<Ref<Object>> newIcons;
    Ref<Object> mObj_GachaWish;
    Ref<Object> mObj_RuneInfo;
    Ref<Image> mImage_RuneCharacter;
    Ref<Object> mObj_AdsInfo;
    Ref<Image> mSummonBannerImage;
    std::string mSummonBannerSpriteName;
    Ref<Image> mRuneBannerImage;
    std::string mRuneBannerSpriteName;

    std::vector<Ref<SoulSlot>> mWishSoulSlots;
    std::optional<std::vector<int>> mWishSoulIDList;
    bool mWishModified = true;
    int mSelectWishCharIndex = 0;
    Ref<PopupGachaWish> mPopupGachaWish;
    Ref<PopupProbabilityInfo> mProbabilityInfo;
    Ref<GachaListPopup> mGachaListPopup;
    Ref<PopupSummonEventInfo> mSummonEventInfo;
    RoutineHandle mWishLoading;
};
ENUM_NAMES(SummonStorePanel::SummonTabType, Soul, Rune, Ads, Event)
