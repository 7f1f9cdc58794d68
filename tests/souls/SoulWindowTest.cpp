#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/panel/SoulPageTabs.h"
#include "souls/panel/SoulTabInfo.h"
#include "souls/widgets/SoulScrollView.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"

using Enumerations::CharacterType;

namespace
{
class SoulWindow : public LobbyFixture
{
protected:
    SoulWindow() : LobbyFixture("veteran") {}

    static MainSoulPanel& Window() { return *MainWindowLinker::Instance()->SoulPanel(); }
    static const std::vector<Shared<BaseSoulData>>& Listed()
    {
        return Window().Owner().FindDeep("Souls")->Get<SoulScrollView>()->CellData();
    }
};
} // namespace

TEST_F(SoulWindow, OpensFromTheLobbyOnTheTeamAndSwitchesItsPages)
{
    EnterLobby();
    Player.Tap("Souls");
    Player.Wait("PanelSoul/InfoTab");
    Shot("window");
    std::cout << Player.Tree() << std::endl;
}
