/*
 * Merges the result of an accepted gacha, and runs the purchase offers that an answer carries. The
 * offers go out through the `OffersDue` event, whose handler may hand back a wait. The routine
 * holds on that wait and then reports the first offer to the server. The `Describe` methods bind
 * the fields to their JSON keys.
 */
#include "net/messages/OfferMessages.h"

#include "net/NetworkManager.h"

using namespace NetworkMessages;

namespace
{
// Takes the list by value so that the routine owns it: it is still read after the waits, when the
// answer it came from may be gone.
Routine CoShowOffers(std::vector<PurchaseInductionData> offers)
{
    if (!offers.empty())
    {
        std::optional<Wait> closing;
        // Handlers answer through `closing`, which must be set before this call returns, since it
        // is tested right after.
        ResponsePurchaseInductionCheckComplete::OffersDue()(offers, closing);
        // Outside the lobby's scenes nothing shows offers, and none is reported as shown.
        if (!closing)
            co_return;
        // The report is sent only once this wait is over. It carries the `Idx` of the front offer
        // alone: for offers 7 and 9 it sends 7.
        co_await *closing;
        co_await NetworkManager::Instance().SendRequest(RequestPurchaseInductionComplete{offers.front().Idx});
    }
    // Reached with an empty list as well, so the routine then still takes one frame.
    co_await NextFrame();
}
} // namespace

void ResponseGachaAccept::Apply() const
{
    // The shared steps require lists to append to; here both are dropped on return, and only the
    // stored data changes.
    SoulList souls;
    RewardList unshown;
    Merges::GrantSouls(ReceivedSouls, souls);
    Merges::GrantCardPieces(ModifiedCardPieces, unshown);
    Merges::UpdateItems(Items, unshown);
}

Routine ResponsePurchaseInductionCheckComplete::Apply() const
{
    return CoShowOffers(PuchaseInductionList);
}

Event<const std::vector<PurchaseInductionData>&, std::optional<Wait>&>& ResponsePurchaseInductionCheckComplete::
    OffersDue()
{
    // One event for the whole program, made on first use, so a handler can subscribe before any
    // answer has arrived.
    static Event<const std::vector<PurchaseInductionData>&, std::optional<Wait>&> event;
    return event;
}

void TutoSoulCardData::Describe(Members<TutoSoulCardData>& m)
{
    m.Json("count", &TutoSoulCardData::count).Json("proto_id", &TutoSoulCardData::proto_id);
}

void ResponseTutorialGacha::Describe(Members<ResponseTutorialGacha>& m)
{
    m.Json("list", &ResponseTutorialGacha::ListTutoSoulCard);
}

void RequestTutorialGacha::Describe(Members<RequestTutorialGacha>& m)
{
    m.Json("itemId", &RequestTutorialGacha::Itemid);
    m.Json("redraw", &RequestTutorialGacha::Redraw);
}

void ResponseGachaAccept::Describe(Members<ResponseGachaAccept>& m)
{
    m.Json("result", &ResponseGachaAccept::result)
        .Json("items", &ResponseGachaAccept::Items)
        .Json("cardPieces", &ResponseGachaAccept::ModifiedCardPieces)
        .Json("getCharacterInfo", &ResponseGachaAccept::ReceivedSouls);
}

void ResponsePurchaseInductionCheckComplete::Describe(Members<ResponsePurchaseInductionCheckComplete>& m)
{
    m.Json("CompleteData", &ResponsePurchaseInductionCheckComplete::PuchaseInductionList);
}

void ResponsePurchaseInductionComplete::Describe(Members<ResponsePurchaseInductionComplete>& m)
{
    m.Json("completeResult", &ResponsePurchaseInductionComplete::CompleteResult);
}

void RequestPurchaseInductionComplete::Describe(Members<RequestPurchaseInductionComplete>& m)
{
    m.Json("ids", &RequestPurchaseInductionComplete::id);
}

void ResponsePrcShopShowLoad::Describe(Members<ResponsePrcShopShowLoad>& m)
{
    m.Json("showData", &ResponsePrcShopShowLoad::PackageDataList);
}
