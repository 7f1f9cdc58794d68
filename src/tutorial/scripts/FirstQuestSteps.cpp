// An introduction of the quest window. Nothing in the game starts it: its lesson is never due.

#include "social/SocialOpeners.h"
#include "social/missions/QuestPanel.h"
#include "tutorial/TutorialManager.h"

namespace
{
// The quest window keeps the sub-tab it showed last.
constexpr int kKeepSubTab = -1;

Routine FirstQuestOpen_Step_0(Ref<TutorialManager> tutorial)
{
    tutorial->SetCurrentStep(0);
    co_await tutorial->CoTextDisplay({91000}, true);
    co_await tutorial->WaitForSceneChange("MainScene");
}

template <int Text>
Routine FirstQuestOpen_Text(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({Text}, true);
    co_await tutorial->WaitForNextStep();
}

Routine FirstQuestOpen_Step_4(Ref<TutorialManager> tutorial)
{
    SocialOpeners::QuestPanel()->Open(QuestTabType::Achievement, kKeepSubTab);
    co_await FirstQuestOpen_Text<91003>(tutorial);
}

const TutorialManager::Steps kSteps = {
    {"FirstQuestOpen_Step_0", FirstQuestOpen_Step_0},      {"FirstQuestOpen_Step_1", FirstQuestOpen_Text<91000>},
    {"FirstQuestOpen_Step_2", FirstQuestOpen_Text<91001>}, {"FirstQuestOpen_Step_3", FirstQuestOpen_Text<91002>},
    {"FirstQuestOpen_Step_4", FirstQuestOpen_Step_4},      {"FirstQuestOpen_Step_5", FirstQuestOpen_Text<91004>},
    {"FirstQuestOpen_Step_6", FirstQuestOpen_Text<91005>}};
} // namespace
