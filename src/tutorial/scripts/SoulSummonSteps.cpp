// The first lesson in the lobby: to the summon store, and a free summon of ten souls. The reveal records it, once the
// player keeps a draw; until then it starts again whenever the lobby comes back.

#include "tutorial/TutorialManager.h"

#include "core/app/InputUtility.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/ui/UiRect.h"

#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "store/StoreOpeners.h"
#include "store/summon/GachaRevealPanels.h"
#include "store/summon/SummonStorePanel.h"

namespace
{
using Direction = TutorialManager::BallonDirection;
constexpr Vec3 kTextBox{0, 0, 0};
// In the lobby, above its hero and below the bars along the top.
constexpr Vec3 kLobbyTextBox{0, 245, 0};
// The lobby's summon button, from the lower left corner, framed closely enough to leave the store beside it clear.
constexpr Vec3 kSummonButton{1226, -274, 0};
constexpr Vec2 kSummonButtonSize{122, 112};
// The summon store's ten-soul summon, from the centre, as it stands on a screen of the reference shape; the list
// follows the screen's shape, so the frame is put on the button itself where it can be found.
constexpr Vec3 kTenSouls{496, 125, 0};
constexpr std::string_view kProductList = "Products";
constexpr Vec2 kTenSoulsSize{214, 74};
constexpr float kRevealSeconds = 2;

// The lobby's hero, which its balloons stay off.
constexpr std::string_view kHero = "Leader";

Routine OpenGachaSoul_Step_0(Ref<TutorialManager> tutorial)
{
    tutorial->SetCurrentStepNew(TUTORIAL_TARGET::OPEN_GACHASOUL, kLobbyTextBox, false, std::nullopt, std::nullopt,
                                false, Direction::Right);
    tutorial->KeepBalloonClearOf(LobbyOpeners::RootPanel(), {kHero});
    co_await tutorial->CoTextDisplay({91490}, true);
}

Routine OpenGachaSoul_Step_1(Ref<TutorialManager> tutorial)
{
    tutorial->SetCurrentStepNew(TUTORIAL_TARGET::OPEN_GACHASOUL, kLobbyTextBox, true, std::vector{kSummonButton},
                                std::vector{kSummonButtonSize}, true, Direction::Left);
    tutorial->KeepBalloonClearOf(LobbyOpeners::RootPanel(), {kHero});
    co_await tutorial->CoTextDisplay({91491}, true);
    co_await tutorial->WaitForNextStep();
    StoreOpeners::SummonPanel()->Open(SummonStorePanel::SummonTabType::Soul);
}

Routine OpenGachaSoul_Step_2(Ref<TutorialManager> tutorial)
{
    co_await NextFrame(); // The store fills its list as it opens.
    Vec3 tenSouls = kTenSouls;
    const Ref<SummonStorePanel> store = StoreOpeners::SummonPanel();
    const Ref<Object> list = store->Owner().FindDeep(kProductList);
    if (const Ref<Object> button = list ? list->FindDeep("Buy") : nullptr)
        tenSouls = tutorial->HighlightPositionOf(*button->Get<UiRect>());
    tutorial->SetCurrentStepNew(TUTORIAL_TARGET::OPEN_GACHASOUL, kTextBox, true, std::vector{tenSouls},
                                std::vector{kTenSoulsSize}, true, Direction::Gacha);
    tutorial->KeepBalloonClearOf(store, {kProductList});
    co_await tutorial->CoTextDisplay({91494}, true);
    co_await tutorial->WaitForNextStep();
}

Routine OpenGachaSoul_Step_3(Ref<TutorialManager> tutorial)
{
    tutorial->HideTutorial();
    StoreOpeners::MultipleRandomGachaPanel()->OpenTutoGacha();
    co_await Seconds(kRevealSeconds);
    tutorial->ShowTutorial();
}

Routine OpenGachaSoul_Step_4(Ref<TutorialManager> tutorial)
{
    tutorial->SetCurrentStepNew(TUTORIAL_TARGET::OPEN_GACHASOUL, kTextBox, false, std::nullopt, std::nullopt, false,
                                Direction::Right);
    // The cards drawn, and the buttons below them.
    tutorial->KeepBalloonClearOf(StoreOpeners::MultipleRandomGachaPanel(), {"Cards", "Lesson"});
    co_await tutorial->CoTextDisplay({91496}, true);
    // The last words ask for the window's buttons. These take the first touch, even while the words are still being
    // typed, and the touch ends the words, so that the lesson is over before the window goes on.
    tutorial->LetTouchesThroughDimmer();
    RoutineHandle words = tutorial->Start(tutorial->CoTextDisplay({91497}, true));
    const ScopeGuard stopWords([words]() mutable { words.Stop(); });
    co_await NextFrame();
    co_await Until([words] { return words.IsDone() || InputUtility::AnyKeyDown(); });
    tutorial->HideTutorial();
}

const TutorialManager::Steps kSteps = {{"OpenGachaSoul_Step_0", OpenGachaSoul_Step_0},
                                       {"OpenGachaSoul_Step_1", OpenGachaSoul_Step_1},
                                       {"OpenGachaSoul_Step_2", OpenGachaSoul_Step_2},
                                       {"OpenGachaSoul_Step_3", OpenGachaSoul_Step_3},
                                       {"OpenGachaSoul_Step_4", OpenGachaSoul_Step_4}};
} // namespace
