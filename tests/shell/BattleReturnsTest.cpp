#include "battle/handoff/AdventureBattleInfos.h"
#include "engine/runtime/Unfinished.h"
#include "store/summon/SummonStorePanel.h"
#include "tests/support/game/LobbyFixture.h"
#include "tower/MainInfinityTowerPanel.h"

using Enumerations::DefeatedTip;
using Enumerations::StageType;

namespace
{
// Where the lobby goes when a battle hands back to it, and what it reports as not there yet.
class BattleReturns : public LobbyFixture
{
protected:
    BattleReturns() : LobbyFixture("veteran")
    {
        EnterLobby();
        UnfinishedReached().Subscribe([this](std::string_view what) { Reached.emplace_back(what); });
    }

    std::vector<std::string> Return(BattleInfoBase&& battle)
    {
        Reached.clear();
        battle.MoveToMainContents();
        Player.RunSeconds(1);
        return Reached;
    }

    static DailyDungeonBattleInfo DailyDungeon() { return {1, "token", 0, {}, {}, {}}; }
    static DefenceBattleInfo Defence() { return {1, "token", 0, {}, {}, {}}; }
    static InfinityTowerBattleInfo Tower() { return {1, "token", 0}; }

    std::vector<std::string> Reached;
};
} // namespace

TEST_F(BattleReturns, EveryStagedModeFollowsADefeatTipBeforeItsOwnScreen)
{
    using testing::ElementsAre;
    using testing::IsEmpty;
    EXPECT_THAT(Return(DailyDungeon()), ElementsAre("daily dungeon window"));
    EXPECT_THAT(Return(Defence()), ElementsAre("daily dungeon window"));
    EXPECT_THAT(Return(Tower()), IsEmpty());
    EXPECT_TRUE(MainWindowLinker::Instance()->MainInfinityTowerPanel()->IsCanvasActive());

    DailyDungeonBattleInfo daily = DailyDungeon();
    daily.DefeatedTipType = DefeatedTip::GET_NEW_RUNE;
    EXPECT_THAT(Return(std::move(daily)), IsEmpty());
    const SummonStorePanel& store = *MainWindowLinker::Instance()->SummonPanel();
    EXPECT_TRUE(store.IsCanvasActive());
    EXPECT_EQ(store.CurrentTab(), SummonStorePanel::SummonTabType::Rune);
}

TEST_F(BattleReturns, ARaidGoesToItsOwnRaidScreen)
{
    using testing::ElementsAre;
    EXPECT_THAT(Return(RaidBattleInfo(StageType::CLANRAID, 1, "token", nullptr)), ElementsAre("clan raid window"));
    EXPECT_THAT(Return(RaidBattleInfo(StageType::FRIENDRAID, 1, "token", nullptr)),
                ElementsAre("the screen FriendRaid"));
}

TEST_F(BattleReturns, ATipOutsideTheListLeadsNowhere)
{
    using testing::ElementsAre;
    using testing::IsEmpty;
    MainWindowLinker& hub = *MainWindowLinker::Instance();
    hub.DefeatedHelpLink(static_cast<DefeatedTip>(99));
    hub.DefeatedHelpLink(DefeatedTip::NONE);
    EXPECT_THAT(Reached, IsEmpty());
    hub.DefeatedHelpLink(DefeatedTip::INVENTORY_FULL);
    EXPECT_THAT(Reached, ElementsAre("the screen that the tip INVENTORY_FULL leads to"));
}
