#include "adventure/stages/PrepareBattleDialog.h"
#include "arena/ArenaLists.h"
#include "arena/ArenaOpponentsList.h"
#include "arena/widgets/ArenaRankingList.h"
#include "clans/war/ClanWarOpponentList.h"
#include "core/data/records/ItemProto.h"
#include "core/data/records/PromotionProtos.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/data/records/StageProto.h"
#include "core/data/records/StoreProto.h"
#include "core/state/ArenaRecords.h"
#include "core/state/ClanWarData.h"
#include "core/state/DataManager.h"
#include "core/state/ItemData.h"
#include "core/state/UserData.h"
#include "core/stats/StatusHelper.h"
#include "dungeons/PrepareDailyDungeonDialog.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Label.h"
#include "raids/RaidPopups.h"
#include "shell/lobby/TopCurrencyList.h"
#include "store/mileage/Mileage.h"
#include "tests/support/game/ScreenFixture.h"
#include "tower/PrepareInfinityTowerDialog.h"
#include "ui/rules/StoreProtoExtensions.h"

namespace
{
class NumberTexts : public ScreenFixture
{
protected:
    NumberTexts() : ScreenFixture("veteran") {}

    static std::string TextBelow(const Object& root, std::string_view name)
    {
        return root.FindDeep(name)->Get<Label>()->Text();
    }
};
} // namespace

// Amounts are grouped, save where a screen writes its number in plain digits: each place below as its screen has it,
// with numbers of four digits and more.
TEST_F(NumberTexts, EachPlaceGroupsOrWritesPlainDigitsAsItsScreenDoes)
{
    UserData& user = *DataManager::UserData();
    user.BattlePoint.Current = 1200;
    user.BattlePoint.Max = 1500;
    user.ClanRaidTicket.Current = 1200;
    const int ticketCap = DataManager::GameSettings().LimitClanRaidPoint;

    // The stage preparation's battle points, spaced about their slash, and the tickets held beside them.
    const auto tickets = MakeShared<ItemData>();
    tickets->ID = 990001;
    tickets->ProtoID = ProtoData::SystemItemProto::BP_TICKET;
    tickets->Count = 1200;
    for (const auto& [id, item] : user.Items)
    {
        if (item->ProtoID == tickets->ProtoID)
            item->Count = 0;
    }
    user.UpdateItem(tickets->ID, tickets);
    const Ref<AutoBattleInfo> points = Make<AutoBattleInfo>("AutoBattleInfo");
    // The clan raid's tickets, above their cap as gifts may take them.
    Show(R"(<TopCurrencyList name="Bar" clanRaid="true"/>)");
    Player.RunFrames(2);

    // A defence floor's team power and recommended power.
    Shared<ProtoData::StageProto> floor;
    for (const auto& [id, stage] : DataManager::Stages())
    {
        if (stage->SubStageType == Enumerations::SubStageType::TOWERDEFENSE && !floor)
            floor = stage;
    }
    ASSERT_TRUE(floor);
    const Ref<PrepareInfinityTowerDialog_DefenseMode> defence =
        Make<PrepareInfinityTowerDialog_DefenseMode>("PrepareInfinityTowerDialog_DefenseMode");
    defence->Open(floor);
    Player.RunFrames(1);
    const int recommended = StatusHelper::GetBattlePower(*floor);
    ASSERT_GE(recommended, 1000);

    // A mileage step's threshold, as the reward popup names the last one reached, raised to four digits.
    Shared<ProtoData::MileageProto> step;
    for (const auto& [id, row] : DataManager::MileageProtos())
        step = step ? step : row;
    ASSERT_TRUE(step);
    const int score = std::exchange(step->Score, 1200);
    const Ref<PopupMileageReward> reward = Make<PopupMileageReward>("PopupMileageReward");
    reward->Open({static_cast<int>(step->Id)});
    // A raid's rewards.
    const Ref<PopupRaidReward> raidReward = Make<PopupRaidReward>("PopupRaidReward");
    raidReward->Open(12345, 2500, 1000);
    Player.RunFrames(1);

    const struct
    {
        const char* Place;
        std::string Shown, Expected;
    } cases[] = {
        {"battle points", TextBelow(points->Owner(), "Points"), "1,200 / 1,500"},
        {"battle-point tickets", TextBelow(*points->Owner().FindDeep("TicketCount"), "Label"), "1200"},
        {"raid find reward", TextBelow(*raidReward->Owner().FindDeep("Find"), "Value"), "12345"},
        {"raid rank reward", TextBelow(*raidReward->Owner().FindDeep("Rank"), "Value"), "2500"},
        {"raid last-hit reward", TextBelow(*raidReward->Owner().FindDeep("LastHit"), "Value"), "1000"},
        {"clan raid tickets", The<Label>("Bar/ClanRaidTickets/Amount").Text(), Format("1200/{0}", ticketCap)},
        {"defence recommended power", TextBelow(defence->Owner(), "Recommended"), ToText(recommended)},
        {"defence team power", TextBelow(defence->Owner(), "TeamPower"), ToText(defence->GetTeamBattlePower())},
        {"mileage step", TextBelow(reward->Owner(), "LastStep"), "1200"},
    };
    step->Score = score;
    for (const auto& test : cases)
        EXPECT_EQ(test.Shown, test.Expected) << test.Place;
}

// List rows write what their screens write: an arena opponent's points and record, a war rival's power and the arena
// standing's rank in plain digits, a ranking row's record grouped, a temple drop's range in plain digits beside a
// single amount grouped, and a goods count after its "x" in plain digits.
TEST_F(NumberTexts, ListRowsWriteTheirNumbersAsTheirScreensDo)
{
    const auto opponent = std::make_shared<ArenaOpponentData>(
        ArenaOpponentData{.Name = "Ada", .WinCount = 1200, .LoseCount = 1300, .Exp = 12345});
    const Ref<ArenaOpponentsListCell> opponentRow = Make<ArenaOpponentsListCell>("ArenaOpponentsListCell");
    opponentRow->UpdateContent(opponent);

    const auto ranked = std::make_shared<ArenaRankData>();
    ranked->WinCount = 1200;
    ranked->LoseCount = 1300;
    ranked->Exp = 12345;
    const Ref<ArenaRankingListCell> rankingRow = Make<ArenaRankingListCell>("ArenaRankingListCell");
    rankingRow->UpdateContent(ranked);

    const Ref<ClanWarOppenentListCell> rival = Make<ClanWarOppenentListCell>("ClanWarOppenentListCell");
    rival->UpdateContent(std::make_shared<ClanWarOppenentData>(ClanWarOppenentData{.Cp = 54321}));

    const Ref<RewardListCellWithMinmax> range = Make<RewardListCellWithMinmax>("RewardListCellWithMinmax");
    range->UpdateContent({.Min = 1000, .Max = 2500});
    const std::string ranged = TextBelow(range->Owner(), "Count");
    const Ref<RewardListCellWithMinmax> single = Make<RewardListCellWithMinmax>("RewardListCellWithMinmax");
    single->UpdateContent({.Min = 1500, .Max = 1500});

    ProtoData::StoreProto goods;
    goods.Goods_Type = Enumerations::StoreGoodsType::ITEM;
    goods.Goods_Count = 600;

    const struct
    {
        const char* Place;
        std::string Shown, Expected;
    } cases[] = {
        {"opponent points", TextBelow(opponentRow->Owner(), "Points"), "12345"},
        {"opponent wins", TextBelow(opponentRow->Owner(), "Wins"), "1200"},
        {"opponent losses", TextBelow(opponentRow->Owner(), "Losses"), "1300"},
        {"ranking points", TextBelow(rankingRow->Owner(), "Points"), "12345"},
        {"ranking wins", TextBelow(rankingRow->Owner(), "Wins"), "1,200"},
        {"war rival power", TextBelow(rival->Owner(), "Power"), "54321"},
        {"temple drop range", ranged, "1000~2500"},
        {"temple drop amount", TextBelow(single->Owner(), "Count"), "1,500"},
        {"goods count", StoreProtoExtensions::GetRealQuantityText(goods, 2), "x1200"},
        {"arena standing's rank", ArenaLists::RankText(1234), "1234"},
    };
    for (const auto& test : cases)
        EXPECT_THAT(test.Shown, testing::HasSubstr(test.Expected)) << test.Place;
}
