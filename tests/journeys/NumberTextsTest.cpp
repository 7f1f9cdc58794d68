#include "adventure/stages/PrepareBattleDialog.h"
#include "core/data/records/PromotionProtos.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/data/records/StageProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/stats/BattlePower.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Label.h"
#include "shell/lobby/TopCurrencyList.h"
#include "store/mileage/Mileage.h"
#include "tests/support/game/ScreenFixture.h"
#include "tower/PrepareInfinityTowerDialog.h"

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

    // The stage preparation's battle points, spaced about their slash.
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

    // A mileage step's threshold, as the reward popup names the last one reached.
    Shared<ProtoData::MileageProto> step;
    for (const auto& [id, row] : DataManager::MileageProtos())
    {
        if (row->Score >= 1000 && !step)
            step = row;
    }
    ASSERT_TRUE(step);
    const Ref<PopupMileageReward> reward = Make<PopupMileageReward>("PopupMileageReward");
    reward->Open({static_cast<int>(step->Id)});
    Player.RunFrames(1);

    const struct
    {
        const char* Place;
        std::string Shown, Expected;
    } cases[] = {
        {"battle points", TextBelow(points->Owner(), "Points"), "1,200 / 1,500"},
        {"clan raid tickets", The<Label>("Bar/ClanRaidTickets/Amount").Text(), Format("1200/{0}", ticketCap)},
        {"defence recommended power", TextBelow(defence->Owner(), "Recommended"), ToText(recommended)},
        {"defence team power", TextBelow(defence->Owner(), "TeamPower"), ToText(defence->GetTeamBattlePower())},
        {"mileage step", TextBelow(reward->Owner(), "LastStep"), ToText(step->Score)},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.Shown, test.Expected) << test.Place;
}
