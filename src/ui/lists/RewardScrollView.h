#pragma once

#include "core/state/ItemRepresentation.h"
#include "ui/lists/RecyclingList.h"

// The list of items that reward and result popups show.
class RewardScrollView : public Recycling::RecyclingList<ItemRepresentation>
{
public:
    // For a horizontal list: a row that fits stands still in the middle, and a longer one scrolls from its start.
    void ShowRow(std::vector<ItemRepresentation> items);

private:
    // Without a cell of its own it looks the stock one up when needed, so it can be in place before the first download.
    const Object& CellTemplate() const override;
};
