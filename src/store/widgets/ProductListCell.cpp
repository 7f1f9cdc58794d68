/*
 * Fills one store cell from a goods or package row. UpdateContent hides the cell and, for a usable
 * row, shows it again with a fade, draws what every row shares, lets a package add its gem amounts
 * or item slots, and ends with the inherited offer display. A cell can be refilled with another
 * row, so ShowPlain has to hide the optional parts before the later steps show theirs. A cell
 * whose store id is already set fills itself in OnStart.
 */
#include "store/widgets/ProductListCell.h"

#include "core/state/DataManager.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Time.h"
#include "engine/ui/InputGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/CardPicture.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/NoticeManager.h"
#include "ui/widgets/ItemSlot.h"

using namespace Enumerations;
using namespace OptionalParts;
using ProtoData::PackageProto;

REGISTER_COMPONENT(ProductListCell);

namespace
{
constexpr float kFadeSeconds = 0.3f;
constexpr Vec2 kIconPosition{0, 70};
constexpr Vec2 kRaisedIconPosition{0, 100};

// Takes the first item of the type, so a second entry of the same type is not added; 0 when the
// package has none.
int CountOf(const PackageProto& package, RewardType type)
{
    const auto item = std::ranges::find(package.Items, type, &ProtoData::PackageItemInfo::Type);
    return item != package.Items.end() ? item->Count : 0;
}

std::string Gems(int count)
{
    return StringTable::GetString(StringConstants::STORE_PAYMENT_NAMES.at(StorePaymentType::Gem)) + " " +
           InterfaceUtility::FormatCurrency(count);
}
} // namespace

void ProductListCell::Describe(Members<ProductListCell>& m)
{
    m.Base<StoreCell>().Optional(NAMED(EventObjects)).Field(NAMED(mCanvasGroup)).Field(NAMED(mNameText));
    m.Field(NAMED(mDecoImage)).Field(NAMED(mDecoImage2)).Field(NAMED(mDivideLineImage));
    m.Field(NAMED(mNewMark)).Field(NAMED(saleMark)).Optional(NAMED(txtSale)).Optional(NAMED(mObj_InstanceEffect));
    m.Field(NAMED(mTrans_ItemRoot)).Field(NAMED(mItemList)).Optional(NAMED(mIsPackage));
    m.Field(NAMED(StoreSprites)).Optional(NAMED(StorePriceSprites));
    m.Field(NAMED(StoreDecoColors)).Field(NAMED(StoreDecoColors2));
}

void ProductListCell::OnStart()
{
    // Without an id the cell stays as it is until UpdateContent is called with a row.
    if (mStoreProtoID == 0)
        return;
    if (mIsPackage)
        UpdateContent(DataManager::Packages().Find(mStoreProtoID));
    else
        UpdateContent(DataManager::Stores().Find(mStoreProtoID));
}

// Hiding the cell stops its fade, which must not leave it faint.
void ProductListCell::OnDisable()
{
    if (mCanvasGroup)
        mCanvasGroup->Alpha = 1;
}

void ProductListCell::UpdateContent(const Shared<ProtoData::StoreBaseProto>& row)
{
    Clear();
    // A missing row or an id below 1 leaves the cell hidden, with mStoreProtoID and mIsPackage
    // still those of the row before.
    if (!row || row->ID < 1)
        return;

    const auto package = row.As<PackageProto>();
    mStoreProtoID = row->ID;
    // Set before ShowPlain, which reads it to place the icon.
    mIsPackage = package != nullptr;
    Show(mCanvasGroup, true);
    // Ends a fade still running from the last row, or two would write Alpha in turn.
    StopAllRoutines();
    Start(CoFadeIn(kFadeSeconds));
    ShowPlain(*row);
    if (package && row->Display_Area_Type == StoreDisplayAreaType::GEM)
        ShowGems(*package);
    else if (package)
        ShowContents(*package);
    ShowOffer(row);
}

void ProductListCell::Clear()
{
    Show(mCanvasGroup, false);
    Show(mTrans_ItemRoot, false);
}

Routine ProductListCell::CoFadeIn(float duration)
{
    // Alpha rises linearly: with a duration of 0.3, 0.15 seconds elapsed gives 0.5. The loop stops
    // short of 1, so the last line sets it; a duration of 0 skips the loop and with it the
    // division.
    for (float elapsed = 0; elapsed < duration; elapsed += Time::SmoothDelta())
    {
        mCanvasGroup->Alpha = elapsed / duration;
        co_await NextFrame();
    }
    mCanvasGroup->Alpha = 1;
}

void ProductListCell::ShowPlain(const ProtoData::StoreBaseProto& row)
{
    mNameText->SetTextId(row.NameID);
    SetSprite(mBackgroundImage, StoreSprites[row.Purchase_Type]);
    mDecoImage->SetColor(StoreDecoColors[row.Purchase_Type]);
    mDecoImage2->SetColor(StoreDecoColors2[row.Purchase_Type]);
    Show(mObj_InstanceEffect, row.Display_Area_Type == StoreDisplayAreaType::INSTANCE);
    mIconImage->Owner().SetLocalScale(Vec3(1, 1, mIconImage->Owner().LocalScale().z));
    CardPicture::LoadIcon(*mIconImage, row.BundleName, row.Icon_Name);
    // A package's icon sits higher than a goods row's, and highest on the package area.
    if (mIsPackage)
    {
        const bool isRaised = row.Display_Area_Type == StoreDisplayAreaType::PACKAGE;
        mIconImage->GetRect().SetAnchoredPosition(isRaised ? kRaisedIconPosition : kIconPosition);
    }

    Show(mNewMark, false);
    Show(saleMark, false);
    Show(mText_ItemCount, false);
    Show(mDecoImage, false);
    Show(mDivideLineImage, false);
    ShowBadge(StoreEventType::NONE);
    ShowLimit("");
}

void ProductListCell::ShowGems(const PackageProto& package)
{
    // Doubled until PaymentInfo has an entry for this package, unless its purchaseType2 rules that
    // out.
    const bool isDoubled = !DataManager::UserData()->PaymentInfo.contains(package.ID) &&
                           package.purchaseType2 != PackageProto::PurchaseType2::NoneFirstPurchaseEvent;
    int base = CountOf(package, RewardType::PAID_GEM);
    int extra = CountOf(package, RewardType::BONUS_GEM);
    // Both get the old sum: 100 paid and 20 bonus gems become 120 and 120, so the name reads 240
    // instead of 120.
    if (isDoubled)
        base = extra = base + extra;

    mNameText->SetText(Gems(base + extra));
    ShowText(mText_ItemCount, Format("<size=24>{0}</size>", Gems(base)) +
                                  (extra > 0 ? Format("\n<size=18>+{0}</size>", Gems(extra)) : ""));
    Show(saleMark, isDoubled || package.Discount_Pct != 0);
    // Doubling takes precedence over a discount. Discount_Pct is a fraction: 0.3 gives "30% off".
    ShowText(txtSale, isDoubled ? "200%" : Format("{0}% off", std::lround(package.Discount_Pct * 100)));
    Show(mDecoImage, true);
    Show(mDivideLineImage, true);
    ShowBadge(package.Event_Type);
    ShowLimit(isDoubled ? StringTable::GetString(StringConstants::STORE_FIRST_PURCHASE_GEM) : "");
}

void ProductListCell::ShowContents(const PackageProto& package)
{
    Show(mTrans_ItemRoot, true);
    const std::vector<ProtoData::PackageItemInfo> items = package.ItemList();
    // The layout fixes the number of slots: spare slots are hidden, and items beyond the last slot
    // are not drawn.
    for (size_t index = 0; index < mItemList.size(); ++index)
    {
        Show(mItemList[index], index < items.size());
        if (index >= items.size())
            continue;
        const auto& [type, protoId, count] = items[index];
        mItemList[index]->Setup(ItemRepresentationExtension::GetItemRepresentation(type, protoId, count));
    }
    ShowLimit(LimitText(package));
    if (package.Payment_Type == StorePaymentType::Free)
        Show(mNewMark, NoticeManager::Instance().IsFreeGift(package.Display_Area_Type));
}

// Hides the badges of all other types too, so NONE clears them unless the list has an entry for
// NONE itself.
void ProductListCell::ShowBadge(StoreEventType event)
{
    for (const auto& [type, badge] : EventObjects)
        Show(badge, type == event);
}

void ProductListCell::ShowLimit(std::string text)
{
    // The emptiness test must come before the move below, which gives the text away.
    ShowParent(mLimitCountText, !text.empty());
    SetText(mLimitCountText, std::move(text));
}
