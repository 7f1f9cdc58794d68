/*
 * Checks how the server counts achievements, quests and event missions by sending it requests and
 * reading the client's state afterwards. An answer reaches that state only when its result is
 * applied, while Reload replaces the state with the server's view; this lets a test tell what an
 * answer carried from what the server stored. The crafting, rune and level tests run as the
 * veteran, whose items and progress they need.
 */
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "net/messages/BattleEndMessages.h"
#include "net/messages/BattleStartMessages.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/RewardMessages.h"
#include "net/messages/UserMessages.h"
#include "tests/support/game/NetworkFixture.h"
#include "tests/support/game/ScreenFixture.h"

using Enumerations::ProgressStatus;
using NetworkMessages::AchievementGetRewardRequest;
using NetworkMessages::QuestGetRewardRequest;

namespace
{
// Two steps of one achievement chain. Achievements and quests are numbered separately: 201 is an
// achievement here but a quest in the mission board's test.
constexpr int kThreeDays = 201;
constexpr int kSevenDays = 202;
constexpr int kDailyStages = 101;
constexpr int kDailyEnchant = 104;
constexpr int kFirstCrafts = 901;
constexpr int kFirstRuneMixes = 1001;
// Event mission ids, kept apart from both achievements and quests.
constexpr int kShardTempleClears = 3;
constexpr int kCallingTempleClears = 4;

class MissionServer : public NetworkFixture
{
protected:
    MissionServer()
    {
        // The login has to come first, since the load asks for the player's own data.
        LogIn();
        Reload();
    }

    // The server's view of the player becomes the client's.
    static void Reload()
    {
        auto load = Send(NetworkMessages::LoadRequest{});
        // On a failed load the assertion returns from here, and the state held before stays in
        // place.
        ASSERT_TRUE(load.IsSucceeded());
        DataManager::SetUserData(MakeShared<UserData>(load.Result()));
    }

    // The next day's reset, as the lobby asks for it.
    void NextDay()
    {
        // Only the server's clock is moved. The reset is then asked for with the refresh time that
        // the client holds, and its result must be applied before a test reads the new counts.
        Server->AdvanceTime(TimeSpan::FromDays(1));
        auto reset = Send(NetworkMessages::InitUserRequest{.InitTime = DataManager::UserData()->DailyRefreshTime});
        ASSERT_TRUE(reset.IsSucceeded());
        reset.Result().Apply();
    }

    static Shared<AchievementData> Achievement(int id) { return ValueOr(DataManager::UserData()->Achievements, id); }
};
} // namespace

TEST_F(MissionServer, OnlyACompletedStepIsClaimedOnceAndTheChainGoesOnFromItsCount)
{
    const int gems = DataManager::UserData()->BonusGem;
    // With HandleErrors off, the refusal comes back to the test to be examined. A step that exists
    // but is not complete gets the same error type as one that is not found.
    auto early = Send(AchievementGetRewardRequest{.ID = kThreeDays}, {.HandleErrors = false});
    EXPECT_EQ(early.GameError().Type, NetworkError::NotFoundAchievement) << "not yet complete";
    auto unknown = Send(QuestGetRewardRequest{.ID = 999}, {.HandleErrors = false});
    EXPECT_EQ(unknown.GameError().Type, NetworkError::NotFoundQuest);
    auto open = Send(QuestGetRewardRequest{.ID = kDailyStages}, {.HandleErrors = false});
    EXPECT_EQ(open.GameError().Type, NetworkError::NotFoundQuest) << "in progress";

    // The day of the login counts as the first, so two more days bring the step to 3.
    NextDay();
    NextDay();
    ASSERT_TRUE(Achievement(kThreeDays));
    EXPECT_EQ(Achievement(kThreeDays)->Status, ProgressStatus::Completed);
    EXPECT_EQ(Achievement(kThreeDays)->ProgressStep, 3);
    EXPECT_FALSE(Achievement(kSevenDays)) << "a chain holds the steps reached";

    auto claim = Send(AchievementGetRewardRequest{.ID = kThreeDays});
    ASSERT_TRUE(claim.IsSucceeded());
    claim.Result().Apply();
    EXPECT_EQ(Achievement(kThreeDays)->Status, ProgressStatus::Finished);
    // The next step has no record until the claim creates it, and it takes over the count of 3
    // instead of starting from 0.
    ASSERT_TRUE(Achievement(kSevenDays));
    EXPECT_EQ(Achievement(kSevenDays)->Status, ProgressStatus::InProgress);
    EXPECT_EQ(Achievement(kSevenDays)->ProgressStep, 3);
    EXPECT_GT(DataManager::UserData()->BonusGem, gems);

    const int after = DataManager::UserData()->BonusGem;
    auto again = Send(AchievementGetRewardRequest{.ID = kThreeDays}, {.HandleErrors = false});
    EXPECT_EQ(again.GameError().Type, NetworkError::NotFoundAchievement);
    // The refused answer was never applied, so only a fresh load can show whether the server
    // granted anything.
    Reload();
    EXPECT_EQ(DataManager::UserData()->BonusGem, after) << "a refused claim grants nothing";
}

// An enchant counts for the daily quest that leads to the bag, whatever the dice decide.
TEST_F(MissionServer, AnEquipmentEnchantAdvancesTheDailyEnchantQuest)
{
    // Starts a server with the veteran's account in place of the one from the constructor. Login
    // and load are repeated because the session and state held so far came from the earlier
    // server.
    StartServer({.Accounts = DevServer::Preset::Veteran});
    LogIn();
    Reload();
    // Looks the quest up on each call, since applying an answer or reloading can replace the
    // record.
    const auto quest = [] { return ValueOr(DataManager::UserData()->Quests, kDailyEnchant); };
    ASSERT_TRUE(quest());
    ASSERT_EQ(quest()->Status, ProgressStatus::InProgress);

    // The first spare piece that the server lets us enchant; the others it refuses and leaves as they were.
    std::optional<decltype(Send(NetworkMessages::EnchantItemRequest{}))> enchant;
    // No answer is applied inside the loop, so the items cannot change while they are walked.
    for (const auto& [id, item] : DataManager::UserData()->Items)
    {
        // An ID of 0 means that no soul wears the piece.
        if (item->EquippedSoulID != 0)
            continue;
        enchant = Send(NetworkMessages::EnchantItemRequest{.ItemID = id}, {.HandleErrors = false});
        if (enchant->IsSucceeded())
            break;
    }
    // The first half covers a bag in which each item is worn: no request is sent then, and the
    // optional stays empty.
    ASSERT_TRUE(enchant && enchant->IsSucceeded()) << "the veteran holds an enchantable piece";
    ASSERT_EQ(enchant->Result().ModifiedQuests.count(kDailyEnchant), 1U) << "the answer carries the quest";
    enchant->Result().Apply();
    // Read before the reload, this shows that the answer alone brings the client up to date.
    EXPECT_EQ(quest()->Status, ProgressStatus::Completed);
    Reload();
    EXPECT_EQ(quest()->Status, ProgressStatus::Completed) << "the server stored it";
    EXPECT_EQ(quest()->ProgressStep, 1);
}

namespace
{
// The veteran in the whole game, whose tables tell what it can craft and mix.
class VeteranDeeds : public ScreenFixture
{
protected:
    VeteranDeeds() : ScreenFixture("veteran") {}

    // Runs the game's frames until the answer is there, then hands back the finished request.
    // Errors are left to the caller, because several tests below expect some tries to be refused.
    template <class Request>
    auto Send(const Request& message)
    {
        const auto request = NetworkManager::Instance().SendRequest(message, {.HandleErrors = false});
        Player.WaitUntil([&] { return request.IsDone(); }, "the answer");
        return request;
    }

    void Reload()
    {
        const auto load = Send(NetworkMessages::LoadRequest{});
        ASSERT_TRUE(load.IsSucceeded());
        DataManager::SetUserData(MakeShared<UserData>(load.Result()));
    }

    // Dereferences the record without a check, so the achievement must be one that the player
    // already has.
    static int Step(int achievement)
    {
        return ValueOr(DataManager::UserData()->Achievements, achievement)->ProgressStep;
    }
};
} // namespace

// Crafting, mixing runes and clearing a temple of a kind each advance the goals that count them.
TEST_F(VeteranDeeds, CraftsRuneMixesAndTempleClearsAdvanceTheirGoals)
{
    ASSERT_EQ(Step(kFirstCrafts), 0);
    ASSERT_EQ(Step(kFirstRuneMixes), 0);

    // Items crafted count; failed tries do not.
    int crafted = 0;
    for (const auto& recipe : DataManager::Recipes().Values())
    {
        const auto make = Send(NetworkMessages::MakeItemRequest{.MakeId = recipe->ID, .MakeCount = 1});
        if (!make.IsSucceeded())
            continue;
        const auto& records = make.Result().ResultItems;
        // An answer without records counts as one item made; otherwise only the records marked as
        // a success count. Three records with one success give 1.
        crafted += records.empty() ? 1 : static_cast<int>(std::ranges::count_if(records, [](const auto& record) {
            return record.Result;
        }));
        // An accepted request can still hold nothing but failed tries, in which case the next
        // recipe is tried.
        if (crafted > 0)
            break;
    }
    ASSERT_GT(crafted, 0) << "the veteran can craft something";

    bool mixed = false;
    // A copy, because Send runs frames of the game while the loop is walking the items.
    const auto held = DataManager::UserData()->Items;
    for (const auto& [id, item] : held)
    {
        const auto rune = DataManager::Items().Find(item->ProtoID).As<ProtoData::RuneItemProto>();
        // A mix uses four of the same rune. After the first success the remaining items are
        // skipped, so exactly one mix is counted below.
        if (mixed || !rune || item->Count < 4)
            continue;
        NetworkMessages::RuneMixRequest mix;
        mix.Dic_Items[id] = 4;
        mixed = Send(mix).IsSucceeded();
    }
    ASSERT_TRUE(mixed) << "the veteran holds four copies of a rune";

    // The day comes from the player's own state. The kind decides which mission advances: a clear
    // of Piece counts for mission 3 and leaves mission 4 at 0.
    const auto entry = Send(NetworkMessages::DailyDungeonStartRequest{
        .TeamIndex = 1,
        .DayOfWeek = static_cast<int>(DataManager::UserData()->DailyDungeon.DayOfWeek),
        .DifficultyType = 1,
        .Kind = static_cast<int>(Enumerations::DailyDungeonType::Piece)});
    ASSERT_TRUE(entry.IsSucceeded());
    TestRequests::LetBattleRun();
    // The end request must carry the token that the start handed out, which ties the win to that
    // battle.
    ASSERT_TRUE(Send(NetworkMessages::DailyDungeonEndRequest{.BattleToken = entry.Result().BattleToken,
                                                             .Result = Enumerations::WinResult::Win})
                    .IsSucceeded());

    // None of the answers above was applied, so the new counts come from this load.
    Reload();
    EXPECT_EQ(Step(kFirstCrafts), crafted);
    EXPECT_EQ(Step(kFirstRuneMixes), 1);
    // The event missions are fetched by a request of their own and applied before they are read.
    const auto events = Send(NetworkMessages::RequestEventMissionList{});
    ASSERT_TRUE(events.IsSucceeded());
    events.Result().Apply();
    const auto& missions = DataManager::UserData()->EventMissions;
    // Checked first because at() throws on a missing id.
    ASSERT_TRUE(missions.contains(kShardTempleClears) && missions.contains(kCallingTempleClears));
    EXPECT_EQ(missions.at(kShardTempleClears)->ProgressStep, 1);
    EXPECT_EQ(missions.at(kCallingTempleClears)->ProgressStep, 0) << "another kind's clear";
}

namespace
{
class VeteranMissions : public ScreenFixture
{
protected:
    VeteranMissions() : ScreenFixture("veteran") {}
};
} // namespace

// The veteran took each level's reward on its way up: what is left to claim lies ahead of its level.
TEST_F(VeteranMissions, TheLevelStepsThatTheVeteranHasPassedAreClaimed)
{
    const UserData& user = *DataManager::UserData();
    int passed = 0;
    for (const auto& [id, achievement] : user.Achievements)
    {
        const auto row = GameTables::Current().Achievements.Find(id);
        // Skips records without a table row and those that count something other than the
        // account's level.
        if (!row || row->EventType != ProtoData::AchievementProto::AchievementEvent::ACCOUNT_LEVEL_UP)
            continue;
        // Completed means reached but not yet claimed, and that must not occur for a level step.
        EXPECT_NE(achievement->Status, ProgressStatus::Completed) << id << " is waiting to be claimed";
        if (achievement->Status == ProgressStatus::Finished)
        {
            // A finished step that asks for level 30 needs an account of level 30 or more.
            EXPECT_LE(row->Count, user.AccountLevel) << id;
            ++passed;
        }
    }
    // Without this the test would also pass if the loop had found no finished level step at all.
    EXPECT_GT(passed, 1);
}
