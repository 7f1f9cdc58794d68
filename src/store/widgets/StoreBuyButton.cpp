/*
 * Draws the price on a store's buy button and, for ad rewards and free summons, keeps the text
 * current. Setup with a row writes the price, picks the kind of countdown and draws once; OnUpdate
 * then redraws from the user data, as a clock or as a ready text. Setup with a payment type and a
 * price leaves no countdown, so OnUpdate does not touch that text.
 */
#include "store/widgets/StoreBuyButton.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Selectable.h"
#include "net/NetworkManager.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/StoreProtoExtensions.h"
#include "ui/widgets/PaymentIconSlot.h"

using namespace Enumerations;

REGISTER_COMPONENT(StoreBuyButton);

namespace
{
constexpr int kTextMoneyPrice = 1160094;

std::string Clock(TimeSpan span)
{
    // Days are folded into the hours: 1 day, 3 hours, 5 minutes and 9 seconds read 27:05:09.
    return Format("{0:D2}:{1:D2}:{2:D2}", static_cast<int>(span.TotalHours()), span.Minutes(), span.Seconds());
}
} // namespace

void StoreBuyButton::Describe(Members<StoreBuyButton>& m)
{
    m.Optional(NAMED(mIconSlot)).Optional(NAMED(txtDiscountPt)).Field(NAMED(mPriceText));
}

StoreBuyButton::Countdown StoreBuyButton::CountdownOf(const ProtoData::StoreBaseProto& row)
{
    // Tested before the cast, so an ad package counts too; free summons must be StoreProto rows.
    if (row.Payment_Type == StorePaymentType::AdReward)
        return Countdown::Advertisement;
    const auto* goods = dynamic_cast<const ProtoData::StoreProto*>(&row);
    if (!goods || row.Payment_Type != StorePaymentType::Free)
        return Countdown::None;
    if (goods->Goods_Type == StoreGoodsType::GACHA_SOUL)
        return Countdown::FreeSoul;
    return goods->Goods_Type == StoreGoodsType::GACHA_RUNE ? Countdown::FreeRune : Countdown::None;
}

// A cash price that parses gets two decimals in the money text. Otherwise a whole number is
// formatted as currency, and text that does not parse is shown as it stands.
std::string StoreBuyButton::PriceOf(const ProtoData::StoreBaseProto& row)
{
    if (row.Payment_Type == StorePaymentType::Cash)
        if (const auto money = Strings::TryParse<double>(row.Goods_Price))
            return StringTable::GetFormatString(kTextMoneyPrice, ToText(*money, "N2"));
    const auto amount = Strings::TryParse<int>(row.Goods_Price);
    return amount ? InterfaceUtility::FormatCurrency(*amount) : row.Goods_Price;
}

void StoreBuyButton::Setup(Shared<ProtoData::StoreBaseProto> row)
{
    // Comes first because it resets mCountdown. The row is dereferenced, so it must not be null,
    // and it has to be stored before OnUpdate, which reads it for ads.
    Setup(row->Payment_Type, PriceOf(*row));
    mCountdown = CountdownOf(*row);
    _storeBaseProto = std::move(row);
    OnUpdate();
}

void StoreBuyButton::Setup(StorePaymentType payType, std::string price)
{
    mCountdown = Countdown::None;
    SetDiscountPct("");
    // An ad still waiting may have disabled the button for the row before.
    SetInteractable(true);
    if (mIconSlot)
        mIconSlot->Setup(payType);
    mPriceText->SetText(payType == StorePaymentType::Free ? StringTable::GetString(StringConstants::STORE_PRICE_FREE)
                                                          : std::move(price));
}

void StoreBuyButton::SetDiscountPct(std::string text)
{
    OptionalParts::ShowParent(txtDiscountPt, !text.empty());
    OptionalParts::ShowText(txtDiscountPt, std::move(text));
}

void StoreBuyButton::OnUpdate()
{
    if (mCountdown == Countdown::None || !DataManager::UserData())
        return;
    if (mCountdown == Countdown::Advertisement)
        ShowAdvertisement();
    else
        ShowFreeSummon(mCountdown == Countdown::FreeSoul ? DataManager::HasFreeSoulTicket()
                                                         : DataManager::HasFreeRuneTicket());
}

void StoreBuyButton::ShowFreeSummon(bool hasFreePick)
{
    const TimeSpan wait = DataManager::UserData()->DailyRefreshTime - DateTime::UtcNow();
    // A wait of zero or less means the refresh time has come, so it reads as free even without a
    // pick, and Clock gets only positive spans.
    if (hasFreePick || wait <= TimeSpan())
        mPriceText->SetTextId(StringConstants::STORE_PRICE_FREE);
    else
        mPriceText->SetText(Clock(wait));
}

// Without a record the player has watched none yet.
void StoreBuyButton::ShowAdvertisement()
{
    const ProtoData::StoreBaseProto& row = *_storeBaseProto;
    const auto& products = DataManager::UserData()->StoreProducts;
    const bool hasRecord = products.contains(row.ID);
    if (hasRecord && StoreProtoExtensions::IsPurchaseLimitProduct(row) &&
        StoreProtoExtensions::GetCurrentPurchaseLimitCount(row) <= 0)
        return mPriceText->SetTextId(StringConstants::PURCHASE_CAN_LIMIT);

    const DateTime now = NetworkManager::Now();
    // False only with a record, so the at() below finds its key. The comparison is strict: at the
    // very moment of InitDateTime the clock still reads 00:00:00.
    const bool isReady = !hasRecord || products.at(row.ID).InitDateTime < now;
    SetInteractable(isReady);
    if (isReady)
        mPriceText->SetTextId(StringConstants::PURCHASE_CAN_BUY);
    else
        mPriceText->SetText(Clock(products.at(row.ID).InitDateTime - now));
}

void StoreBuyButton::SetInteractable(bool interactable)
{
    // Without a Selectable on the object this does nothing.
    if (const Ref<Selectable> button = Get<Selectable>())
        button->Interactable = interactable;
}
