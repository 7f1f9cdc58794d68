#pragma once

#include "core/state/ItemRepresentation.h"
#include "ui/lists/RecyclingList.h"

// The list of items that reward and result popups show.
class RewardScrollView : public Recycling::RecyclingList<ItemRepresentation>
{
public:
    // For a horizontal list: a row that fits stands still in the middle, and a longer one scrolls from its start.
    // Without a cell of its own it takes the stock one now, so a list can be in place before the first download.
    void ShowRow(std::vector<ItemRepresentation> items);
};
