/*
 * Walks the title by what is on the screen, not by a fixed sequence: `ToPrompt` answers one
 * question at a time until the prompt shows, and `IntoGame` then taps it and waits for the next
 * scene.
 */
#include "tools/driver/TitleWalk.h"

#include "core/app/GameInstance.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/drive/DriveScript.h"
#include "engine/scene/Scenes.h"
#include "ui/overlays/ScreenTransitionManager.h"

namespace
{
constexpr std::string_view kPrompt = "TitleRootPanel/TouchToStart";

// The download's question is told from the others by its button's words, in the language of the title.
std::vector<std::string> Answers()
{
    // Looked up at each call, since the download button's words come from the string table. When
    // two of these show at once, the first in the list is tapped.
    return {"AgreementPopup/Accept",
            "LoginTypeSelectPopup/Guest",
            "GeneralPopup/" + Driver::Text(StringTable::GetString(StringConstants::PATCH_DOWNLOAD)),
            "blockGame/Exit",
            "GameLanguageSelectPopup/Confirm",
            "PopupNoticeNew/Close"};
}

const DriveCommand kStartGame("start-game", "", [](Driver& player, DriveArguments&) { TitleWalk::IntoGame(player); });
} // namespace

void TitleWalk::ToPrompt(Driver& player)
{
    const auto isShown = [&](std::string_view target) { return player.IsVisible(target); };
    for (;;)
    {
        player.WaitUntil([&] { return isShown(kPrompt) || std::ranges::any_of(Answers(), isShown); }, "the title");
        if (isShown(kPrompt))
            return;
        // Kept in a variable, as the iterator that `find_if` returns must point into a list that
        // still lives.
        const std::vector<std::string> answers = Answers();
        const std::string answer = *std::ranges::find_if(answers, isShown);
        player.Tap(answer);
        // Otherwise the next round could find the same button still closing and tap it again.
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
