// A walk through equipping: to the lobby, into a soul's equipment, one piece put on, and on to the next stage's
// preparation. Nothing in the game starts it: its lesson is never due and has no steps of its own name.

#include "adventure/AdventureOpeners.h"
#include "adventure/stages/MainChapterMapPanel.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/ui/UiRect.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "souls/SoulOpeners.h"
#include "souls/panel/ItemDetailDialogs.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/panel/SoulPageTabs.h"
#include "tutorial/TutorialManager.h"

namespace
{
constexpr int kShownSoul = 104100201;
constexpr int kFirstChapter = 1;
constexpr float kEquipSeconds = 0.5f;

Ref<MainSoulPanel> Souls()
{
    return SoulOpeners::SoulPanel();
}

Ref<SoulTabEquip> EquipTab()
{
    return dynamic_cast<SoulTabEquip*>(Souls()->GetSoulTab(MainSoulPanel::TabType::Equipment).Get());
}

// Words over the soul window, which leave the soul's page in sight.
template <int... Ids>
Routine Say(Ref<TutorialManager> tutorial)
{
    co_await NextFrame(); // The window lays itself out as it shows.
    tutorial->KeepBalloonClearOf(Souls(), {"Pages/Page"});
    co_await tutorial->CoTextDisplay({Ids...}, true);
}

Ref<Component> Lobby()
{
    return LobbyOpeners::RootPanel();
}

Ref<Component> SoulWindow()
{
    return Souls();
}

// The lobby's row of menus and its souls, the soul window's Equipment tab and the soul's own page, each framed where
// the screen shows it.
constexpr std::string_view kDock = "Dock";
constexpr std::string_view kSoulsButton = "Dock/Souls";
constexpr std::string_view kEquipmentTab = "PageTabs/Equipment";
constexpr std::string_view kSoulPage = "InfoTab";

template <int Step, Ref<Component> (*Screen)(), const std::string_view* Control, int Text>
Routine TextThenTouch(Ref<TutorialManager> tutorial)
{
    co_await NextFrame(); // The window lays itself out as it shows.
    // Over the soul window the words leave the soul's page in sight.
    tutorial->SetCurrentStepOn(Step, Screen(), *Control, {"Pages/Page"});
    co_await tutorial->CoTextDisplay({Text}, false);
    co_await tutorial->WaitForNextStep();
}

// The first item of the equipment list, which the next step selects.
Routine EquipItem_Step_8(Ref<TutorialManager> tutorial)
{
    co_await NextFrame();
    const Ref<SoulTabEquip> tab = EquipTab();
    tutorial->SetCurrentStepOn(8, TutorialManager::CellOf(tab, "Items/List", 0).Get(), Souls());
    co_await tutorial->CoTextDisplay({90308}, false);
    co_await tutorial->WaitForNextStep();
}

Routine EquipItem_Step_0(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90300, 90301}, true);
    co_await tutorial->WaitForSceneChange("MainScene");
}

Routine EquipItem_Step_3(Ref<TutorialManager> tutorial)
{
    Souls()->Open();
    co_await Say<90303>(tutorial);
}

Routine EquipItem_Step_6(Ref<TutorialManager> tutorial)
{
    Souls()->OpenWithTab(static_cast<int>(MainSoulPanel::TabType::Equipment));
    Souls()->OnCellClickedTutoChar(kShownSoul);
    co_await Say<90306>(tutorial);
}

Routine EquipItem_Step_9(Ref<TutorialManager> tutorial)
{
    if (const Ref<SoulTabEquip> tab = EquipTab())
        tab->OnCellClicked(0);
    co_await Say<90309>(tutorial);
}

Routine EquipItem_Step_10(Ref<TutorialManager> tutorial)
{
    co_await Say<90310>(tutorial);
    co_await tutorial->WaitForAnyKey();
}

Routine EquipItem_Step_11(Ref<TutorialManager> tutorial)
{
    // The selected item's Equip, below its name.
    const Ref<SoulTabEquip> tab = EquipTab();
    tutorial->SetCurrentStepOn(11, tab ? tab->SelectedEquipDialog() : nullptr, "Equip", {"Info/Title"});
    co_await tutorial->CoTextDisplay({90311}, true);
    co_await tutorial->WaitForNextStep();
}

Routine EquipItem_Step_12(Ref<TutorialManager> tutorial)
{
    const Ref<SoulTabEquip> tab = EquipTab();
    if (const Ref<EquipDetailDialog> dialog = tab ? tab->SelectedEquipDialog() : nullptr)
        dialog->OnEquipItemButton();
    co_await Seconds(kEquipSeconds);
    tutorial->SetCurrentStepOn(12, Souls(), kSoulPage);
    co_await tutorial->CoTextDisplay({90312}, true);
    co_await tutorial->WaitForNextStep();
}

Routine EquipItem_Step_13(Ref<TutorialManager>)
{
    Souls()->OnBackButton();
    const Ref<MainChapterMapPanel> map = AdventureOpeners::ChapterMapPanel();
    map->OpenChapter(kFirstChapter, Enumerations::StageDifficulty::Hell);
    if (const int next = TutorialManager::NextStageIndex(GameInstance::GameSave().NextStageID); next != 0)
        map->OpenPrepareBattle(next);
    co_return;
}

const TutorialManager::Steps kSteps = {{"EquipItem_Base_0", EquipItem_Step_0},
                                       {"EquipItem_Step_0", EquipItem_Step_0},
                                       {"EquipItem_Step_1", TextThenTouch<1, Lobby, &kDock, 90313>},
                                       {"EquipItem_Step_2", TextThenTouch<2, Lobby, &kSoulsButton, 90302>},
                                       {"EquipItem_Step_3", EquipItem_Step_3},
                                       {"EquipItem_Step_4", Say<90304>},
                                       {"EquipItem_Step_5", TextThenTouch<5, SoulWindow, &kEquipmentTab, 90305>},
                                       {"EquipItem_Step_6", EquipItem_Step_6},
                                       {"EquipItem_Step_7", Say<90307>},
                                       {"EquipItem_Step_8", EquipItem_Step_8},
                                       {"EquipItem_Step_9", EquipItem_Step_9},
                                       {"EquipItem_Step_10", EquipItem_Step_10},
                                       {"EquipItem_Step_11", EquipItem_Step_11},
                                       {"EquipItem_Step_12", EquipItem_Step_12},
                                       {"EquipItem_Step_13", EquipItem_Step_13}};
} // namespace
