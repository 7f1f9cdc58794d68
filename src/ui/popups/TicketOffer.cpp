/*
 * Finds the store entry that sells a kind of ticket for gems, words the question for the player,
 * and buys once the answer is yes. `Find` copies out what a popup displays and what the purchase
 * needs, so the offer can then go to `CoBuyIfAccepted` together with the popup's result.
 */
#include "ui/popups/TicketOffer.h"

#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/runtime/Strings.h"
#include "net/NetworkManager.h"
#include "net/messages/StoreMessages.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"

namespace
{
constexpr int kTextNotOnSale = 1000101;
} // namespace

std::optional<TicketOffer> TicketOffer::Find(int ticket, int descIndex)
{
    for (const auto& entry : DataManager::Stores().Values())
    {
        // The first entry that fits wins: the right ticket, paid in gems, and with `NONE` as its
        // display area.
        if (entry->Goods_Sub_Type != ticket || entry->Payment_Type != Enumerations::StorePaymentType::Gem ||
            entry->Display_Area_Type != Enumerations::StoreDisplayAreaType::NONE)
            continue;
        const UserData& user = *DataManager::UserData();
        // Widening before the sum keeps two large balances from overflowing an `int`.
        const std::string gems = InterfaceUtility::FormatCurrency(int64_t{user.CashGem} + user.BonusGem);
        return TicketOffer{.StoreID = entry->ID,
                           .Price = Strings::Parse<int>(entry->Goods_Price),
                           .Tickets = ItemRepresentation::Prototype(ticket, entry->Goods_Count),
                           .Message = DescriptionStringHelper::GetRegexStringFormat(
                               {StringTable::GetString(descIndex), gems}, StringConstants::BUY_TICKET_DESC)};
    }
    ToastManager::Show(kTextNotOnSale);
    return std::nullopt;
}

std::shared_ptr<Sprite> TicketOffer::GemIcon()
{
    return StaticResourceManager::Instance()->GetSystemIcon(
        DataManager::Items()[ProtoData::SystemItemProto::GEM]->sIconName);
}

std::string TicketOffer::PriceText() const
{
    return InterfaceUtility::FormatCurrency(Price);
}

Routine TicketOffer::CoBuyIfAccepted(TicketOffer offer, WindowResult<bool> answer)
{
    co_await answer;
    if (!answer.Value())
        co_return;
    // Gems are checked after the answer, since the balance may have changed while the question
    // stood open; `Message` keeps the older figure.
    if (InterfaceUtility::IsNotEnoughGem(offer.Price))
    {
        PopupManager::Instance()->OpenLackGem();
        co_return;
    }
    const auto purchase = NetworkManager::Instance().SendRequest(
        NetworkMessages::ShopBuyRequest{.ItemID = offer.StoreID}, {.Background = true});
    // A request that fails ends the routine with nothing applied.
    co_await purchase;
    if (purchase.IsSucceeded())
        purchase.Result().Apply();
}
