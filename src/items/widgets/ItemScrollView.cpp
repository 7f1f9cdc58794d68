/*
 * Registers the recycling list of owned items as a component.
 */
#include "items/widgets/ItemScrollView.h"

REGISTER_COMPONENT(ItemScrollView);
