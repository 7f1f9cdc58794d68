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
    GameInstance::Get()->ChangeScene("MainScene");
    game.Player().RunSeconds(kStartUpSeconds);
}
