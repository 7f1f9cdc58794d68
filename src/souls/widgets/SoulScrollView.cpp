/*
 * Fills a list with the player's souls, filtered by class or by element and sorted by a chosen
 * key. Both filtering overloads collect through `OwnedSoulsWithout` and sort through `Ordered`,
 * with a key function from `KeyFor` or `KeyWithinElement`. The class overload puts the souls of
 * its id list at the head, outside the sort; the element overload leaves such ids out. An empty
 * key function means that the collected order stays.
 */
#include "souls/widgets/SoulScrollView.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/stats/StatusHelper.h"
#include "ui/rules/SortOrderExtension.h"

using Enumerations::CharacterType;
using Enumerations::ElementalType;
using Souls = SoulScrollView::Souls;

REGISTER_COMPONENT(SoulScrollView);
REGISTER_COMPONENT(SoulProtoScrollView);

namespace
{
// Puts whoever can be upgraded before any number of pieces.
constexpr int kUpgradableBonus = 10000;

// The larger comes first.
using Key = std::pair<int64_t, int>;
using KeyOf = std::function<Key(const BaseSoulData&)>;

// Applies the soul's item stats to its base health, so a change of items can move it in the list.
int HealthOf(const BaseSoulData& soul)
{
    constexpr auto kHealth = Enumerations::SoulStatusType::Hp;
    return static_cast<int>(StatusHelper::ApplyItemProperty(StatusHelper::GetItemStats(soul),
                                                            StatusHelper::GetBaseStat(soul, kHealth), kHealth));
}

Key UpgradeKey(const BaseSoulData& soul, bool isUpgradable)
{
    // With 5 pieces a soul that can be upgraded gets 10005 and precedes one that cannot and has
    // 300.
    return {soul.CardPieceCount() + (isUpgradable ? kUpgradableBonus : 0), 0};
}

KeyOf ElementFirst(ElementalType element)
{
    // The comparison becomes 1 or 0: souls of the element lead in descending order and the others
    // tie behind them.
    return [element](const BaseSoulData& soul) { return Key(soul.Proto()->Elemental == element, 0); };
}

// Empty for an order without a rule.
KeyOf KeyFor(SoulSortSubOrder order)
{
    using enum SoulSortSubOrder;
    switch (order)
    {
    case GetTime: return [](const BaseSoulData& soul) { return Key(soul.GetTime, 0); };
    case BattlePower: return [](const BaseSoulData& soul) { return Key(StatusHelper::GetBattlePower(soul), 0); };
    case Grade: return [](const BaseSoulData& soul) { return Key(soul.Grade, 0); };
    case Level: return [](const BaseSoulData& soul) { return Key(soul.Level, 0); };
    // Equal health is decided by grade, before the element order that `Ordered` adds.
    case Health: return [](const BaseSoulData& soul) { return Key(HealthOf(soul), soul.Grade); };
    case Upgradable: return [](const BaseSoulData& soul) { return UpgradeKey(soul, soul.IsGradeUpgradable()); };
    case Water: return ElementFirst(ElementalType::Water);
    case Fire: return ElementFirst(ElementalType::Fire);
    case Leaf: return ElementFirst(ElementalType::Leaf);
    case Earth: return ElementFirst(ElementalType::Earth);
    }
    return {};
}

KeyOf KeyWithinElement(SoulSortSubOrder order)
{
    if (order == SoulSortSubOrder::Upgradable)
        return [](const BaseSoulData& soul) {
            return UpgradeKey(soul, soul.IsGradeUpgradable() || soul.IsSkillUpgradable());
        };
    // Depends on the order of declaration: `Water` and whatever follows it give no rule, so a new
    // order that should sort here has to stand before `Water`.
    return order < SoulSortSubOrder::Water ? KeyFor(order) : KeyOf();
}

Souls Ordered(Souls souls, const KeyOf& keyOf, bool isDescending)
{
    if (keyOf)
    {
        // A multimap keeps equal keys and adds each after its equals, so ties stay in incoming
        // order. The map runs from the largest key, hence the negated element order: 1 and 2
        // become -1 and -2, and 1 comes first.
        std::multimap<std::pair<Key, int>, Shared<BaseSoulData>, std::greater<>> byKey;
        for (const Shared<BaseSoulData>& soul : souls)
            byKey.emplace(std::pair(keyOf(*soul), -SortOrderExtension::GetElementalSortOrder(*soul)), soul);
        // Overwrites in place, which fits because the map has one entry for each soul.
        std::ranges::transform(byKey, souls.begin(), [](const auto& entry) { return entry.second; });
    }
    // Applies without a key function too, where it turns the collected order around.
    if (!isDescending)
        std::ranges::reverse(souls);
    return souls;
}

void KeepClass(Souls& souls, CharacterType charType)
{
    if (charType != CharacterType::ALL)
        std::erase_if(souls, [&](const auto& soul) { return soul->Proto()->eClassType != charType; });
}
} // namespace

void SoulScrollView::Sort(CharacterType charType, SoulSortSubOrder subOrder, bool isDescending, StageType,
                          const std::vector<int>& excludeSoulIDs)
{
    Souls souls;
    for (const int id : excludeSoulIDs)
    {
        if (const Shared<BaseSoulData> soul = ValueOr(DataManager::UserData()->AvailableSouls, id))
            souls.push_back(soul);
    }
    // The head obeys the class filter as well: a listed soul of another class does not appear.
    KeepClass(souls, charType);
    // Leaves out the ids of the head, so that no soul of the head is repeated below it.
    std::ranges::copy(SortInternal(OwnedSoulsWithout(excludeSoulIDs), charType, subOrder, isDescending),
                      std::back_inserter(souls));
    SetCellData(std::move(souls));
}

void SoulScrollView::Sort(ElementalType elementType, SoulSortSubOrder subOrder, bool isDescending,
                          const std::vector<int>& alreadyUseSouls)
{
    Souls souls = OwnedSoulsWithout(alreadyUseSouls);
    if (elementType != ElementalType::All)
        std::erase_if(souls, [&](const auto& soul) { return soul->Proto()->Elemental != elementType; });
    SetCellData(Ordered(std::move(souls), KeyWithinElement(subOrder), isDescending));
}

Souls SoulScrollView::SortInternal(Souls souls, CharacterType charType, SoulSortSubOrder subOrder, bool isDescending)
{
    KeepClass(souls, charType);
    return Ordered(std::move(souls), KeyFor(subOrder), isDescending);
}

Souls SoulScrollView::OwnedSoulsWithout(const std::vector<int>& ids) const
{
    Souls souls;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
    {
        // Records also exist for souls that the player does not have, hence `HasSoul`. One id list
        // belongs to this call, the other stays until it is replaced or cleared.
        if (soul->HasSoul() && std::ranges::count(ids, id) == 0 && std::ranges::count(_excludeSoulIds, id) == 0)
            souls.push_back(soul);
    }
    return souls;
}
