// A lesson that leads back to the lobby and into the practice battles. The practice popup asks for it as it opens,
// but the lesson is never due there, so nothing in the game plays it.

#include "adventure/AdventureOpeners.h"
#include "adventure/stages/PracticePopup.h"
#include "core/app/GameInstance.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiRect.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "tutorial/TutorialManager.h"
#include "ui/overlays/ScreenTransitionManager.h"

namespace
{
constexpr std::string_view kMainScene = "MainScene";

Routine PracticeBattle_Step_0(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({91200}, true);
    co_await tutorial->WaitForSceneChange(std::string(kMainScene));
}

Routine PracticeBattle_Step_1(Ref<TutorialManager> tutorial)
{
    tutorial->MoveToMainLobby();
    // Loading the lobby again under the lesson would take its step away.
    if (Scenes::Active().Name() != kMainScene)
        GameInstance::Get()->ChangeSceneAsync(std::string(kMainScene));
    // The PvP button, under which the practice battles are.
    co_await While(ScreenTransitionManager::IsRunning);
    co_await NextFrame();
    tutorial->SetCurrentStepOn(1, LobbyOpeners::RootPanel(), "Contents/PvP");
    co_await tutorial->CoTextDisplay({91301}, true);
    co_await tutorial->WaitForNextStep();
}

// The popup's title, which says what it is for, and the team that will fight.
constexpr std::initializer_list<std::string_view> kPopupTitle = {"Frame/Header/Title", "Teams", "Edit", "Souls"};

// The part of the practice popup that a step frames, by the step's number.
enum class Framed
{
    Opponent = 2,
    Team = 3,
    Start = 4,
};

// The opponent's level and element, side by side in one row: the row of the level's field and its buttons, and the
// element beside it. The souls' slots have levels of their own.
Ref<UiRect> Opponent(const Ref<PracticePopup>& popup)
{
    Ref<UiRect> found;
    const std::function<void(Object&)> visit = [&](Object& object) {
        if (found || !object.IsActiveInScene())
            return;
        if (object.Find("Level") && object.Find("Down") && object.Find("Up") && object.Parent())
            found = object.Parent()->Get<UiRect>();
        for (const Ref<Object>& child : object.Children())
            visit(*child);
    };
    visit(popup->Owner());
    return found;
}

template <int Text, Framed Part>
Routine PracticeBattle_Step(Ref<TutorialManager> tutorial)
{
    if (Part == Framed::Opponent)
        LobbyOpeners::RootPanel()->OnClickPractice();
    co_await NextFrame(); // The popup lays itself out as it shows.
    const Ref<PracticePopup> popup = AdventureOpeners::PracticePopup();
    // It grows into place: the frame measures it once it stands still.
    const Ref<Animator> opening = popup ? popup->Get<Animator>() : nullptr;
    co_await Until([opening] { return !opening || !opening->Owner().IsActiveInScene() || opening->IsFinished(); });
    const int step = static_cast<int>(Part);
    if (!popup)
        tutorial->SetCurrentStep(step);
    else if (Part == Framed::Opponent)
        tutorial->SetCurrentStepOn(step, Opponent(popup).Get(), popup, kPopupTitle);
    else
        tutorial->SetCurrentStepOn(step, popup, Part == Framed::Team ? "Edit" : "Start", kPopupTitle);
    co_await tutorial->CoTextDisplay({Text}, true);
    co_await tutorial->WaitForNextStep();
}

Routine PracticeBattle_Step_5(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({91306}, true);
}

const TutorialManager::Steps kSteps = {{"PracticeBattle_Step_0", PracticeBattle_Step_0},
                                       {"PracticeBattle_Step_1", PracticeBattle_Step_1},
                                       {"PracticeBattle_Step_2", PracticeBattle_Step<91304, Framed::Opponent>},
                                       {"PracticeBattle_Step_3", PracticeBattle_Step<91305, Framed::Team>},
                                       {"PracticeBattle_Step_4", PracticeBattle_Step<91306, Framed::Start>},
                                       {"PracticeBattle_Step_5", PracticeBattle_Step_5}};
} // namespace
