/*
 * Ties the JSON names of store offers, purchases and their rewards to members. Each type describes
 * only itself, and an event store entry takes in its rewards as a list of `ItemInfo`.
 */
#include "core/state/OfferData.h"

void ItemInfo::Describe(Members<ItemInfo>& m)
{
    m.Json("item_type", &ItemInfo::Type).Json("item_proto", &ItemInfo::ProtoID).Json("item_count", &ItemInfo::Count);
}

void PaymentEvent::Describe(Members<PaymentEvent>& m)
{
    m.Json("recvMileage", &PaymentEvent::RecvMileage)
        .Json("accumulateMileage", &PaymentEvent::AccumulateMileage)
        .Json("eventList", &PaymentEvent::EventList);
}

void PurchaseInductionData::Describe(Members<PurchaseInductionData>& m)
{
    m.Json("no", &PurchaseInductionData::Idx)
        .Json("packageId", &PurchaseInductionData::PackageId)
        .Json("imagePath", &PurchaseInductionData::ImagePath);
}

// `showEndDate` fills `EndTime`, which limits how long the package is shown.
void PurchaseBuyItemData::Describe(Members<PurchaseBuyItemData>& m)
{
    m.Json("packagePurchaseId", &PurchaseBuyItemData::PackagePurchaseId)
        .Json("packageId", &PurchaseBuyItemData::PackageId)
        .Json("showEndDate", &PurchaseBuyItemData::EndTime);
}

// Some names differ from their members: `purchase_type` fills `LimitType` and `package_type` fills
// `Visiblity`. The relay members and `IsCategoryMaster` are not declared here, so they keep their
// defaults until the client sets them.
void EventStoreInfo::Describe(Members<EventStoreInfo>& m)
{
    m.Json("store_id", &EventStoreInfo::StoreID)
        .Json("package_name", &EventStoreInfo::Name)
        .Json("name_id", &EventStoreInfo::NameID)
        .Json("inapp_id", &EventStoreInfo::InappID)
        .Json("img_name", &EventStoreInfo::ImageName)
        .Json("limit_count", &EventStoreInfo::LimitCount)
        .Json("tap_no", &EventStoreInfo::TapNo)
        .Json("show_mode", &EventStoreInfo::ShowMode)
        .Json("allow_start", &EventStoreInfo::AllowStart)
        .Json("allow_end", &EventStoreInfo::AllowEnd)
        .Json("items", &EventStoreInfo::Items)
        .Json("next_open_id", &EventStoreInfo::NextOpenID)
        .Json("purchase_type", &EventStoreInfo::LimitType)
        .Json("package_type", &EventStoreInfo::Visiblity)
        .Json("category", &EventStoreInfo::Category);
}
