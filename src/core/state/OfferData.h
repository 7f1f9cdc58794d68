#pragma once

#include "core/data/enums/ItemEnums.h"
#include "core/data/enums/StoreEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/DateTime.h"

// One reward of an event or of an event store entry.
struct ItemInfo
{
    Enumerations::RewardType Type{};
    int ProtoID = 0;
    int Count = 0;

    static void Describe(Members<ItemInfo>& m);
};

// The mileage that a purchase earned, and the mileage steps that it reached.
struct PaymentEvent
{
    int RecvMileage = 0;
    int AccumulateMileage = 0;
    std::vector<int> EventList;

    static void Describe(Members<PaymentEvent>& m);
};

// A package that the server wants offered now.
struct PurchaseInductionData
{
    int Idx = 0;
    int PackageId = 0;
    std::string ImagePath;

    static void Describe(Members<PurchaseInductionData>& m);
};

// A package that the player has bought, and until when it is shown.
struct PurchaseBuyItemData
{
    int PackagePurchaseId = 0;
    int PackageId = 0;
    DateTime EndTime;

    static void Describe(Members<PurchaseBuyItemData>& m);
};

// One event or package entry of the store, as the server lists it.
struct EventStoreInfo;

// How an entry of a relay chain, packages that open one after another, stands in its chain.
struct RelayPackageInfo
{
    int ID = 0;
    // The chain's first entry.
    int ParentID = 0;
    // The entry that opens this one, and the one this one opens.
    int PrevID = 0;
    int NextID = 0;
    // The chain's first entry, whose relay packages list the chain; shared by every entry of the chain.
    std::shared_ptr<EventStoreInfo> parentInfo;
};

struct EventStoreInfo
{
    enum class BuyLimitType
    {
        ONE,
        DAILY,
        WEEKLY,
        MONTHLY,
        INIT_DAY,
        CREATE_LIMIT
    };

    int StoreID = 0;
    std::string Name;
    int NameID = 0;
    std::string InappID;
    std::string ImageName;
    int LimitCount = 0;
    int TapNo = 0;
    std::string ShowMode;
    DateTime AllowStart;
    DateTime AllowEnd;
    std::vector<ItemInfo> Items;
    int NextOpenID = 0;
    BuyLimitType LimitType{};
    Enumerations::PlatformVisiblity Visiblity{};
    std::string Category;

    // Kept by the client: the entry's place in its relay chain, the chain on its first entry, and the first entry of
    // a category.
    std::shared_ptr<RelayPackageInfo> RelayInfo;
    std::vector<EventStoreInfo> RelayPackages;
    bool IsCategoryMaster = false;

    bool IsRelayPackage() const { return RelayInfo != nullptr; }
    bool IsCategolized() const { return !Category.empty(); }

    static void Describe(Members<EventStoreInfo>& m);
};
ENUM_WIRE_NAMES(EventStoreInfo::BuyLimitType, AsText, (ONE, "ONE"), (DAILY, "DAILY"), (WEEKLY, "WEEKLY"),
                (MONTHLY, "MONTHLY"), (INIT_DAY, "INIT_DAY"), (CREATE_LIMIT, "CREATE_LIMIT"))
