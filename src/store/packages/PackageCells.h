#pragma once

#include "core/containers/EnumList.h"
#include "core/data/records/StoreProto.h"
#include "core/state/ItemRepresentation.h"
#include "core/state/OfferData.h"
#include "engine/scene/Object.h"
#include "ui/lists/RecyclingList.h"

class Image;
class ItemSlot;
class Label;
class StoreBuyButton;
class UiRect;
struct Sprite;

// One tab of the package store: the name of its first package and that package's mark.
class PackageStoreTabItem : public Component
{
public:
    using EventIconList = EnumList<Enumerations::StoreEventType, Ref<Object>>;

    static void Describe(Members<PackageStoreTabItem>& m);

    void UpdateContent(const ProtoData::PackageProto& proto);
    void SetText(std::string text);
    // The tab's toggle is on exactly when `state` is 1.
    void OnSelectionUpdate(int state);

private:
    Ref<Label> mText;
    // The mark of each kind of event; NONE has none.
    EventIconList EventIcons;
};

// One item of a package: its picture, name and description.
class PackageStoreItemCell : public Component
{
public:
    static void Describe(Members<PackageStoreItemCell>& m);

    void UpdateContent(const ItemRepresentation& representation);

private:
    Ref<ItemSlot> mIconSlot;
    Ref<Label> mNameText;
    Ref<Label> mDescText;
};

// A package on its own: its contents and buy button, or for a subscription what it pays at once, each day and in all.
// The layout may name the package, which the cell then shows from the start.
class PackageListCell : public Component
{
public:
    using SubscriptionSprites = std::vector<std::shared_ptr<Sprite>>;
    using SubscriptionColors = std::vector<Color>;

    static constexpr int kSubscriptionDays = 30;

    static void Describe(Members<PackageListCell>& m);

    void UpdateContent(const Shared<ProtoData::PackageProto>& proto);
    void IsOnEffects(bool on);
    void OnClickBuy();

    int PackageId() const { return mPackageID; }

private:
    void OnStart() override;
    void ShowPackage(const ProtoData::PackageProto& proto);
    void ShowSubscription(const ProtoData::PackageProto& proto);

    int mPackageID = 0;
    Shared<ProtoData::PackageProto> mProto;
    Ref<Object> mPackageLayout;
    Ref<Object> mSubscriptionLayout;
    Ref<Image> mIconImage;
    Ref<Label> mNameText;
    Ref<StoreBuyButton> mBuyButton;
    // The package layout.
    Ref<UiRect> mItemListRect;
    std::vector<Ref<PackageStoreItemCell>> mItemCells;
    std::vector<Ref<Object>> mGradeStars;
    // The element and class of the soul whose pieces the package holds.
    Ref<Image> mElementBackground;
    Ref<Image> mClassIcon;
    Ref<Object> mLimitTimeBlock;
    Ref<Label> mLimitText;
    // The subscription layout; its lists are read at the package's sort key less one.
    Ref<Image> mSubscriptionBackground;
    Ref<Image> mSubscriptionBox;
    Ref<Label> mSubscriptionName;
    Ref<Label> mPeriodText;
    Ref<Label> mImmediateText;
    Ref<Label> mDailyText;
    Ref<Label> mTotalText;
    std::vector<Ref<Label>> mSubscriptionTexts;
    SubscriptionSprites BackgroundSprites;
    SubscriptionSprites BoxSprites;
    SubscriptionColors NameColors;
    SubscriptionColors TextColors;
    std::vector<Ref<Object>> mEffects;
};

// A list of event store entries.
class PackageStoreTabScrollView : public Recycling::RecyclingList<EventStoreInfo>
{
};
