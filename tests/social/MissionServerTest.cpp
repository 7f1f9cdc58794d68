#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/RewardMessages.h"
#include "net/messages/UserMessages.h"
#include "tests/support/game/NetworkFixture.h"

using Enumerations::ProgressStatus;
using NetworkMessages::AchievementGetRewardRequest;
using NetworkMessages::QuestGetRewardRequest;

namespace
{
constexpr int kThreeDays = 201;
constexpr int kSevenDays = 202;
constexpr int kDailyStages = 101;
constexpr int kDailyEnchant = 104;

class MissionServer : public NetworkFixture
{
protected:
    MissionServer()
    {
        LogIn();
        Reload();
    }

    // The server's view of the player becomes the client's.
    static void Reload()
    {
        auto load = Send(NetworkMessages::LoadRequest{});
        ASSERT_TRUE(load.IsSucceeded());
        DataManager::SetUserData(MakeShared<UserData>(load.Result()));
    }

    // The next day's reset, as the lobby asks for it.
    void NextDay()
    {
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
    auto early = Send(AchievementGetRewardRequest{.ID = kThreeDays}, {.HandleErrors = false});
    EXPECT_EQ(early.GameError().Type, NetworkError::NotFoundAchievement) << "not yet complete";
    auto unknown = Send(QuestGetRewardRequest{.ID = 999}, {.HandleErrors = false});
    EXPECT_EQ(unknown.GameError().Type, NetworkError::NotFoundQuest);
    auto open = Send(QuestGetRewardRequest{.ID = kDailyStages}, {.HandleErrors = false});
    EXPECT_EQ(open.GameError().Type, NetworkError::NotFoundQuest) << "in progress";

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
    ASSERT_TRUE(Achievement(kSevenDays));
    EXPECT_EQ(Achievement(kSevenDays)->Status, ProgressStatus::InProgress);
    EXPECT_EQ(Achievement(kSevenDays)->ProgressStep, 3);
    EXPECT_GT(DataManager::UserData()->BonusGem, gems);

    const int after = DataManager::UserData()->BonusGem;
    auto again = Send(AchievementGetRewardRequest{.ID = kThreeDays}, {.HandleErrors = false});
    EXPECT_EQ(again.GameError().Type, NetworkError::NotFoundAchievement);
    Reload();
    EXPECT_EQ(DataManager::UserData()->BonusGem, after) << "a refused claim grants nothing";
}

// An enchant counts for the daily quest that leads to the bag, whatever the dice decide.
TEST_F(MissionServer, AnEquipmentEnchantAdvancesTheDailyEnchantQuest)
{
    StartServer({.Accounts = DevServer::Preset::Veteran});
    LogIn();
    Reload();
    const auto quest = [] { return ValueOr(DataManager::UserData()->Quests, kDailyEnchant); };
    ASSERT_TRUE(quest());
    ASSERT_EQ(quest()->Status, ProgressStatus::InProgress);

    // The first spare piece that the server lets us enchant; the others it refuses and leaves as they were.
    std::optional<decltype(Send(NetworkMessages::EnchantItemRequest{}))> enchant;
    for (const auto& [id, item] : DataManager::UserData()->Items)
    {
        if (item->EquippedSoulID != 0)
            continue;
        enchant = Send(NetworkMessages::EnchantItemRequest{.ItemID = id}, {.HandleErrors = false});
        if (enchant->IsSucceeded())
            break;
    }
    ASSERT_TRUE(enchant && enchant->IsSucceeded()) << "the veteran holds an enchantable piece";
    ASSERT_EQ(enchant->Result().ModifiedQuests.count(kDailyEnchant), 1U) << "the answer carries the quest";
    enchant->Result().Apply();
    EXPECT_EQ(quest()->Status, ProgressStatus::Completed);
    Reload();
    EXPECT_EQ(quest()->Status, ProgressStatus::Completed) << "the server stored it";
    EXPECT_EQ(quest()->ProgressStep, 1);
}
