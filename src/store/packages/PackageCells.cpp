/*
 * Draws the package store's cells: tabs, single items and whole packages. PackageListCell takes a
 * package record, picks the subscription or the package layout by its display area, and passes
 * each contained item to a PackageStoreItemCell. A purchase goes to the store panel with a
 * callback that runs UpdateContent again, so the cell redraws itself with the same record. Cells
 * can be filled repeatedly, which is why parts are hidden or cleared before they are set.
 */
#include "store/packages/PackageCells.h"

#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "store/StoreOpeners.h"
#include "store/general/StorePanel.h"
#include "store/packages/PackageStorePopup.h"
#include "store/widgets/StoreBuyButton.h"
#include "ui/images/CardPicture.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/StoreProtoExtensions.h"
#include "ui/widgets/ItemSlot.h"

REGISTER_COMPONENT(PackageStoreTabItem);
REGISTER_COMPONENT(PackageStoreItemCell);
REGISTER_COMPONENT(PackageListCell);
REGISTER_COMPONENT(PackageStoreTabScrollView);

using Enumerations::RewardType;
using Enumerations::StoreDisplayAreaType;
using OptionalParts::Show;
using ProtoData::PackageProto;

namespace
{
constexpr int kTextCardPieceDescription = 700092;
constexpr float kNarrowItemList = 130;
constexpr float kWideItemList = 200;
constexpr float kItemListHeight = 130;

// Gives null for an index outside the list, negative ones included, so that a layout with too few
// sprites or colours is not read past its end.
template <class T>
const T* At(const std::vector<T>& list, int index)
{
    return index >= 0 && index < std::ssize(list) ? &list[static_cast<size_t>(index)] : nullptr;
}
} // namespace

void PackageStoreTabItem::Describe(Members<PackageStoreTabItem>& m)
{
    m.Field(NAMED(mText)).Optional(NAMED(EventIcons));
}

void PackageStoreTabItem::UpdateContent(const PackageProto& proto)
{
    SetText(StringTable::GetString(proto.NameID));
    // At most the icon of the package's own event type shows. The test for NONE keeps an icon
    // listed under it hidden as well.
    for (const auto& [type, icon] : EventIcons)
        Show(icon, type == proto.Event_Type && type != Enumerations::StoreEventType::NONE);
}

void PackageStoreTabItem::SetText(std::string text)
{
    mText->SetText(std::move(text));
}

void PackageStoreTabItem::OnSelectionUpdate(int state)
{
    // A tab without a Toggle ignores selection changes.
    if (const Ref<Toggle> toggle = Get<Toggle>())
        toggle->SetOnSilently(state == 1);
}

void PackageStoreItemCell::Describe(Members<PackageStoreItemCell>& m)
{
    m.Field(NAMED(mIconSlot)).Optional(NAMED(mNameText)).Optional(NAMED(mDescText));
}

void PackageStoreItemCell::UpdateContent(const ItemRepresentation& representation)
{
    // Cleared first because an ID found in neither table returns early below, and the texts of the
    // previous item must not remain.
    if (mNameText)
        mNameText->SetText("");
    if (mDescText)
        mDescText->SetText("");
    const auto describe = [this](int name, int description) {
        if (mNameText)
            mNameText->SetTextId(name);
        if (mDescText)
            mDescText->SetTextId(description);
    };
    // The same ID field refers to the soul table for card pieces and to the item table otherwise.
    // A soul has its own name here but shares one description with all other pieces.
    if (representation.IsCardPiece)
    {
        const auto soul = DataManager::Souls().Find(static_cast<int>(representation.ID));
        if (!soul)
            return;
        describe(soul->iName, kTextCardPieceDescription);
    }
    else
    {
        const auto item = DataManager::Items().Find(static_cast<int>(representation.ID));
        if (!item)
            return;
        describe(item->iName, item->iDescription);
    }
    mIconSlot->Setup(representation);
}

void PackageListCell::Describe(Members<PackageListCell>& m)
{
    m.Optional(NAMED(mPackageID)).Field(NAMED(mPackageLayout)).Field(NAMED(mSubscriptionLayout));
    m.Field(NAMED(mIconImage)).Field(NAMED(mNameText)).Field(NAMED(mBuyButton)).Field(NAMED(mItemListRect));
    m.Field(NAMED(mItemCells)).Optional(NAMED(mGradeStars)).Optional(NAMED(mLimitTimeBlock)).Field(NAMED(mLimitText));
    m.Field(NAMED(mElementBackground)).Field(NAMED(mClassIcon));
    m.Field(NAMED(mSubscriptionBackground)).Field(NAMED(mSubscriptionBox)).Field(NAMED(mSubscriptionName));
    m.Field(NAMED(mPeriodText)).Field(NAMED(mImmediateText)).Field(NAMED(mDailyText)).Field(NAMED(mTotalText));
    m.Optional(NAMED(mSubscriptionTexts)).Optional(NAMED(BackgroundSprites)).Optional(NAMED(BoxSprites));
    m.Optional(NAMED(NameColors)).Optional(NAMED(TextColors)).Optional(NAMED(mEffects)).Action(NAMED(OnClickBuy));
}

void PackageListCell::OnStart()
{
    // An ID of 0 means that the layout names no package, and the cell then waits for
    // UpdateContent.
    if (mPackageID != 0)
        UpdateContent(DataManager::Packages().Find(mPackageID));
}

void PackageListCell::UpdateContent(const Shared<PackageProto>& proto)
{
    // Stored before the null check, so that a cell given null also stops selling its former
    // package: OnClickBuy does nothing without a record.
    mProto = proto;
    // Both layouts are hidden first, and ShowPackage or ShowSubscription turns its own back on.
    // With a null record the cell stays blank.
    Show(mPackageLayout, false);
    Show(mSubscriptionLayout, false);
    if (!proto)
        return;
    mPackageID = proto->ID;
    CardPicture::LoadIcon(*mIconImage, proto->BundleName, proto->Icon_Name);
    mNameText->SetTextId(proto->NameID);
    if (proto->Display_Area_Type == StoreDisplayAreaType::SUBSCRIPTION)
        ShowSubscription(*proto);
    else
        ShowPackage(*proto);
    // Used up, the button says so and takes no taps.
    PackageStorePopup::RefreshBuyButton(*proto, *mBuyButton, nullptr);
}

void PackageListCell::ShowPackage(const PackageProto& proto)
{
    Show(mPackageLayout, true);
    const std::vector<ProtoData::PackageItemInfo> items = proto.ItemList();
    // Exactly four items use the narrow width of 130; any other number uses 200.
    mItemListRect->SetSize({items.size() == 4 ? kNarrowItemList : kWideItemList, kItemListHeight});
    int stars = 0;
    Shared<ProtoData::SoulProto> pieceSoul;
    for (size_t index = 0; index < mItemCells.size(); ++index)
    {
        // Cells beyond the package's items are hidden, and items beyond the cells are not shown.
        // The loop runs over the cells, so neither list is read past its end.
        Show(mItemCells[index], index < items.size());
        if (index >= items.size())
            continue;
        const auto& [type, protoId, count] = items[index];
        mItemCells[index]->UpdateContent(ItemRepresentationExtension::GetItemRepresentation(type, protoId, count));
        if (type == RewardType::CARD_PIECE)
        {
            // If a package holds pieces of several souls, the last one found decides the stars,
            // element and class. A soul missing from the table leaves the earlier choice in place.
            if (const auto soul = DataManager::Souls().Find(protoId))
            {
                pieceSoul = soul;
                stars = soul->iDefaultGrade;
            }
        }
    }
    // A default grade of 3 shows the stars at indices 0 to 2. Without card pieces the grade stays
    // 0 and all are hidden.
    for (size_t star = 0; star < mGradeStars.size(); ++star)
        Show(mGradeStars[star], static_cast<int>(star) < stars);
    // The whole object is switched, not just the image, and the sprites are set only when there is
    // a soul to read them from.
    Show(Ref<Object>(mElementBackground->Owner()), pieceSoul != nullptr);
    Show(Ref<Object>(mClassIcon->Owner()), pieceSoul != nullptr);
    if (pieceSoul)
    {
        const auto resources = StaticResourceManager::Instance();
        mElementBackground->SetSprite(resources->AttributeBGs[pieceSoul->Elemental]);
        mClassIcon->SetSprite(resources->ClassIcons[pieceSoul->eClassType]);
    }
    Show(mLimitTimeBlock, false);
    // For a product with a purchase limit this is the current count, for others the record's
    // total. It decides only whether the text is visible, so the text disappears once the count
    // falls to 0.
    const int limit = StoreProtoExtensions::IsPurchaseLimitProduct(proto)
                          ? StoreProtoExtensions::GetCurrentPurchaseLimitCount(proto)
                          : proto.TotalLimitCount;
    // While any is left, the text names the whole limit.
    Show(Ref<Object>(mLimitText->Owner()), limit > 0);
    // A total of 1 or less takes the singular text, larger totals the plural one.
    mLimitText->SetText(StringTable::GetFormatString(
        proto.TotalLimitCount <= 1 ? StringConstants::STORE_PURCHASE_LIMIT : StringConstants::STORE_PURCHASE_LIMITS,
        proto.TotalLimitCount));
}

void PackageListCell::ShowSubscription(const PackageProto& proto)
{
    Show(mSubscriptionLayout, true);
    // Sort keys start at 1 and the lists at 0, so a key of 1 reads the first entry. A key of 0
    // gives -1, which At turns into null.
    const int look = proto.Sort - 1;
    // Without an entry for this key the image keeps the sprite it has.
    if (const auto* sprite = At(BackgroundSprites, look))
        mSubscriptionBackground->SetSprite(*sprite);
    if (const auto* sprite = At(BoxSprites, look))
        mSubscriptionBox->SetSprite(*sprite);
    mSubscriptionName->SetTextId(proto.NameID);
    // The name runs from white at the top into its colour at the foot.
    mSubscriptionName->SetColor(Color::White());
    // Unlike the sprites, a missing colour is passed on as no gradient, so one from an earlier
    // package does not linger.
    const Color* nameColor = At(NameColors, look);
    mSubscriptionName->SetGradient(nameColor ? std::optional(*nameColor) : std::nullopt);
    if (const Color* color = At(TextColors, look))
    {
        for (const Ref<Label>& text : mSubscriptionTexts)
            text->SetColor(*color);
    }
    mPeriodText->SetText(StringTable::GetFormatString(StringConstants::STORE_REMAIN_SUBSCRIPTION, kSubscriptionDays));
    const std::vector<ProtoData::PackageItemInfo> items = proto.ItemList();
    // The order of the package's items carries meaning: the first is paid at once, the second each
    // day. A missing one counts as 0.
    const int immediate = !items.empty() ? items[0].Count : 0;
    const int daily = items.size() > 1 ? items[1].Count : 0;
    mImmediateText->SetText(ToText(immediate));
    mDailyText->SetText(ToText(daily));
    // With 300 at once and 100 a day over 30 days the total is 300 + 30 * 100 = 3300.
    mTotalText->SetText(ToText(immediate + kSubscriptionDays * daily));
}

void PackageListCell::IsOnEffects(bool on)
{
    for (const Ref<Object>& effect : mEffects)
        Show(effect, on);
}

void PackageListCell::OnClickBuy()
{
    // The callback redraws the cell from the record held when it runs, which also refreshes the
    // limit text and the buy button.
    if (mProto)
        StoreOpeners::StorePanel()->BuyPackage(mProto, [this] { UpdateContent(mProto); });
}
