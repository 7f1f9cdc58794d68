/*
 * Runs the popup in which the player picks a quantity of a store product and buys it. Setup keeps
 * the product, shows the parts that its item needs and resets the quantity. Refresh then derives
 * the price, its colour and the buttons from the quantity and the player's money, and runs again
 * after each change of quantity. Open only shows the window, so Setup has to fill it. For a
 * costume, SoulOpeners draws a preview into the texture made in OnCreate, and Close ends that
 * preview.
 */
#include "store/general/ItemPurchasePopup.h"

#include "core/data/records/ItemProto.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "souls/SoulOpeners.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/CardPicture.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/StoreProtoExtensions.h"
#include "ui/widgets/PaymentIconSlot.h"

REGISTER_COMPONENT(ItemPurchasePopup);

using Enumerations::StoreGoodsType;
using OptionalParts::Show;
using StoreProtoExtensions::GetMyMoney;
using StoreProtoExtensions::GetPriceInt;

namespace
{
constexpr int kMinutesPerHour = 60;
constexpr int kPreviewWidth = 280;
constexpr int kPreviewHeight = 320;
} // namespace

void ItemPurchasePopup::Describe(Members<ItemPurchasePopup>& m)
{
    m.Base<WindowBase>().Optional(NAMED(DisableFontColor)).Optional(NAMED(EnableFontColor)).Field(NAMED(mBuyButton));
    m.Field(NAMED(mIncreaseButton)).Field(NAMED(mDecreaseButton)).Field(NAMED(mIcon)).Field(NAMED(mNameText));
    m.Field(NAMED(mDescText)).Field(NAMED(mQuantityText)).Field(NAMED(mPriceText)).Field(NAMED(mPayIconSlot));
    m.Field(NAMED(mCostumeViewer))
        .Optional(NAMED(mCostumeImage))
        .Field(NAMED(mOptionText))
        .Field(NAMED(mQuantitySetter));
    m.Action(NAMED(OnChangeQuantity)).Action(NAMED(OnBuyButton)).Action(NAMED(Close));
}

void ItemPurchasePopup::SetItemQuantitySetter(bool on)
{
    Show(mQuantitySetter, on);
}

void ItemPurchasePopup::OnCreate()
{
    PopupWindow<>::OnCreate();
    // Made once and handed to each preview, so the image can keep the same texture while the
    // costume changes.
    mCostumeTexture = std::make_shared<RenderTarget>(kPreviewWidth, kPreviewHeight);
    if (mCostumeImage)
        mCostumeImage->SetTexture(mCostumeTexture);
}

void ItemPurchasePopup::Close()
{
    // The preview is run by SoulOpeners and not by this window, so closing the window alone would
    // not end it. The call is made whether or not a costume was shown.
    SoulOpeners::HideCostumePreview();
    CloseWindow();
}

// The soul the costume is for, or else the leader, wears it when the player has that soul.
void ItemPurchasePopup::ShowCostumeOnSoul(const ProtoData::CostumeItemProto& costume)
{
    // An AvailableProto of 0 names no particular soul, and the leader is taken instead.
    int soulId = costume.AvailableProto;
    if (soulId == 0)
        if (const auto leader = ValueOr(DataManager::UserData()->LeaderSoulInfos, Enumerations::CharacterType::ALL))
            soulId = leader->ProtoID;
    // The id is still 0 when there is no leader either; then the image is hidden and no preview
    // starts.
    const bool owned = soulId != 0 && ValueOr(DataManager::UserData()->AvailableSouls, soulId) != nullptr;
    Show(mCostumeImage, owned);
    if (owned)
        SoulOpeners::ShowCostumePreview(soulId, costume.ID, mCostumeTexture);
}

void ItemPurchasePopup::Setup(Shared<ProtoData::StoreBaseProto> row)
{
    // A row of another kind leaves mStoreProto null, which also makes Refresh return early.
    mStoreProto = row.As<ProtoData::StoreProto>();
    if (!mStoreProto)
        return;
    const ProtoData::StoreProto& goods = *mStoreProto;
    // The popup can be set up again for another product, so the costume parts start hidden and
    // only a costume turns them back on.
    Show(mCostumeViewer, false);
    for (const Ref<Label>& option : mOptionText)
        Show(option, false);
    // Goods_Sub_Type is read as an item id only for ITEM goods. For others the item stays null and
    // the description is hidden.
    const auto item =
        goods.Goods_Type == StoreGoodsType::ITEM ? DataManager::Items().Find(goods.Goods_Sub_Type) : nullptr;
    Show(mDescText, item != nullptr);
    if (item)
    {
        mDescText->SetTextId(item->iDescription);
        SetItemQuantitySetter(true);
        if (const auto costume = item.As<ProtoData::CostumeItemProto>())
        {
            Show(mCostumeViewer, true);
            ShowCostumeOnSoul(*costume);
            // Stops at the shorter of the two lists; labels without a property stay hidden from
            // the loop above.
            for (size_t index = 0; index < std::min(costume->MainProperties.size(), mOptionText.size()); ++index)
            {
                const auto& property = costume->MainProperties[index];
                // A property with the default type is an empty one, so its label is not shown.
                Show(mOptionText[index], property.Type != Enumerations::ItemPropertyType{});
                mOptionText[index]->SetText(
                    DescriptionStringHelper::BuildPropertyString(property.Type, property.Value));
            }
            // A FULL costume has no choice of quantity, so the setter turned on above is hidden
            // again.
            SetItemQuantitySetter(costume->SubType != Enumerations::CostumeType::FULL);
        }
        else if (const auto usable = item.As<ProtoData::UsableItemProto>())
        {
            using Enumerations::UsableItemType;
            const auto type = usable->eSubType;
            if ((type == UsableItemType::EXP_BOOSTER || type == UsableItemType::ITEM_BOOSTER ||
                 type == UsableItemType::CARD_BOOSTER) &&
                !usable->MainProperties.empty())
            {
                // The value is text, and one that does not parse counts as 0 minutes. A value of
                // 150 gives 150 / 60 % 24 = 2 for the description.
                const int minutes = Strings::TryParse<int>(usable->MainProperties.front().Value).value_or(0);
                // The hours part of the duration: a day and an hour give 1.
                mDescText->SetText(
                    StringTable::GetFormatString(item->iDescription, {{"Time", minutes / kMinutesPerHour % 24}}));
            }
        }
    }
    CardPicture::LoadIcon(*mIcon, goods.BundleName, goods.Icon_Name);
    mNameText->SetTextId(goods.NameID);
    mPayIconSlot->Setup(goods.Payment_Type, 0);
    // Set before Refresh, which works out the price and the buttons from it.
    mQuantity = 1;
    Refresh();
}

void ItemPurchasePopup::Open()
{
    OpenWindowAnimated();
}

void ItemPurchasePopup::Refresh()
{
    if (!mStoreProto)
        return;
    const ProtoData::StoreProto& goods = *mStoreProto;
    const int money = GetMyMoney(goods);
    const int total = GetPriceInt(goods, mQuantity);
    // The price of one more decides whether the quantity can grow. If 2 cost 200 and 3 cost 300, a
    // player with 250 can buy but not increase.
    const int next = GetPriceInt(goods, mQuantity + 1);
    mPriceText->SetText(InterfaceUtility::FormatCurrency(total));
    mQuantityText->SetText(InterfaceUtility::FormatCurrency(mQuantity));
    if (goods.Display_Area_Type == Enumerations::StoreDisplayAreaType::INSTANCE)
    {
        // Goods in the INSTANCE area keep the quantity of 1 from Setup, as neither button can
        // change it.
        mIncreaseButton->Interactable = mDecreaseButton->Interactable = false;
    }
    else
    {
        // The record counts what is left of the limit.
        mIncreaseButton->Interactable =
            money >= next && (!StoreProtoExtensions::IsPurchaseLimitProduct(goods) ||
                              mQuantity < StoreProtoExtensions::GetCurrentPurchaseLimitCount(goods));
        mDecreaseButton->Interactable = mQuantity > 1;
    }
    // Buying depends on the price of the current quantity alone; the purchase limit acts on the
    // increase button.
    const bool affordable = money >= total;
    mBuyButton->Interactable = affordable;
    mPriceText->SetColor(affordable ? EnableFontColor : DisableFontColor);
}

void ItemPurchasePopup::OnChangeQuantity(int delta)
{
    // Only the lower end is held here, so a delta of -5 from 3 gives 1. The upper end is kept by
    // Refresh, which turns the increase button off.
    mQuantity = std::max(1, mQuantity + delta);
    Refresh();
}

void ItemPurchasePopup::OnBuyButton()
{
    Debug::Log("PurchasePopup.OnBuyButton");
    // Every change of mQuantity is followed by Refresh, so the quantity handed on is the one whose
    // price is on show.
    OnBuyConfirmClick(mStoreProto, mQuantity);
}
