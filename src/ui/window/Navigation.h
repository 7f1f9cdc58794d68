#pragma once

#include "core/data/enums/NavigationEnums.h"
#include "engine/runtime/OpenerSlot.h"

// How the layers below the screens send the player to a destination. The navigation hub fills it.
struct Navigation
{
    static inline OpenerSlot<void(Enumerations::MainPanelType type)> Goto{"the navigation hub"};
};
