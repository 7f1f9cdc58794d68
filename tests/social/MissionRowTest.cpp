/*
 * Gives one list cell five missions in turn and checks its shortcut, which shows for missions in
 * progress or reset and can be pressed only when the mission has a link. The cell is reused, so
 * each case also proves that nothing is left from the one before.
 */
#include "core/state/DataManager.h"
#include "engine/ui/Button.h"
#include "social/missions/QuestPanel.h"
#include "tests/support/game/ScreenFixture.h"

using Enumerations::MainPanelType;
using Enumerations::ProgressStatus;

namespace
{
class MissionRows : public ScreenFixture
{
};
} // namespace

// A row in progress shows its shortcut, disabled when it leads nowhere; other rows show none.
TEST_F(MissionRows, TheShortcutIsDisabledExactlyWhenItLeadsNowhere)
{
    const Ref<QuestListCell> cell = Make<QuestListCell>("QuestListCell");
    cell->Owner().SetActive(true);
    Object& shortcut = *cell->Owner().FindDeep("Go");
    struct Case
    {
        const char* What;
        ProgressStatus Status;
        MainPanelType Link;
        bool Shown;
    };
    // A link follows two cases without one, so the button must become usable again.
    for (const Case& test : {Case{"in progress, with a link", ProgressStatus::InProgress, MainPanelType::Quest, true},
                             Case{"in progress, no link", ProgressStatus::InProgress, MainPanelType::None, true},
                             Case{"reset, no link", ProgressStatus::Reset, MainPanelType::None, true},
                             Case{"in progress, a link again", ProgressStatus::InProgress, MainPanelType::Arena, true},
                             Case{"completed", ProgressStatus::Completed, MainPanelType::Arena, false}})
    {
        auto quest = MakeShared<ProtoData::QuestProto>(*DataManager::Quests().Values().front());
        // The link is changed on a copy, which leaves the shared table record untouched.
        quest->eQuickLink = test.Link;
        cell->UpdateContent({.ID = 1, .Step = 3, .Status = test.Status, .Record = quest});
        EXPECT_EQ(shortcut.IsActive(), test.Shown) << test.What;
        // Holds even for the completed row, whose shortcut is hidden.
        EXPECT_EQ(shortcut.Get<Button>()->Interactable, test.Link != MainPanelType::None) << test.What;
    }
}
