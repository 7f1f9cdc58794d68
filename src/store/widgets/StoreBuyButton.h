#pragma once

#include "core/data/records/StoreProto.h"
#include "engine/scene/Object.h"

class Label;
class PaymentIconSlot;

// The price on a buy button, or the countdown to the next free summon or advertisement.
class StoreBuyButton : public Component
{
public:
    static void Describe(Members<StoreBuyButton>& m);

    // A price in money carries its currency's sign; a whole number of a game currency gets group separators.
    static std::string PriceOf(const ProtoData::StoreBaseProto& row);

    void Setup(Shared<ProtoData::StoreBaseProto> row);
    void Setup(Enumerations::StorePaymentType payType, std::string price);
    // An empty text hides the label.
    void SetDiscountPct(std::string text);

private:
    enum class Countdown
    {
        None,
        FreeSoul,
        FreeRune,
        Advertisement
    };

    static Countdown CountdownOf(const ProtoData::StoreBaseProto& row);

    void OnUpdate() override;
    void ShowFreeSummon(bool hasFreePick);
    void ShowAdvertisement();
    void SetInteractable(bool interactable);

    Ref<PaymentIconSlot> mIconSlot;
    // Shows and hides with its parent.
    Ref<Label> txtDiscountPt;
    Ref<Label> mPriceText;
    Shared<ProtoData::StoreBaseProto> _storeBaseProto;
    Countdown mCountdown = Countdown::None;
};
