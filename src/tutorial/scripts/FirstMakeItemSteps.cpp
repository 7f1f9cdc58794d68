// The first crafting's lesson: from the lobby through the item making window. Nothing in the game starts it.

#include "items/ItemOpeners.h"
#include "items/crafting/MainMakeItemPanel.h"
#include "tutorial/TutorialManager.h"

namespace
{
template <int... Texts>
Routine TextsThenTouch(Ref<TutorialManager> tutorial)
{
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
    co_await TextsThenTouch<91202>(tutorial);
}

const TutorialManager::Steps kSteps = {
    {"FirstMakeItem_Step_0", FirstMakeItem_Step_0},  {"FirstMakeItem_Step_1", TextsThenTouch<91201>},
    {"FirstMakeItem_Step_2", FirstMakeItem_Step_2},  {"FirstMakeItem_Step_3", TextsThenTouch<91203>},
    {"FirstMakeItem_Step_4", TextsThenTouch<91204>}, {"FirstMakeItem_Step_5", TextsThenTouch<91205>},
    {"FirstMakeItem_Step_6", TextsThenTouch<91206>}, {"FirstMakeItem_Step_7", TextsThenTouch<91207, 91208, 91208>}};
} // namespace
