#include "battle/fighters/BattleControllerBase.h"
#include "battle/flows/BattleManager.h"
#include "battle/model/BattleGroup.h"
#include "core/state/DailyDungeonData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "dungeons/DailyDungeonPanels.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"

using Enumerations::DailyDungeonType;

namespace
{
constexpr float kBattleLimit = 300;

class TempleJourney : public LobbyFixture
{
protected:
    TempleJourney() : LobbyFixture("veteran") {}

    static UserData& User() { return *DataManager::UserData(); }

    void OpenTemples()
    {
        Player.Tap("Growth");
        Player.Wait("GrowthSubMenu/Temples");
        Player.Tap("GrowthSubMenu/Temples");
        Player.Wait("MainDailyDungeonPanel/Cards/Piece");
        Player.RunSeconds(0.5f);
    }

    // Today's temple of the kind, whose card sits at the weekday's place in the week.
    static std::string TodaysTemple()
    {
        return Format("Week/Day{0}/Button", static_cast<int>(User().DailyDungeon.DayOfWeek));
    }

    void Prepare(const std::string& kind)
    {
        Player.Tap("MainDailyDungeonPanel/Cards/" + kind);
        Player.Wait(TodaysTemple());
        Player.RunSeconds(0.5f);
        Player.Tap(TodaysTemple());
        Player.Wait("Prepare/Frame/Footer/Start");
    }

    void Fight(bool win)
    {
        Player.Wait("BattleHudCanvas", 60);
        BattleGroup& battle = *BattleManager::Instance()->BattleGroups().at(0);
        Player.WaitUntil([&] { return battle.IsInBattle() && battle.GetGroup(false).HasRemainder(); }, "the fight", 60);
        for (const FighterRef& fighter : FighterList(battle.GetGroup(!win).Controllers))
            fighter->ForceDead();
        Player.Wait("PopupStageResult_renewal/Again", kBattleLimit);
        Player.RunSeconds(1);
    }
};
} // namespace

TEST_F(TempleJourney, ADifficultyNotYetOpenNamesTheOneToClearFirst)
{
    EnterLobby();
    OpenTemples();
    Prepare("Piece");
    Player.Tap("Prepare/Frame/Header/Difficulties/Hard");
    Player.Wait(Driver::Text("Clear Normal first."), 5);
    Shot("temple-difficulty-closed");
}

TEST_F(TempleJourney, TodaysTemplesAreWonLostRetriedAndPaidForAndTheNextDayBringsAnother)
{
    EnterLobby();
    OpenTemples();
    ShotSizes("temples-hub");

    // One win in each kind; a win opens the next difficulty of the weekday.
    const auto today = User().DailyDungeon.DayOfWeek;
    for (const auto& [kind, name] :
         {std::pair(DailyDungeonType::Piece, "Piece"), std::pair(DailyDungeonType::Class, "Class"),
          std::pair(DailyDungeonType::Attribute, "Attribute")})
    {
        Prepare(name);
        Shot(Format("temple-prepare-{0}", name));
        Player.Tap("Prepare/Frame/Footer/Start");
        Fight(true);
        EXPECT_EQ(User().DailyDungeon.GetAvailableDifficulty(kind, today), Enumerations::StageDifficulty::Normal)
            << name;
        EXPECT_EQ(User().DailyDungeon.GetTotalCount(kind), 1) << name;
        ExpectStateMatchesServer(Player);
        if (kind == DailyDungeonType::Piece)
            Shot("temple-result-won");
        Player.Tap("PopupStageResult_renewal/Lobby");
        Player.Wait("Growth", 60);
        OpenTemples();
    }

    // The retry comes back to the dialog; a loss keeps the progress and spends the last free entry.
    Prepare("Piece");
    Player.Tap("Prepare/Frame/Footer/Start");
    Fight(false);
    Player.Wait("PopupDefeatedTip/Close");
    Shot("temple-defeat-tips");
    Player.Tap("PopupDefeatedTip/Close");
    Player.WaitUntilGone("PopupDefeatedTip/Close");
    Shot("temple-result-lost");
    EXPECT_EQ(User().DailyDungeon.GetFreeCount(DailyDungeonType::Piece), 0);
    Player.Tap("PopupStageResult_renewal/Again");
    Player.Wait("Prepare/Frame/Footer/Start", 60);
    Player.RunSeconds(0.5f);
    EXPECT_FALSE(The<Button>("Prepare/Frame/Footer/Start").Interactable) << "with no free entry, a tab change first";
    Player.Tap("Prepare/Frame/Header/Difficulties/Normal");
    ASSERT_TRUE(The<Button>("Prepare/Frame/Footer/Start").Interactable);
    Shot("temple-prepare-paid");
    const int gems = User().BonusGem + User().CashGem;
    Player.Tap("Prepare/Frame/Footer/Start");
    Player.Wait("GeneralPopup/Yes");
    Shot("temple-pay-question");
    Player.Tap("GeneralPopup/Yes");
    Fight(true);
    EXPECT_EQ(User().BonusGem + User().CashGem, gems - DataManager::GameSettings().DDungeonCashEnterCnt.at(0));
    EXPECT_EQ(User().DailyDungeon.GetAvailableDifficulty(DailyDungeonType::Piece, today),
              Enumerations::StageDifficulty::Hard);
    ExpectStateMatchesServer(Player);

    // Tomorrow another temple is open, with the day's entries back.
    Player.Tap("PopupStageResult_renewal/Lobby");
    Player.Wait("Growth", 60);
    WallClock::Advance(TimeSpan::FromDays(1));
    EnterLobby();
    Player.WaitUntil([&] { return User().DailyDungeon.DayOfWeek != today; }, "the daily reset", 60);
    Player.RunSeconds(2);
    for (int round = 0; round < 4; ++round)
        for (const std::string_view answer : {"GeneralPopup/Yes", "PopupDailyReward/Confirm",
                                              "PopupSpecialAccessRewards/Confirm", "PopupNoticeNew/Close"})
            if (Player.IsVisible(answer))
            {
                Player.Tap(answer);
                Player.RunSeconds(1);
            }
    OpenTemples();
    ASSERT_NE(User().DailyDungeon.DayOfWeek, today);
    EXPECT_EQ(User().DailyDungeon.GetTotalCount(DailyDungeonType::Piece), 0);
    Prepare("Piece");
    Player.Tap("Prepare/Frame/Header/Close");
    Player.RunSeconds(0.5f);
    Shot("temples-next-day");
    const auto& week = *MainWindowLinker::Instance()->BaseDailyDungeonPanel();
    ASSERT_TRUE(week.GetCurrentDayData());
    EXPECT_EQ(week.GetCurrentDayData()->DayOfWeek, User().DailyDungeon.DayOfWeek);
    const Ref<Object> yesterday = week.Owner().FindDeep(Format("Day{0}/Button", static_cast<int>(today)));
    ASSERT_TRUE(yesterday);
    EXPECT_FALSE(yesterday->Get<Button>()->Interactable) << "yesterday's temple is closed";
    ExpectStateMatchesServer(Player);
}
