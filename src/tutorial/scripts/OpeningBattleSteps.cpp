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
// How long the battle runs on, with the lesson hidden, between the two pauses before step 5 clears
// the cooldowns.
constexpr float kSkillReadySeconds = 1;

// Sets the time scale to 0 under the manager's own address as key. ResumeBattle must pass the same
// manager to take it off again. Steps 0 and 6 pause; steps 5 and 10 resume.
void PauseBattle(TutorialManager& tutorial)
{
    if (const Ref<BattleTimeManager> time = BattleTimeManager::Instance())
        time->SetTempTimeScaleTD(0, &tutorial);
}

void ResumeBattle(TutorialManager& tutorial)
{
    // Release also comes here when no pause is in force, as on a skip during step 5.
    if (const Ref<BattleTimeManager> time = BattleTimeManager::Instance())
        time->RemoveTempTimeScale(&tutorial);
}

// The drag lesson takes over the overlay's drags and the camera's zoom; it is on while it listens to the drags.
void ReleaseDragLesson(TutorialManager& tutorial)
{
    // The last of the four subscriptions serves as the flag, so a call without a drag lesson, or a
    // second one after it, leaves the camera's zoom lock alone.
    if (!tutorial.onEndDrag.HasSubscribers())
        return;
    if (const Ref<BattleCameraAnimator> camera = BattleCameraAnimator::Instance())
        camera->LockCameraZoom = false;
    tutorial.onInitializePotentialDrag.Clear();
    tutorial.onBeginDrag.Clear();
    tutorial.onDrag.Clear();
    tutorial.onEndDrag.Clear();
}

// Also on a skip, and when the lesson is reset.
void Release(TutorialManager& tutorial)
{
    // A skip can fall in either pause, with the drag lesson on or off, so both are undone whatever
    // step was running.
    ReleaseDragLesson(tutorial);
    ResumeBattle(tutorial);
}

Routine Battle_Step_0(Ref<TutorialManager> tutorial)
{
    AnalyticsHelper::LogTutorial("start");
    AttributionHelper::TrackEvent(AttributionHelper::TokenOf("tutorial_start"));
    // The battle screen comes up on battle time, so it must be there before the battle stands still.
    co_await Until([] {
        // A missing battle or battle screen ends the wait too, so the lesson can't hang here.
        const Ref<BattleManager> battle = BattleManager::Instance();
        return !battle || !battle->RootUIPanel() || battle->RootUIPanel()->Owner().IsActiveInScene();
    });
    // This pause lasts through step 4; the steps between rely on it and don't pause again.
    PauseBattle(*tutorial);
    co_await tutorial->CoTextDisplay({90200, 90201}, true);
}

Routine Battle_Step_1(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90203}, true);
}

Routine Battle_Step_2(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90204}, true);
}

Routine Battle_Step_3(Ref<TutorialManager> tutorial)
{
    tutorial->SetCurrentStep(kDragLessonObject);
    AnalyticsHelper::LogTutorial("target");
    co_await tutorial->CoTextDisplay({90206}, false);

    const Ref<BattleManager> battle = BattleManager::Instance();
    // Without a soul slot to drag the step ends before it locks the zoom or subscribes, and the
    // release in step 4 then finds nothing to undo.
    if (!battle || !battle->RootUIPanel() || battle->RootUIPanel()->BattleSoulSlots().empty())
        co_return;
    const Ref<DragDropHandler> slot = battle->RootUIPanel()->BattleSoulSlots().front()->DragHandler();
    // Set by a wrong drag.
    const auto repeat = std::make_shared<bool>(false);
    // No wait stands between this lock and the subscriptions below. ReleaseDragLesson judges by
    // onEndDrag whether there is a lock to lift, so a pause in between could leave the zoom
    // locked.
    if (const Ref<BattleCameraAnimator> camera = BattleCameraAnimator::Instance())
        camera->LockCameraZoom = true;
    TutorialManager* drags = tutorial.Get();
    // The overlay receives the drags, so each event is handed on to the first soul slot, which
    // handles it as a drag of its own.
    drags->onInitializePotentialDrag.Subscribe(drags,
                                               [slot](const PointerEvent& event) { slot->OnPotentialDrag(event); });
    drags->onBeginDrag.Subscribe(drags, [slot](const PointerEvent& event) { slot->OnBeginDrag(event); });
    drags->onDrag.Subscribe(drags, [slot](const PointerEvent& event) { slot->OnDrag(event); });
    // The handlers stay subscribed after this routine returns, until step 4 or Release clears
    // them. They therefore hold copies and the shared flag, not references to locals.
    drags->onEndDrag.Subscribe(drags, [drags, slot, repeat](const PointerEvent& event) {
        slot->OnEndDrag(event);
        // Read only after the slot has handled the end of the drag. A TARGET command completes the
        // lesson; any other result asks for the hint again.
        if (slot->CommandType() == DragDropHandler::COMMAND_TYPE::TARGET)
        {
            drags->ToNextStep();
            drags->SkipTutorialAdvise(true);
        }
        else
            *repeat = true;
    });

    // The flag is taken down before the hint starts, so a wrong drag during the hint raises it
    // anew and the hint plays once more. Two wrong drags during one hint still give a single
    // repeat.
    while (!tutorial->IsNextStepDue() && !tutorial->IsSkipped())
    {
        if (std::exchange(*repeat, false))
            co_await tutorial->CoTextDisplay({90207, 90208}, false);
        else
            co_await NextFrame();
    }
}

Routine Battle_Step_4(Ref<TutorialManager> tutorial)
{
    // Comes first, so that drags no longer reach the soul slot while this step's text shows.
    ReleaseDragLesson(*tutorial);
    tutorial->SkipTutorialAdvise(false);
    co_await tutorial->CoTextDisplay({90209}, true);
}

// Lets the battle run for a second out of the lesson's sight, then clears the cooldowns so that
// the skills are ready when step 6 stops the battle to explain them.
Routine Battle_Step_5(Ref<TutorialManager> tutorial)
{
    ResumeBattle(*tutorial);
    tutorial->HideTutorial();
    co_await Seconds(kSkillReadySeconds);
    // With no battle or no group the cooldowns are left as they are, but the lesson must still be
    // shown again below.
    if (const Ref<BattleManager> battle = BattleManager::Instance(); battle && !battle->BattleGroups().empty())
    {
        for (const FighterRef& fighter : FighterList(battle->BattleGroups().front()->GetGroup(true).Controllers))
            fighter->Cooldowns.Clear();
    }
    tutorial->ShowTutorial();
}

Routine Battle_Step_6(Ref<TutorialManager> tutorial)
{
    // The second pause, held until step 10 ends.
    PauseBattle(*tutorial);
    co_await tutorial->CoTextDisplay({90210}, true);
}

Routine Battle_Step_7(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90211, 91403}, true);
}

Routine Battle_Step_8(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90212, 90213}, true);
}

Routine Battle_Step_9(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90214}, true);
}

Routine Battle_Step_10(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({90216}, true);
    // Ends the second pause only after the last text, handing the battle back to the player.
    ResumeBattle(*tutorial);
}

const TutorialManager::Steps kSteps = {{
                                           {"Battle_Step_0", Battle_Step_0},
                                           {"Battle_Step_1", Battle_Step_1},
                                           {"Battle_Step_2", Battle_Step_2},
                                           {"Battle_Step_3", Battle_Step_3},
                                           {"Battle_Step_4", Battle_Step_4},
                                           {"Battle_Step_5", Battle_Step_5},
                                           {"Battle_Step_6", Battle_Step_6},
                                           {"Battle_Step_7", Battle_Step_7},
                                           {"Battle_Step_8", Battle_Step_8},
                                           {"Battle_Step_9", Battle_Step_9},
                                           {"Battle_Step_10", Battle_Step_10},
                                       },
                                       Release};
// A new player whose game ended in the opening battle fights it again from its start, and the lesson with it.
const TutorialManager::SavePoints kSavePoints = {"Battle_Step_0"};
} // namespace
