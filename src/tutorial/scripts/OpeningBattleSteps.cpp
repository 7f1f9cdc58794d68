// The opening battle: the battle stands still while the texts teach the soul slots, the drag that orders an attack,
// and the skills.

#include "battle/fighters/BattleControllerBase.h"
#include "battle/flows/BattleManager.h"
#include "battle/model/BattleGroup.h"
#include "battle/time/BattleTimeManager.h"
#include "battle/view/cameras/BattleCameraAnimator.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "battle/view/screen/BattleSoulSlot.h"
#include "battle/view/screen/DragDropHandler.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AttributionHelper.h"
#include "tutorial/TutorialManager.h"

namespace
{
// The drag lesson shows the frame of the next step, which lies over the whole field.
constexpr int kDragLessonObject = 4;
constexpr float kSkillReadySeconds = 1;
} // namespace

const TutorialManager::Steps TutorialManager::sBattleSteps = {
    {"Battle_Step_0", &TutorialManager::Battle_Step_0},  {"Battle_Step_1", &TutorialManager::Battle_Step_1},
    {"Battle_Step_2", &TutorialManager::Battle_Step_2},  {"Battle_Step_3", &TutorialManager::Battle_Step_3},
    {"Battle_Step_4", &TutorialManager::Battle_Step_4},  {"Battle_Step_5", &TutorialManager::Battle_Step_5},
    {"Battle_Step_6", &TutorialManager::Battle_Step_6},  {"Battle_Step_7", &TutorialManager::Battle_Step_7},
    {"Battle_Step_8", &TutorialManager::Battle_Step_8},  {"Battle_Step_9", &TutorialManager::Battle_Step_9},
    {"Battle_Step_10", &TutorialManager::Battle_Step_10}};

void TutorialManager::PauseBattle()
{
    if (const Ref<BattleTimeManager> time = BattleTimeManager::Instance(); time && !mIsBattlePaused)
    {
        time->SetTempTimeScale(0, this);
        mIsBattlePaused = true;
    }
}

void TutorialManager::ResumeBattle()
{
    if (const Ref<BattleTimeManager> time = BattleTimeManager::Instance(); time && mIsBattlePaused)
        time->RemoveTempTimeScale(this);
    mIsBattlePaused = false;
}

void TutorialManager::ReleaseDragLesson()
{
    if (!std::exchange(mIsDragLessonOn, false))
        return;
    if (const Ref<BattleCameraAnimator> camera = BattleCameraAnimator::Instance())
        camera->LockCameraZoom = false;
    onInitializePotentialDrag.Clear();
    onBeginDrag.Clear();
    onDrag.Clear();
    onEndDrag.Clear();
}

Routine TutorialManager::Battle_Step_0()
{
    AnalyticsHelper::LogTutorial("start");
    AttributionHelper::TrackEvent(AttributionHelper::TokenOf("tutorial_start"));
    // The battle screen comes up on battle time, so it must be there before the battle stands still.
    co_await Until([] {
        const Ref<BattleManager> battle = BattleManager::Instance();
        return !battle || !battle->RootUIPanel() || battle->RootUIPanel()->Owner().IsActiveInScene();
    });
    PauseBattle();
    co_await CoTextDisplay({90200, 90201}, true);
}

Routine TutorialManager::Battle_Step_1()
{
    co_await CoTextDisplay({90203}, true);
}

Routine TutorialManager::Battle_Step_2()
{
    co_await CoTextDisplay({90204}, true);
}

Routine TutorialManager::Battle_Step_3()
{
    SetCurrentStep(kDragLessonObject);
    AnalyticsHelper::LogTutorial("target");
    co_await CoTextDisplay({90206}, false);

    const Ref<BattleManager> battle = BattleManager::Instance();
    if (!battle || !battle->RootUIPanel() || battle->RootUIPanel()->BattleSoulSlots().empty())
        co_return;
    const Ref<DragDropHandler> slot = battle->RootUIPanel()->BattleSoulSlots().front()->DragHandler();
    mRepeatDragLesson = false;
    mIsDragLessonOn = true;
    if (const Ref<BattleCameraAnimator> camera = BattleCameraAnimator::Instance())
        camera->LockCameraZoom = true;
    onInitializePotentialDrag.Subscribe(this, [slot](const PointerEvent& event) { slot->OnPotentialDrag(event); });
    onBeginDrag.Subscribe(this, [slot](const PointerEvent& event) { slot->OnBeginDrag(event); });
    onDrag.Subscribe(this, [slot](const PointerEvent& event) { slot->OnDrag(event); });
    onEndDrag.Subscribe(this, [this, slot](const PointerEvent& event) {
        slot->OnEndDrag(event);
        if (slot->CommandType() == DragDropHandler::COMMAND_TYPE::TARGET)
            _toNextStep = _skipTutorialAdvise = true;
        else
            mRepeatDragLesson = true;
    });

    while (!_toNextStep && !_skip)
    {
        if (std::exchange(mRepeatDragLesson, false))
            co_await CoTextDisplay({90207, 90208}, false);
        else
            co_await NextFrame();
    }
}

Routine TutorialManager::Battle_Step_4()
{
    ReleaseDragLesson();
    _skipTutorialAdvise = false;
    co_await CoTextDisplay({90209}, true);
}

Routine TutorialManager::Battle_Step_5()
{
    ResumeBattle();
    HideTutorial();
    co_await Seconds(kSkillReadySeconds);
    if (const Ref<BattleManager> battle = BattleManager::Instance(); battle && !battle->BattleGroups().empty())
    {
        for (const FighterRef& fighter : FighterList(battle->BattleGroups().front()->GetGroup(true).Controllers))
            fighter->Cooldowns.Clear();
    }
    ShowTutorial();
}

Routine TutorialManager::Battle_Step_6()
{
    PauseBattle();
    co_await CoTextDisplay({90210}, true);
}

Routine TutorialManager::Battle_Step_7()
{
    co_await CoTextDisplay({90211, 91403}, true);
}

Routine TutorialManager::Battle_Step_8()
{
    co_await CoTextDisplay({90212, 90213}, true);
}

Routine TutorialManager::Battle_Step_9()
{
    co_await CoTextDisplay({90214}, true);
}

Routine TutorialManager::Battle_Step_10()
{
    co_await CoTextDisplay({90216}, true);
    ResumeBattle();
}
