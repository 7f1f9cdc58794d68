/*
 * Sends purchases and wishes straight to the server and judges the answers, without tapping
 * through the store. One test compares the grades of many drawn souls with the rates in the game
 * settings, then saves a wish and counts how often that soul comes. The other checks what the
 * answer to a ten-draw purchase carries and that a wish with a wrong ID is refused.
 */
#include "core/state/DataManager.h"
#include "net/NetworkManager.h"
#include "net/messages/StoreMessages.h"
#include "tests/support/game/ScreenFixture.h"

namespace
{
using NetworkMessages::ShopBuyRequest;

constexpr int kSoulOne = 5;
constexpr int kRuneTicketTen = 135;
constexpr int kDraws = 300;

class SummonRoutes : public ScreenFixture
{
protected:
    SummonRoutes() : ScreenFixture("veteran") {}

    // The soul of each single summon, bought with gems.
    std::vector<int> DrawSouls(int count)
    {
        std::vector<int> souls;
        for (int draw = 0; draw < count; ++draw)
        {
            const auto bought = Send(ShopBuyRequest{.ItemID = kSoulOne});
            EXPECT_TRUE(bought.IsSucceeded());
            // An EXPECT lets the loop run on, so at(0) ends the test by throwing when an answer
            // carries no piece.
            EXPECT_EQ(bought.Result().ModifiedCardPieces.size(), 1);
            souls.push_back(bought.Result().ModifiedCardPieces.at(0).SkinID);
        }
        return souls;
    }
};

TEST_F(SummonRoutes, SoulsComeByTheRatesThatTheStoreShowsAndWishesComeOften)
{
    const std::vector<float>& rates = DataManager::GameSettings().SoulGachaPercent;
    std::map<int, int> byGrade;
    for (const int soul : DrawSouls(kDraws))
        ++byGrade[DataManager::Souls()[soul]->iDefaultGrade];
    // Grades count from 1, rates from index 0. For a rate of 0.25, 300 draws have a standard
    // deviation of 0.025, so 0.07 leaves room for chance.
    for (size_t grade = 1; grade <= rates.size(); ++grade)
        EXPECT_NEAR(byGrade[static_cast<int>(grade)] / double(kDraws), rates[grade - 1], 0.07) << "grade " << grade;

    // A common knight wished for.
    int wish = 0;
    // The last match wins; 0 means that no soul matched.
    for (const auto& [id, soul] : DataManager::Souls())
    {
        if (soul->eClassType == Enumerations::CharacterType::Knight && soul->iDefaultGrade == 1 && soul->GachaRate > 0)
            wish = id;
    }
    ASSERT_NE(wish, 0);
    ASSERT_TRUE(Send(NetworkMessages::WishUpdateRequest{{.KnightProtoId = wish}}).IsSucceeded());
    const std::vector<int> souls = DrawSouls(100);
    EXPECT_GT(std::ranges::count(souls, wish), 20);
}

TEST_F(SummonRoutes, EveryAnswerCarriesTheBalancesAndOneCardForEachDraw)
{
    const auto bought = Send(ShopBuyRequest{.ItemID = kRuneTicketTen});
    ASSERT_TRUE(bought.IsSucceeded());
    const NetworkMessages::ShopBuyResponse& answer = bought.Result();
    EXPECT_EQ(answer.ShowRunes().size(), 10);
    EXPECT_TRUE(answer.Gold && answer.PaidGem && answer.BonusGem && answer.RuneFreeCount && answer.CardFreeCount);
    ASSERT_TRUE(answer.GachaDailyDungeonInfo);
    EXPECT_EQ(answer.GachaDailyDungeonInfo->SoulLimitGachaCnt, 1);

    // A wish must be a summonable soul of its class.
    const auto wrongClass = Send(NetworkMessages::WishUpdateRequest{{.KnightProtoId = answer.ShowRunes().front()}});
    EXPECT_FALSE(wrongClass.IsSucceeded());
}
} // namespace
