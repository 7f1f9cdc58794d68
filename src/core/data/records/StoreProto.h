#pragma once

#include "core/data/enums/CommonEnums.h"
#include "core/data/enums/ItemEnums.h"
#include "core/data/enums/StoreEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{

// What store goods and packages have in common.
struct StoreBaseProto
{
    int ID = 0;
    int NameID = 0;
    std::string BundleName;
    std::string Icon_Name;
    Enumerations::StorePaymentType Payment_Type{};
    Enumerations::StoreDisplayType Display_Type{};
    Enumerations::StoreDisplayAreaType Display_Area_Type{};
    std::string Goods_Price;
    float Discount_Pct = 0;
    Enumerations::LockingType Lock_Type{};
    Enumerations::StorePurchaseType Purchase_Type{};
    int TotalLimitCount = 0;
    int Limit_AccountLv = 0;
    int Sort = 0;
    int CurrentLimitCount = 0; // As the server last reported it; not stored.

    virtual ~StoreBaseProto() = default;

    bool IsLock() const { return Lock_Type == Enumerations::LockingType::LOCK; }

    static void Describe(Members<StoreBaseProto>& m);
};

// Goods of the general stores.
struct StoreProto : StoreBaseProto
{
    Enumerations::StoreGoodsType Goods_Type{};
    int Goods_Sub_Type = 0;
    int Goods_Count = 0;

    static void Describe(Members<StoreProto>& m);
};

// One slot of a package; the type NONE marks an empty one.
struct PackageItemInfo
{
    Enumerations::RewardType Type{};
    int ProtoID = 0;
    int Count = 0;

    static void Describe(Members<PackageItemInfo>& m);
};

// A bundle of rewards sold as one.
struct PackageProto : StoreBaseProto
{
    enum class PurchaseType2
    {
        None,
        NoneFirstPurchaseEvent
    };

    Enumerations::StoreEventType Event_Type{};
    Enumerations::PlatformVisiblity Visiblity{};
    std::string PackageType;
    int PackageValue = 0;
    std::string SimpleName;
    std::string Link;
    int image_type = 0;
    int mission = 0;
    int mUserType = 0; // 1 marks the normal monthly pass, 2 the premium one.
    PurchaseType2 purchaseType2{};
    std::vector<PackageItemInfo> Items;

    // Items without the empty slots.
    std::vector<PackageItemInfo> ItemList() const;

    static void Describe(Members<PackageProto>& m);
};
ENUM_WIRE_NAMES(PackageProto::PurchaseType2, AsText, (None, "None"), (NoneFirstPurchaseEvent, "NoneFirstPurchaseEvent"))

// A lasting benefit that a package grants.
struct Package_buff
{
    uint64_t ID = 0;
    std::string property_type;
    int property_value = 0;
    std::string iconName;
    int BuffNameNumber = 0;
    int MatrialItem = 0;

    static void Describe(Members<Package_buff>& m);
};

// The buffs of one package.
struct Packagebuff_master
{
    uint64_t ID = 0;
    int group_id = 0;
    std::vector<int> buff_id;

    static void Describe(Members<Packagebuff_master>& m);
};

} // namespace ProtoData
