/*
 * Fills a recipe row from the item that the recipe makes. Each fill looks the item up by
 * ResultItemId and takes icon, name, level and stars from it. The selection mark comes by a
 * separate call, so it can change without the row being filled again.
 */
#include "items/crafting/MakeItemList.h"

#include "core/data/records/ItemDropProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "items/crafting/MakeItemParts.h"
#include "items/inventory/MainInventoryPanel.h"
#include "items/widgets/EquipSlot.h"
#include "items/widgets/InfoItemBase.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"
#include <charconv>

REGISTER_COMPONENT(MakeItemListCell);
REGISTER_COMPONENT(MakeItemScrollView);

using namespace OptionalParts;
using namespace MakeItemParts;

void MakeItemListCell::Describe(Members<MakeItemListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mIconSlot)).Field(NAMED(mText_Name)).Field(NAMED(mText_MinLevel));
    m.Field(NAMED(mObj_MinLevel)).Field(NAMED(mObj_Selected)).Field(NAMED(mText_RuneStar));
}

void MakeItemListCell::UpdateContent(const RecipeRef& recipe)
{
    // Rows are reused, so stars left by an earlier recipe must go before the lookup can return
    // early.
    Show(mText_RuneStar, false);
    const auto result = DataManager::Items().Find(recipe->ResultItemId);
    if (!result)
        return;
    mIconSlot->SetupProtoItem(result->ID, 0);
    mText_Name->SetText(NameOf(*result));
    // The level is read from equipment only; the else branch hides one that a reused row may still
    // show.
    if (const auto equipment = result.As<ProtoData::EquipmentItemProto>())
    {
        Show(mObj_MinLevel, true);
        mText_MinLevel->SetText(InterfaceUtility::FormatLevel(equipment->MinEquipLevel));
    }
    else
        Show(mObj_MinLevel, false);
    // A hidden rune pouch shows the level of its runes in stars.
    if (const int stars = HiddenRuneStars(*result); stars > 0)
    {
        Show(mText_RuneStar, true);
        mText_RuneStar->SetText(Stars(stars));
    }
}

void MakeItemListCell::OnSelectionUpdate(int selected)
{
    // Only the value 1 marks the row; 0 or another number clears the mark.
    Show(mObj_Selected, selected == 1);
}
