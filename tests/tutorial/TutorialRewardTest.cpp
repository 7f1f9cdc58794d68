/*
 * Sends tutorial save and claim requests through the network layer and compares the answers with
 * the user's gold and bonus gems. A lesson has to be saved before it can be claimed, so the tests
 * call Save and then Claim, apart from the cases where the claim is meant to fail. Expected gold
 * comes from the loaded game tables, not from fixed numbers. The last test sends nothing and works
 * on table data alone.
 */
#include "core/data/GameTables.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "net/NetworkError.h"
#include "net/NetworkManager.h"
#include "net/messages/RewardMessages.h"
#include "tests/support/game/ScreenFixture.h"

using namespace NetworkMessages;
using Target = TUTORIAL_TARGET;

namespace
{
class TutorialRewards : public ScreenFixture
{
protected:
    // A failed ASSERT leaves this helper, not the test that called it, so the claim that follows
    // is still sent.
    void Save(Target lesson) { ASSERT_TRUE(Send(TutorialSaveRequest{lesson}).IsSucceeded()); }
    auto Claim(Target lesson) { return Send(TutorialGetRewardRequest{lesson}); }

    static UserData& User() { return *DataManager::UserData(); }

    // What the first jewel development costs.
    static int FirstJewelPrice()
    {
        int price = 0;
        // Starting at the highest int lets the first Jewel row win. Rows of level 3 for 900, 1 for
        // 200 and 2 for 500 give 900, then 200, and level 2 changes nothing. Without a Jewel row
        // the price stays 0.
        int level = INT32_MAX;
        for (const auto& row : GameTables::Current().Dispatchs.Values())
        {
            if (row->Type == Enumerations::DispatchType::Jewel && row->Level < level)
                std::tie(level, price) = std::pair(row->Level, row->UseGold);
        }
        return price;
    }
};
} // namespace

TEST_F(TutorialRewards, EachGiftIsPaidOnceForALessonSeenAndAnswersTheTotals)
{
    const int gold = User().Gold;
    const int gems = User().BonusGem;
    EXPECT_FALSE(Claim(Target::OPEN_DISPATCH).IsSucceeded()) << "not before the lesson is seen";

    Save(Target::OPEN_DISPATCH);
    const auto dispatch = Claim(Target::OPEN_DISPATCH);
    ASSERT_TRUE(dispatch.IsSucceeded());
    // With a price of 0 the comparisons below would pass without any gift.
    EXPECT_GT(FirstJewelPrice(), 0);
    // The answer holds the total after the gift: 1000 gold and a price of 200 give 1200.
    EXPECT_EQ(dispatch.Result().Gold, gold + FirstJewelPrice()) << "the first jewel development";
    EXPECT_EQ(dispatch.Result().BonusGem, gems);
    EXPECT_EQ(dispatch.Result().Apply(),
              RewardList{ItemRepresentation::Prototype(ProtoData::SystemItemProto::GOLD, FirstJewelPrice())})
        << "what the gift gave, as it is shown";
    EXPECT_EQ(User().Gold, gold + FirstJewelPrice());

    const auto again = Claim(Target::OPEN_DISPATCH);
    EXPECT_FALSE(again.IsSucceeded());
    EXPECT_EQ(again.GameError().Type, NetworkError::AlreadyRecvReward);

    Save(Target::OPEN_ARENA_2);
    const auto arena = Claim(Target::OPEN_ARENA_2);
    ASSERT_TRUE(arena.IsSucceeded());
    EXPECT_GT(*arena.Result().BonusGem, gems) << "the first arena box, opened at once";
    EXPECT_EQ(arena.Result().Gold, gold + FirstJewelPrice());

    for (const Target temple : {Target::OPEN_JOB_TEMPLE_2, Target::OPEN_ATTRIBUTE_TEMPLE_2})
    {
        Save(temple);
        const auto paid = Claim(temple);
        ASSERT_TRUE(paid.IsSucceeded()) << EnumName(temple);
        // The temples are checked for a lower bound, so a gift of something other than gold passes
        // too.
        EXPECT_GE(*paid.Result().Gold, gold + FirstJewelPrice()) << EnumName(temple);
    }
}

TEST_F(TutorialRewards, ALessonWithoutAGiftIsRefusedAndChangesNothing)
{
    const int gold = User().Gold;
    for (const Target lesson : {Target::OPEN_ARENA_1, Target::OPEN_INFINITY_TOWER, Target::NONE})
    {
        // Saving first rules out that the refusal comes from an unseen lesson. NONE is claimed
        // without a save.
        if (lesson != Target::NONE)
            Save(lesson);
        const auto refused = Claim(lesson);
        EXPECT_FALSE(refused.IsSucceeded()) << EnumName(lesson);
        EXPECT_EQ(refused.GameError().Type, NetworkError::InvalidParameter) << EnumName(lesson);
    }
    Save(Target::OPEN_DISPATCH);
    // Gold from any of the refused claims would make this total too high.
    EXPECT_EQ(*Claim(Target::OPEN_DISPATCH).Result().Gold, gold + FirstJewelPrice()) << "nothing paid before";
}

TEST_F(TutorialRewards, TheFirstStageLeavesANewAccountBelowEveryFeaturesLesson)
{
    const GameTables& tables = GameTables::Current();
    const auto& settings = tables.GameSettings;
    const int exp = tables.Stages[10101011]->RewardExp;
    int level = 1;
    // Spends the stage's experience level by level. With costs of 100 and 150, a reward of 120
    // reaches level 2 and stops with 20 left. Asking for level + 1 first ends the walk at the last
    // level of the table.
    for (int left = exp; tables.AccountStats.ContainsKey(level + 1) && left >= tables.AccountStats[level]->Exp;)
        left -= tables.AccountStats[level++]->Exp;
    // A copy, so the insert below leaves the shared settings alone.
    std::vector<int> unlocks = settings.ContentsUnlockLevel_DailyDungeonContents;
    unlocks.insert(unlocks.end(), {settings.ContentsUnlockLevel_Arena, settings.ContentsUnlockLevel_InfinityTower,
                                   settings.ContentsUnlockLevel_Dispatch, settings.ContentsUnlockLevel_Colosseum});
    for (const int unlock : unlocks)
        EXPECT_LT(level, unlock);
}
