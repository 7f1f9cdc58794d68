#pragma once

#include "core/state/ItemData.h"
#include "ui/lists/RecyclingList.h"

// A list of owned items.
class ItemScrollView : public Recycling::RecyclingList<Shared<ItemData>>
{
};
