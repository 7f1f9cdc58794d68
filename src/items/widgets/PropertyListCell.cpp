/*
 * Shows the range of values that a property can take on an item, looked up by the item's grade,
 * the property's type and the item's tier.
 */
#include "items/widgets/PropertyListCell.h"

#include "core/state/DataManager.h"
#include "engine/ui/Label.h"
#include "ui/format/DescriptionStringHelper.h"

REGISTER_COMPONENT(PropertyListCell);
REGISTER_COMPONENT(PropertyScrollView);

void PropertyListCell::Describe(Members<PropertyListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mDescription));
}

void PropertyListCell::UpdateContent(const ItemInfo& info)
{
    const auto row = DataManager::ItemProperties().at(info.Data->Grade)[info.Type];
    // Tiers count from 1 and the list from 0, so tier 3 reads entry 2.
    const std::vector<float>& values = row->ValueByTier.at(info.Data->Tier() - 1).ValueByLevel;
    // The first and last levels give the ends of the range; a single level gives the same value
    // twice.
    const float lowest = values.at(0);
    mDescription->SetText(DescriptionStringHelper::BuildPropertyString(info.Type, lowest, values.back()));
}
