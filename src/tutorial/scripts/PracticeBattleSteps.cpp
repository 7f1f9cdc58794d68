// A lesson that leads back to the lobby and into the practice battles. The practice popup asks for it as it opens,
// but the lesson is never due there, so nothing in the game plays it.

#include "core/app/GameInstance.h"
#include "engine/scene/Scenes.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "tutorial/TutorialManager.h"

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
    co_await tutorial->CoTextDisplay({91301}, true);
    co_await tutorial->WaitForNextStep();
}

template <int Text, bool OpensThePopup>
Routine PracticeBattle_Step(Ref<TutorialManager> tutorial)
{
    if (OpensThePopup)
        LobbyOpeners::RootPanel()->OnClickPractice();
    co_await tutorial->CoTextDisplay({Text}, true);
    co_await tutorial->WaitForNextStep();
}

Routine PracticeBattle_Step_5(Ref<TutorialManager> tutorial)
{
    co_await tutorial->CoTextDisplay({91306}, true);
}

const TutorialManager::Steps kSteps = {{"PracticeBattle_Step_0", PracticeBattle_Step_0},
                                       {"PracticeBattle_Step_1", PracticeBattle_Step_1},
                                       {"PracticeBattle_Step_2", PracticeBattle_Step<91304, true>},
                                       {"PracticeBattle_Step_3", PracticeBattle_Step<91305, false>},
                                       {"PracticeBattle_Step_4", PracticeBattle_Step<91306, false>},
                                       {"PracticeBattle_Step_5", PracticeBattle_Step_5}};
} // namespace
