/*
 * Fills the panels for the chosen recipe: one shows the item to be made, another holds a row per
 * material with held against needed amounts. The static checks work out from the held stacks
 * whether a recipe can be paid for and how many can be made at once. MakeItemTabMaterialInfo::Open
 * stores the result, recipe and count and passes them to the rows. A click on a row runs CoGetWay,
 * which follows the link that the row's Setup stored and then calls Open again with the stored
 * values to refresh the amounts.
 */
#include "items/crafting/MakeItemTabs.h"

#include "adventure/AdventureOpeners.h"
#include "core/data/records/ItemDropProto.h"
#include "core/state/DataManager.h"
#include "core/state/ItemStacks.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "items/ItemOpeners.h"
#include "items/crafting/MakeItemParts.h"
#include "items/crafting/PopupMakeItemDropInfo.h"
#include "items/inventory/MainInventoryPanel.h"
#include "items/widgets/EquipSlot.h"
#include "items/widgets/InfoItemBase.h"
#include "shell/ShellOpeners.h"
#include "store/StoreOpeners.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/window/Navigation.h"
#include <charconv>

REGISTER_COMPONENT(MakeItemTabItemInfo);
REGISTER_COMPONENT(MakeItemMaterialInfo);
REGISTER_COMPONENT(MakeItemTabMaterialInfo);

using Enumerations::MainPanelType;
using Enumerations::MakeItemType;
using ProtoData::RecipeProto;
using namespace OptionalParts;
using namespace MakeItemParts;

namespace
{
// Counts the stack that the lookup returns for this prototype, or 0 when there is none, so callers
// need no null check.
int Held(int protoId)
{
    const auto stack = ItemStacks::FirstWithAny(protoId);
    return stack ? stack->Count : 0;
}
} // namespace

void MakeItemTabItemInfo::Describe(Members<MakeItemTabItemInfo>& m)
{
    m.Field(NAMED(mIconSlot)).Field(NAMED(mText_ItemName)).Field(NAMED(mText_ItemDesc)).Field(NAMED(mText_RuneStar));
}

void MakeItemTabItemInfo::Open(const Shared<ProtoData::ItemProto>& result, int count)
{
    mIconSlot->Owner().SetActive(result != nullptr);
    // Hidden first for every item, so stars from an earlier recipe don't linger; the hidden rune
    // branch below is the one place that shows them again.
    Show(mText_RuneStar, false);
    if (!result)
    {
        mText_ItemName->SetText({});
        mText_ItemDesc->SetText({});
        return;
    }
    mIconSlot->SetupProtoItem(result->ID, count);
    mText_ItemName->SetText(NameOf(*result));
    if (const auto costume = result.As<ProtoData::CostumeItemProto>())
    {
        std::vector<std::string> lines;
        for (const auto& [type, value] : costume->MainProperties)
            if (type != Enumerations::ItemPropertyType::None)
                lines.push_back(DescriptionStringHelper::BuildPropertyString(type, value));
        // The leading newline adds to the one from Join, which leaves a blank line between the
        // property lines and the description.
        lines.push_back("\n" + StringTable::GetString(result->iDescription));
        mText_ItemDesc->SetText(Strings::Join(lines, "\n"));
    }
    else if (const auto usable = result.As<ProtoData::UsableItemProto>();
             usable && usable->eSubType == Enumerations::UsableItemType::HIDDENRUNEGACHA)
    {
        Show(mText_RuneStar, true);
        mText_RuneStar->SetText(Stars(HiddenRuneStars(*result)));
        mText_ItemDesc->SetText(StringTable::GetString(result->iDescription));
    }
    else if (const auto equipment = result.As<ProtoData::EquipmentItemProto>())
        mText_ItemDesc->SetText(DescriptionStringHelper::BuildPropertyString(
            equipment->MainPropertyType, static_cast<float>(equipment->MainPropertyRollMin),
            static_cast<float>(equipment->MainPropertyRollMax)));
    else
        mText_ItemDesc->SetText(StringTable::GetString(result->iDescription));
}

void MakeItemMaterialInfo::Describe(Members<MakeItemMaterialInfo>& m)
{
    m.Field(NAMED(mIconSlot)).Field(NAMED(mText_Name)).Field(NAMED(mText_AvailableCount));
}

void MakeItemMaterialInfo::Setup(const RecipeProto::ItemInfo& place, const Shared<ProtoData::ItemProto>& result,
                                 int count)
{
    // An ID of 0 marks an unused material place. Its row is hidden before the table lookup, so no
    // prototype is sought for it.
    if (place.ID == 0)
        return Owner().SetActive(false);
    Owner().SetActive(true);
    ItemProtoData = result;
    MaterialId = place.ID;
    const auto material = DataManager::Items()[place.ID];
    mIconSlot->SetupProtoItem(place.ID, 0);
    if (const auto consumable = material.As<ProtoData::ConsumableItemProto>())
        QuickLink = consumable->QuickLink;
    mText_Name->SetText(NameOf(*material));
    const int held = Held(place.ID);
    // Multiplied in 64 bits so that a large count times a large requirement can't overflow an int.
    // For 3 items at 20 each, with 45 held, the label gets 45 and 60.
    const int64_t needed = static_cast<int64_t>(count) * place.Count;
    mText_AvailableCount->SetText(
        Format("{0} / {1}", InterfaceUtility::FormatCurrency(held), InterfaceUtility::FormatCurrency(needed)));
    mText_AvailableCount->SetColor(InterfaceUtility::SetColorByCondition(held, static_cast<int>(needed)));
}

// An unused place counts as met, so it never blocks a recipe. Otherwise the whole batch must be
// covered: 3 items at 20 each pass with 60 held and fail with 59.
bool MakeItemMaterialInfo::CheckItems(const RecipeProto::ItemInfo& place, int count)
{
    return place.ID == 0 || static_cast<int64_t>(Held(place.ID)) >= static_cast<int64_t>(count) * place.Count;
}

int MakeItemMaterialInfo::ReturnMaxItems(const RecipeProto::ItemInfo& place, MakeItemType tab)
{
    // Higher than both batch caps, so an unused place never lowers the minimum that the tab takes
    // over all places.
    if (place.ID == 0)
        return 9999;
    const int held = Held(place.ID);
    // With nothing held the answer is still 1, as it is when the stack is too small for a single
    // item. The result is therefore a batch size to offer, not proof that the recipe can be paid
    // for; CheckItems answers that.
    if (held == 0)
        return 1;
    const int largest = tab == MakeItemType::Etc ? MAX_CONSUMEABLE_ITEM_COUNT : MAX_EQUIP_ITEM_COUNT;
    int counts = 0;
    // Counts the batch sizes up to the cap that the stack covers. With 25 held and 10 needed each,
    // sizes 1 and 2 pass and 3 needs 30, so the result is 2.
    for (int k = 1; k <= largest; ++k)
        if (held >= static_cast<int64_t>(k) * place.Count)
            ++counts;
    return std::max(counts, 1);
}

void MakeItemTabMaterialInfo::Describe(Members<MakeItemTabMaterialInfo>& m)
{
    m.Field(NAMED(mMaterials)).Action(NAMED(OnClickGetWay));
}

void MakeItemTabMaterialInfo::Open(const Shared<ProtoData::ItemProto>& result, const RecipeRef& recipe, int count)
{
    // Without a result or recipe the rows are hidden and the stored values stay as they were.
    if (!result || !recipe)
    {
        for (const auto& row : mMaterials)
            row->Owner().SetActive(false);
        return;
    }
    mItemProto = result;
    mItemRecipe = recipe;
    mItemCount = count;
    // Stops at the shorter of the two lists, so a recipe with more materials than the window has
    // rows doesn't index past the end.
    for (int index = 0; index < std::ssize(recipe->NeedItems) && index < std::ssize(mMaterials); ++index)
        mMaterials[index]->Setup(recipe->NeedItems[index], result, count);
}

// The scarcest material decides, then the making limit may lower it further. If materials allow 4,
// the limit is 5 and 3 are already made, the result is 2. A limit of 0 or less means no limit, and
// a recipe without material places leaves the largest int.
int MakeItemTabMaterialInfo::ReturnMaxItems(const RecipeProto& recipe, MakeItemType tab, int madeCount)
{
    int most = std::numeric_limits<int>::max();
    for (const auto& place : recipe.NeedItems)
        most = std::min(most, MakeItemMaterialInfo::ReturnMaxItems(place, tab));
    if (recipe.MakeLimitCnt > 0 && recipe.MakeLimitCnt - madeCount < most)
        most = recipe.MakeLimitCnt - madeCount;
    return most;
}

Routine MakeItemTabMaterialInfo::CoGetWay(int row)
{
    // The row number comes from the click action, so it is checked against the list, and a hidden
    // row is ignored because its stored material isn't the one on show.
    if (row < 0 || row >= std::ssize(mMaterials) || !mMaterials[row]->Owner().IsActive())
        co_return;
    const Ref<MakeItemMaterialInfo> material = mMaterials[row];
    const bool hub = ShellOpeners::HasHub();
    const std::string& link = material->QuickLink;
    // Links that need the hub test for it in their own condition. Without a hub they fall through
    // to the drop list, as an empty or unknown link does.
    if (link == "Inventory" && hub)
        co_await ItemOpeners::InventoryPanel()->Open();
    else if (link == "DISPATCH")
        Navigation::Goto(MainPanelType::Dispatch);
    else if (link == "INFINITY")
        Navigation::Goto(MainPanelType::TowerofDawn);
    else if (link == "PACKAGE" && hub)
        StoreOpeners::OpenStore(Enumerations::StoreDisplayAreaType::PACKAGE);
    else if (link == "WorldMap" && hub)
    {
        AdventureOpeners::OpenWorldMap();
        co_await NextFrame();
    }
    else
        co_await DropInfoPopup()->Open(material->ItemProtoData, material->MaterialId);
    // The trip may have changed what is held, so the rows are filled again from the stored recipe.
    // Links that are not awaited reach this at once.
    if (mItemRecipe)
        Open(mItemProto, mItemRecipe, mItemCount);
}
