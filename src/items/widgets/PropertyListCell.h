#pragma once

#include "core/state/ItemData.h"
#include "ui/lists/RecyclingList.h"

class Label;

// A property that an item could roll.
struct PropertyOfItem
{
    Shared<ItemData> Data;
    Enumerations::ItemPropertyType Type{};
};

// Shows the range of values that the property can take on that item.
class PropertyListCell : public Recycling::CellOf<PropertyOfItem>
{
public:
    using ItemInfo = PropertyOfItem;

    static void Describe(Members<PropertyListCell>& m);

    void UpdateContent(const ItemInfo& info) override;

private:
    Ref<Label> mDescription;
};

// A list of such ranges.
class PropertyScrollView : public Recycling::RecyclingList<PropertyOfItem>
{
};
