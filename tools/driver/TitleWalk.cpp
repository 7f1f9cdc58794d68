#include "tools/driver/TitleWalk.h"

#include "core/app/GameInstance.h"
#include "engine/drive/DriveScript.h"
#include "engine/scene/Scenes.h"
#include "ui/overlays/ScreenTransitionManager.h"

namespace
{
constexpr std::string_view kPrompt = "TitleRootPanel/TouchToStart";
constexpr std::string_view kAnswers[] = {"AgreementPopup/Accept",           "LoginTypeSelectPopup/Guest",
                                         "GeneralPopup/\"Download\"",       "blockGame/Exit",
                                         "GameLanguageSelectPopup/Confirm", "PopupNoticeNew/Close"};

const DriveCommand kStartGame("start-game", "", [](Driver& player, DriveArguments&) { TitleWalk::IntoGame(player); });
} // namespace

void TitleWalk::ToPrompt(Driver& player)
{
    const auto isShown = [&](std::string_view target) { return player.IsVisible(target); };
    for (;;)
    {
        player.WaitUntil([&] { return isShown(kPrompt) || std::ranges::any_of(kAnswers, isShown); }, "the title");
        if (isShown(kPrompt))
            return;
        const std::string_view answer = *std::ranges::find_if(kAnswers, isShown);
        player.Tap(answer);
        player.WaitUntilGone(answer);
    }
}

void TitleWalk::IntoGame(Driver& player)
{
    ToPrompt(player);
    player.Tap(kPrompt);
    player.WaitUntil(
        [] {
            return Scenes::Active().Name() != "TitleScene" && !GameInstance::IsInSceneTransition() &&
                   !ScreenTransitionManager::IsRunning();
        },
        "the scene after the title");
}
