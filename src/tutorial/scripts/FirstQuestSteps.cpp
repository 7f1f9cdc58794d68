// An introduction of the quest window. Nothing in the game starts it: its lesson is never due.

#include "engine/ui/UiRect.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "social/SocialOpeners.h"
#include "social/missions/QuestPanel.h"
#include "tutorial/TutorialManager.h"

namespace
{
// The quest window keeps the sub-tab it showed last.
constexpr int kKeepSubTab = -1;

// What each step frames: in the lobby, the quests' shortcut; in the quest window, its tabs and the first achievement.
constexpr std::string_view kFramed[] = {
    {}, "Shortcuts/Quests", "Shortcuts/Quests", "Shortcuts/Quests", "Tabs/Achievements", {}, "Tabs"};
constexpr int kFirstInTheWindow = 4;
constexpr int kOnTheFirstRow = 5;

Routine FirstQuestOpen_Step_0(Ref<TutorialManager> tutorial)
{
    tutorial->SetCurrentStep(0);
    co_await tutorial->CoTextDisplay({91000}, true);
    co_await tutorial->WaitForSceneChange("MainScene");
}

template <int Step, int Text>
Routine FirstQuestOpen_Text(Ref<TutorialManager> tutorial)
{
    co_await NextFrame(); // The window lays itself out as it shows.
    if (Step < kFirstInTheWindow)
        tutorial->SetCurrentStepOn(Step, LobbyOpeners::RootPanel(), kFramed[Step]);
    else
    {
        const Ref<QuestPanel> quests = SocialOpeners::QuestPanel();
        // The rows of the achievements, whose names and goals the words leave in sight.
        const std::vector<Ref<UiRect>> rows = TutorialManager::CellsShownBy(quests, "AchievementList/Rows/List");
        // The first achievement stands for each of them.
        if (Step == kOnTheFirstRow)
            tutorial->SetCurrentStepOn(Step, rows.empty() ? nullptr : rows.front().Get(), quests, {"Tabs"});
        else
            tutorial->SetCurrentStepOn(Step, quests, kFramed[Step], {"Tabs"});
        tutorial->KeepBalloonClearOf(rows);
    }
    co_await tutorial->CoTextDisplay({Text}, true);
    co_await tutorial->WaitForNextStep();
}

Routine FirstQuestOpen_Step_4(Ref<TutorialManager> tutorial)
{
    SocialOpeners::QuestPanel()->Open(QuestTabType::Achievement, kKeepSubTab);
    co_await FirstQuestOpen_Text<4, 91003>(tutorial);
}

const TutorialManager::Steps kSteps = {
    {"FirstQuestOpen_Step_0", FirstQuestOpen_Step_0},         {"FirstQuestOpen_Step_1", FirstQuestOpen_Text<1, 91000>},
    {"FirstQuestOpen_Step_2", FirstQuestOpen_Text<2, 91001>}, {"FirstQuestOpen_Step_3", FirstQuestOpen_Text<3, 91002>},
    {"FirstQuestOpen_Step_4", FirstQuestOpen_Step_4},         {"FirstQuestOpen_Step_5", FirstQuestOpen_Text<5, 91004>},
    {"FirstQuestOpen_Step_6", FirstQuestOpen_Text<6, 91005>}};
} // namespace
