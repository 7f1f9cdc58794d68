#pragma once

#include "core/state/OfferData.h"
#include "core/state/StoreData.h"
#include "net/Message.h"
#include "net/messages/Merges.h"
#include "net/messages/ResponseUtility.h"

namespace NetworkMessages
{
// What a purchase asks of the screens.
struct PurchaseEvents
{
    static PurchaseEvents& Instance();

    // The lobby looks at its VIP mark again.
    Event<> ProductsChanged;
    // With the mileage steps reached.
    Event<const std::vector<int>&> MileageRewardsDue;
};

// For battle points, arena points and clan raid tickets, 0 means that they were not sent.
struct ShopBuyResponse
{
    struct InstanceStoreInfo
    {
        int LimitCount = 0;

        static void Describe(Members<InstanceStoreInfo>& m);
    };

    struct ApplyResult
    {
        RewardList Items;
        SoulList list_NewSouls;
        bool isUsable = false;
    };

    std::optional<int> Gold;
    std::optional<int> PaidGem;
    std::optional<int> BonusGem;
    std::optional<int> Mileage;
    std::optional<int> RuneFreeCount;
    std::optional<int> CardFreeCount;
    std::optional<int> FriendRaidPoint;
    std::optional<int> FriendPoint;
    std::optional<int> ClanPoint;
    IntervalPoint BattlePoint;
    int ArenaPoint = 0;
    IntervalPoint ClanRaidTicket;
    ItemList Items;
    std::vector<CardData> ModifiedCardPieces;
    SoulMap ReceivedSouls;
    ResponseUtility::QuestMap ModifiedQuests;
    ResponseUtility::AchievementMap ModifiedAchievements;
    std::optional<OrderedMap<int, StoreProductData>> Stores;
    OrderedMap<int, InstanceStoreInfo> InstanceStoreInfos;
    OrderedMap<int, int> PaymentInfo;
    Shared<ItemData> UseItemInfo;
    Shared<GachaDailyLimitInfo> GachaDailyDungeonInfo;
    PaymentEvent PaymentEventData;

    ApplyResult Apply() const;
    // The prototype ids of the runes among the items.
    std::vector<int> ShowRunes() const;
    static void Describe(Members<ShopBuyResponse>& m);
};

struct ShopBuyRequest
{
    static constexpr ServerUri kUri{"/shop/buy"};
    using Response = ShopBuyResponse;

    int ItemID = 0;
    std::string PlatformID;
    // Of a product paid with money: the platform store's receipt.
    std::optional<std::string> Receipt;

    static void Describe(Members<ShopBuyRequest>& m);
};

struct ShopInstanceListResponse
{
    struct InstanceStoreInfo
    {
        DateTime InitDateTime;
        int LimitCount = 0;

        static void Describe(Members<InstanceStoreInfo>& m);
    };

    OrderedMap<int, InstanceStoreInfo> StoreInfos;
    std::optional<int> PaidGem;
    std::optional<int> BonusGem;
    std::optional<int> StoreResetCount;

    void Apply() const;
    static void Describe(Members<ShopInstanceListResponse>& m);
};

// The mode is empty, or "RESET" to pay for new products.
struct ShopInstanceListRequest
{
    static constexpr ServerUri kUri{"/shop/instanceList"};
    using Response = ShopInstanceListResponse;

    std::string Mode;

    static void Describe(Members<ShopInstanceListRequest>& m);
};

// The reward cell merges it.
struct ShopAdBuyResponse
{
    struct ItemsInfo
    {
        uint64_t ID = 0;
        int ProtoID = 0;
        int Count = 0;
        int GetCount = 0;

        static void Describe(Members<ItemsInfo>& m);
    };

    struct AdBuyInfo
    {
        int ItemID = 0;
        int ItemCount = 0;
        std::vector<ItemsInfo> Items;
        int remainTime = 0;

        static void Describe(Members<AdBuyInfo>& m);
    };

    AdBuyInfo ResultInfo;

    static void Describe(Members<ShopAdBuyResponse>& m);
};

struct ShopAdBuyRequest
{
    static constexpr ServerUri kUri{"/shop/ad_buy"};
    using Response = ShopAdBuyResponse;

    uint64_t Number = 0;

    static void Describe(Members<ShopAdBuyRequest>& m);
};

struct GetEventStoreInfoResponse
{
    OrderedMap<int, EventStoreInfo> StoreInfos;
    OrderedMap<int, StoreProductData> StoreLimitInfos;

    void Apply() const;
    static void Describe(Members<GetEventStoreInfoResponse>& m);
};

struct GetEventStoreInfoRequest
{
    static constexpr ServerUri kUri{"/event/event_store_info"};
    using Response = GetEventStoreInfoResponse;
};

// The soul wished for in each class, 0 for none.
struct WishListResponse
{
    int KnightProtoId = 0;
    int AssassinProtoId = 0;
    int ArcherProtoId = 0;
    int WizardProtoId = 0;
    int ShamanProtoId = 0;
    int PriestProtoId = 0;

    static void Describe(Members<WishListResponse>& m);
};

struct WishListRequest
{
    static constexpr ServerUri kUri{"/user/wishList"};
    using Response = WishListResponse;
};

// Carries the whole list.
struct WishUpdateRequest : WishListResponse
{
    static constexpr ServerUri kUri{"/user/wishUpdate"};
    using Response = SimpleResponse;
};
} // namespace NetworkMessages
