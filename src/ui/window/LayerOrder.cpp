/*
 * Turns a rank given in a template into the sort order of the object's drawing layer.
 */
#include "ui/window/LayerOrder.h"

#include "engine/ui/DrawLayer.h"

REGISTER_COMPONENT(LayerOrder);

void LayerOrder::Describe(Members<LayerOrder>& m)
{
    m.Requires<DrawLayer>().Setter("rank", &LayerOrder::SetRank);
}

void LayerOrder::SetRank(LayerRank rank)
{
    Get<DrawLayer>()->SortOrder = static_cast<int>(rank);
}
