/*
 * Drives the hub from the veteran's lobby in three ways, by a finished battle, by a defeat tip and
 * by Goto, and checks which window ends up on top. Windows open over time, so each check comes
 * after the player has run for a while. Tests that expect nothing to open note the lobby's window
 * first and compare with it. Windows stay open from one step to the next unless a test presses
 * back.
 */
#include "battle/handoff/AdventureBattleInfos.h"
#include "clans/MainClanPanel.h"
#include "core/log/Debug.h"
#include "dungeons/DailyDungeonPanels.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"
#include "items/inventory/MainInventoryPanel.h"
#include "raids/MainRaidPanel.h"
#include "shell/MainWindowLinker.h"
#include "souls/panel/MainSoulPanel.h"
#include "store/general/StorePanel.h"
#include "store/summon/SummonStorePanel.h"
#include "tests/support/game/LobbyFixture.h"
#include "tower/MainInfinityTowerPanel.h"
#include "ui/window/WindowManager.h"

using Enumerations::DefeatedTip;
using Enumerations::StageType;

namespace
{
// Where the lobby goes when a battle hands back to it, or a defeat tip leads.
class BattleReturns : public LobbyFixture
{
protected:
    BattleReturns() : LobbyFixture("veteran") { EnterLobby(); }

    // The window on top by its template's name.
    static std::string Upmost()
    {
        const Ref<WindowBase> upmost = WindowManager::Instance()->Upmost();
        return upmost ? Strings::Replace(upmost->Owner().Name(), "(Clone)", "") : "";
    }

    // Nothing is moved out of the battle: the rvalue reference only lets a test pass a temporary.
    // That temporary lives until the whole expression at the call ends, so it is still there while
    // the game runs for the second in which the window opens.
    std::string Return(BattleInfoBase&& battle)
    {
        battle.MoveToMainContents();
        Player.RunSeconds(1);
        return Upmost();
    }

    static DailyDungeonBattleInfo DailyDungeon() { return {1, "token", 0, {}, {}, {}}; }
    static DefenceBattleInfo Defence() { return {1, "token", 0, {}, {}, {}}; }
    static InfinityTowerBattleInfo Tower() { return {1, "token", 0}; }
};
} // namespace

TEST_F(BattleReturns, EveryStagedModeFollowsADefeatTipBeforeItsOwnScreen)
{
    EXPECT_EQ(Return(DailyDungeon()), "MainDailyDungeonPanel");
    EXPECT_TRUE(MainWindowLinker::Instance()->MainDailyDungeonPanel()->IsCanvasActive());
    EXPECT_EQ(Return(Defence()), "MainDailyDungeonPanel");
    EXPECT_EQ(Return(Tower()), "MainInfinityTowerPanel");
    EXPECT_TRUE(MainWindowLinker::Instance()->MainInfinityTowerPanel()->IsCanvasActive());

    // The same battle that led to MainDailyDungeonPanel above now ends at the summon store, so the
    // tip wins over the mode's own screen. The tab is checked as well, because the window's name
    // is the same for the other summon tips.
    DailyDungeonBattleInfo daily = DailyDungeon();
    daily.DefeatedTipType = DefeatedTip::GET_NEW_RUNE;
    EXPECT_EQ(Return(std::move(daily)), "SummonStorePanel");
    const SummonStorePanel& store = *MainWindowLinker::Instance()->SummonPanel();
    EXPECT_TRUE(store.IsCanvasActive());
    EXPECT_EQ(store.CurrentTab(), SummonStorePanel::SummonTabType::Rune);
}

TEST_F(BattleReturns, ARaidGoesToItsOwnRaidScreen)
{
    // The clan raid's return opens the clan window, which goes on to the clan raid; without a clan, as here, it stays
    // on the pages that found or join one.
    EXPECT_EQ(Return(RaidBattleInfo(StageType::CLANRAID, 1, "token", nullptr)), "MainClanPanel");
    EXPECT_TRUE(MainWindowLinker::Instance()->ClanPanel()->IsOpen());
    // The clan window from the step above is still open, so the raid screen has to come up over
    // it.
    EXPECT_EQ(Return(RaidBattleInfo(StageType::FRIENDRAID, 1, "token", nullptr)), "MainRaidPanel");
    EXPECT_TRUE(MainWindowLinker::Instance()->FriendRaidPanel()->IsCanvasActive());
}

TEST_F(BattleReturns, ARaidRecordOfAnotherModeOpensNothing)
{
    const std::string lobby = Upmost();
    // A window opened by one type would stay on top and fail the types after it too, so the first
    // failure is the one to look at.
    for (const StageType type : {StageType::NONE, StageType::ARENA, StageType::CLANBATTLE})
        EXPECT_EQ(Return(RaidBattleInfo(type, 1, "token", nullptr)), lobby) << EnumName(type);
}

TEST_F(BattleReturns, ATipOutsideTheListLeadsNowhere)
{
    MainWindowLinker& hub = *MainWindowLinker::Instance();
    const std::string lobby = Upmost();
    // Both calls run before the one check, so a failure does not tell which of the two values
    // opened something.
    hub.DefeatedHelpLink(static_cast<DefeatedTip>(99));
    hub.DefeatedHelpLink(DefeatedTip::NONE);
    Player.RunSeconds(1);
    EXPECT_EQ(Upmost(), lobby);
}

TEST_F(BattleReturns, EveryTipOpensTheScreenThatHelpsOnItsPage)
{
    using Tab = MainSoulPanel::TabType;
    using enum DefeatedTip;
    struct Case
    {
        DefeatedTip Tip;
        std::string Screen;
        // Left empty where the case does not check the tab; the loop then compares the screen's
        // name only.
        std::optional<Tab> SoulTab;
    };
    const std::vector<Case> cases{
        {JOIN_BATTLE_SOUL, "PanelSoul", std::nullopt},
        {UPGRADE_SOUL, "PanelSoul", std::nullopt},
        {LEVELUP_SOUL, "PanelSoul", std::nullopt},
        {WEAR_RUNE, "PanelSoul", Tab::Rune},
        {WEAR_EQUIP, "PanelSoul", Tab::Equipment},
        {ENCHANT_EQUIP, "PanelSoul", Tab::Equipment},
        {ENCHANT_SOUL_SKILL, "PanelSoul", Tab::Skill},
        {USE_FRIEND, "MainChapterMapPanel", std::nullopt},
        {FREE_SUMMON_RUNE_SOUL, "SummonStorePanel", std::nullopt},
        {GET_NEW_SOUL, "SummonStorePanel", std::nullopt},
        {GET_NEW_RUNE, "SummonStorePanel", std::nullopt},
        {GET_EXP_TOKEN, "GeneralShopPanel", std::nullopt},
        {GET_PACKAGE, "PackageStorePopup", std::nullopt},
        // The bag, which explains its best items over itself on the first visit.
        {INVENTORY_FULL, "PopupItemT4Guide", std::nullopt},
    };
    MainWindowLinker& hub = *MainWindowLinker::Instance();
    const std::string lobby = Upmost();
    for (const auto& [tip, screen, tab] : cases)
    {
        hub.DefeatedHelpLink(tip);
        Player.RunSeconds(1);
        EXPECT_EQ(Upmost(), screen) << EnumName(tip);
        if (tab)
            EXPECT_EQ(hub.SoulPanel()->OpenedTabType(), *tab) << EnumName(tip);
        // One press may not be enough, since a screen can lie over another, as the guide does over
        // the bag. The loop stops as soon as the lobby is on top, so that back is not pressed on
        // the lobby itself. The assertion after it ends the test, because the next case has to
        // start from the lobby.
        for (int press = 0; press < 3 && Upmost() != lobby; ++press)
        {
            Player.Back();
            Player.RunSeconds(1);
        }
        ASSERT_EQ(Upmost(), lobby) << "back from " << EnumName(tip);
    }
}

// The values that name no screen of their own open nothing, the general store and the mailbox among them, and say
// which value it was.
TEST_F(BattleReturns, AGotoWithoutAScreenOpensNothingAndLogsItsName)
{
    using enum Enumerations::MainPanelType;
    Debug::SetDebugMode(true);
    const std::string lobby = Upmost();
    for (const auto type : {None, MainLobby, Store, Enchant, Chatting, Post, Setting, CostumeStore, SingleRandomGacha,
                            MultipleRandomGacha})
    {
        MainWindowLinker::Goto(type);
        Player.RunSeconds(0.5f);
        EXPECT_EQ(Upmost(), lobby) << EnumName(type);
        // The message must be the very last line, so anything else logged during the half second
        // after Goto fails the test. The check for an empty list has to stop the test, since
        // back() on one is undefined.
        const auto lines = Log::Recent();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().Text, "MainWindowLinker.Goto unknown type: " + EnumName(type));
    }
}
