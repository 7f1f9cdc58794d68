#include "battle/fighters/BattleControllerBase.h"
#include "battle/flows/BattleManager.h"
#include "battle/model/BattleGroup.h"
#include "core/app/GameInstance.h"
#include "core/state/DailyDungeonData.h"
#include "core/state/DataManager.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "dungeons/DailyDungeonPanels.h"
#include "dungeons/DungeonOpeners.h"
#include "dungeons/PrepareDailyDungeonDialog.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "souls/widgets/SkillSlot.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/widgets/NoticeButton.h"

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
    // The footer says the same, not that the day's entries are used up.
    EXPECT_EQ(Player.Read("Prepare/Frame/Footer/CannotEnter/Reason"), "Clear Normal first.");
    Shot("temple-difficulty-closed");
}

// Below a kind's level its card shows its lock and the level that opens it, and no notice of entries to play.
TEST_F(TempleJourney, ALockedKindCarriesNoNotice)
{
    const int elementLevel = DataManager::GameSettings().ContentsUnlockLevel_DailyDungeonContents.at(2);
    const uint64_t me = User().ID;
    Game.Server().EditAccounts([&](DevServer::Account& account) {
        if (account.Id == me)
            account.Level = elementLevel - 1;
    });
    Game.LogIn();
    EnterLobby();
    OpenTemples();
    Shot("temples-element-locked");
    for (const auto& [kind, locked] : {std::pair("Piece", false), std::pair("Attribute", true)})
    {
        const std::string card = std::string("Cards/") + kind;
        EXPECT_EQ(Player.IsVisible("MainDailyDungeonPanel/" + card + "/Lock"), locked) << kind;
        EXPECT_EQ(The<NoticeButton>(card).IsActive(), !locked) << kind;
    }
}

// Each drop writes its count once, under its slot: the Class Temple's tokens drop one at a time, the Soul Temple's
// pieces in a range.
TEST_F(TempleJourney, EachDropWritesItsCountOnceUnderItsSlot)
{
    EnterLobby();
    OpenTemples();
    for (const std::string kind : {"Class", "Piece"})
    {
        Prepare(kind);
        Player.RunSeconds(0.5f);
        Shot("temple-drops-" + kind);
        const Object& drops = Named("Prepare/Frame/Middle/Temple/Details/Drops");
        int shown = 0;
        for (const Ref<RewardListCellWithMinmax>& cell : drops.GetAllInChildren<RewardListCellWithMinmax>())
        {
            ++shown;
            const Object& slot = cell->Owner().GetInChildren<ItemSlot>()->Owner();
            EXPECT_FALSE(slot.FindDeep("Count")->IsActiveInScene()) << kind << ": the slot counts too";
            EXPECT_FALSE(cell->Owner().Find("Count")->Get<Label>()->Text().empty()) << kind;
        }
        EXPECT_GT(shown, 0) << kind;
        Player.Back(); // The preparation, then the temple's week.
        Player.RunSeconds(0.5f);
        Player.Back();
        Player.Wait("MainDailyDungeonPanel/Cards/Piece");
        Player.RunSeconds(0.5f);
    }
}

// At every screen shape the drops show whole cells only, at the row's start as at its end, and where the row scrolls
// the arrows of more stand beside it, clear of every cell shown; a row that fits shows no arrow.
TEST_F(TempleJourney, TheDropsShowWholeCellsWithTheArrowsOfMoreBesideThem)
{
    EnterLobby();
    OpenTemples();
    // Four whole cells fit the row at every shape; how many drops a temple has changes with the day of the week.
    constexpr int kCellsInView = 4;
    for (const char* kind : {"Piece", "Class", "Attribute"})
    {
        Prepare(kind);
        const Object& drops = Named("Prepare/Frame/Middle/Temple/Details/Drops");
        auto& list = *drops.Get<RewardScrollViewWithMinmax>();
        const bool scrolls = std::ssize(list.CellData()) > kCellsInView;
        for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)})
        {
            Player.Resize(width, height);
            for (const auto& [end, arrow] : {std::pair(0.f, "MoreAfter"), std::pair(1.f, "MoreBefore")})
            {
                SCOPED_TRACE(Format("{0} at {1}x{2}, resting at {3}", kind, width, height, end));
                list.Scroll().SetNormalizedPosition({end, 0});
                Player.RunSeconds(0.5f);
                Shot(Format("temple-drops-{0}-{1}x{2}-{3}", kind, width, height, arrow));
                const Object& mark = *drops.FindDeep(arrow);
                EXPECT_EQ(mark.IsActiveInScene(), scrolls);
                const Rect view = list.Scroll().Viewport().ScreenRect();
                const Rect shown = mark.Get<UiRect>()->ScreenRect();
                int whole = 0;
                for (const Ref<Recycling::RecyclingCell>& cell : list.CellObjects())
                {
                    const Rect place = cell->GetRect().ScreenRect();
                    if (!cell->Owner().IsActiveInScene() || place.Intersection(view).IsEmpty())
                        continue;
                    EXPECT_TRUE(place.Intersection(view) == place)
                        << Format("cell {0} from {1} to {2} is cut off by the row's edge at {3} or {4}",
                                  cell->DataIndex, place.Min.x, place.Max.x, view.Min.x, view.Max.x);
                    if (scrolls)
                        EXPECT_TRUE(shown.Intersection(place).IsEmpty())
                            << "the arrow lies on cell " << cell->DataIndex;
                    ++whole;
                }
                EXPECT_EQ(whole, scrolls ? kCellsInView : std::ssize(list.CellData()));
            }
        }
        Player.Resize(1280, 720);
        Player.Back(); // The preparation, then the temple's week.
        Player.RunSeconds(0.5f);
        Player.Back();
        Player.Wait("MainDailyDungeonPanel/Cards/Piece");
        Player.RunSeconds(0.5f);
    }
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
    const auto& week = *DungeonOpeners::BaseDailyDungeonPanel();
    ASSERT_TRUE(week.GetCurrentDayData());
    EXPECT_EQ(week.GetCurrentDayData()->DayOfWeek, User().DailyDungeon.DayOfWeek);
    const Ref<Object> yesterday = week.Owner().FindDeep(Format("Day{0}/Button", static_cast<int>(today)));
    ASSERT_TRUE(yesterday);
    EXPECT_FALSE(yesterday->Get<Button>()->Interactable) << "yesterday's temple is closed";
    ExpectStateMatchesServer(Player);
}

TEST_F(TempleJourney, TheLeaderSkillIsTheFirstPlacesAndNoneWhileThatPlaceIsEmpty)
{
    EnterLobby();
    OpenTemples();
    Prepare("Piece");
    auto& dialog = The<BasePrepareDailyDungeonDialog>("Prepare");
    const int index = GameInstance::GameSave().DailyDungeonTeamIndex;
    const std::string key = ToText(index + 1);
    const Shared<PartyData> kept = User().Parties.at(key);
    ASSERT_NE(kept->SoulIDs.at(0), 0);
    ASSERT_NE(kept->SoulIDs.at(1), 0);
    const auto leaderOf = [](int id) { return ValueOr(User().AvailableSouls, id)->LeaderSkill(); };
    struct Case
    {
        const char* Name;
        bool FirstEmpty;
    };
    for (const Case& test : {Case{"the first place's soul leads", false}, Case{"an empty first place", true}})
    {
        auto team = MakeShared<PartyData>(*kept);
        if (test.FirstEmpty)
            team->SoulIDs[0] = 0;
        User().Parties[key] = team;
        dialog.RefreshTeamInfo(index);
        const auto expected = test.FirstEmpty ? nullptr : leaderOf(kept->SoulIDs[0]);
        EXPECT_EQ(Below<SkillSlot>("Prepare", "LeaderSkill").LeaderProto(), expected) << test.Name;
    }
    User().Parties[key] = kept;
    dialog.RefreshTeamInfo(index);
}

TEST(TempleWeek, TodaysTempleIsCentredWithTheListsLeftPaddingCounted)
{
    // Seven entries 300 wide and 24 apart, in a viewport 1000 wide; the list is 2292 wide with 24 of padding at
    // either end, 2244 without.
    constexpr float kCell = 300, kGap = 24, kViewport = 1000;
    struct Case
    {
        int Position;
        float Padding;
        float Content;
        float Expected;
    };
    const Case cases[] = {
        {3, 24, 2292, 0.5f},           // the middle entry of the week stands in the middle
        {4, 24, 2292, 970.f / 1292.f}, // (150 + 324 x 4 + 24 - 500) / (2292 - 1000)
        {0, 24, 2292, 0},              // the first entry cannot scroll further left
        {6, 24, 2292, 1},              // nor the last further right
        {3, 0, 2244, 622.f / 1244.f},  // a list without padding
        {3, 24, 900, 0},               // a week that fits does not scroll
    };
    for (const Case& test : cases)
        EXPECT_FLOAT_EQ(
            BaseDailyDungeonPanel::CentredPosition(kCell, kGap, test.Position, test.Padding, kViewport, test.Content),
            test.Expected)
            << "entry " << test.Position << ", padding " << test.Padding;
}
