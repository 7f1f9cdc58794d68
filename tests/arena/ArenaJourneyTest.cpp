#include "arena/MainArenaPanel.h"
#include "core/state/ArenaData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "devserver/Server.h"

namespace
{
class ArenaJourney : public LobbyFixture
{
protected:
    ArenaJourney() : LobbyFixture("veteran") {}

    static MainArenaPanel& Window() { return *MainWindowLinker::Instance()->ArenaPanel(); }

    void Shots(const std::string& name)
    {
        for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)})
        {
            Player.Resize(width, height);
            Player.RunFrames(2);
            Shot(fmt::format("{}-{}x{}", name, width, height));
        }
        Player.Resize(1280, 720);
        Player.RunFrames(2);
    }

    void OpenFromLobby()
    {
        EnterLobby();
        Player.Tap("PvP");
        Player.Tap("PVPSubMenu/Arena");
        Player.Wait("MainArenaPanel/Players/ArenaRankingListCell");
    }
};
} // namespace

TEST_F(ArenaJourney, OpensFromTheLobby)
{
    OpenFromLobby();
    Shots("arena-players");
    Player.Tap("UserInfo/Team/EditTeam");
    Player.Tap("PanelTeamSetting/Auto");
    Player.Tap("PanelTeamSetting/Back");
    Player.Wait("UserInfo/Team/Slots/Place1/Soul/Card");
    Player.Tap("MainTabs/Nations");
    Player.Wait("NationList/ArenaWorldRankingListCell");
    Player.Tap("NationList/ArenaWorldRankingListCell[1]/Choose");
    Shots("arena-nations");
    Player.Tap("Start/StartBattle");
    Player.Wait("PopupArenaLoading/Top/VS");
    Player.RunSeconds(0.8f);
    Shots("arena-versus");
    Player.Wait("BattleHudCanvas", 60);
    Player.RunSeconds(12);
    Shots("arena-battle");
    Player.Wait("PopupArenaResult/Buttons/Rematch", 400);
    Shots("arena-result");
}
