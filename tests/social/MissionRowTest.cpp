#include "core/state/DataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputGroup.h"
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

// A row in progress shows its shortcut, faded and disabled when it leads nowhere; other rows show none.
TEST_F(MissionRows, TheShortcutIsFadedExactlyWhenItLeadsNowhere)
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
        bool Faded;
    };
    for (const Case& test :
         {Case{"in progress, with a link", ProgressStatus::InProgress, MainPanelType::Quest, true, false},
          Case{"in progress, no link", ProgressStatus::InProgress, MainPanelType::None, true, true},
          Case{"reset, no link", ProgressStatus::Reset, MainPanelType::None, true, true},
          Case{"in progress, a link again", ProgressStatus::InProgress, MainPanelType::Arena, true, false},
          Case{"completed", ProgressStatus::Completed, MainPanelType::Arena, false, false}})
    {
        auto quest = MakeShared<ProtoData::QuestProto>(*DataManager::Quests().Values().front());
        quest->eQuickLink = test.Link;
        cell->UpdateContent({.ID = 1, .Step = 3, .Status = test.Status, .Record = quest});
        EXPECT_EQ(shortcut.IsActive(), test.Shown) << test.What;
        EXPECT_EQ(shortcut.Get<InputGroup>()->IsEnabled(), test.Faded) << test.What;
        EXPECT_EQ(shortcut.Get<Button>()->Interactable, test.Link != MainPanelType::None) << test.What;
    }
}
