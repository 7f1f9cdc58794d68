/*
 * Checks the mission board at two levels: the functions that build its rows run on records written
 * straight into the client's state, and one long journey plays a stage, claims its reward and
 * crosses into the next server day. The first two tests clear the achievements to start from a
 * known set, while the journey keeps what the server sent and compares both sides along the way.
 * Its steps build on one another: the win completes the goal, the claim opens the next step of the
 * chain, and the day changes only after the board is closed.
 */
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "net/NetworkManager.h"
#include "net/messages/RewardMessages.h"
#include "net/messages/UserMessages.h"
#include "social/SocialOpeners.h"
#include "social/missions/PopupAchievementDetail.h"
#include "social/missions/QuestPanel.h"
#include "tests/social/MissionJourney.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"

using Enumerations::ProgressStatus;

namespace
{
// Achievement ids. 601, 602 and 603 form one chain, and claiming 601 makes 602 the current step.
constexpr int kStageClears = 601;
constexpr int kNextStageClears = 602;
// Quest ids, looked up among the player's quests and not among the achievements.
constexpr int kDailyStages = 101;
constexpr int kDailyGold = 102;
constexpr int kWeeklyStages = 201;

class MissionBoard : public LobbyFixture
{
protected:
    MissionBoard() : LobbyFixture("veteran") {}

    static QuestPanel& Board() { return *SocialOpeners::QuestPanel(); }
    // Returns a copy, so rows taken earlier do not change under a test. The argument names the
    // panel, because each panel has its own child called List.
    static std::vector<MissionRow> Listed(const char* list)
    {
        return Board().Owner().FindDeep(list)->FindDeep("List")->Get<QuestScrollView>()->CellData();
    }
    // An id without a record gives null, so the journey asserts the record before it first
    // dereferences it.
    static Shared<AchievementData> Achievement(int id) { return ValueOr(DataManager::UserData()->Achievements, id); }
    static Shared<QuestData> Quest(int id) { return ValueOr(DataManager::UserData()->Quests, id); }

    void WinAStage() { MissionJourney::WinAStage(Player); }
};
} // namespace

TEST_F(MissionBoard, RowsOrderCompletedThenInProgressThenFinished)
{
    auto& achievements = DataManager::UserData()->Achievements;
    achievements.clear();
    const auto record = [](ProgressStatus status, int step) {
        return MakeShared<AchievementData>(AchievementData{.Status = status, .ProgressStep = step});
    };
    // Category ADVENTURE, the fourth sub tab: two chains.
    achievements[603] = record(ProgressStatus::Finished, 200);
    achievements[601] = record(ProgressStatus::InProgress, 1);
    achievements[701] = record(ProgressStatus::InProgress, 9);
    achievements[602] = record(ProgressStatus::Completed, 30);
    achievements[702] = record(ProgressStatus::Reset, 0);
    achievements[99999] = record(ProgressStatus::Completed, 1);
    // Sub tabs count from zero, so 3 is the fourth.
    const std::vector<MissionRow> rows = MissionContentPanel::Rows(QuestTabType::Achievement, 3);
    std::vector<int> ids;
    for (const MissionRow& row : rows)
        ids.push_back(row.ID);
    // Completed 602 leads, then the two in progress, with 701 at step 9 before 601 at step 1, and
    // finished 603 comes last. Reset 702 gets no row, nor does 99999, which has no table entry.
    // The records were not added in this order.
    EXPECT_EQ(ids, (std::vector<int>{602, 701, 601, 603}));
    // An unknown record still lights the tab.
    EXPECT_EQ(QuestPanel::CompletedCount(QuestTabType::Achievement), 2);

    // The clan has no sub tab: the raid's is the seventh.
    EXPECT_EQ(MissionContentPanel::CategoryOfSubTab(5), ProtoData::AchievementProto::CategoryType::ITEM);
    EXPECT_EQ(MissionContentPanel::CategoryOfSubTab(6), ProtoData::AchievementProto::CategoryType::RAID);
    EXPECT_EQ(MissionContentPanel::CategoryOfSubTab(7), ProtoData::AchievementProto::CategoryType::FRIEND);
}

TEST_F(MissionBoard, AChainShowsEveryStepAndMarksTheOnesBeforeThePlayers)
{
    auto& achievements = DataManager::UserData()->Achievements;
    achievements.clear();
    achievements[602] =
        MakeShared<AchievementData>(AchievementData{.Status = ProgressStatus::InProgress, .ProgressStep = 12});
    // The chain is asked for through its first step, while the only record is that of the second.
    // 601 has no record but lies before the player's step, so it counts as finished; 603 lies
    // ahead and shows step 0.
    const std::vector<MissionRow> chain = PopupAchievementDetail::Chain(*DataManager::Achievements()[601]);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0].Status, ProgressStatus::Finished);
    EXPECT_EQ(chain[1].Status, ProgressStatus::InProgress);
    EXPECT_EQ(chain[1].Step, 12);
    EXPECT_EQ(chain[2].Step, 0);

    // Without a record no step lies behind the player, so none is marked as finished.
    achievements.clear();
    for (const MissionRow& row : PopupAchievementDetail::Chain(*DataManager::Achievements()[601]))
        EXPECT_EQ(row.Status, ProgressStatus::InProgress);

    using Event = ProtoData::AchievementProto::AchievementEvent;
    // With 1 against 2 only the soul piece event fails, and it passes at 2 against 2. The other
    // two events pass although the numbers differ.
    EXPECT_TRUE(PopupAchievementDetail::IsCheckTriggerValue(Event::GET_RUNE, 1, 2));
    EXPECT_FALSE(PopupAchievementDetail::IsCheckTriggerValue(Event::GET_SOUL_PIECE, 1, 2));
    EXPECT_TRUE(PopupAchievementDetail::IsCheckTriggerValue(Event::GET_SOUL_PIECE, 2, 2));
    EXPECT_TRUE(PopupAchievementDetail::IsCheckTriggerValue(Event::STAGE_CLEAR, 1, 2));
}

TEST_F(MissionBoard, AStageWonLightsTheBadgeAClaimAdvancesTheChainAndTheNextDayResetsTheDailies)
{
    EnterLobby();
    ASSERT_TRUE(Achievement(kStageClears));
    EXPECT_EQ(Achievement(kStageClears)->Status, ProgressStatus::InProgress);

    WinAStage();
    ASSERT_TRUE(Achievement(kStageClears));
    EXPECT_EQ(Achievement(kStageClears)->Status, ProgressStatus::Completed);
    // One win counts for the achievement, the daily quest and the weekly quest at once.
    EXPECT_EQ(Quest(kDailyStages)->ProgressStep, 1);
    EXPECT_EQ(Quest(kWeeklyStages)->ProgressStep, 1);
    EXPECT_TRUE(Player.IsVisible("Quests/Disc/Notice"));
    ExpectStateMatchesServer(Player);

    Player.Tap("Quests");
    Player.Wait("QuestPanel/Tabs/Achievements");
    EXPECT_TRUE(Player.IsVisible("QuestPanel/Tabs/Achievements/New"));
    Player.Tap("AchievementList/SubTabs/Bar/Sub[3]");
    Player.RunFrames(2);
    EXPECT_TRUE(Player.IsVisible("AchievementList/SubTabs/Bar/Sub[3]/New"));
    ASSERT_FALSE(Listed("AchievementList").empty());
    // Completed rows come first, and the claim below taps cell 0, so this has to hold for it to
    // reach the right mission.
    EXPECT_EQ(Listed("AchievementList").front().ID, kStageClears);
    Shots("missions-achievements");

    const int gold = DataManager::UserData()->Gold;
    Player.Tap("AchievementList/List/QuestListCell[0]/Claim");
    // The record is looked up again on each check, since the claim may put a new object in its
    // place.
    Player.WaitUntil([] { return Achievement(kStageClears)->Status == ProgressStatus::Finished; }, "the claim");
    Player.RunSeconds(1);
    EXPECT_EQ(DataManager::UserData()->Gold, gold + 3000);
    // The finished step sinks below the next one, which starts from what was done.
    const std::vector<MissionRow> rows = Listed("AchievementList");
    // Gives the position of an id, or the number of rows when it is missing. The assertion against
    // the size therefore proves that the next step is listed before positions are compared.
    const auto at = [&](int id) { return std::ranges::find(rows, id, &MissionRow::ID) - rows.begin(); };
    ASSERT_LT(at(kNextStageClears), std::ssize(rows));
    EXPECT_LT(at(kNextStageClears), at(kStageClears));
    // The win that completed 601 counts here as well, so 602 starts at 1 and not at 0.
    EXPECT_EQ(Achievement(kNextStageClears)->ProgressStep, 1);
    EXPECT_FALSE(Player.IsVisible("AchievementList/SubTabs/Bar/Sub[3]/New"));
    Shots("missions-claimed");

    Player.Tap("AchievementList/List/QuestListCell[0]/Detail");
    Player.Wait("AchievementDetail/Done");
    Shots("missions-detail");
    Player.Tap("AchievementDetail/Done");
    Player.WaitUntilGone("AchievementDetail/Done");

    Player.Tap("QuestPanel/Tabs/Quests");
    Player.RunFrames(2);
    Shots("missions-quests");
    // The tab lists the event missions as the player's state holds them, under no sub-tab bar, and asks nothing.
    const auto asked = [&] {
        return std::ranges::count(Game.Server().Received(), "/event/event_mission_list", &DevServer::HttpQuery::Path);
    };
    const auto before = asked();
    Player.Tap("QuestPanel/Tabs/EventMissions");
    Player.RunSeconds(1);
    EXPECT_EQ(asked(), before);
    EXPECT_FALSE(Player.IsVisible("EventMissionList/SubTabs"));
    // The expected number leaves out missions without a table entry and those that are reset, as
    // the achievement rows do.
    EXPECT_EQ(std::ssize(Listed("EventMissionList")),
              std::ranges::count_if(DataManager::UserData()->EventMissions, [](const auto& entry) {
                  return DataManager::EventMissions().Find(entry.first) &&
                         entry.second->Status != ProgressStatus::Reset;
              }));
    Shots("missions-events");
    ExpectStateMatchesServer(Player);

    // The next server day: as the lobby comes back from the next battle, its daily reset starts the daily quests
    // over; the battle counted for the day before.
    Player.Tap("QuestPanel/TopBar/Back");
    Player.WaitUntilGone("QuestPanel/Tabs");
    WallClock::Advance(TimeSpan::FromDays(1));
    WinAStage();
    // The step stood at 1 after the first win, so reaching 0 shows that the reset has arrived. It
    // may come some time after the lobby, hence the longer limit.
    Player.WaitUntil([] { return Quest(kDailyStages)->ProgressStep == 0; }, "the daily reset", 60);
    EXPECT_EQ(Quest(kDailyStages)->Status, ProgressStatus::InProgress);
    EXPECT_EQ(Quest(kDailyGold)->ProgressStep, 0);
    EXPECT_GE(Quest(kWeeklyStages)->ProgressStep, 0);
    ExpectStateMatchesServer(Player);
}
