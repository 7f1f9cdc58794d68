#include "core/containers/ProtoDataManager.h"
#include "core/state/NoticeData.h"
#include "engine/drive/ScreenReader.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/Scenes.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "tests/support/game/LobbyFixture.h"
#include "ui/window/Navigation.h"
#include "ui/window/WindowManager.h"

using Enumerations::MainPanelType;

namespace
{
// Every way out of the veteran's lobby leads to a working screen, and the back button leads home again.
class LobbyEntries : public LobbyFixture
{
protected:
    LobbyEntries() : LobbyFixture("veteran") {}

    // The window on top by its template's name; the scene's name when no window is open.
    static std::string Upmost()
    {
        const Ref<WindowManager> windows = WindowManager::Instance();
        const Ref<WindowBase> upmost = windows ? windows->Upmost() : nullptr;
        return upmost ? Strings::Replace(upmost->Owner().Name(), "(Clone)", "") : Scenes::Active().Name();
    }

    // Checks what covers the lobby once it has settled: a refusal or a missing screen shows in its place.
    void ExpectOpened(const std::string& what, const std::string& screen)
    {
        Player.RunSeconds(kSettleSeconds);
        Shot("entry-" + Strings::Replace(what, "/", "-"));
        EXPECT_EQ(Upmost(), screen) << what;
        EXPECT_FALSE(ScreenReader().Find(Driver::Text("Key not Found"))) << what;
        EXPECT_FALSE(Player.IsVisible("Toast")) << what << ": " << Player.Tree();
        for (const std::string_view popup : {"GlobalPopup", "GeneralPopup"})
            if (popup != screen)
                EXPECT_FALSE(Player.IsVisible(popup)) << what << ": " << Player.Tree();
    }

    // Back, until the lobby is on top again with its sub-menus closed.
    void BackToTheLobby(const std::string& what)
    {
        for (int press = 0; press < kMostBacks && (Upmost() != kLobby || Lobby().IsActiveSubMenu()); ++press)
        {
            Player.Back();
            Player.RunSeconds(kSettleSeconds);
        }
        ASSERT_EQ(Upmost(), kLobby) << "back from " << what;
        ASSERT_FALSE(Lobby().IsActiveSubMenu()) << "back from " << what;
        ASSERT_EQ(Scenes::Active().Name(), "MainScene") << "back from " << what;
    }

    static constexpr float kSettleSeconds = 1.5f;
    static constexpr int kMostBacks = 4;
    static constexpr std::string_view kLobby = "MainRootPanel";
};
} // namespace

TEST_F(LobbyEntries, EveryEntryAndDestinationOpensItsScreenAndTheBackButtonLeadsHome)
{
    struct Entry
    {
        // Taps from the lobby, the last one opening the screen.
        std::vector<std::string> Taps;
        std::string Screen;
    };
    const std::vector<Entry> entries{
        {{"Leader"}, "PopupLibraryDetail"},
        {{"Quests"}, "QuestPanel"},
        {{"Calendar"}, "PopupDailyReward"},
        {{"Mileage"}, "PopupMileage"},
        {{"Gifts"}, "PopupSpecialAccessRewards"},
        {{"Profile"}, "MainProfileSettingPanel"},
        {{"Settings"}, "GameSettingPopup"},
        {{"Exit"}, "GeneralPopup"},
        {{"Ranks"}, "PopupTotalRanking"},
        {{"News"}, "PopupNoticeNew"},
        {{"Chat"}, "ChattingPopup"},
        {{"Friends"}, "MainFriendPanel"},
        {{"Mail"}, "MailBoxPopup"},
        {{"Team/Edit"}, "PanelTeamSetting"},
        {{"Souls"}, "PanelSoul"},
        {{"Library"}, "PanelLibrary"},
        {{"Pieces"}, "PanelSoulPieceUpgrade"},
        // The bag explains its best items over itself on the first visit.
        {{"Bag"}, "PopupItemT4Guide"},
        {{"Forge"}, "PanelMakeItem"},
        {{"Shop"}, "GeneralShopPanel"},
        {{"Summon"}, "SummonStorePanel"},
        {{"Clan"}, "MainClanPanel"},
        {{"Adventure"}, "MainWorldMapPanel"},
        {{"PvP", "PVPSubMenu/Arena"}, "MainArenaPanel"},
        {{"PvP", "PVPSubMenu/Colosseum"}, "ColosseumPanel"},
        {{"PvP", "PVPSubMenu/Practice"}, "PracticePopup"},
        {{"Growth", "GrowthSubMenu/Temples"}, "MainDailyDungeonPanel"},
        {{"Growth", "GrowthSubMenu/Tower"}, "MainInfinityTowerPanel"},
        {{"Growth", "GrowthSubMenu/Dispatch"}, "PanelDispatch"},
        {{"Growth", "GrowthSubMenu/Raid"}, "MainRaidPanel"},
    };
    using enum MainPanelType;
    const std::vector<std::pair<MainPanelType, std::string>> destinations{
        {Notice, "PopupNotice"},
        {WorldMap, "MainChapterMapPanel"},
        {LatestAdventure, "MainChapterMapPanel"},
        {Soul, "PanelSoul"},
        {Library, "PanelLibrary"},
        {Arena, "MainArenaPanel"},
        {Colosseum, "ColosseumPanel"},
        {Inventory, "PanelInventory"},
        {FriendRaid, "MainRaidPanel"},
        {ClanRaid, "MainClanRaidPanel"},
        {Clan, "MainClanPanel"},
        {ClanBattle, "ClanWarPanel"},
        {HeroesTemple, "MainDailyDungeonPanel"},
        {TowerofDawn, "MainInfinityTowerPanel"},
        {BlackSmith, "PanelMakeItem"},
        {Friend, "MainFriendPanel"},
        {Quest, "QuestPanel"},
        {SummonStore, "SummonStorePanel"},
        {RuneSummonStore, "SummonStorePanel"},
        {EventSummonStore, "SummonStorePanel"},
        {GemStore, "GeneralShopPanel"},
        {GoldStore, "GeneralShopPanel"},
        {PackageStore, "PackageStorePopup"},
        {SpecialConnectReward, "PopupSpecialAccessRewards"},
        {Dispatch, "PanelDispatch"},
        {Profile, "MainProfileSettingPanel"},
    };

    // Every other type leads nowhere of its own: the lobby itself, or a screen that only another screen opens.
    for (const MainPanelType type : EnumValues<MainPanelType>())
        EXPECT_TRUE(std::ranges::count(destinations, type, &std::pair<MainPanelType, std::string>::first) > 0 ||
                    std::ranges::count(std::array{None, MainLobby, Store, Enchant, Chatting, Post, Setting,
                                                  CostumeStore, SingleRandomGacha, MultipleRandomGacha},
                                       type) > 0)
            << EnumName(type) << " is in neither list";

    // The title has fetched a notice, and the veteran has founded a clan, whose raid and war the hub leads to.
    auto notice = MakeShared<NoticeData>();
    notice->NoticeType = NoticeData::kTitleNotice;
    notice->Title = "Lantern%20Nights";
    notice->Contents = "The%20festival%20begins.";
    ProtoDataManager::Instance().listNoticeData.emplace({notice});
    const auto founded = NetworkManager::Instance().SendRequest(
        NetworkMessages::CreateClanRequest{.ClanName = "Ashgrove", .EmblemId = 2, .JoinType = 2},
        {.HandleErrors = false});
    Player.WaitUntil([&] { return founded.IsDone(); }, "the clan");
    ASSERT_TRUE(founded.IsSucceeded());
    EnterLobby();
    ASSERT_EQ(Upmost(), kLobby);
    for (const Entry& entry : entries)
    {
        const std::string& name = entry.Taps.back();
        for (const std::string& tap : entry.Taps)
        {
            Player.Tap(tap);
            Player.RunSeconds(0.5f);
        }
        ExpectOpened(name, entry.Screen);
        BackToTheLobby(name);
    }
    for (const auto& [type, screen] : destinations)
    {
        Navigation::Goto(type);
        ExpectOpened(EnumName(type), screen);
        BackToTheLobby(EnumName(type));
    }
}
