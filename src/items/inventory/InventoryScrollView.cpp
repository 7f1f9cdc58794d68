/*
 * Picks the items that a tab lists, orders them and lays them out as square cells. GetItemData
 * filters the user's items and gives them a first order, the result becomes the list's cell data,
 * and SortByDropdown then orders those cells again by the chosen key. The sorts are stable, so
 * items that tie keep the order they came in. The layout depends on the fitted breadth and the
 * template's cell size, which are kept from frame to frame.
 */
#include "items/inventory/InventoryScrollView.h"

#include "core/log/Debug.h"
#include "engine/runtime/Format.h"
#include "engine/ui/UiRect.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/SortOrderExtension.h"
#include "ui/widgets/ItemSlot.h"

using Enumerations::CharacterType;
using Enumerations::ItemType;
using Enumerations::RuneItemType;
using namespace OptionalParts;

REGISTER_COMPONENT(InventoryScrollView);
REGISTER_COMPONENT(InventoryListCell);

namespace
{
constexpr int kOtherRank = 99;

ItemType TypeOf(const ItemData& item)
{
    return item.Proto()->eType;
}

// An item that is no rune gets -1, below a rune of level 0, so a falling order puts it after the
// runes.
int RuneLevel(const ItemData& item)
{
    const auto rune = item.ProtoAs<ProtoData::RuneItemProto>();
    return rune ? rune->Level : -1;
}

// Group 0 or less takes any rune, and a group above 4 takes none. An item that is no rune fails in
// each case.
bool InRuneGroup(const ItemData& item, int group)
{
    using enum RuneItemType;
    const auto rune = item.ProtoAs<ProtoData::RuneItemProto>();
    if (!rune || group <= 0)
        return rune != nullptr;
    static const std::array<std::vector<RuneItemType>, 4> kGroups{
        std::vector{POWER, MAGIC, CRITICALRATE, CRITICALDMG}, std::vector{MAGDEF, PHYDEF, DODGE, HEALTH},
        std::vector{SPEED, RECOVERY, DOTHEAL, PENETRATE, HITRATE}, std::vector{WATER, FIRE, TREE, EARTH}};
    return group <= 4 && std::ranges::count(kGroups[group - 1], rune->eSubType) > 0;
}

void ByRuneLevel(std::vector<Shared<ItemData>>& items)
{
    std::ranges::stable_sort(items, std::greater{}, [](const auto& item) { return RuneLevel(*item); });
}
} // namespace

// Before the layout, from the breadth of the frame before: a change of the screen's shape arranges the cells again.
void InventoryScrollView::OnLateUpdate()
{
    const float width = GetRect().Size().x;
    if (width <= 0 || width == mFittedWidth)
        return;
    // The first pass has to read the template's size here, because defaultCellSize is overwritten
    // below. Read later, it would give a grown cell as the smallest one.
    if (mFittedWidth < 0)
        mSmallestCell = std::max(defaultCellSize.x, defaultCellSize.y);
    mFittedWidth = width;
    const float room = width - contentPadding.Left - contentPadding.Right;
    // One spacing is added to the room because the last cell has no gap after it. With room 500,
    // spacing 10 and a smallest cell of 100, 510 / 110 gives 4 per line, and each cell grows to
    // 510 / 4 - 10 = 117.5. However narrow the list is, one cell stands in a line.
    const int perLine = std::max(static_cast<int>((room + spacing.x) / (mSmallestCell + spacing.x)), 1);
    const float cell = std::max((room + spacing.x) / static_cast<float>(perLine) - spacing.x, 1.f);
    const bool relayout = perLine != cellCountPerLine;
    cellCountPerLine = perLine;
    // Nothing across: the cells share the breadth, and stand as tall as they are wide.
    defaultCellSize = Vec2(0, cell);
    ReloadData(relayout, true);
}

CharacterType InventoryScrollView::IsClassFilter(const ItemData& item)
{
    if (const auto equipment = item.ProtoAs<ProtoData::EquipmentItemProto>())
        return equipment->eClassType;
    if (const auto consumable = item.ProtoAs<ProtoData::ConsumableItemProto>())
        return consumable->ClassType;
    return CharacterType::ALL;
}

int InventoryScrollView::SortItemTab(ItemType type)
{
    switch (type)
    {
    case ItemType::EQUIPMENT: return 1;
    case ItemType::RUNE: return 2;
    case ItemType::USABLE: return 3;
    case ItemType::CONSUMABLE: return 4;
    default: return kOtherRank;
    }
}

std::vector<Shared<ItemData>> InventoryScrollView::GetItemData(const ItemMap& items, ItemTabType tab, int jobIndex,
                                                               bool showEquip, int runeIndex)
{
    std::vector<Shared<ItemData>> listed;
    // Items without a prototype are dropped first, because TypeOf reads the prototype without a
    // test. Stacks with a count of 0 go too.
    for (const auto& [id, item] : items)
        if (item->Proto() && item->Count > 0)
            listed.push_back(item);
    const auto keepType = [&](ItemType type) {
        std::erase_if(listed, [type](const auto& item) { return TypeOf(*item) != type; });
    };
    switch (tab)
    {
    case ItemTabType::Equipments:
        keepType(ItemType::EQUIPMENT);
        if (!showEquip)
            std::erase_if(listed, [](const auto& item) { return item->EquippedSoulID != 0; });
        std::ranges::stable_sort(listed, {},
                                 [](const auto& item) { return SortOrderExtension::GetEquipTypeSortOrger(*item); });
        if (jobIndex >= 1 && jobIndex <= 6)
            std::erase_if(listed, [jobIndex](const auto& item) {
                const CharacterType job = IsClassFilter(*item);
                // Equipment marked ALL stays under each class: with jobIndex 3 the list holds the
                // pieces of class 3 and those marked ALL.
                return job != CharacterType::ALL && static_cast<int>(job) != jobIndex;
            });
        break;
    case ItemTabType::Runes:
        keepType(ItemType::RUNE);
        ByRuneLevel(listed);
        if (runeIndex >= 1)
            std::erase_if(listed, [runeIndex](const auto& item) { return !InRuneGroup(*item, runeIndex); });
        break;
    case ItemTabType::Usables: keepType(ItemType::USABLE); break;
    case ItemTabType::Consumables: keepType(ItemType::CONSUMABLE); break;
    case ItemTabType::All:
        // Types that SortItemTab does not rank are left out, so its switch also decides what this
        // tab can show.
        std::erase_if(listed, [](const auto& item) { return SortItemTab(TypeOf(*item)) == kOtherRank; });
        std::ranges::stable_sort(listed, [](const auto& left, const auto& right) {
            const int leftRank = SortItemTab(TypeOf(*left));
            const int rightRank = SortItemTab(TypeOf(*right));
            if (leftRank != rightRank)
                return leftRank < rightRank;
            return RuneLevel(*left) > RuneLevel(*right);
        });
        break;
    }
    return listed;
}

void InventoryScrollView::Sort(std::vector<Shared<ItemData>>& items, Enumerations::ItemSortOrder sortType,
                               bool isDescending)
{
    using enum Enumerations::ItemSortOrder;
    // Arrays compare from the first number on, so the chosen key leads and the others settle ties.
    // Sorted by tier, tier 3 grade 1 stands before tier 2 grade 5, and of two pieces of tier 3 the
    // higher grade comes first.
    const auto keys = [sortType](const Shared<ItemData>& item) {
        const int tier = item->Tier();
        const int grade = item->Grade;
        const int enchant = item->EnchantLevel;
        const int options = item->GetPropertiesCount();
        const int slot = SortOrderExtension::GetInventoryEquipSortOrger(*item);
        const int job = static_cast<int>(IsClassFilter(*item));
        switch (sortType)
        {
        case Tier: return std::array{tier, grade, enchant, options, slot, job};
        case Grade: return std::array{grade, tier, enchant, options, slot, job};
        case Enhance: return std::array{enchant, tier, grade, options, slot, job};
        default: return std::array{options, tier, grade, enchant, slot, job};
        }
    };
    const int kind = static_cast<int>(sortType);
    if (kind >= 0 && kind <= 3)
        std::ranges::stable_sort(items, std::greater{}, keys);
    if (!isDescending)
        std::ranges::reverse(items);
}

void InventoryScrollView::SortByDropdown(Enumerations::ItemSortOrder sortType, bool isDescending)
{
    std::vector<Shared<ItemData>> sorted = CellData();
    Sort(sorted, sortType, isDescending);
    CellData() = std::move(sorted);
    ReloadData(true);
}

void InventoryListCell::Describe(Members<InventoryListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mItemSlot)).Field(NAMED(mSelectedMark)).Field(NAMED(mObj_Wear));
}

void InventoryListCell::UpdateContent(const Shared<::ItemData>& item)
{
    // For the same record the cell is drawn already. OnDisable clears the record, so a cell that
    // was switched off draws again even for the same item.
    if (item == mItemData)
        return;
    mItemData = item;
    mObj_Wear->SetActive(item->EquippedSoulID != 0);
    // The bag draws equipment, consumables, runes and usable items; anything else keeps the slot's drawing.
    if (!mItemSlot->SetupBagItem(item))
        Debug::LogWarning(Format("Not Inventory ShowingItem. protoID : {0}", item->ProtoID));
}

void InventoryListCell::OnSelectionUpdate(int selected)
{
    // InventoryTabItems answers 1 for a chosen item and 0 for the rest.
    mSelectedMark->SetActive(selected == 1);
}
