#include "tools/driver/LobbyLaunch.h"

#include "core/app/GameInstance.h"
#include "tools/driver/Launch.h"

namespace
{
constexpr float kStartUpSeconds = 2;
} // namespace

void LobbyLaunch::Enter(Launch& game, bool withDailyPopups)
{
    GameSaveData& save = GameInstance::GameSave();
    save.ShowDailyReward = save.ShowSpecialAccessReward = save.ShowEventPopup = save.ShowNotice = withDailyPopups;
    // A player in the lobby has passed the title, and so has accepted the terms: signing out must not ask again.
    save.AgreementShown = true;
    GameInstance::Get()->ChangeScene("MainScene");
    game.Player().RunSeconds(kStartUpSeconds);
}
