#include "battle/handoff/AdventureBattleInfos.h"
#include "clans/MainClanPanel.h"
#include "dungeons/DailyDungeonPanels.h"
#include "engine/runtime/Unfinished.h"
#include "items/inventory/MainInventoryPanel.h"
#include "raids/RaidPanels.h"
#include "souls/panel/MainSoulPanel.h"
#include "store/general/StorePanel.h"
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
    EXPECT_THAT(Return(DailyDungeon()), IsEmpty());
    EXPECT_TRUE(MainWindowLinker::Instance()->MainDailyDungeonPanel()->IsCanvasActive());
    EXPECT_THAT(Return(Defence()), IsEmpty());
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
    // The clan raid's return opens the clan window, which goes on to the clan raid.
    EXPECT_THAT(Return(RaidBattleInfo(StageType::CLANRAID, 1, "token", nullptr)), testing::IsEmpty());
    EXPECT_TRUE(MainWindowLinker::Instance()->ClanPanel()->IsOpen());
    EXPECT_THAT(Return(RaidBattleInfo(StageType::FRIENDRAID, 1, "token", nullptr)), testing::IsEmpty());
    EXPECT_TRUE(MainWindowLinker::Instance()->FriendRaidPanel()->IsCanvasActive());
}

TEST_F(BattleReturns, ATipOutsideTheListLeadsNowhere)
{
    using testing::ElementsAre;
    using testing::IsEmpty;
    MainWindowLinker& hub = *MainWindowLinker::Instance();
    hub.DefeatedHelpLink(static_cast<DefeatedTip>(99));
    hub.DefeatedHelpLink(DefeatedTip::NONE);
    EXPECT_THAT(Reached, IsEmpty());
}

TEST_F(BattleReturns, TheExperienceTokenTipOpensTheStore)
{
    MainWindowLinker& hub = *MainWindowLinker::Instance();
    hub.DefeatedHelpLink(DefeatedTip::GET_EXP_TOKEN);
    EXPECT_THAT(Reached, testing::IsEmpty());
    EXPECT_TRUE(hub.StorePanel()->IsCanvasActive());
}

TEST_F(BattleReturns, TipsToRaiseOrDressSoulsOpenTheSoulWindowOnTheirPage)
{
    using Tab = MainSoulPanel::TabType;
    MainWindowLinker& hub = *MainWindowLinker::Instance();
    const std::vector<std::pair<DefeatedTip, std::optional<Tab>>> cases{
        {DefeatedTip::JOIN_BATTLE_SOUL, std::nullopt}, {DefeatedTip::UPGRADE_SOUL, std::nullopt},
        {DefeatedTip::LEVELUP_SOUL, std::nullopt},     {DefeatedTip::WEAR_RUNE, Tab::Rune},
        {DefeatedTip::WEAR_EQUIP, Tab::Equipment},     {DefeatedTip::ENCHANT_EQUIP, Tab::Equipment},
        {DefeatedTip::ENCHANT_SOUL_SKILL, Tab::Skill}};
    for (const auto& [tip, tab] : cases)
    {
        Reached.clear();
        hub.DefeatedHelpLink(tip);
        Player.RunSeconds(1);
        const Ref<MainSoulPanel> souls = hub.SoulPanel();
        EXPECT_TRUE(souls->IsCanvasActive()) << EnumName(tip);
        if (tab)
            EXPECT_EQ(souls->OpenedTabType(), *tab) << EnumName(tip);
        EXPECT_TRUE(Reached.empty()) << EnumName(tip);
        souls->Close();
        Player.RunSeconds(1);
    }
    hub.DefeatedHelpLink(DefeatedTip::INVENTORY_FULL);
    Player.RunSeconds(1);
    EXPECT_TRUE(hub.InventoryPanel()->IsCanvasActive());
    EXPECT_TRUE(Reached.empty());
}
