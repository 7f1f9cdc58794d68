/*
 * Plays a clan war and a clan raid through the game's own windows, on a development server where a
 * second account shares the clan. Both tests set the clock first, log the other member in through
 * a session apart from the game's, enter the lobby and form the clan, and go on to the clan window
 * from there. The war test then moves the clock through the week, because the day decides which
 * phase the war panel shows. The raid test follows one boss's falling health through a fight, a
 * sweep and the other member's fight. After the main steps the client's state is compared with the
 * server's.
 */
#include "battle/fighters/BattleControllerBase.h"
#include "battle/flows/BattleManager.h"
#include "battle/model/BattleGroup.h"
#include "clans/ClanOpeners.h"
#include "clans/raid/MainClanRaidPanel.h"
#include "clans/war/ClanWarPanel.h"
#include "clans/war/ClanWarRoster.h"
#include "core/state/ClanData.h"
#include "core/state/ClanWarData.h"
#include "core/state/DataManager.h"
#include "core/state/RaidData.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "engine/runtime/DateTime.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanRaidMessages.h"
#include "social/chat/ChattingHandler.h"
#include "tests/support/game/ChatWait.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/ModeSteps.h"
#include "tests/support/game/StateCheck.h"
#include "tools/driver/OtherPlayer.h"
#include "ui/format/NumberFormats.h"

namespace
{
// A Tuesday, which the sample settings make a ready day; Thursday is a battle day and Sunday rests.
const DateTime kTuesday(2027, 1, 5, 10, 0, 0);

// Both tests play the veteran account. The helpers for opening a window expect the clan to exist
// already, and leave that window up and settled for half a second, ready for taps and pictures.
class ClanWarJourney : public LobbyFixture
{
protected:
    ClanWarJourney() : LobbyFixture("veteran") {}
    // The chat handler and the clock are reached through static calls and outlive the fixture, so
    // both are put back here; otherwise the next test would start on this one's date.
    ~ClanWarJourney() override
    {
        ChattingHandler::Instance()->Disconnect();
        WallClock::Reset();
    }

    void RunUntil(const std::function<bool()>& condition, std::string_view what) { AwaitChat(Player, condition, what); }

    // Needed before ChatSays can find anything. A channel number alone is not enough: the wait
    // also asks that the last whispers have been fetched. The raid test reads no chat and does
    // without this.
    void ConnectChat()
    {
        ChattingHandler& chat = *ChattingHandler::Instance();
        chat.Connect(Game.Server().Url());
        RunUntil(
            [&] { return chat.ChannelNumber != 0 && chat.IsFetchedLastChat(ChattingHandler::ChannelType::Whisper); },
            "the chat");
    }

    // Whether the clan channel has a line with that text.
    static bool ChatSays(int text)
    {
        // Just the first 12 characters are compared, so whatever a line says after them does not
        // matter. A shorter text is taken whole. A channel with no messages yet answers false.
        const std::string wanted = StringTable::GetString(text).substr(0, 12);
        return std::ranges::any_of(
            ChattingHandler::Instance()->ChatMessagesByChannel[static_cast<int>(ChattingHandler::ChannelType::Clan)],
            [&](const auto& message) { return message->Message.find(wanted) != std::string::npos; });
    }

    // A new day's rewards come first.
    void DismissDailyRewards()
    {
        // The second gives a popup time to appear before the loop first looks; with none in sight
        // the loop ends at once. It tries four times at most, so a frame that Back does not close
        // cannot hold the test here.
        Player.RunSeconds(1);
        for (int popup = 0; popup < 4 && (Player.IsVisible("PopupDailyReward/Frame") ||
                                          Player.IsVisible("PopupSpecialAccessRewards/Frame"));
             ++popup)
        {
            Player.Back();
            Player.RunSeconds(0.5f);
        }
    }

    // Works from the lobby and from a clan window that is already open, where the tap on Clan is
    // skipped. The rewards are closed first, since the test moves the clock by days between visits
    // and a reward popup would stand before the clan window.
    void OpenWar()
    {
        DismissDailyRewards();
        if (!Player.IsVisible("MainClanPanel/Bars/MemberTabs"))
        {
            Player.Tap("Clan");
            Player.Wait("MainClanPanel/Bars/MemberTabs");
        }
        // The clan's events since the last visit, each once.
        for (Player.RunSeconds(0.5f); Player.IsVisible("\"OK\""); Player.RunSeconds(0.5f))
            Player.Tap("\"OK\"");
        // The War button is reached by way of the Info tab, whichever tab the window shows at the
        // moment.
        Player.Tap("MemberTabs/Info");
        Player.Tap("Actions/War");
        Player.Wait("ClanWarPanel/Main/Side/Clan");
        Player.RunSeconds(0.5f);
    }

    // Waits for the panel to go, so that the next OpenWar cannot take the old panel for the new
    // one.
    void CloseWar()
    {
        Player.Tap("ClanWarPanel/TopBar/Back");
        Player.WaitUntilGone("ClanWarPanel/Main/Side/Clan");
    }

    // Dereferences the opener's window without a check, so call it after OpenWar.
    static ClanWarPanel& War() { return *ClanOpeners::ClanWarPanel(); }

    // Asked for again at each use, because the panel loads its boss anew, after a sweep for one.
    // It can be empty in the meantime, which is why the waits test the pointer before they read
    // the health.
    static Shared<RaidData> Boss() { return ClanOpeners::ClanRaidPanel()->CurrentBoss(); }

    // Takes the same way as OpenWar but leaves daily rewards alone, so a caller on a new day calls
    // DismissDailyRewards first.
    void OpenClanRaid()
    {
        if (!Player.IsVisible("MainClanPanel/Bars/MemberTabs"))
        {
            Player.Tap("Clan");
            Player.Wait("MainClanPanel/Bars/MemberTabs");
        }
        // The half second before each look lets the next notice come up; without it the loop could
        // end between two notices.
        for (Player.RunSeconds(0.5f); Player.IsVisible("\"OK\""); Player.RunSeconds(0.5f))
            Player.Tap("\"OK\"");
        Player.Tap("MemberTabs/Info");
        Player.Tap("Actions/Raid");
        Player.Wait("MainClanRaidPanel/Main/Boss/Info/Hp");
        Player.RunSeconds(0.5f);
    }

    // Starts a battle by its button, lets the souls fight a few seconds, then fells them; the result shows.
    void FightClanRaid(const std::string& shot = "")
    {
        // Expects the raid window to be open, and leaves the result popup up for the caller to
        // confirm.
        Player.Tap("Actions/Start");
        Player.Wait("BattleHudCanvas", 60);
        // The canvas can show before there is a battle, and at(0) throws on an empty list, hence
        // the wait between the two.
        Player.WaitUntil([] { return !BattleManager::Instance()->BattleGroups().empty(); }, "the raid's battle", 60);
        BattleGroup& battle = *BattleManager::Instance()->BattleGroups().at(0);
        Player.WaitUntil([&] { return battle.IsInBattle(); }, "the fight", 60);
        // These seconds are when the boss loses health, which the callers check afterwards.
        Player.RunSeconds(4);
        if (!shot.empty())
            Shot(shot);
        // Felling the souls ends the fight at a moment the test chooses, whatever the strength of
        // the two sides.
        for (const FighterRef& fighter : FighterList(battle.GetGroup(true).Controllers))
            fighter->ForceDead();
        Player.WaitUntil([&] { return !battle.IsInBattle(); }, "the end of the fight", 60);
        Player.Wait("PopupRaidResult/Buttons/Confirm", 60);
        Player.RunSeconds(1);
    }
};
} // namespace

// One war from preparation to record. The clock runs from Tuesday 5 January two days on to
// Thursday the 7th, then three more to Sunday the 10th, and the panel's phase goes from Ready to
// Battle to Close.
TEST_F(ClanWarJourney, ReadyRosterMatchAttackResultAndRecords)
{
    // Set before either account logs in, so that both start on the ready day.
    WallClock::Set(kTuesday);
    OtherPlayer::Session mate = OtherPlayer::LogIn(Game, "warmate");
    EnterLobby();
    DismissDailyRewards();
    ConnectChat();
    ModeSteps::JoinFoundedClan(Game, mate, "Warhold");
    OpenWar();
    EXPECT_EQ(War().Phase(), ClanWarPanel::ClanState::Ready);
    // Before anyone is ready the roster says why it is empty, and what its count counts.
    Player.Tap("Actions/Roster");
    Player.Wait("PopupClanTeamSetting/List/Empty");
    // The second number is already 2 although nobody is ready, so it does not count the ready
    // members.
    EXPECT_EQ(Player.Read("Buttons/Picked"), "Picked for the war: 0 / 2");
    Player.Tap("PopupClanTeamSetting/Close");

    // The mate's team is one soul and four empty places: a first key of 7 would be sent as
    // [7,0,0,0,0]. The checks of the fifth place on Thursday rest on this.
    const int soul = DataManager::UserData()->AvailableSouls.begin()->first;
    // The team goes before the ready mark, because the server refuses a member who is ready
    // without a team.
    OtherPlayer::Send(
        Game, mate, "/n_clan/war/set_party",
        JsonValue::Parse(R"({"cp":4200})").Set("party", JsonValue::Parse(fmt::format("[{},0,0,0,0]", soul))));
    OtherPlayer::Send(Game, mate, "/n_clan/war/set_ready", JsonValue::Parse(R"({"ready":1})"));
    Shots("clanwar-lobby");
    // Not ready without a team: the server refuses it, and the mark stays off.
    Player.Tap("ReadyRow/ReadyToggle");
    Player.Tap("\"OK\"");
    EXPECT_FALSE(Player.IsVisible("ReadyRow/ReadyMark"));
    Player.Tap("Clan/Team/EditTeam");
    Player.Tap("PanelTeamSetting/Auto");
    Player.Tap("PanelTeamSetting/Back");
    Player.Wait("Clan/Team/Slots/Place1/Soul/Card");
    // Keeps the old record alive across the toggle. The new state must arrive in a record of its
    // own: Ready is 1 in the one that UserData holds afterwards and still 0 in this one. The
    // assertion guards the dereferences below.
    const Shared<ClanWarInfoData> before = DataManager::UserData()->ClanWarPanelInfo;
    ASSERT_TRUE(before && before->PartyInfo);
    Player.Tap("ReadyRow/ReadyToggle");
    Player.Wait("ReadyRow/ReadyMark");
    EXPECT_EQ(DataManager::UserData()->ClanWarPanelInfo->PartyInfo->Ready, 1);
    EXPECT_EQ(before->PartyInfo->Ready, 0) << "the record that the window had read stays as it was";
    Player.Tap("MainTabs/Ranking");
    Player.Wait("RankingContents/List/Clans/ClanRankingListCell");
    Shots("clanwar-ranking");
    Player.Tap("MainTabs/Members");

    // The master names both ready members, submits, and finds them marked when the roster opens again.
    Player.Tap("Actions/Roster");
    Player.Wait("PopupClanTeamSetting/List/Members/ClanTeamSettingListCell[1]");
    // Submitting with nobody picked brings a notice and sends nothing; Auto then picks both
    // members and the count reads 2 / 2.
    Player.Tap("Buttons/Submit");
    Player.Tap("\"OK\"");
    Player.Tap("Buttons/Auto");
    EXPECT_EQ(Player.Read("Buttons/Picked"), "Picked for the war: 2 / 2");
    EXPECT_FALSE(Player.IsVisible("PopupClanTeamSetting/List/Empty"));
    Shots("clanwar-roster");
    Player.Tap("Buttons/Submit");
    Player.Wait("Buttons/Change");
    Player.Tap("PopupClanTeamSetting/Close");
    Player.Wait("Actions/RosterSent");
    Player.Tap("Actions/RosterSent");
    Player.Wait("PopupClanTeamSetting/List/Members/ClanTeamSettingListCell[1]");
    Player.RunSeconds(0.5f);
    // The popup's component is looked up by object name, to read the state and the picks directly.
    // The size is asserted before the two rows are indexed.
    const auto& roster =
        ClanOpeners::ClanWarPanel()->Owner().FindDeep("PopupClanTeamSetting")->Get<PopupClanTeamSetting>();
    EXPECT_EQ(roster->State(), PopupClanTeamSetting::ClanWarState::Complete);
    ASSERT_EQ(roster->Listed().size(), 2u);
    EXPECT_TRUE(roster->Listed()[0]->IsSelect && roster->Listed()[1]->IsSelect);
    Shots("clanwar-roster-sent");
    // On a roster already sent, a tap on a row is answered by a notice.
    Player.Tap("ClanTeamSettingListCell[0]");
    Player.Tap("\"OK\"");
    Player.Tap("PopupClanTeamSetting/Close");
    ExpectStateMatchesServer(Player);
    CloseWar();

    // On Thursday the war is matched, and an attack is a battle against another player's team.
    WallClock::Advance(TimeSpan::FromDays(2));
    OpenWar();
    EXPECT_EQ(War().Phase(), ClanWarPanel::ClanState::Battle);
    RunUntil([] { return ChatSays(700150); }, "the war's start in the clan's chat");
    Player.Tap("Actions/Battles");
    Player.Wait("OpponentContents/Opponents/ClanWarOppenentListCell[0]/Attack");
    Player.RunSeconds(0.5f);
    Shots("clanwar-battles");
    Player.Tap("OurClan");
    Player.Wait("MemberContents/Members/ClanWarMyClanListCell[1]");
    Shots("clanwar-our-clan");
    // Row 1 is the player, whose team Auto filled, and row 0 the mate with a single soul, so the
    // fifth place tells the two rows apart.
    EXPECT_TRUE(Player.IsVisible("ClanWarMyClanListCell[1]/Team/Place5/Soul/Card")) << "each member's whole team";
    EXPECT_FALSE(Player.IsVisible("ClanWarMyClanListCell[0]/Team/Place5/Soul/Card")) << "the mate has one soul";
    EXPECT_FALSE(Player.IsVisible("ClanWarMyClanListCell[0]/Team/Place5/Plus")) << "and no place of it to fill";
    Player.Tap("MemberContents/Members/ClanWarMyClanListCell[1]");
    Player.Wait("PopupClanUserInfo/Team");
    Shots("clanwar-member");
    Player.Tap("PopupClanUserInfo/Close");
    Player.Tap("Tabs/Opponents");
    Player.Tap("OpponentContents/Opponents/ClanWarOppenentListCell[0]/Attack");
    // This screen goes away without a tap, so the clan names are read before the wait for its end.
    // The opponent's name is not known beforehand and need only not be empty.
    Player.Wait("PopupArenaLoading/Top/VS");
    Player.RunSeconds(0.8f);
    EXPECT_EQ(Player.Read("PopupArenaLoading/Top/Mine/Clan"), "Warhold") << "each side names its clan";
    EXPECT_FALSE(Player.Read("PopupArenaLoading/Top/Theirs/Clan").empty());
    Shots("clanwar-versus");
    Player.WaitUntilGone("PopupArenaLoading/Top/VS", 60);
    // The battle plays to its end without help, so the limit is 400 instead of the 60 used for
    // changes of screen.
    Player.Wait("PopupClanwarResult/Buttons/Clan", 400);
    Player.RunSeconds(0.5f);
    Shots("clanwar-result");
    Player.Wait("PopupClanwarResult/Tally");
    Player.Tap("PopupClanwarResult/Buttons/Clan");
    Player.Wait("ClanWarPanel/Main/Side/Clan", 60);
    Player.Tap("Actions/Battles");
    Player.Wait("History/Battles/ClanPersonalRecodeListCell[0]");
    Shots("clanwar-battles-after");
    Player.Tap("PopupClanWarSetting/Close");
    ExpectStateMatchesServer(Player);
    CloseWar();

    // On Sunday the war is over: it is in the records.
    WallClock::Advance(TimeSpan::FromDays(3));
    OpenWar();
    EXPECT_EQ(War().Phase(), ClanWarPanel::ClanState::Close);
    Player.Tap("Actions/Records");
    Player.Wait("PopupClanWarRecode/List/Wars/ClanRecodeListCell[0]");
    Player.RunSeconds(0.5f);
    // A war won or lost is told in the clan's chat; a draw is not.
    if (!Player.IsVisible("ClanRecodeListCell[0]/Outcome/Draw"))
        RunUntil([] { return ChatSays(700151) || ChatSays(700156); }, "the war's result in the clan's chat");
    Shots("clanwar-records");
    Player.Tap("PopupClanWarRecode/Close");
    ExpectStateMatchesServer(Player);
}

// One boss, shared by the clan, loses health three times: by the player's fight, the player's
// sweep and the mate's fight. Each amount left is kept as the bound that the next must fall below.
TEST_F(ClanWarJourney, TwoMembersWearDownTheClanRaidBossAndTheRankingsListBoth)
{
    WallClock::Set(kTuesday);
    OtherPlayer::Session mate = OtherPlayer::LogIn(Game, "raidmate");
    EnterLobby();
    DismissDailyRewards();
    ModeSteps::JoinFoundedClan(Game, mate, "Warhold");

    OpenClanRaid();
    // This reference points into the record that the panel holds now. The maximum is copied out at
    // once, and later checks ask Boss() again, as the record may have been replaced by then.
    const RaidData& boss = *Boss();
    const int maxHp = boss.Proto()->MaxHp;
    EXPECT_EQ(Player.Read("Boss/Info/Hp/Value"),
              fmt::format("{}/{}", InterfaceUtility::FormatCurrency(maxHp), InterfaceUtility::FormatCurrency(maxHp)));
    EXPECT_FALSE(Player.IsVisible("Actions/Sweep")) << "the player has not fought this boss";
    Shots("clanraid-window");

    // The player's own fight: a ticket goes, the boss loses what the souls dealt, and it may now be swept.
    const int tickets = DataManager::UserData()->ClanRaidTicket.Current;
    FightClanRaid("clanraid-battle");
    Shots("clanraid-result");
    EXPECT_EQ(DataManager::UserData()->ClanRaidTicket.Current, tickets - 1);
    {
        SCOPED_TRACE("after the player's fight");
        ExpectStateMatchesServer(Player);
    }
    Player.Tap("PopupRaidResult/Buttons/Confirm");
    Player.Wait("MainClanRaidPanel/Main/Boss/Info/Hp", 60);
    Player.Wait("Actions/Sweep");
    const int afterPlayer = Boss()->CurrentBossHp;
    EXPECT_LT(afterPlayer, maxHp);
    Shots("clanraid-window-fought");

    // The sweep repeats the best damage for gems, and closing it loads the boss again.
    Player.Tap("Actions/Sweep");
    Player.Tap("GeneralPopup/Yes");
    Player.Wait("SweepResult/Buttons/Close");
    Player.RunSeconds(0.5f);
    Shots("clanraid-sweep");
    // One ticket for the fight and one for the sweep: from 3 they would go to 2 and then 1.
    EXPECT_EQ(DataManager::UserData()->ClanRaidTicket.Current, tickets - 2);
    Player.Tap("SweepResult/Buttons/Close");
    // Waits past both an empty boss and the record from before the sweep, so afterSweep is surely
    // the new amount.
    Player.WaitUntil([&] { return Boss() && Boss()->CurrentBossHp < afterPlayer; }, "the boss after the sweep");
    const int afterSweep = Boss()->CurrentBossHp;
    {
        SCOPED_TRACE("after the sweep");
        ExpectStateMatchesServer(Player);
    }

    // The other member, on their own phone, sees what is left of the boss and fights it too.
    Game.LogIn("raidmate");
    EnterLobby();
    DismissDailyRewards();
    OpenClanRaid();
    EXPECT_EQ(Boss()->CurrentBossHp, afterSweep);
    EXPECT_EQ(Player.Read("Boss/Info/Hp/Value"), fmt::format("{}/{}", InterfaceUtility::FormatCurrency(afterSweep),
                                                             InterfaceUtility::FormatCurrency(maxHp)));
    // UserData now belongs to the mate, whose tickets are counted apart from the player's.
    const int mateTickets = DataManager::UserData()->ClanRaidTicket.Current;
    FightClanRaid();
    EXPECT_EQ(DataManager::UserData()->ClanRaidTicket.Current, mateTickets - 1);
    Player.Tap("PopupRaidResult/Buttons/Confirm");
    Player.Wait("MainClanRaidPanel/Main/Boss/Info/Hp", 60);
    Player.WaitUntil([&] { return Boss() && Boss()->CurrentBossHp < afterSweep; }, "the boss after the second fight");

    Player.Tap("Rankings/Members");
    // A second row exists because both members have fought by now.
    Player.Wait("PopupClanRaidMemberRanking/List/Members/PopupClanRaidMemberListCell[1]");
    {
        // A row names the member with the account's level, not the leader soul's.
        const UserData& me = *DataManager::UserData();
        const std::string mine = fmt::format("Lv.{} {}", me.AccountLevel, me.UserName);
        const std::string first = Player.Read("PopupClanRaidMemberListCell[0]/Who/Name");
        const std::string second = Player.Read("PopupClanRaidMemberListCell[1]/Who/Name");
        // The game is logged in as the mate here, so this is the mate's name. Which row it stands
        // in depends on the damage dealt, so either will do.
        EXPECT_TRUE(first == mine || second == mine) << first << " / " << second << " / " << mine;
    }
    Shots("clanraid-members");
    Player.Tap("PopupClanRaidMemberRanking/Close");
    Player.Tap("Rankings/Clans");
    Player.Wait("PopupClanRaidTotalRanking/Lists/Clans/PopupClanRaidTotalClanRankingListCell");
    Player.RunSeconds(0.5f);
    Shots("clanraid-clans");
    Player.Tap("PopupClanRaidTotalRanking/Tabs/Members");
    Player.Wait("PopupClanRaidTotalRanking/Lists/Members/PopupClanRaidTotalMemberRankingListCell[1]");
    Shots("clanraid-clan-members");
    Player.Tap("PopupClanRaidTotalRanking/Tabs/Clans");
    Player.Wait("PopupClanRaidTotalRanking/Lists/Clans/PopupClanRaidTotalClanRankingListCell");
    Player.Tap("PopupClanRaidTotalRanking/Lists/Clans/PopupClanRaidTotalClanRankingListCell[0]");
    Player.Wait("PopupClanRaidClanInfo/Info");
    Player.RunSeconds(0.5f);
    Shots("clanraid-clan");
    Player.Tap("PopupClanRaidClanInfo/Close");
    Player.Tap("PopupClanRaidTotalRanking/Close");
    ExpectStateMatchesServer(Player);
}
