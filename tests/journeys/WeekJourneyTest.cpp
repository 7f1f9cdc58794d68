// A new account's first week, by real input: the first start and its lessons, then a morning for each day of the
// driver's clock, whose daily reset must show, and a visit to every mode on the way. The state check holds each day.

#include "battle/fighters/BattleControllerBase.h"
#include "battle/flows/BattleManager.h"
#include "battle/model/BattleGroup.h"
#include "battle/modes/CharacterDefence.h"
#include "battle/modes/TowerDefence.h"
#include "core/data/GameTables.h"
#include "core/state/DailyDungeonData.h"
#include "core/state/DataManager.h"
#include "core/state/MissionData.h"
#include "core/state/RaidInfoData.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "engine/gfx/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Scenes.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "social/chat/ChattingHandler.h"
#include "social/dispatch/DispatchList.h"
#include "social/dispatch/MainDispatchDevelopPanel.h"
#include "social/dispatch/PopupDispatchDevelopResult.h"
#include "social/dispatch/PopupDispatchResult.h"
#include "social/dispatch/PopupDispatchSoulSetting.h"
#include "tests/support/game/DriveScripts.h"
#include "tests/support/game/JourneyFixture.h"
#include "tests/support/game/ModeSteps.h"
#include "tests/support/game/StateCheck.h"
#include "tower/MainInfinityTowerPanel.h"
#include "tower/TowerOpeners.h"
#include "ui/window/WindowManager.h"

namespace
{
using Target = TUTORIAL_TARGET;
// A Monday: the clan war's ready days come first in the week, its battle days from Thursday.
const DateTime kMonday(2027, 1, 4, 9, 0, 0);
constexpr int kFirstStage = 10101011;
constexpr float kBattleLimit = 300;

// What the daily reset gives back.
struct Tickets
{
    int Tower = 0;
    int Temple = 0;
    int Raid = 0;
    bool operator==(const Tickets&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Tickets& tickets)
{
    return out << "tower " << tickets.Tower << ", temple " << tickets.Temple << ", raid " << tickets.Raid;
}

class WeekJourney : public JourneyFixture
{
protected:
    WeekJourney() : JourneyFixture("new") { WallClock::Set(kMonday); }
    ~WeekJourney() override
    {
        ChattingHandler::Instance()->Disconnect();
        WallClock::Reset();
    }

    static UserData& User() { return *DataManager::UserData(); }

    static Tickets TicketsLeft()
    {
        return {.Tower = User().TowerPlayCount,
                .Temple = User().DailyDungeon.GetFreeCount(Enumerations::DailyDungeonType::Piece),
                .Raid = User().RaidInfo ? User().RaidInfo->FreeTicket : 0};
    }

    static int DailyProgress()
    {
        int progress = 0;
        for (const auto& [id, quest] : User().Quests)
        {
            const auto row = GameTables::Current().Quests[id];
            if (quest && row && row->eMainType == Enumerations::QuestMainType::DAILY)
                progress += quest->ProgressStep;
        }
        return progress;
    }

    // Taps through whatever the lobby opens on its own: the day's attendance, the welcome week, the events and the
    // notices. Answers whether the attendance came.
    bool GreetTheDay()
    {
        bool attended = false;
        Player.RunSeconds(3);
        for (int round = 0; round < 8; ++round)
        {
            bool tapped = false;
            for (const std::string_view answer :
                 {"PopupDailyReward/Confirm", "PopupSpecialAccessRewards/Confirm", "PopupNoticeNew/Close"})
                if (Player.IsVisible(answer))
                {
                    attended = attended || answer.starts_with("PopupDailyReward");
                    Player.Tap(answer);
                    Player.RunSeconds(1);
                    tapped = true;
                }
            if (!tapped)
                break;
        }
        return attended;
    }

    // The game is quit at night; in the morning it starts again and goes through the title by taps.
    void NextMorning(int day)
    {
        SCOPED_TRACE(testing::Message() << "day " << day);
        const int attended = User().AttendCount;
        const int progress = DailyProgress();
        EXPECT_GT(progress, 0) << "yesterday's play counted for the daily missions";
        WallClock::Set(kMonday + TimeSpan::FromDays(day - 1));
        Relaunch();
        StartGame();
        Player.Wait("MainRootPanel/Dock/Summon", 60);
        EXPECT_TRUE(GreetTheDay()) << "the attendance shows";
        Shot(Format("week-day{0}-morning", day));
        EXPECT_NE(User().AttendCount, attended) << "a day more of attendance";
        EXPECT_EQ(DailyProgress(), 0) << "the daily missions start again, after " << progress << " steps yesterday";
        EXPECT_EQ(TicketsLeft(), mFullTickets) << "the tickets are refilled";
        LookAtTheDailyMissions(day);
        CollectTheGifts(day);
        ExpectStateMatchesServer(Player);
    }

    void LookAtTheDailyMissions(int day)
    {
        Player.Tap("Quests");
        Player.Wait("QuestPanel/Tabs/Quests", 30);
        Player.Tap("QuestPanel/Tabs/Quests");
        Player.RunFrames(2);
        Shot(Format("week-day{0}-missions", day));
        Player.Tap("QuestPanel/TopBar/Back");
        Player.WaitUntilGone("QuestPanel/Tabs");
    }

    // The day's gifts come by mail, and are all taken.
    void CollectTheGifts(int day)
    {
        Player.Tap("Mail");
        Player.Wait("ClaimAll", 30);
        Player.RunSeconds(1);
        Shot(Format("week-day{0}-mail", day));
        EXPECT_NE(Player.Read("MailCount"), "0/100") << "the day's gift arrived";
        Player.Tap("ClaimAll");
        Player.Wait("RewardPopup/Collect", 30);
        Player.Tap("RewardPopup/Collect");
        Player.WaitUntilGone("RewardPopup/Collect");
        Player.RunSeconds(1);
        EXPECT_EQ(Player.Read("MailCount"), "0/100");
        Player.Tap("MailBoxPopup/Close");
        Player.WaitUntilGone("MailBoxPopup/Frame");
    }

    // Starts a battle by its button; a team below the recommended power fights anyway.
    void StartBattle(std::string_view button)
    {
        Player.Tap(button);
        Player.RunSeconds(1);
        if (Player.IsVisible("GeneralPopup/Yes"))
            Player.Tap("GeneralPopup/Yes");
    }

    // A battle is under way, with enemies standing.
    static bool IsFighting()
    {
        const auto manager = BattleManager::Instance();
        if (!manager)
            return false;
        const auto& battles = manager->BattleGroups();
        return !battles.empty() && battles.at(0)->IsInBattle() && battles.at(0)->GetGroup(false).HasRemainder();
    }

    void WaitForFight()
    {
        Player.Wait("BattleHudCanvas", 60);
        Player.WaitUntil(IsFighting, "the fight", 60);
    }

    // The fight under way is decided at once; every mode's own journey shows a whole one.
    static void Decide(bool win)
    {
        BattleGroup& battle = *BattleManager::Instance()->BattleGroups().at(0);
        for (const FighterRef& fighter : FighterList(battle.GetGroup(!win).Controllers))
        {
            fighter->CurrentHp = 0;
            fighter->ForceDead();
        }
    }

    static bool IsLobbyUp()
    {
        const Ref<MainRootPanel> lobby = LobbyOpeners::RootPanel();
        return lobby && WindowManager::Instance()->IsUpmostWindow(lobby.Get());
    }

    // Back, window by window, to the lobby.
    void BackToLobby()
    {
        Player.WaitUntil([] { return Scenes::Active().Name() == "MainScene"; }, "the lobby", 60);
        for (int back = 0; back < 6 && !IsLobbyUp(); ++back)
        {
            Player.Back();
            Player.RunSeconds(0.5f);
        }
        Player.Wait("MainRootPanel/Dock/Summon", 30);
        GreetTheDay();
    }

    // The adventure opens on the chapter last played, or on the world map.
    void OpenTheFirstStage()
    {
        Player.Tap("Adventure");
        Player.WaitUntil(
            [&] {
                return Player.IsVisible("MainChapterMapPanel/Stage1") || Player.IsVisible("MainWorldMapPanel/Chapter1");
            },
            "the adventure's maps");
        if (!Player.IsVisible("MainChapterMapPanel/Stage1"))
        {
            Player.Tap("MainWorldMapPanel/Chapter1");
            Player.Wait("MainChapterMapPanel/Stage1");
        }
        Player.Tap("MainChapterMapPanel/Stage1");
    }

    void PlayStage()
    {
        OpenTheFirstStage();
        Player.Wait("Prepare/Start");
        StartBattle("Prepare/Start");
        WaitForFight();
        Decide(true);
        Player.Wait("PopupStageResult_renewal/Lobby", kBattleLimit);
        Player.RunSeconds(3);
        Shot("week-stage-result");
        // A win may uncover a boss of the friends' raids; the journey fights one on another day.
        if (Player.IsVisible("RaidFound/Discover/Frame"))
        {
            Shot("week-raid-found");
            Player.Tap("RaidFound/Discover/Frame/Later");
        }
        Player.Tap("PopupStageResult_renewal/Lobby");
        BackToLobby();
    }

    void Sweep()
    {
        OpenTheFirstStage();
        Player.Wait("Prepare/Sweep");
        const int sweeps = User().OpenStages.at(kFirstStage)->SweepCount;
        Player.Tap("Prepare/Sweep");
        Player.Wait("SweepCount/Sweep");
        Player.Tap("SweepCount/Sweep");
        Player.Wait("SweepResult/Confirm", 30);
        Player.RunSeconds(1);
        Shot("week-sweep-result");
        EXPECT_NE(User().OpenStages.at(kFirstStage)->SweepCount, sweeps);
        Player.Tap("SweepResult/Confirm");
        BackToLobby();
    }

    void OpenGrowth(std::string_view entry)
    {
        Player.Tap("Growth");
        Player.Wait(Format("GrowthSubMenu/{0}", entry));
        Player.RunSeconds(0.5f);
        Player.Tap(Format("GrowthSubMenu/{0}", entry));
    }

    // The jewel mine is built, and three souls of no team go out to it.
    void Dispatch()
    {
        OpenGrowth("Dispatch");
        Player.Wait("Develop", 30);
        Player.RunSeconds(1);
        Player.Tap("Develop");
        Player.Wait("PanelDispatchDevelop/List/DispatchDevelopListCell[0]/Upgrade");
        Player.RunSeconds(0.5f);
        Player.Tap("PanelDispatchDevelop/List/DispatchDevelopListCell[0]/Upgrade");
        Player.Wait("GeneralPopup/Yes");
        Player.Tap("GeneralPopup/Yes");
        Player.Wait("PopupDispatchDevelopResult/Confirm");
        Player.Tap("PopupDispatchDevelopResult/Confirm");
        Player.WaitUntilGone("PopupDispatchDevelopResult/Confirm");
        Player.RunSeconds(0.3f);
        Player.Tap("PanelDispatchDevelop/Back");
        Player.WaitUntilGone("PanelDispatchDevelop/Back");
        ASSERT_EQ(ModeSteps::PickDispatchTeam(Player), 3);
        Shot("week-dispatch-team");
        Player.Tap("PopupDispatchSoulSetting/Start");
        Player.WaitUntilGone("PopupDispatchSoulSetting/Start");
        Player.RunSeconds(1);
        Shot("week-dispatch-sent");
        EXPECT_FALSE(User().DispatchedSoulList.empty()) << "souls are away";
        BackToLobby();
    }

    // What went out yesterday has come back.
    void CollectDispatch()
    {
        OpenGrowth("Dispatch");
        Player.Wait("List/DispatchListCell[0]/Buttons/Collect", 30);
        Player.Tap("List/DispatchListCell[0]/Buttons/Collect");
        Player.Wait("PopupDispatchResult/Confirm");
        Shot("week-dispatch-back");
        Player.Tap("PopupDispatchResult/Confirm");
        Player.WaitUntilGone("PopupDispatchResult/Confirm");
        BackToLobby();
    }

    void OpenPvp(std::string_view entry)
    {
        Player.Tap("PvP");
        Player.Wait(Format("PVPSubMenu/{0}", entry));
        Player.Tap(Format("PVPSubMenu/{0}", entry));
    }

    void Arena()
    {
        OpenPvp("Arena");
        Player.Wait("MainArenaPanel/Players/ArenaRankingListCell", 30);
        // The first team, which the arena opened with.
        Player.Wait("UserInfo/Team/Slots/Place1/Soul/Card");
        const int tickets = User().ArenaTicket();
        mArenaTickets = tickets;
        Player.Tap("Start/StartBattle");
        Player.Wait("PopupArenaLoading/Top/VS", 30);
        Player.WaitUntilGone("PopupArenaLoading/Top/VS", 60);
        WaitForFight();
        Shot("week-arena-battle");
        Decide(true);
        Player.Wait("PopupArenaResult/Buttons/Arena", kBattleLimit);
        Player.RunSeconds(1);
        Shot("week-arena-result");
        EXPECT_LT(User().ArenaTicket(), tickets);
        Player.Tap("PopupArenaResult/Buttons/Arena");
        Player.Wait("MainArenaPanel/Players", 60);
        BackToLobby();
    }

    // The three teams that the colosseum opened with, which share out the account's souls; each round is won.
    void Colosseum()
    {
        OpenPvp("Colosseum");
        Player.Wait("ColosseumPanel/MyInfo/Harvest", 30);
        Player.Tap("ColosseumPanel/Start/StartBattle");
        Player.Wait("PopupArenaLoading/Top/VS", 60);
        for (int round = 0; round < 3 && !Player.IsVisible("PopupColosseumResult/Buttons/Colosseum"); ++round)
        {
            Player.WaitUntil([&] { return Player.IsVisible("PopupColosseumResult/Buttons/Colosseum") || IsFighting(); },
                             "the next round", kBattleLimit);
            if (Player.IsVisible("PopupColosseumResult/Buttons/Colosseum"))
                break;
            Decide(true);
            Player.WaitUntil([] { return !IsFighting(); }, "the round's end", 60);
        }
        Player.Wait("PopupColosseumResult/Buttons/Colosseum", kBattleLimit);
        Player.RunSeconds(1);
        Shot("week-colosseum-result");
        Player.Tap("PopupColosseumResult/Buttons/Colosseum");
        Player.Wait("ColosseumPanel/MyInfo/Harvest", 60);
        BackToLobby();
    }

    void OpenTower()
    {
        OpenGrowth("Tower");
        Player.Wait("MainInfinityTowerPanel/Prepare", 30);
        Player.RunSeconds(0.5f);
    }

    // The next floor: a fight, a tower defence or a character defence, as the floor is.
    void TowerFloor(Enumerations::SubStageType kind)
    {
        OpenTower();
        const int floor = User().MaxFloor;
        ASSERT_EQ(TowerOpeners::MainInfinityTowerPanel()->SelectedFloor()->SubStageType, kind);
        Player.Tap("FloorTab/Prepare");
        if (kind == Enumerations::SubStageType::NONE)
        {
            Player.Wait("Prepare/Start");
            StartBattle("Prepare/Start");
            WaitForFight();
            Shot("week-tower-battle");
            Decide(true);
        }
        else
        {
            const bool towerDefence = kind == Enumerations::SubStageType::TOWERDEFENSE;
            Player.Wait(towerDefence ? "Tips/TowerDefenceTip" : "Tips/CharacterDefenceTip");
            Player.Tap("Tips/Close");
            Player.Wait("PrepareDefence/Start");
            Player.Tap("PrepareDefence/Auto");
            StartBattle("PrepareDefence/Start");
            if (towerDefence)
            {
                Player.WaitUntil(
                    [] {
                        return TowerDefence::Instance() && TowerDefence::Instance()->Battle() &&
                               TowerDefence::Instance()->Battle()->IsInBattle();
                    },
                    "the tower defence", 60);
                Player.Tap("Slots/Slot1");
                const Vec3 spot = BattleManager::BattleCamera()->WorldToScreen(
                    TowerDefence::Instance()->Formations().at(0)->Owner().Position());
                Player.Tap(Vec2(spot.x, Screen::Instance().Size().y - spot.y));
                Player.RunSeconds(4);
                Shot("week-tower-defence");
                TowerDefence::Instance()->BattleEnded(true);
            }
            else
            {
                // The flow's mode lives on the battle manager's object.
                const auto mode = [] {
                    const Ref<BattleManager> manager = BattleManager::Instance();
                    return manager ? manager->Owner().Get<CharacterDefence>() : nullptr;
                };
                Player.WaitUntil([&] { return mode() && mode()->Battle() && mode()->Battle()->IsInBattle(); },
                                 "the character defence", 60);
                CharacterDefence& defence = *mode();
                defence.SetCostValue(defence.MaxCost());
                Player.Tap("Slots/Slot1");
                Player.RunSeconds(3);
                Shot("week-character-defence");
                for (const FighterRef& fighter : FighterList(defence.Battle()->GetGroup(false).Controllers))
                    if (fighter->IsDefenceObj)
                        fighter->ForceDead();
            }
        }
        Player.Wait("PopupInfinityTowerResult/Success/Leave", kBattleLimit);
        Player.RunSeconds(1);
        Shot(Format("week-tower-floor-{0}", floor));
        EXPECT_EQ(User().MaxFloor, floor + 1);
        Player.Tap("PopupInfinityTowerResult/Success/Leave");
        BackToLobby();
    }

    void Temple()
    {
        OpenGrowth("Temples");
        Player.Wait("MainDailyDungeonPanel/Cards/Piece", 30);
        Player.RunSeconds(0.5f);
        Player.Tap("MainDailyDungeonPanel/Cards/Piece");
        const std::string today = Format("Week/Day{0}/Button", static_cast<int>(User().DailyDungeon.DayOfWeek));
        Player.Wait(today);
        Player.RunSeconds(0.5f);
        Player.Tap(today);
        Player.Wait("Prepare/Frame/Footer/Start");
        StartBattle("Prepare/Frame/Footer/Start");
        WaitForFight();
        Decide(true);
        Player.Wait("PopupStageResult_renewal/Lobby", kBattleLimit);
        Player.RunSeconds(1);
        Shot("week-temple-result");
        EXPECT_EQ(User().DailyDungeon.GetTotalCount(Enumerations::DailyDungeonType::Piece), 1);
        Player.Tap("PopupStageResult_renewal/Lobby");
        BackToLobby();
    }

    // The boss of the friends' raids that a stage's win uncovered, fought until the souls fall. Should the dice have
    // uncovered none, wins through the requests find one.
    void Raid()
    {
        const std::string boss = "MainRaidPanel/Bosses/List/RaidBossListCell[0]";
        OpenGrowth("Raid");
        Player.Wait("MainRaidPanel/Bosses/List", 30);
        Player.RunSeconds(2);
        if (!Player.IsVisible(boss))
        {
            BackToLobby();
            ASSERT_TRUE(ModeSteps::FindRaid(Player, kFirstStage));
            OpenGrowth("Raid");
        }
        Player.Wait(boss, 30);
        Player.RunSeconds(0.5f);
        Player.Tap("MainRaidPanel/Bosses/List/RaidBossListCell[0]");
        Player.Wait("Prepare/Frame/Footer/Start");
        StartBattle("Prepare/Frame/Footer/Start");
        FellTheSouls();
        Player.Wait("PopupRaidResult/Buttons/Confirm", 60);
        Player.RunSeconds(1);
        Shot("week-raid-result");
        Player.Tap("PopupRaidResult/Buttons/Confirm");
        Player.Wait("MainRaidPanel/Bosses/List", 60);
        BackToLobby();
    }

    // A raid's fight ends when the souls fall.
    void FellTheSouls()
    {
        Player.Wait("BattleHudCanvas", 60);
        Player.WaitUntil([] { return !BattleManager::Instance()->BattleGroups().empty(); }, "the raid's battle", 60);
        BattleGroup& battle = *BattleManager::Instance()->BattleGroups().at(0);
        Player.WaitUntil([&] { return battle.IsInBattle(); }, "the fight", 60);
        Player.RunSeconds(3);
        for (const FighterRef& fighter : FighterList(battle.GetGroup(true).Controllers))
            fighter->ForceDead();
        Player.WaitUntil([&] { return !battle.IsInBattle(); }, "the end of the fight", 60);
    }

    void OpenClan()
    {
        Player.Tap("Clan");
        Player.Wait("MainClanPanel/Bars/MemberTabs", 30);
        for (Player.RunSeconds(0.5f); Player.IsVisible("\"OK\""); Player.RunSeconds(0.5f))
            Player.Tap("\"OK\"");
        Player.Tap("MemberTabs/Info");
    }

    void ClanRaid()
    {
        OpenClan();
        Player.Tap("Actions/Raid");
        Player.Wait("MainClanRaidPanel/Main/Boss/Info/Hp", 30);
        Player.RunSeconds(0.5f);
        Player.Tap("Actions/Start");
        FellTheSouls();
        Player.Wait("PopupRaidResult/Buttons/Confirm", 60);
        Player.RunSeconds(1);
        Shot("week-clan-raid-result");
        Player.Tap("PopupRaidResult/Buttons/Confirm");
        Player.Wait("MainClanRaidPanel/Main/Boss/Info/Hp", 60);
        BackToLobby();
    }

    void OpenWar()
    {
        OpenClan();
        Player.Tap("Actions/War");
        Player.Wait("ClanWarPanel/Main/Side/Clan", 30);
        Player.RunSeconds(0.5f);
    }

    // On a ready day: the player's war team, the mark of ready, and the master's roster of both members.
    void ReadyForWar()
    {
        OpenWar();
        Player.Tap("Clan/Team/EditTeam");
        Player.Tap("PanelTeamSetting/Auto");
        Player.Tap("PanelTeamSetting/Back");
        Player.Wait("Clan/Team/Slots/Place1/Soul/Card");
        Player.Tap("ReadyRow/ReadyToggle");
        Player.Wait("ReadyRow/ReadyMark");
        Player.Tap("MainTabs/Members");
        Player.Tap("Actions/Roster");
        Player.Wait("PopupClanTeamSetting/List/Members/ClanTeamSettingListCell[1]");
        Player.Tap("Buttons/Auto");
        Player.Tap("Buttons/Submit");
        Player.Wait("Buttons/Change");
        Shot("week-clan-war-roster");
        Player.Tap("PopupClanTeamSetting/Close");
        Player.Wait("Actions/RosterSent");
        BackToLobby();
    }

    // On a battle day: an attack on the matched clan.
    void AttackInWar()
    {
        OpenWar();
        Player.Tap("Actions/Battles");
        Player.Wait("OpponentContents/Opponents/ClanWarOppenentListCell[0]/Attack", 30);
        Player.RunSeconds(0.5f);
        Player.Tap("OpponentContents/Opponents/ClanWarOppenentListCell[0]/Attack");
        Player.Wait("PopupArenaLoading/Top/VS", 30);
        Player.WaitUntilGone("PopupArenaLoading/Top/VS", 60);
        WaitForFight();
        Decide(true);
        Player.Wait("PopupClanwarResult/Buttons/Clan", kBattleLimit);
        Player.RunSeconds(1);
        Shot("week-clan-war-result");
        Player.Tap("PopupClanwarResult/Buttons/Clan");
        Player.Wait("ClanWarPanel/Main/Side/Clan", 60);
        BackToLobby();
    }

    // The arena's tickets, which its window loads: the day's free ones are back the next day.
    void ExpectArenaTicketsBack()
    {
        OpenPvp("Arena");
        Player.Wait("MainArenaPanel/Players/ArenaRankingListCell", 30);
        Player.RunSeconds(0.5f);
        Shot("week-arena-next-day");
        EXPECT_EQ(User().ArenaTicket(), mArenaTickets) << "the arena's tickets are refilled";
        BackToLobby();
    }

    Tickets mFullTickets;
    int mArenaTickets = 0;
};
} // namespace

TEST_F(WeekJourney, ANewAccountPlaysAWeekAndEveryMode)
{
    // Monday: the first start, its lessons and the first stage, by the script that the first minutes' journey plays.
    PlayScript(Player, "tests/journeys/first_minutes.drive");
    ASSERT_FALSE(HasFatalFailure());
    ExpectStateMatchesServer(Player);

    // One stage a day takes a week's play no further than the first levels. The account is raised to the last
    // feature's level, with the feature's lessons seen (each has a journey of its own), and given the sweep tickets
    // that the first chapter's stars would have earned.
    const uint64_t me = User().ID;
    const int level = DataManager::GameSettings().ContentsUnlockLevel_Colosseum;
    Game.Server().EditAccounts([&](DevServer::Account& account) {
        if (account.Id != me)
            return;
        account.Level = level;
        account.Exp = 0;
        for (int lesson = 1; lesson <= static_cast<int>(Target::EQUIP_ITEM); ++lesson)
            account.TutorialsDone.insert(lesson);
        account.Stages[kFirstStage].Stars = 0b111;
        account.GrantItem(232001, 5);
    });
    Relaunch();
    StartGame();
    Player.Wait("MainRootPanel/Dock/Summon", 60);
    GreetTheDay();
    mFullTickets = TicketsLeft();
    ExpectStateMatchesServer(Player);

    // Monday's modes.
    PlayStage();
    Sweep();
    Dispatch();
    Arena();
    Colosseum();
    ExpectStateMatchesServer(Player);

    // Tuesday, a ready day of the clan war: the player joins a clan that another player founds, and is handed it. The
    // war needs two ready members, and the other sets a team of the souls that every account starts with.
    NextMorning(2);
    ExpectArenaTicketsBack();
    CollectDispatch();
    OtherPlayer::Session mate = OtherPlayer::LogIn(Game, "clanmate");
    Game.Server().EditAccounts([&](DevServer::Account& account) {
        if (account.Id != mate.Id)
            return;
        account.Level = level;
        account.Grant(DevServer::Currency::Gold, DataManager::GameSettings().ClanCreateGold);
    });
    ModeSteps::JoinFoundedClan(Game, mate, "Weekhold");
    const int soul = User().AvailableSouls.begin()->first;
    OtherPlayer::Send(Game, mate, "/n_clan/war/set_party",
                      JsonValue::Parse(R"({"cp":4200})").Set("party", JsonValue::Parse(Format("[{0},0,0,0,0]", soul))));
    OtherPlayer::Send(Game, mate, "/n_clan/war/set_ready", JsonValue::Parse(R"({"ready":1})"));
    BackToLobby();
    ReadyForWar();
    ClanRaid();
    PlayStage();
    TowerFloor(Enumerations::SubStageType::NONE);
    ExpectStateMatchesServer(Player);

    // Wednesday.
    NextMorning(3);
    Temple();
    // The floors between those that the journey fights are won through the requests, as though they had been fought.
    ModeSteps::ClimbTo(Player, 5);
    TowerFloor(Enumerations::SubStageType::TOWERDEFENSE);
    ExpectStateMatchesServer(Player);

    // Thursday, a battle day of the clan war.
    NextMorning(4);
    AttackInWar();
    // By now the stages' wins have uncovered a boss of the friends' raids, which stays for its day.
    PlayStage();
    Raid();
    ModeSteps::ClimbTo(Player, 8);
    TowerFloor(Enumerations::SubStageType::CHARDEFENSE);
    ExpectStateMatchesServer(Player);

    // The rest of the week, a stage a day; the next Monday's morning ends it.
    for (int day = 5; day <= 8; ++day)
    {
        NextMorning(day);
        PlayStage();
        ExpectStateMatchesServer(Player);
    }
    EXPECT_EQ(Log::UncaughtCount(), 0);
}
