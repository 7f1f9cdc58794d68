#pragma once

#include <optional>

#include "core/state/OfferData.h"
#include "engine/runtime/Routine.h"
#include "net/Message.h"
#include "net/messages/Merges.h"

namespace NetworkMessages
{
struct TutoSoulCardData
{
    int count = 0;
    int proto_id = 0;

    static void Describe(Members<TutoSoulCardData>& m);
};

// The cards of the tutorial's summon, which grant nothing until they are accepted.
struct ResponseTutorialGacha
{
    std::vector<TutoSoulCardData> ListTutoSoulCard;

    static void Describe(Members<ResponseTutorialGacha>& m);
};

struct RequestTutorialGacha
{
    static constexpr ServerUri kUri{"/shop/t_gacha_request"};
    using Response = ResponseTutorialGacha;

    int Itemid = 0;
    // Set when the player asks for other souls: without it the server shows the draw that waits to be kept again.
    std::optional<bool> Redraw;

    static void Describe(Members<RequestTutorialGacha>& m);
};

struct ResponseGachaAccept
{
    int result = 0;
    ItemList Items;
    std::vector<CardData> ModifiedCardPieces;
    SoulMap ReceivedSouls;

    void Apply() const;
    static void Describe(Members<ResponseGachaAccept>& m);
};

struct RequestGachaAccept
{
    static constexpr ServerUri kUri{"/shop/t_gacha_accept"};
    using Response = ResponseGachaAccept;
};

// The package offers to show now.
struct ResponsePurchaseInductionCheckComplete
{
    std::vector<PurchaseInductionData> PuchaseInductionList;

    // Shows the offers, then reports the first one as shown.
    Routine Apply() const;
    // The offer popup answers this with the wait for its own closing.
    static Event<const std::vector<PurchaseInductionData>&, std::optional<Wait>&>& OffersDue();
    static void Describe(Members<ResponsePurchaseInductionCheckComplete>& m);
};

struct RequestPurchaseInductionCheckComplete
{
    static constexpr ServerUri kUri{"/indPrc/indPrcCheckComplete"};
    using Response = ResponsePurchaseInductionCheckComplete;
};

struct ResponsePurchaseInductionComplete
{
    bool CompleteResult = false;

    static void Describe(Members<ResponsePurchaseInductionComplete>& m);
};

struct RequestPurchaseInductionComplete
{
    static constexpr ServerUri kUri{"/indPrc/indPrcComplete"};
    using Response = ResponsePurchaseInductionComplete;

    int id = 0;

    static void Describe(Members<RequestPurchaseInductionComplete>& m);
};

struct ResponsePrcShopShowLoad
{
    std::vector<PurchaseBuyItemData> PackageDataList;

    const std::vector<PurchaseBuyItemData>& BuyItemData() const { return PackageDataList; }
    static void Describe(Members<ResponsePrcShopShowLoad>& m);
};

struct RequestPrcShopShowLoad
{
    static constexpr ServerUri kUri{"/indPrc/indPrcShopShowLoad"};
    using Response = ResponsePrcShopShowLoad;
};
} // namespace NetworkMessages
