#include "arena/MainArenaPanel.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "engine/reflect/Json.h"
#include "engine/ui/Button.h"
#include "net/ReplayFiles.h"
#include "net/messages/ArenaMessages.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"

namespace
{
class ReplayJourney : public LobbyFixture
{
protected:
    ReplayJourney() : LobbyFixture("veteran") {}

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

    std::string LastBody(std::string_view path)
    {
        const auto received = Game.Server().Received();
        for (auto query = received.rbegin(); query != received.rend(); ++query)
        {
            if (query->Path == path)
                return query->Body;
        }
        return {};
    }

    // Of the records' buttons.
    static bool CanTap(std::string_view name)
    {
        return Named("PopupArenaBattleRecord").FindDeep(name)->Get<Button>()->Interactable;
    }

    void OpenArena()
    {
        Player.Tap("PvP");
        Player.Tap("PVPSubMenu/Arena");
        Player.Wait("MainArenaPanel/Players/ArenaRankingListCell");
    }

    void OpenRecords()
    {
        Player.Tap("MainArenaPanel/Records");
        Player.Wait("PopupArenaBattleRecord/RecordList/ArenaBattleRecordListCell", 30);
    }
};
} // namespace

TEST_F(ReplayJourney, ARecordedBattleIsListedWatchedAndALostDefenceAvenged)
{
    EnterLobby();
    OpenArena();
    Player.Tap("UserInfo/Team/EditTeam");
    Player.Tap("PanelTeamSetting/Auto");
    Player.Tap("PanelTeamSetting/Back");
    Player.Wait("UserInfo/Team/Slots/Place1/Soul/Card");
    Player.Tap("Start/Random");
    Player.Wait("PopupArenaLoading/Top/VS");
    Player.WaitUntilGone("PopupArenaLoading/Top/VS", 60);
    Player.Wait("PopupArenaResult/Buttons/Rematch", 400);
    const auto ended = Json::Read<NetworkMessages::ArenaEndRequest>(LastBody("/arena/end"));
    ASSERT_TRUE(ReplayFiles::IsValidPrefix(ended.ReplayData));
    Player.Tap("PopupArenaResult/Buttons/Arena");
    Player.Wait("MainArenaPanel/Players/ArenaRankingListCell", 60);

    // The battle just fought, then the defence that an invented player won, which the seeder recorded.
    OpenRecords();
    Shots("arena-records");
    EXPECT_FALSE(CanTap("Revenge")) << "nothing is selected";
    EXPECT_FALSE(CanTap("Replay"));
    Player.Tap("RecordList/ArenaBattleRecordListCell[0]");
    EXPECT_TRUE(CanTap("Replay"));
    EXPECT_FALSE(CanTap("Revenge")) << "an attack is not avenged";
    Player.Tap("RecordList/ArenaBattleRecordListCell[1]");
    EXPECT_TRUE(CanTap("Revenge"));
    EXPECT_TRUE(CanTap("Replay"));

    // The same battle among the replays of the world, watched to its end.
    Player.Tap("PopupArenaBattleRecord/Tabs/Replays");
    Player.Wait("ReplayList/ArenaBattleReplayListCell", 30);
    EXPECT_FALSE(CanTap("Revenge")) << "the new list forgot the selection";
    Shots("arena-replays");
    Player.Tap("ReplayList/ArenaBattleReplayListCell[0]");
    Player.Tap("PopupArenaBattleRecord/Buttons/Replay");
    Player.Wait("PopupBattleDetailInfo/Player", 400);
    Player.Tap("PopupBattleDetailInfo/Close");
    Player.Wait("MainArenaPanel/Players/ArenaRankingListCell", 60);
    ExpectStateMatchesServer(Player);

    // Revenge fights the one who won.
    OpenRecords();
    Player.Tap("RecordList/ArenaBattleRecordListCell[1]");
    Player.Tap("PopupArenaBattleRecord/Buttons/Revenge");
    Player.Wait("PopupArenaLoading/Top/VS");
    const auto start = Json::Read<NetworkMessages::ArenaStartRequest>(LastBody("/arena/start"));
    EXPECT_NE(start.RevengeId, 0u);
    EXPECT_NE(start.TargetId, 0u);
    Player.WaitUntilGone("PopupArenaLoading/Top/VS", 60);
    Player.Wait("PopupArenaResult/Buttons/Rematch", 400);
    EXPECT_EQ(DataManager::UserData()->ArenaInfo->Wins + DataManager::UserData()->ArenaInfo->Loses, 2);
    Player.Tap("PopupArenaResult/Buttons/Arena");
    Player.Wait("MainArenaPanel/Players/ArenaRankingListCell", 60);
    ExpectStateMatchesServer(Player);
}

TEST_F(ReplayJourney, ANationsRowShowsItsRecordAgainstTheOthers)
{
    EnterLobby();
    OpenArena();
    Player.Tap("MainTabs/Nations");
    Player.Wait("NationList/ArenaWorldRankingListCell[0]/Records", 30);
    Player.Tap("NationList/ArenaWorldRankingListCell[0]/Records");
    Player.Wait("PopupArenaWorldBattleRecode/Confirm", 30);
    Player.RunSeconds(0.5f);
    EXPECT_NE(Json::Read<NetworkMessages::ArenaWorldBattleRecordRequest>(LastBody("/arena/worldRecord")).TargetNation,
              SupportedCountry::UNDEFINED);
    Shots("arena-nation-records");
    Player.Tap("PopupArenaWorldBattleRecode/Confirm");
    Player.WaitUntilGone("PopupArenaWorldBattleRecode/Confirm");
}

TEST_F(ReplayJourney, ASharedKeyThatNamesNoReplayOnlyTellsSo)
{
    EnterLobby();
    OpenArena();
    OpenRecords();
    Player.Tap("PopupArenaBattleRecord/SharedCode");
    Player.Tap("PopupInputTextDialog/Field");
    // Longer than a name may be, and no plain key: nothing is asked of the file server.
    Player.Type("1.8.8_" + std::string(64, 'A') + "/../../user");
    Player.Tap("PopupInputTextDialog/Confirm");
    Player.Wait("GeneralPopup/Yes", 30);
    EXPECT_THAT(Player.Read("GeneralPopup"), testing::HasSubstr("could not be loaded"));
    Player.Tap("GeneralPopup/Yes");
    Player.Wait("PopupArenaBattleRecord/Buttons/Revenge");
}
