/*
 * Finds the sprite for a way of paying by mapping it to a system item and taking that item's icon.
 * Setup stores the type and calls Refresh, which can also be called alone to redraw the stored
 * type; the sub type is not kept, so it has to be passed each time.
 */
#include "ui/widgets/PaymentIconSlot.h"

#include "core/assets/BundleManager.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "engine/ui/Image.h"

using Payment = Enumerations::StorePaymentType;
using SystemItem = ProtoData::SystemItemProto;

REGISTER_COMPONENT(PaymentIconSlot);

namespace
{
const OrderedMap<Payment, int> kCurrencyItems = {{Payment::Gold, SystemItem::GOLD},
                                                 {Payment::Gem, SystemItem::GEM},
                                                 {Payment::MagicPower, SystemItem::MAGICPOWDER},
                                                 {Payment::ArenaPoint, SystemItem::ARENA_POINT},
                                                 {Payment::Mileage, SystemItem::MILEAGE},
                                                 {Payment::FriendRaidPoint, SystemItem::FRIENDRAID_POINT},
                                                 {Payment::FriendPoint, SystemItem::FRIEND_POINT},
                                                 {Payment::ClanPoint, SystemItem::CLAN_POINT},
                                                 {Payment::AdReward, SystemItem::ADREWARD},
                                                 {Payment::FreeTicket, SystemItem::SOUL_TICKET}};
}

std::shared_ptr<Sprite> PaymentIconExtensions::GetPaymentIconSprite(Payment type, int subType)
{
    // A type outside the table, such as the slot's default Free, has no icon, and this test keeps
    // `at` below from throwing.
    if (!kCurrencyItems.contains(type))
        return nullptr;
    // The sub type counts for free tickets alone: FreeTicket with 1 takes the rune ticket, with 0
    // the table's soul ticket.
    const bool isRuneTicket = type == Payment::FreeTicket && subType != 0;
    const auto item = DataManager::Items()[isRuneTicket ? SystemItem::RUNE_TICKET : kCurrencyItems.at(type)];
    // The built-in icon is preferred; the bundle is used just when there is none.
    const auto builtIn = StaticResourceManager::Instance()->GetSystemIcon(item->sIconName);
    return builtIn ? builtIn : BundleManager::LoadFromAssetBundle<Sprite>(item->BundleName, item->sIconName);
}

void PaymentIconSlot::Describe(Members<PaymentIconSlot>& m)
{
    m.Field(NAMED(mIconImage)).Optional(NAMED(mType));
}

void PaymentIconSlot::Setup(Payment payType, int subType)
{
    mType = payType;
    Refresh(subType);
}

void PaymentIconSlot::Refresh(int subType)
{
    const auto sprite = PaymentIconExtensions::GetPaymentIconSprite(mType, subType);
    mIconImage->SetSprite(sprite);
    // Set on each refresh, so a slot hidden for one type comes back for the next that has an icon.
    mIconImage->Owner().SetActive(sprite != nullptr);
}
