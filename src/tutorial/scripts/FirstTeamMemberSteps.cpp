// A lesson for a first new team member: from the won stage's result over the next stage's team to the soul window,
// where a ring is put on. The stage result asks for it after every won stage, but it is never due, so nothing in the
// game plays it.

#include "adventure/AdventureOpeners.h"
#include "adventure/stages/MainChapterMapPanel.h"
#include "adventure/stages/PopupStageResult.h"
#include "adventure/stages/PrepareBattleDialog.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/ItemData.h"
#include "core/state/UserData.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UiRect.h"
#include "souls/SoulOpeners.h"
#include "souls/panel/ItemDetailDialogs.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/panel/SoulPageTabs.h"
#include "souls/team/TeamSettingPanel.h"
#include "tutorial/TutorialManager.h"
#include "ui/overlays/ScreenTransitionManager.h"

namespace
{
using Direction = TutorialManager::BallonDirection;
using Frame = TutorialManager::Frame;
constexpr auto kTarget = TUTORIAL_TARGET::FIRST_TEAM_MEMBER;
constexpr Vec3 kCentre{0, 0, 0};
// The soul whose equipment the lesson shows.
constexpr int kShownSoul = 203100501;
constexpr int kNoRing = -1;
// The team's leader skill and battle power, which the words over the team leave in sight.
constexpr std::string_view kLeader = "Formation/Leader";
// How long a window that the lesson opens may take to show before the lesson's own numbers stand in for its control.
constexpr float kOpeningSeconds = 5;

// What the steps hand on: the ring's place in the equipment list, and that list's tab.
struct Walk
{
    int RingIndex = kNoRing;
    Ref<SoulTabEquip> EquipTab;
};
Walk sWalk;

void Forget(TutorialManager&)
{
    sWalk = {};
}

void Point(TutorialManager& tutorial, Vec3 textBox, Vec3 position, Vec2 size, bool corner = false)
{
    tutorial.SetCurrentStepNew(kTarget, textBox, true, std::vector{position}, std::vector{size}, corner,
                               Direction::Right);
}

// One frame on a control where the screen shows it, else with the lesson's own numbers; the balloon leaves the
// window's titles in sight.
void PointAt(TutorialManager& tutorial, Vec3 textBox, const Ref<Component>& screen, std::string_view control,
             Frame fallback, bool corner = false, std::initializer_list<std::string_view> titles = {})
{
    if (const std::optional<Frame> frame = tutorial.FrameOf(screen, control))
        Point(tutorial, textBox, frame->Position, frame->Size);
    else
        Point(tutorial, textBox, fallback.Position, fallback.Size, corner);
    tutorial.KeepBalloonClearOf(screen, titles);
}

// Until the window shows and no screen change runs, or a little while has passed.
template <typename Window>
Routine UntilShown(Window window)
{
    const float until = Time::UnscaledNow() + kOpeningSeconds;
    co_await Until([window, until] {
        const auto shown = window();
        return (shown && shown->Owner().IsActiveInScene() && !ScreenTransitionManager::IsRunning()) ||
               Time::UnscaledNow() > until;
    });
    co_await NextFrame(); // The window lays itself out as it shows.
}

Ref<PrepareBattleDialog> Preparation()
{
    return AdventureOpeners::ChapterMapPanel()->PrepareBattleDialog();
}

Ref<TeamSettingPanel> Team()
{
    return SoulOpeners::TeamSettingPanel();
}

void Say(TutorialManager& tutorial, Vec3 textBox = kCentre)
{
    tutorial.SetCurrentStepNew(kTarget, textBox, false, std::nullopt, std::nullopt, false, Direction::Right);
}

// Unworn rings of the player's, of whatever soul.
bool OwnsAFreeRing()
{
    return std::ranges::any_of(DataManager::UserData()->Items, [](const auto& entry) {
        const Shared<ItemData>& item = entry.second;
        const auto ring = item->ProtoAs<ProtoData::EquipmentItemProto>();
        return ring && item->EquippedSoulID == 0 && ring->eSubType == Enumerations::EquipmentItemType::RING;
    });
}

Ref<SoulTabEquip> EquipTab()
{
    const Ref<MainSoulPanel> souls = SoulOpeners::SoulPanel();
    return dynamic_cast<SoulTabEquip*>(souls->GetSoulTab(MainSoulPanel::TabType::Equipment).Get());
}

Vec3 RingFrame(int index)
{
    switch (index)
    {
    case 0: return {68, 160, 0};
    case 1: return {198, 160, 0};
    case 2: return {328, 160, 0};
    case 3: return {-55, -93, 0};
    default: return kCentre;
    }
}

Routine EndFirstTeamTuto(Ref<TutorialManager> tutorial)
{
    co_await NextFrame();
    SoulOpeners::SoulPanel()->OnTutorialOff();
    tutorial->HideTutorial();
    SoulOpeners::TeamSettingPanel()->OnTutorialBackBtn();
}

Routine FirstTeamMember_Step_0(Ref<TutorialManager> tutorial)
{
    // The result's next-stage button, by the screen's lower right corner.
    PointAt(*tutorial, kCentre, BattleWindowLinker::Instance()->StageResultPopup(), "Next",
            {{518, -304, 0}, {200, 150}}, true);
    co_await tutorial->CoTextDisplay({91466}, false);
    co_await tutorial->WaitForNextStep();
}

Routine FirstTeamMember_Step_1(Ref<TutorialManager> tutorial)
{
    BattleWindowLinker::Instance()->StageResultPopup()->OnNextStageButton();
    // The next stage's preparation, with the button that edits its team.
    co_await UntilShown(Preparation);
    PointAt(*tutorial, kCentre, Preparation(), "TeamChooser/Edit", {{-71, 196, 0}, {200, 100}}, false,
            {"Frame/Header", "TeamSlots", "Footer/Start"});
    AnalyticsHelper::LogTutorial("team_set");
    co_await tutorial->CoTextDisplay({90301}, false);
    co_await tutorial->WaitForNextStep();
}

Routine FirstTeamMember_Step_2(Ref<TutorialManager> tutorial)
{
    Preparation()->OnTeamSettingButton();
    // The team, where its souls are placed.
    co_await UntilShown(Team);
    PointAt(*tutorial, kCentre, Team(), "Formation/Team", {{-330, -240, 0}, {656, 106}}, false, {kLeader});
    AnalyticsHelper::LogTutorial("skill_leader");
    co_await tutorial->CoTextDisplay({90302}, true);
}

Routine FirstTeamMember_Step_3(Ref<TutorialManager> tutorial)
{
    // The list of every soul of the player's.
    PointAt(*tutorial, {-129, -151, 0}, Team(), "List", {{380, 53, 0}, {513, 390}}, true, {kLeader});
    co_await tutorial->CoTextDisplay({90303}, true);
}

Routine FirstTeamMember_Step_4(Ref<TutorialManager> tutorial)
{
    // The team's souls, whose equipment the soul window shows.
    PointAt(*tutorial, kCentre, Team(), "Formation/Team/Slots", {{-415, -324, 0}, {200, 100}}, false,
            {kLeader, "List/Sorting"});
    AnalyticsHelper::LogTutorial("equip");
    co_await tutorial->CoTextDisplay({90305}, false);
    co_await tutorial->WaitForNextStep();
}

Routine FirstTeamMember_Step_5(Ref<TutorialManager> tutorial)
{
    SoulOpeners::TeamSettingPanel()->OnClickSoulDetailInfo(nullptr);
    const Ref<MainSoulPanel> souls = SoulOpeners::SoulPanel();
    souls->OnCellClickedTutoChar(kShownSoul);
    souls->RefreshTabs(static_cast<int>(MainSoulPanel::TabType::Equipment));
    if (!OwnsAFreeRing())
    {
        Say(*tutorial);
        co_await tutorial->CoTextDisplay({90310, 90312}, true);
        co_return;
    }
    sWalk.EquipTab = EquipTab();
    sWalk.RingIndex = sWalk.EquipTab ? sWalk.EquipTab->GetTutoPossibleEquipItem() : kNoRing;
    if (sWalk.RingIndex == kNoRing)
    {
        Say(*tutorial);
        co_await tutorial->CoTextDisplay({91429, 90312}, true);
        co_await EndFirstTeamTuto(tutorial);
        co_return;
    }
    // The list of what the soul may wear.
    co_await UntilShown([] { return SoulOpeners::SoulPanel(); });
    PointAt(*tutorial, {0, -263, 0}, sWalk.EquipTab, "Items", {{-86, -93, 0}, {100, 100}});
    co_await tutorial->CoTextDisplay({90306}, true);
}

Routine FirstTeamMember_Step_6(Ref<TutorialManager> tutorial)
{
    if (sWalk.RingIndex == kNoRing)
    {
        tutorial->StopAfterThisStep();
        co_await EndFirstTeamTuto(tutorial);
        co_return;
    }
    sWalk.EquipTab = EquipTab();
    const int ring = sWalk.EquipTab->GetTutoPossibleEquipItem();
    // The ring's cell where the list shows it.
    if (const Ref<UiRect> cell = TutorialManager::CellOf(sWalk.EquipTab, "Items/List", ring))
    {
        const Frame frame = tutorial->FrameOf(*cell);
        Point(*tutorial, {0, -179, 0}, frame.Position, frame.Size);
    }
    else
        Point(*tutorial, {0, -179, 0}, RingFrame(ring), {150, 150});
    co_await tutorial->CoTextDisplay({90307}, false);
    co_await tutorial->WaitForNextStep();
}

Routine FirstTeamMember_Step_7(Ref<TutorialManager> tutorial)
{
    // The ring's details open first, so that the frame stands on their equip button.
    sWalk.EquipTab->OnCellClickedTuto();
    const Ref<EquipDetailDialog> dialog = sWalk.EquipTab->SelectedEquipDialog();
    co_await UntilShown([dialog] { return dialog; });
    PointAt(*tutorial, kCentre, dialog, "Equip", {{525, 102, 0}, {246, 94}}, false, {"Info/Title"});
    AnalyticsHelper::LogTutorial("equip_ac");
    co_await tutorial->CoTextDisplay({90308}, false);
    co_await tutorial->WaitForNextStep();
}

Routine FirstTeamMember_Step_8(Ref<TutorialManager> tutorial)
{
    if (const Ref<EquipDetailDialog> dialog = sWalk.EquipTab->SelectedEquipDialog())
        dialog->OnEquipItemButton();
    Say(*tutorial);
    // The soul's page, whose battle power the ring has raised.
    tutorial->KeepBalloonClearOf(SoulOpeners::SoulPanel(), {"Pages/Page"});
    co_await tutorial->CoTextDisplay({90312}, true);
}

Routine FirstTeamMember_Step_9(Ref<TutorialManager> tutorial)
{
    co_await EndFirstTeamTuto(tutorial);
}

const TutorialManager::Steps kSteps = {{
                                           {"FirstTeamMember_Step_0", FirstTeamMember_Step_0},
                                           {"FirstTeamMember_Step_1", FirstTeamMember_Step_1},
                                           {"FirstTeamMember_Step_2", FirstTeamMember_Step_2},
                                           {"FirstTeamMember_Step_3", FirstTeamMember_Step_3},
                                           {"FirstTeamMember_Step_4", FirstTeamMember_Step_4},
                                           {"FirstTeamMember_Step_5", FirstTeamMember_Step_5},
                                           {"FirstTeamMember_Step_6", FirstTeamMember_Step_6},
                                           {"FirstTeamMember_Step_7", FirstTeamMember_Step_7},
                                           {"FirstTeamMember_Step_8", FirstTeamMember_Step_8},
                                           {"FirstTeamMember_Step_9", FirstTeamMember_Step_9},
                                       },
                                       Forget};
} // namespace
