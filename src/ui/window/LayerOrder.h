#pragma once

#include "engine/scene/Object.h"

// What draws over what, and takes the touches first; the lowest first. Screens leave their layer's order alone, or stay
// below `Story`. An open drop-down list has the order 20000.
enum class LayerRank
{
    Story = 1000,
    TutorialOverlay = 2000,
    Loading = 3000,
    // The download puzzle is the global popup's neighbour, but must not hide a question of the download.
    Puzzle = 3500,
    // Above the tutorial and the loading screen, so that a failed request can always be answered.
    RewardPopup = 4000,
    GeneralPopup = 4100,
    GlobalPopup = 4200,
    ToolTip = 21000,
    Transition = 22000,
    Banner = 23000,
    Toast = 24000,
    InputBlocker = 25000,
    PowerSave = 26000,
    TouchBurst = 27000,
    Console = 28000,
};
ENUM_NAMES(LayerRank, Story, TutorialOverlay, Loading, Puzzle, RewardPopup, GeneralPopup, GlobalPopup, ToolTip,
           Transition, Banner, Toast, InputBlocker, PowerSave, TouchBurst, Console)

// Gives its layer one of those orders: `<Layer component="LayerOrder" rank="Toast">`.
class LayerOrder : public Component
{
public:
    static void Describe(Members<LayerOrder>& m);

    void SetRank(LayerRank rank);
};
