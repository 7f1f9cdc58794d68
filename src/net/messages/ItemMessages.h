#pragma once

#include "net/Message.h"
#include "net/messages/Merges.h"
#include "net/messages/ResponseUtility.h"

namespace NetworkMessages
{
struct ItemUseResponse
{
    struct ApplyResult
    {
        RewardList Items;
        SoulList list_NewSouls;
        bool IsBoosterItem = false;
    };

    bool Result = false;
    ItemList Items;
    Shared<ItemData> UseItemInfo;
    std::vector<CardData> ModifiedCardPieces;
    SoulMap ReceivedSouls;
    std::optional<int> Gold;
    IntervalPoint BattlePoint;
    ResponseUtility::QuestMap ModifiedQuests;
    ResponseUtility::AchievementMap ModifiedAchievements;
    DateTime ExpBoosterExpire;
    DateTime CardBoosterExpire;
    DateTime ItemBoosterExpire;

    // Gold is not merged, and a stack that is used up stays stored with a count of 0.
    ApplyResult Apply() const;
    static void Describe(Members<ItemUseResponse>& m);
};

struct ItemUseRequest
{
    static constexpr ServerUri kUri{"/item/use"};
    using Response = ItemUseResponse;

    uint64_t ItemID = 0;
    int UseCount = 0;

    static void Describe(Members<ItemUseRequest>& m);
};

struct ItemOptionChangeResponse
{
    ItemList list_Items;
    ResponseUtility::QuestMap ModifiedQuests;
    ResponseUtility::AchievementMap ModifiedAchievements;

    void Apply() const;
    static void Describe(Members<ItemOptionChangeResponse>& m);
};

struct ItemOptionChangeRequest
{
    static constexpr ServerUri kUri{"/item/change_item"};
    using Response = ItemOptionChangeResponse;

    uint64_t ChangeItemID = 0;
    uint64_t MaterialID = 0;
    uint64_t moonId = 0;

    static void Describe(Members<ItemOptionChangeRequest>& m);
};

// The result is "SUCCESS" or not; either way the costs are spent. The first stack is the item after the attempt.
struct EnchantItemResponse
{
    std::string Result;
    ItemList list_Items;
    std::optional<int> Gold;
    ResponseUtility::QuestMap ModifiedQuests;
    ResponseUtility::AchievementMap ModifiedAchievements;

    void Apply() const;
    static void Describe(Members<EnchantItemResponse>& m);
};

struct EnchantItemRequest
{
    static constexpr ServerUri kUri{"/item/enchant_item"};
    using Response = EnchantItemResponse;

    uint64_t ItemID = 0;
    uint64_t MaterialID = 0;
    uint64_t MaterialID2 = 0;
    uint64_t MaterialID3 = 0;

    static void Describe(Members<EnchantItemRequest>& m);
};

struct UpgradeItemResponse
{
    struct UpgradeItemMaterialInfo
    {
        uint64_t ID = 0;
        int ProtoID = 0;
        int Count = 0;

        static void Describe(Members<UpgradeItemMaterialInfo>& m);
    };

    Shared<ItemData> Item;
    std::vector<UpgradeItemMaterialInfo> Materials;

    Shared<ItemData> CreateNewItem() const;
    static void Describe(Members<UpgradeItemResponse>& m);
};

struct UpgradeItemRequest
{
    static constexpr ServerUri kUri{"/item/upgrade_item"};
    using Response = UpgradeItemResponse;

    uint64_t ItemID = 0;

    static void Describe(Members<UpgradeItemRequest>& m);
};

struct ItemOptionLockResponse
{
    bool Result = false;
    Shared<ItemData> ModifiedItem;

    void Apply() const;
    static void Describe(Members<ItemOptionLockResponse>& m);
};

struct ItemOptionLockRequest
{
    static constexpr ServerUri kUri{"/item/lock_option"};
    using Response = ItemOptionLockResponse;

    uint64_t ItemID = 0;
    int Index = 0;

    static void Describe(Members<ItemOptionLockRequest>& m);
};

struct ItemOptionUnlockRequest
{
    static constexpr ServerUri kUri{"/item/unlock_option"};
    using Response = SimpleResponse;

    uint64_t ItemID = 0;
    int Index = 0;

    static void Describe(Members<ItemOptionUnlockRequest>& m);
};

struct MakeItemResponse
{
    struct MakeResultItem
    {
        Shared<ItemData> Item;
        bool Result = false;

        static void Describe(Members<MakeResultItem>& m);
    };

    // What is left of a material.
    struct ShowItemInfos
    {
        uint64_t Id = 0;
        int ProtoId = 0;
        int Count = 0;

        static void Describe(Members<ShowItemInfos>& m);
    };

    std::vector<MakeResultItem> ResultItems;
    OrderedMap<int, ShowItemInfos> Dic_ShowItems;
    std::optional<int> Gold;
    ResponseUtility::AchievementMap Dic_Achievement;
    ResponseUtility::QuestMap Dic_Quests;
    CardData ModifiedCardPieces;
    Shared<BaseSoulData> ReceivedSouls;

    // The crafting screen stores the items that were made.
    void ShowItemsApply() const;
    static void Describe(Members<MakeItemResponse>& m);

private:
    // A make yields a record of each try, each naming its item, or else a soul's card pieces: an answer with neither
    // is refused as it is read, so that the pipeline tells the player and nothing of it is merged.
    void OnDeserialized();
};

struct MakeItemRequest
{
    static constexpr ServerUri kUri{"/item/make_item"};
    using Response = MakeItemResponse;

    int MakeId = 0;
    int MakeCount = 0;

    static void Describe(Members<MakeItemRequest>& m);
};

struct MakeItemLimitResponse
{
    struct MakeLimitList
    {
        uint64_t protoId = 0;
        std::string strType;
        int Count = 0;
        std::string StrUpdate;

        static void Describe(Members<MakeLimitList>& m);
    };

    std::vector<MakeLimitList> EventLimitList;

    static void Describe(Members<MakeItemLimitResponse>& m);
};

struct MakeItemLimitRequest
{
    static constexpr ServerUri kUri{"/item/item_limit_list"};
    using Response = MakeItemLimitResponse;
};

struct DismantleItemResponse
{
    struct ShowItemInfos
    {
        uint64_t Id = 0;
        int ProtoId = 0;
        int TotalCount = 0;
        int GetCount = 0;
        int EquipCharId = 0;

        static void Describe(Members<ShowItemInfos>& m);
    };

    bool Result = false;
    std::vector<ShowItemInfos> List_ShowItemInfos;
    ResponseUtility::AchievementMap Dic_Achievement;
    ResponseUtility::QuestMap Dic_Quests;

    // The screens remove the dismantled stacks and store the produced ones.
    // The stacks dismantled are gone, those made hold their new counts, and the missions moved.
    void Apply(const std::vector<uint64_t>& dismantled) const;
    static void Describe(Members<DismantleItemResponse>& m);
};

struct DismantleItemRequest
{
    static constexpr ServerUri kUri{"/item/dissolve_item"};
    using Response = DismantleItemResponse;

    std::vector<uint64_t> List_ItemIds;

    static void Describe(Members<DismantleItemRequest>& m);
};

struct SellItemResponse
{
    bool Result = false;
    std::optional<int> Gold;
    int GetGold = 0;

    // The gold, and the stacks sold are gone.
    void Apply(const std::vector<uint64_t>& sold) const;
    static void Describe(Members<SellItemResponse>& m);
};

struct SellItemRequest
{
    static constexpr ServerUri kUri{"/item/sell_item"};
    using Response = SellItemResponse;

    std::vector<uint64_t> List_ItemIds;

    static void Describe(Members<SellItemRequest>& m);
};

struct ExpansionInventoryResponse
{
    bool Result = false;
    std::optional<int> PaidGem;
    std::optional<int> BonusGem;
    std::optional<int> ExpansionCount;

    void Apply() const;
    static void Describe(Members<ExpansionInventoryResponse>& m);
};

struct ExpansionInventoryRequest
{
    static constexpr ServerUri kUri{"/user/increaseInventory"};
    using Response = ExpansionInventoryResponse;
};

struct RuneUpgradeOrMixResponse
{
    bool Result = false;
    Shared<ItemData> ResultItem;
    std::optional<int> Gold;
    ResponseUtility::QuestMap ModifiedQuests;
    ResponseUtility::AchievementMap ModifiedAchievements;

    // The caller has already lowered the counts of the stacks that it sent.
    void Apply(const OrderedMap<uint64_t, int>& consumed) const;
    static void Describe(Members<RuneUpgradeOrMixResponse>& m);
};

// How many runes of each stack are consumed.
struct RuneMaterials
{
    OrderedMap<uint64_t, int> Dic_Items;

    static void Describe(Members<RuneMaterials>& m);
};

struct RuneUpgradeRequest : RuneMaterials
{
    static constexpr ServerUri kUri{"/item/up_rune"};
    using Response = RuneUpgradeOrMixResponse;
};

struct RuneMixRequest : RuneMaterials
{
    static constexpr ServerUri kUri{"/item/mix_rune"};
    using Response = RuneUpgradeOrMixResponse;
};

struct RuneMixGradeRequest : RuneMaterials
{
    static constexpr ServerUri kUri{"/item/mix_rune_grade"};
    using Response = RuneUpgradeOrMixResponse;
};

// Puts an item on a soul or takes it off. Rune slots count from 1.
struct SlotChange
{
    int SoulID = 0;
    int SlotIndex = 0;
    uint64_t ItemID = 0;

    static void Describe(Members<SlotChange>& m);
};

// The answers of these six carry nothing: once one says that it succeeded, its request's merge puts the item in the
// soul's slot or takes it out, replacing the soul's record and the record of each item whose wearer changes. An item
// that the slot held before is worn by nobody.
struct EquipItemRequest : SlotChange
{
    static constexpr ServerUri kUri{"/item/equip"};
    using Response = SimpleResponse;
    void Apply() const;
};

struct UnEquipItemRequest : SlotChange
{
    static constexpr ServerUri kUri{"/item/unequip"};
    using Response = SimpleResponse;
    void Apply() const;
};

struct EquipRuneRequest : SlotChange
{
    static constexpr ServerUri kUri{"/item/equip_rune"};
    using Response = SimpleResponse;
    void Apply() const;
};

// Taking a rune out also costs the gold of its level (`PriceRules::RuneTakeOutGold`), which the answer leaves out.
struct UnEquipRuneRequest : SlotChange
{
    static constexpr ServerUri kUri{"/item/unequip_rune"};
    using Response = SimpleResponse;
    void Apply() const;
};

struct EquipCostumeRequest : SlotChange
{
    static constexpr ServerUri kUri{"/item/equip_parts"};
    using Response = SimpleResponse;
    void Apply() const;
};

struct UnEquipCostumeRequest : SlotChange
{
    static constexpr ServerUri kUri{"/item/unequip_parts"};
    using Response = SimpleResponse;
    void Apply() const;
};
} // namespace NetworkMessages
