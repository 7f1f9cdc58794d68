/*
 * Sets the padding and the scrolling from the row's width first, then hands the items to the base
 * list.
 */
#include "ui/lists/RewardScrollView.h"

#include "engine/scene/Template.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"

REGISTER_COMPONENT(RewardScrollView);

const Object& RewardScrollView::CellTemplate() const
{
    return cellObject ? *cellObject : Template::Require("RewardCell")->Prototype();
}

void RewardScrollView::ShowRow(std::vector<ItemRepresentation> items)
{
    // Three cells of 100 with gaps of 10 make 320; a view of 400 leaves 80, so 40 on each side.
    const float rowWidth = static_cast<float>(items.size()) * (defaultCellSize.x + spacing.x) - spacing.x;
    const float spare = GetRect().Width() - rowWidth;
    contentPadding.Left = contentPadding.Right = spare >= 0 ? spare / 2 : spacing.x;
    Scroll().Horizontal = spare < 0;
    SetCellData(std::move(items));
}
