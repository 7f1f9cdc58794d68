#pragma once

#include "core/data/enums/CommonEnums.h"
#include "core/data/enums/ItemEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{

// What each enchant step in a range of levels costs and gives.
struct EnchantEquipmentProto
{
    struct EnchantMaterialInfo
    {
        int ID = 0;
        int NeedCount = 0;
        std::string QuickLink_Type;

        static void Describe(Members<EnchantMaterialInfo>& m);
    };

    int ID = 0;
    int ItemID = 0; // A weapon, or 0 for a row that applies by type and tier.
    Enumerations::EquipmentItemType SubType{};
    int Tier = 0;
    int EnchantMin = 0;
    int EnchantMax = 0; // Exclusive.
    int EnchantValue = 0;
    int EnchantGold = 0;
    std::vector<EnchantMaterialInfo> MaterialInfos;
    float EnchantPercent = 0; // A fraction.
    Enumerations::ProtoLockType LockType{};

    static void Describe(Members<EnchantEquipmentProto>& m);
};

// A piece of equipment as the enchant table sees it. An owned item converts to one.
struct EnchantSubject
{
    int ProtoID = 0;
    int EnchantLevel = 0;

    EnchantSubject(int protoId, int enchantLevel) : ProtoID(protoId), EnchantLevel(enchantLevel) {}

    template <class Item>
        requires requires(const Item& item) { item.EnchantLevel; }
    EnchantSubject(const Item& item) : EnchantSubject(item.ProtoID, item.EnchantLevel)
    {
    }

    template <class Item>
    EnchantSubject(const Shared<Item>& item) : EnchantSubject(*item)
    {
    }
};

// The enchant steps of every piece of equipment: its own if it is a listed weapon, else those of its type and tier.
class EnchantEquipmentProtoSet
{
public:
    using Rows = std::vector<Shared<EnchantEquipmentProto>>;
    using Materials = std::vector<EnchantEquipmentProto::EnchantMaterialInfo>;

    // The step from one enchant level to the next.
    struct EnchantInfo
    {
        int EnchantValue = 0;
        int ApplyValue = 0; // The total increase once this step is taken.
        int Gold = 0;
        float Percent = 0;
        Materials MaterialInfos;
    };
    using Steps = std::vector<EnchantInfo>;

    EnchantEquipmentProtoSet() = default;
    // Throws std::logic_error unless there are type-and-tier rows and exactly one row covers each level.
    explicit EnchantEquipmentProtoSet(const Rows& rows);

    // The rows by weapon id; the type-and-tier rows are under 0.
    const OrderedMap<int, Rows>& Dictionary() const { return mItemIdDictionary; }

    int GetEnchantLevelIndex(EnchantSubject item, bool weapon) const;
    int GetEnchantGold(EnchantSubject item) const { return NextStep(item).Gold; }
    float GetEnchantPercent(EnchantSubject item) const { return NextStep(item).Percent; }
    const Materials& GetEnchantMaterials(EnchantSubject item) const { return NextStep(item).MaterialInfos; }
    int GetEnchantCount(EnchantSubject item, int index) const { return GetEnchantMaterials(item).at(index).NeedCount; }
    // 0 once the item has reached the highest level of its tier.
    int GetEnchantItemId(EnchantSubject item, int index) const;
    int GetApplyEnchantValue(EnchantSubject item) const { return LastStep(item).ApplyValue; }
    int GetEnchantValue(EnchantSubject item) const { return LastStep(item).EnchantValue; }
    int GetUpgradeT4Gold(EnchantSubject item) const;

private:
    bool IsWeapon(EnchantSubject item) const { return mWeaponEnchants.contains(item.ProtoID); }
    const Steps& StepsOf(EnchantSubject item, bool weapon) const;
    const EnchantInfo& NextStep(EnchantSubject item) const;
    const EnchantInfo& LastStep(EnchantSubject item) const;

    OrderedMap<int, Steps> mWeaponEnchants;
    std::map<std::pair<Enumerations::EquipmentItemType, int>, Steps> mOtherEnchant;
    OrderedMap<int, Rows> mItemIdDictionary;
};

} // namespace ProtoData
