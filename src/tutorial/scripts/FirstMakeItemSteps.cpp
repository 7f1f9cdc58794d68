// The first crafting's lesson: from the lobby through the item making window. Nothing in the game starts it.

#include "items/ItemOpeners.h"
#include "items/crafting/MainMakeItemPanel.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "tutorial/TutorialManager.h"

namespace
{
// What each step frames: in the lobby, the forge; in the item making window, the work, the recipes, the materials,
// the item made, the craft button and the materials again.
constexpr std::string_view kFramed[] = {
    {}, "Forge", "Tab/Work", "Recipes/List", "Work/Materials", "Work/Result", "Make", "Work/Materials"};
constexpr int kFirstInTheWindow = 2;

template <int Step, int... Texts>
Routine TextsThenTouch(Ref<TutorialManager> tutorial)
{
    co_await NextFrame(); // The window lays itself out as it shows.
    if (Step < kFirstInTheWindow)
        tutorial->SetCurrentStepOn(Step, LobbyOpeners::RootPanel(), kFramed[Step]);
    else // The item made and what it takes, which the words speak of.
        tutorial->SetCurrentStepOn(
            Step, ItemOpeners::MakeItemPanel(), kFramed[Step],
            {"Recipes/Kinds", "Work/Result", "Material1", "Material2", "Material3", "Material4"});
    co_await tutorial->CoTextDisplay({Texts...}, true);
    co_await tutorial->WaitForNextStep();
}

Routine FirstMakeItem_Step_0(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({91200}, true);
    co_await tutorial->WaitForSceneChange("MainScene");
}

Routine FirstMakeItem_Step_2(Ref<TutorialManager> tutorial)
{
    ItemOpeners::MakeItemPanel()->Open();
    co_await TextsThenTouch<2, 91202>(tutorial);
}

const TutorialManager::Steps kSteps = {{"FirstMakeItem_Step_0", FirstMakeItem_Step_0},
                                       {"FirstMakeItem_Step_1", TextsThenTouch<1, 91201>},
                                       {"FirstMakeItem_Step_2", FirstMakeItem_Step_2},
                                       {"FirstMakeItem_Step_3", TextsThenTouch<3, 91203>},
                                       {"FirstMakeItem_Step_4", TextsThenTouch<4, 91204>},
                                       {"FirstMakeItem_Step_5", TextsThenTouch<5, 91205>},
                                       {"FirstMakeItem_Step_6", TextsThenTouch<6, 91206>},
                                       {"FirstMakeItem_Step_7", TextsThenTouch<7, 91207, 91208, 91208>}};
} // namespace
