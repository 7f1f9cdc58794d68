/*
 * Plays adventure battles through start and end requests and checks what they pay, unlock and
 * refuse. Start applies its answer and hands over the battle token, which End spends; applying the
 * end response then updates the user data that the tests read. Starting values are therefore
 * copied before the battle. Expected payments come from the stage and level tables, not from fixed
 * amounts.
 */
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleEndMessages.h"
#include "net/messages/BattleStartMessages.h"
#include "tests/support/game/ScreenFixture.h"
#include "tests/support/game/StateCheck.h"

using namespace NetworkMessages;
using Enumerations::WinResult;

namespace
{
constexpr int kStage = 10101011;
constexpr int kNextStage = 10101021;

class AdventureRoutes : public ScreenFixture
{
protected:
    // Applies the start answer before returning, so the client state already reflects the started
    // battle when the token is used.
    std::string Start()
    {
        const AdventureStartResponse answer = Send(AdventureStartRequest{.StageID = kStage, .TeamNumber = 1}).Result();
        answer.Apply();
        return answer.BattleToken;
    }

    // Returns the sent request unread, so a caller can take its Result or only ask whether it
    // succeeded. In End(Start(), ...) the argument is evaluated first, so LetBattleRun falls
    // between the start and the end request. The stars are a bit mask.
    auto End(std::string token, WinResult result, int stars = 0)
    {
        TestRequests::LetBattleRun();
        return Send(AdventureEndRequest{.BattleToken = std::move(token), .Result = result, .StarCount = stars});
    }

    static UserData& User() { return *DataManager::UserData(); }

    // What the levels above `from` up to `to` pay, all in gems, as their level-up popups list them.
    static int LevelGems(int from, int to)
    {
        // The starting level is left out and the last one counted: from 3 to 5 adds the rewards of
        // levels 4 and 5, and equal levels give 0.
        int gems = 0;
        for (int level = from + 1; level <= to; ++level)
        {
            const auto row = DataManager::AccountStats()[level];
            // An empty list would add nothing to the sum and hide a gap in the table, so it is
            // reported.
            EXPECT_FALSE(row->RewardId.empty()) << "level " << level << " has no reward to check";
            for (size_t index = 0; index < row->RewardId.size(); ++index)
            {
                // RewardId and RewardCnt run in parallel. Another item's count would spoil a sum
                // of gems, so each id is checked before its count is added.
                EXPECT_EQ(row->RewardId[index], ProtoData::SystemItemProto::GEM) << "level " << level;
                gems += row->RewardCnt[index];
            }
        }
        return gems;
    }
};
} // namespace

TEST_F(AdventureRoutes, AWinPaysOutOpensTheNextStageAndKeepsTheBestStars)
{
    const auto stage = DataManager::Stages()[kStage];
    const int gold = User().Gold;
    const int gems = User().BonusGem;
    const int level = User().AccountLevel;
    const BattleEndResponse first = End(Start(), WinResult::Win, 0b001).Result();
    first.Apply()->ApplyPartySouls();
    EXPECT_EQ(User().Gold, gold + stage->RewardGold);
    // No level gems are added here, so this holds only while the first win raises no level that
    // pays.
    EXPECT_EQ(User().BonusGem, gems + stage->FirstClearReward.Count);
    EXPECT_FALSE(first.ReceivedItems.empty());
    EXPECT_EQ(first.ModifiedPartySouls.size(), 5u);
    EXPECT_EQ(first.StageReward.SoulExp.begin()->second, stage->RewardExp);
    EXPECT_TRUE(User().IsStageUnlocked(kNextStage));

    End(Start(), WinResult::Win, 0b100).Result().Apply();
    // The level was noted before both battles, so gems from a level gained in the second win are
    // allowed for, while a second first-clear reward would break the sum.
    EXPECT_EQ(User().BonusGem, gems + stage->FirstClearReward.Count + LevelGems(level, User().AccountLevel))
        << "the first clear pays once";
    // Stars from separate wins are merged bit by bit: 0b001 and 0b100 give 0b101, where keeping
    // just the latest or larger mask would give 0b100.
    EXPECT_EQ(User().OpenStages.at(kStage)->StarCount, 0b101);
    EXPECT_GT(User().OpenStages.at(kStage)->SweepCount, 0);
}

TEST_F(AdventureRoutes, EachLevelReachedPaysTheRewardsThatItsPopupShows)
{
    const int firstLevel = User().AccountLevel;
    const int gems = User().BonusGem;
    End(Start(), WinResult::Win).Result().Apply()->ApplyPartySouls();
    // The win above has already taken the first-clear reward. The limit ends the test after 30
    // further wins instead of looping forever if experience stops adding up.
    for (int battle = 0; User().AccountLevel == firstLevel; ++battle)
    {
        ASSERT_LT(battle, 30) << "the wins never raised the level";
        End(Start(), WinResult::Win).Result().Apply()->ApplyPartySouls();
    }
    // The sum runs to the level actually reached, so a win that climbs several levels at once is
    // still counted right.
    EXPECT_EQ(User().BonusGem, gems + DataManager::Stages()[kStage]->FirstClearReward.Count +
                                   LevelGems(firstLevel, User().AccountLevel));
    ExpectStateMatchesServer(Player);
}

TEST_F(AdventureRoutes, ALossCostsThePointsAndGivesNothing)
{
    const int points = User().BattlePoint.Current;
    const int gold = User().Gold;
    // The loss reports all three star bits, which shows that the result, not the mask, withholds
    // the rewards.
    End(Start(), WinResult::Lose, 0b111).Result().Apply();
    EXPECT_EQ(User().BattlePoint.Current, points - DataManager::Stages()[kStage]->BattlePoint);
    EXPECT_EQ(User().Gold, gold);
    EXPECT_FALSE(User().IsStageUnlocked(kNextStage));
}

TEST_F(AdventureRoutes, RefuseAClosedStageAnEmptyTeamAStrangerOneselfAndATokenThatIsWrongOrSpent)
{
    // The stage before it has not been won in this test, so this one is still closed.
    EXPECT_FALSE(Send(AdventureStartRequest{.StageID = kNextStage, .TeamNumber = 1}).IsSucceeded());
    EXPECT_FALSE(Send(AdventureStartRequest{.StageID = kStage, .TeamNumber = 4}).IsSucceeded());
    EXPECT_FALSE(Send(AdventureStartRequest{.StageID = kStage, .TeamNumber = 1, .FriendUserID = 987654}).IsSucceeded());
    const int leader = User().Parties.at("1")->SoulIDs[0];
    // The user and the soul both exist here, so the error type is checked to prove that helping
    // oneself is the reason for the refusal.
    const auto helpingHimself = Send(AdventureStartRequest{
        .StageID = kStage, .TeamNumber = 1, .FriendUserID = User().ID, .FriendSoulProtoID = leader});
    EXPECT_EQ(helpingHimself.GameError().Type, NetworkError::InvalidFriendId);
    EXPECT_FALSE(End("", WinResult::Win).IsSucceeded());

    const std::string token = Start();
    // The forged attempt comes while a real battle is open and must not use up its token, as the
    // next line spends it successfully; the repeat after that must fail.
    EXPECT_FALSE(End("forged", WinResult::Win).IsSucceeded());
    EXPECT_TRUE(End(token, WinResult::Win).IsSucceeded());
    EXPECT_FALSE(End(token, WinResult::Win).IsSucceeded());
}
