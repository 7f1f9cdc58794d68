/*
 * Plays the arena's records and replays through the lobby's windows: battles are fought, listed,
 * watched again and avenged, nation records are opened and a bad shared key is turned away. The
 * tests tap through the interface, then check the windows, the client's state and the bodies of
 * requests the server received. One fixture logs in a veteran, and a second builds on it with a
 * new account raised to the arena's level. Order matters: OpenArena() starts from the lobby and
 * OpenRecords() from the arena window, so a battle has to be left through its result before the
 * records are opened.
 */
#include "arena/MainArenaPanel.h"
#include "battle/flows/BattleManager.h"
#include "battle/flows/NetworkBattleManager.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "core/app/GameInstance.h"
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/TutorialTarget.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "devserver/http/SeededReplays.h"
#include "engine/io/Files.h"
#include "engine/platform/BuildPaths.h"
#include "engine/reflect/Json.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "net/ReplayFiles.h"
#include "net/messages/ArenaMessages.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/ModeSteps.h"
#include "tests/support/game/StateCheck.h"

namespace
{
class ReplayJourney : public LobbyFixture
{
protected:
    // The account can be chosen so that a derived fixture starts from another one with the same
    // steps.
    explicit ReplayJourney(std::string account = "veteran") : LobbyFixture(std::move(account)) {}

    std::string LastBody(std::string_view path)
    {
        const auto received = Game.Server().Received();
        // Searched from the newest request back, so later requests to other paths do not matter. A
        // path that was never asked gives an empty text.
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
        // The records window must be open. What counts is whether the button takes taps, not
        // whether it is visible.
        return Named("PopupArenaBattleRecord").FindDeep(name)->Get<Button>()->Interactable;
    }

    void OpenArena()
    {
        Player.Tap("PvP");
        Player.Tap("PVPSubMenu/Arena");
        // A ranking row shows that the list has loaded; LoseABattle() waits for the same row when
        // it returns.
        Player.Wait("MainArenaPanel/Players/ArenaRankingListCell");
    }

    // The argument names what proves the list has loaded: a row by default, or "Empty" for an
    // account without battles, where a row would never come.
    void OpenRecords(std::string_view shown = "RecordList/ArenaBattleRecordListCell")
    {
        Player.Tap("MainArenaPanel/Records");
        Player.Wait(Format("PopupArenaBattleRecord/{0}", shown), 30);
    }

    // Started, then given up at once.
    void LoseABattle()
    {
        Player.Tap("Start/Random");
        Player.Wait("PopupArenaLoading/Top/VS");
        // The pause button is looked for only after the versus screen has come and gone, so the
        // tap falls into the running battle.
        Player.WaitUntilGone("PopupArenaLoading/Top/VS", 60);
        Player.WaitUntil([&] { return Player.IsVisible("Pause"); }, "the battle's start");
        Player.Tap("Pause");
        // Stopping counts as a defeat, which gives a lost battle without depending on the fight.
        // The steps end in the arena window, where OpenRecords() can follow.
        Player.Tap("PopupBattleOption/Stop");
        Player.Wait("PopupArenaResult/Lose", 60);
        Player.Tap("PopupArenaResult/Buttons/Arena");
        Player.Wait("MainArenaPanel/Players/ArenaRankingListCell", 60);
    }
};
} // namespace

// Needs one won and one lost battle, in that order, because the rows below are picked by position.
// The first battle has to be won for the test to go on.
TEST_F(ReplayJourney, ARecordedBattleIsListedWatchedAndALostOneAvenged)
{
    EnterLobby();
    OpenArena();
    ModeSteps::StartRandomArenaBattle(Player);
    Player.Wait("PopupArenaResult/Win", 400);
    // Read before LoseABattle(), since LastBody() answers with the newest request of a path. The
    // replay travels inside the end request and is optional, so its presence is checked before its
    // content.
    const auto ended = Json::Read<NetworkMessages::ArenaEndRequest>(LastBody("/arena/end"));
    ASSERT_TRUE(ended.ReplayData && ReplayFiles::IsValidPrefix(*ended.ReplayData));
    Player.Tap("PopupArenaResult/Buttons/Arena");
    Player.Wait("MainArenaPanel/Players/ArenaRankingListCell", 60);
    LoseABattle();

    // The battle given up, then the one won.
    OpenRecords();
    Shots("arena-records");
    EXPECT_FALSE(CanTap("Revenge")) << "nothing is selected";
    EXPECT_FALSE(CanTap("Replay"));
    // The newest battle comes first: row 1 is the win and row 0 the one given up. Selecting one
    // after the other shows that the revenge button follows the selection.
    Player.Tap("RecordList/ArenaBattleRecordListCell[1]");
    EXPECT_TRUE(CanTap("Replay"));
    EXPECT_FALSE(CanTap("Revenge")) << "a won battle is not avenged";
    Player.Tap("RecordList/ArenaBattleRecordListCell[0]");
    EXPECT_TRUE(CanTap("Revenge"));

    // The same battle among the replays of the world, watched to its end.
    Player.Tap("PopupArenaBattleRecord/Tabs/Replays");
    Player.Wait("ReplayList/ArenaBattleReplayListCell", 30);
    EXPECT_FALSE(CanTap("Revenge")) << "the new list forgot the selection";
    Shots("arena-replays");
    // The player's side shows the player's own souls, at their levels and grades.
    const auto replays = Send(NetworkMessages::ArenaBattleReplayRequest{}).Result().List_Datas;
    // These stop the test before the first entry is read, as an empty list or a replay without
    // attacker data would leave nothing to compare.
    ASSERT_FALSE(replays.empty());
    ASSERT_TRUE(replays[0]->OffenserInfo);
    EXPECT_EQ(replays[0]->OffenserInfo->Id, DataManager::UserData()->ID);
    ASSERT_FALSE(replays[0]->OffenserInfo->Souls.empty());
    const std::string attacker = Player.Read("ReplayList/ArenaBattleReplayListCell[0]/Attacker");
    for (const auto& [slot, soul] : replays[0]->OffenserInfo->Souls)
    {
        // Nothing between the battle and this check raises a soul, so the levels and grades in the
        // replay must still equal those the player owns.
        const BaseSoulData& own = *DataManager::UserData()->AvailableSouls.at(soul->ProtoID);
        EXPECT_EQ(soul->Level, own.Level) << soul->ProtoID;
        EXPECT_EQ(soul->Grade, own.Grade) << soul->ProtoID;
        EXPECT_THAT(attacker, testing::HasSubstr(StringTable::GetFormatString(StringConstants::COMMON_LEVEL_BADGE,
                                                                              {{"Level", own.Level}})));
    }
    Player.Tap("ReplayList/ArenaBattleReplayListCell[0]");
    Player.Tap("PopupArenaBattleRecord/Buttons/Replay");
    // The details open by themselves when the replay is over, so the long wait covers a whole
    // battle.
    Player.Wait("PopupBattleDetailInfo/Player", 400);
    Player.Tap("PopupBattleDetailInfo/Close");
    Player.Wait("MainArenaPanel/Players/ArenaRankingListCell", 60);
    ExpectStateMatchesServer(Player);

    // Revenge fights the one who won.
    OpenRecords();
    // Watching a replay adds no record, so the battle given up is still the first row.
    Player.Tap("RecordList/ArenaBattleRecordListCell[0]");
    Player.Tap("PopupArenaBattleRecord/Buttons/Revenge");
    Player.Wait("PopupArenaLoading/Top/VS");
    const auto start = Json::Read<NetworkMessages::ArenaStartRequest>(LastBody("/arena/start"));
    // Both ids must be set: one ties the battle to the record being avenged, the other names the
    // opponent.
    EXPECT_NE(start.RevengeId, 0u);
    EXPECT_NE(start.TargetId, 0u);
    Player.WaitUntilGone("PopupArenaLoading/Top/VS", 60);
    Player.Wait("PopupArenaResult/Buttons/Rematch", 400);
    // One win, one battle given up and the revenge make 3, however the revenge ends. The account
    // must therefore begin without arena battles.
    EXPECT_EQ(DataManager::UserData()->ArenaInfo->Wins + DataManager::UserData()->ArenaInfo->Loses, 3)
        << "the three battles";
    Player.Tap("PopupArenaResult/Buttons/Arena");
    Player.Wait("MainArenaPanel/Players/ArenaRankingListCell", 60);
    ExpectStateMatchesServer(Player);
}

// Gives the player the opponent's nation for a moment and checks the battle info that the revenge
// button creates.
TEST_F(ReplayJourney, ARevengeIsABattleOfTheWorldAlsoAgainstAPlayerOfTheOwnNation)
{
    EnterLobby();
    OpenArena();
    LoseABattle();
    const auto records = Send(NetworkMessages::ArenaBattleRecordRequest{}).Result().List_Datas;
    // Picks the first lost row that may still be avenged. Its distance from the beginning is used
    // as the row number in the window, so the window must list the records in the order of this
    // answer.
    const auto lost = std::ranges::find_if(records, [](const auto& row) { return !row->Win && row->CanRevenge; });
    ASSERT_NE(lost, records.end());
    ASSERT_TRUE((*lost)->OpponentInfo);
    // The player is of the opponent's nation, which would make any other battle a local one.
    const SupportedCountry ownNation = DataManager::AccountNation;
    DataManager::AccountNation = (*lost)->OpponentInfo->Nation;
    OpenRecords();
    Player.Tap(Format("RecordList/ArenaBattleRecordListCell[{0}]", lost - records.begin()));
    Player.Tap("PopupArenaBattleRecord/Buttons/Revenge");
    Player.Wait("PopupArenaLoading/Top/VS");
    // Taken while the versus screen is up. The cast gives null if the next battle is of another
    // kind, which the assertion below catches.
    const auto revenge = std::dynamic_pointer_cast<ArenaBattleInfo>(GameInstance::NextBattleInfo());
    // Put back before the assertions, because a failing ASSERT leaves the test at once and would
    // keep the borrowed nation.
    DataManager::AccountNation = ownNation;
    ASSERT_TRUE(revenge);
    EXPECT_EQ(revenge->OpponentData->Nation, (*lost)->OpponentInfo->Nation);
    // With equal nations the battle must still be of the world, from the ranking tab and without a
    // battle country.
    EXPECT_EQ(revenge->BattleType, Enumerations::ArenaBattleType::World);
    EXPECT_EQ(revenge->TabType, Enumerations::ArenaTabType::Ranking);
    EXPECT_EQ(revenge->BattleCountry, SupportedCountry::UNDEFINED);
    Player.WaitUntilGone("PopupArenaLoading/Top/VS", 60);
    Player.Wait("PopupArenaResult/Buttons/Rematch", 400);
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
    // The request has to carry the nation of the tapped row; UNDEFINED would mean that none was
    // passed on.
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
    // This account has fought no battle yet, so the empty list is the sign that the window is
    // ready.
    OpenRecords("Empty");
    Player.Tap("PopupArenaBattleRecord/SharedCode");
    Player.Tap("PopupInputTextDialog/Field");
    // Longer than a name may be, and no plain key: nothing is asked of the file server.
    Player.Type("1.8.8_" + std::string(64, 'A') + "/../../user");
    Player.Tap("PopupInputTextDialog/Confirm");
    Player.Wait("GeneralPopup/Yes", 30);
    // The player is told of a failed load, and once the message is closed the records window is
    // still there to use.
    EXPECT_THAT(Player.Read("GeneralPopup"), testing::HasSubstr("could not be loaded"));
    Player.Tap("GeneralPopup/Yes");
    Player.Wait("PopupArenaBattleRecord/Buttons/Revenge");
}

namespace
{
// A new account just far enough for the arena, with every lesson seen; it has never fought there.
class NewAccountRecords : public ReplayJourney
{
protected:
    NewAccountRecords() : ReplayJourney("new")
    {
        Game.Server().EditAccounts([](DevServer::Account& account) {
            // Only ever raises the level, so an account already above the arena's limit keeps its
            // own.
            account.Level = std::max(account.Level, GameTables::Current().GameSettings.ContentsUnlockLevel_Arena);
            account.ReadStory = true;
            // Marks the lessons from 1 up to and including EQUIP_ITEM. A lesson with a higher
            // number would stay unseen.
            for (int lesson = 1; lesson <= static_cast<int>(TUTORIAL_TARGET::EQUIP_ITEM); ++lesson)
                account.TutorialsDone.insert(lesson);
        });
        // Comes after the edit, so the client logs in to the account as changed.
        Game.LogIn();
    }

    // Watches the selected row's replay to its end; answers whether it ended in a victory.
    bool WatchSelected(const std::string& shot)
    {
        // A row must be selected beforehand, or the replay button takes no tap.
        Player.Tap("PopupArenaBattleRecord/Buttons/Replay");
        // A replay runs under a NetworkBattleManager, so waiting for that type shows that the
        // playback has begun.
        Player.WaitUntil([] { return static_cast<bool>(BattleManager::Instance().As<NetworkBattleManager>()); },
                         "the replay", 60);
        Player.RunSeconds(5);
        Shots(shot);
        Player.WaitUntil(
            [] { return Named("BattleRootPanel/Victory").IsActive() || Named("BattleRootPanel/Defeat").IsActive(); },
            "the result banner", 400);
        // Read as soon as either banner is up, while the battle's panel still exists. Closing the
        // details afterwards leads back to the arena window.
        const bool won = Named("BattleRootPanel/Victory").IsActive();
        Player.Wait("PopupBattleDetailInfo/Player", 60);
        Player.Tap("PopupBattleDetailInfo/Close");
        Player.Wait("MainArenaPanel/Players/ArenaRankingListCell", 60);
        return won;
    }
};
} // namespace

TEST_F(NewAccountRecords, HasNoRecordAndWatchesTheSeededReplays)
{
    EnterLobby();
    OpenArena();
    // The whole text has to match, with one or more spaces allowed between the wins and the
    // losses.
    EXPECT_THAT(Player.Read("UserInfo/Record"), testing::MatchesRegex("0 W +0 L"));
    OpenRecords("Empty");
    Shots("new-account-records");
    EXPECT_FALSE(Player.IsVisible("RecordList/ArenaBattleRecordListCell")) << "no battle fought";
    EXPECT_FALSE(CanTap("Revenge"));
    EXPECT_FALSE(CanTap("Replay"));

    // The seeded battles of invented players, one of them watched.
    Player.Tap("PopupArenaBattleRecord/Tabs/Replays");
    // Row 3 is the fourth, so at least four seeded replays must be listed.
    Player.Wait("ReplayList/ArenaBattleReplayListCell[3]", 30);
    Shots("new-account-replays");
    Player.Tap("ReplayList/ArenaBattleReplayListCell[0]");
    // The outcome is not used: the replay only has to run to its end and return to the arena.
    WatchSelected("new-account-seeded-replay");
    ExpectStateMatchesServer(Player);

    // Each nation's record counts the seeded battles against the others.
    Player.Tap("MainTabs/Nations");
    Player.Tap("NationList/ArenaWorldRankingListCell[0]/Records");
    // Waits for a row rather than just the window, since this account has fought nothing and a row
    // can only come from the seeded battles.
    Player.Wait("PopupArenaWorldBattleRecode/ArenaWorldBattleRecordListCell", 30);
    Shots("new-account-nation-records");
    Player.Tap("PopupArenaWorldBattleRecode/Confirm");
    Player.WaitUntilGone("PopupArenaWorldBattleRecode/Confirm");
}
