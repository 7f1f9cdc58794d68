#pragma once

#include "core/data/enums/StoreEnums.h"
#include "engine/scene/Object.h"

class Image;
struct Sprite;

namespace PaymentIconExtensions
{
// Null for a way of paying that has no icon. A free ticket is the soul summon's for sub type 0, else the rune summon's.
std::shared_ptr<Sprite> GetPaymentIconSprite(Enumerations::StorePaymentType type, int subType = 0);
} // namespace PaymentIconExtensions

// Shows the icon of a way of paying, and hides when it has none.
class PaymentIconSlot : public Component
{
public:
    static void Describe(Members<PaymentIconSlot>& m);

    void Setup(Enumerations::StorePaymentType payType, int subType = 0);
    void Refresh(int subType = 0);

private:
    Ref<Image> mIconImage;
    Enumerations::StorePaymentType mType = Enumerations::StorePaymentType::Free;
};
