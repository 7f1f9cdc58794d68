#include "adventure/widgets/StageResultSoulSlot.h"
#include "core/analytics/AnalyticsService.h"
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/DispatchData.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "net/NetworkManager.h"
#include "net/messages/DispatchMessages.h"
#include "shell/platform/DesktopKits.h"
#include "shell/platform/LocalPushHelper.h"
#include "shell/platform/PlatformKits.h"
#include "social/SocialOpeners.h"
#include "social/dispatch/DispatchList.h"
#include "social/dispatch/MainDispatchDevelopPanel.h"
#include "social/dispatch/MainDispatchPanel.h"
#include "social/dispatch/PopupDispatchDevelopResult.h"
#include "social/dispatch/PopupDispatchResult.h"
#include "social/dispatch/PopupDispatchSoulSetting.h"
#include "social/missions/QuestPanel.h"
#include "tests/support/game/JourneyFixture.h"
#include "tests/support/game/ModeSteps.h"
#include "tests/support/game/ScreenFixture.h"
#include "tests/support/game/StateCheck.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/rules/NoticeManager.h"

#include <fmt/format.h>

using Enumerations::DispatchType;

namespace
{
constexpr int kCanvasWidth = 1280;
constexpr int kCanvasHeight = 720;

class DispatchJourney : public JourneyFixture
{
protected:
    static UserData& State() { return *DataManager::UserData(); }
    static MainDispatchPanel& Board() { return *Scenes::FindAll<MainDispatchPanel>().front(); }

    void EnterLobby()
    {
        StartGame();
        Player.Wait("Team/Edit");
        Player.RunSeconds(3);
        while (Player.IsVisible("Confirm"))
        {
            Player.Tap("Confirm");
            Player.RunSeconds(1.5f);
        }
    }

    void OpenBoard()
    {
        Player.Tap("Growth");
        Player.Wait("GrowthSubMenu/Dispatch");
        Player.RunSeconds(0.5f);
        Player.Tap("GrowthSubMenu/Dispatch");
        Player.WaitUntil([] { return !Scenes::FindAll<MainDispatchPanel>().empty() && Board().IsLoaded(); }, "board");
        Player.RunSeconds(0.5f);
    }

    // Where a lesson frames it: centre-origin canvas units, y up.
    void ExpectAt(std::string_view target, float x, float y)
    {
        const Vec2 at = Player.Locate(target);
        EXPECT_NEAR(at.x - kCanvasWidth / 2.f, x, 24) << target;
        EXPECT_NEAR(kCanvasHeight / 2.f - at.y, y, 24) << target;
    }

    void AnswerYes()
    {
        Player.Wait("GeneralPopup/Yes");
        Player.Tap("GeneralPopup/Yes");
        Player.WaitUntilGone("GeneralPopup/Yes");
    }

    void DevelopJewel()
    {
        Player.Tap("Develop");
        Player.Wait("PanelDispatchDevelop/List/DispatchDevelopListCell[0]/Upgrade");
        Player.RunSeconds(0.5f);
        ExpectAt("PanelDispatchDevelop/List/DispatchDevelopListCell[0]/Upgrade", -418, -300);
        // Back and home stand in the bar here too.
        ExpectAt("PanelDispatchDevelop/Back", -588, 325);
        ExpectAt("PanelDispatchDevelop/Home", 588, 325);
        Shots("dispatch-develop");
        Player.Tap("PanelDispatchDevelop/List/DispatchDevelopListCell[0]/Upgrade");
        AnswerYes();
        Player.Wait("PopupDispatchDevelopResult/Confirm");
        Shots("dispatch-developed");
        // Both floors say what the mine gives, and each reward its chance.
        for (const char* floor : {"Current", "Next"})
        {
            EXPECT_EQ(Player.Read(fmt::format("PopupDispatchDevelopResult/{}/Description", floor)),
                      StringTable::GetString(3027));
            EXPECT_EQ(Player.Read(fmt::format("PopupDispatchDevelopResult/{}/Chance", floor)), "100%");
        }
        Player.Tap("PopupDispatchDevelopResult/Confirm");
        Player.WaitUntilGone("PopupDispatchDevelopResult/Confirm");
        Player.RunSeconds(0.3f);
        Player.Tap("PanelDispatchDevelop/Back");
        Player.WaitUntilGone("PanelDispatchDevelop/Back");
    }

    // Three souls of no team, by taps on the team popup's list.
    void SendTeam()
    {
        ASSERT_EQ(ModeSteps::PickDispatchTeam(Player), 3);
        Player.RunSeconds(0.5f);
        const Ref<Object> picture = Scenes::FindAll<PopupDispatchSoulSetting>().front()->Owner().FindDeep("Background");
        EXPECT_TRUE(picture && picture->Get<Image>()->GetSprite()) << "the mission's picture";
        if (!mShotTeam)
            Shots("dispatch-team");
        mShotTeam = true;
        Player.Tap("PopupDispatchSoulSetting/Start");
        Player.WaitUntilGone("PopupDispatchSoulSetting/Start");
        Player.WaitUntil([] { return Board().IsLoaded(); }, "the board's list");
        Player.RunSeconds(0.3f);
    }

    bool mShotTeam = false;

    static DispatchRow FirstJewel()
    {
        for (const auto& row : DataManager::Dispatchs().Values())
            if (row->Type == DispatchType::Jewel && row->Level == 1)
                return row;
        return nullptr;
    }
};
class DispatchCellPrice : public ScreenFixture
{
};
} // namespace

// A tap on a placed soul takes it off the team, in any slot; the others keep their places.
TEST_F(DispatchJourney, ATapOnAPlacedSoulTakesItOffTheTeam)
{
    EnterLobby();
    OpenBoard();
    ASSERT_EQ(ModeSteps::PickDispatchTeam(Player), 3);
    const PopupDispatchSoulSetting& popup = *Scenes::FindAll<PopupDispatchSoulSetting>().front();
    const std::vector<Shared<BaseSoulData>> team = popup.TeamSouls();
    const size_t uncaught = Log::UncaughtCount();
    Player.Tap("PopupDispatchSoulSetting/Team/Place1/Tap");
    Player.RunSeconds(0.3f);
    EXPECT_EQ(Log::UncaughtCount(), uncaught);
    EXPECT_THAT(popup.TeamSouls(), testing::ElementsAre(nullptr, team[1], team[2]));
    Player.Tap("PopupDispatchSoulSetting/Team/Place3/Tap");
    Player.RunSeconds(0.3f);
    EXPECT_EQ(Log::UncaughtCount(), uncaught);
    EXPECT_THAT(popup.TeamSouls(), testing::ElementsAre(nullptr, team[1], nullptr));
}

// Where the board scrolls, four cards stand whole and the mark of more to the right lies over the fifth, clear of them;
// at 21:9 all five show and there is no mark.
TEST_F(DispatchJourney, TheMarkOfMoreCardsCoversNoWholeCard)
{
    EnterLobby();
    OpenBoard();
    const Ref<Object> list = Board().Owner().FindDeep("List");
    DispatchScrollView& cells = *list->Get<DispatchScrollView>();
    for (const auto& [width, height, scrolls] :
         {std::tuple(1280, 720, true), std::tuple(1024, 768, true), std::tuple(2560, 1080, false)})
    {
        Player.Resize(width, height);
        Player.RunSeconds(0.5f);
        ASSERT_EQ(Player.IsVisible("PanelDispatch/List/MoreAfter"), scrolls) << width;
        const Rect view = cells.Scroll().Viewport().ScreenRect();
        const Rect mark = list->FindDeep("MoreAfter")->Get<UiRect>()->ScreenRect();
        int whole = 0;
        for (const Ref<Recycling::RecyclingCell>& cell : cells.CellObjects())
        {
            const Rect place = cell->GetRect().ScreenRect();
            if (!cell->Owner().IsActiveInScene() || place.Intersection(view) != place)
                continue;
            ++whole;
            if (scrolls)
                EXPECT_TRUE(mark.Intersection(place).IsEmpty()) << "card " << cell->DataIndex << " at " << width;
        }
        EXPECT_EQ(whole, scrolls ? 4 : std::ssize(cells.CellData())) << width;
    }
    Player.Resize(kCanvasWidth, kCanvasHeight);
}

// The finish-now price: the row's first price grouped, the running price, worked out each frame, in plain digits.
TEST_F(DispatchCellPrice, TheFirstPriceIsGroupedAndTheRunningOnePlain)
{
    const auto row = std::make_shared<ProtoData::DispatchProto>(*DataManager::Dispatchs().Values().front());
    row->ImmediateClearGem = 12345;
    row->Data = nullptr;
    const Ref<DispatchListCell> cell = Make<DispatchListCell>("DispatchListCell");
    const auto price = [&cell] { return cell->Owner().FindDeep("Immediate")->FindDeep("Label")->Get<Label>()->Text(); };
    const struct
    {
        int MinutesIn;
        std::string Shown;
    } cases[] = {{-1, "12,345"}, {0, "12345"}, {60, "9259"}};
    for (const auto& [minutesIn, shown] : cases)
    {
        if (minutesIn >= 0)
        {
            row->Data = std::make_shared<DispatchData>(
                DispatchData{.RewardTime = 240, .StartTime = NetworkManager::Now() - TimeSpan::FromMinutes(minutesIn)});
        }
        cell->UpdateContent(row);
        EXPECT_EQ(price(), shown) << minutesIn << " minutes in";
    }
}

// By real taps on the veteran: it arrives with the first floor of each kind open, as its lessons left it; develop the
// mine's next floor, send a team, restart, move the clock, collect; finish one early at the
// shown price; cancel one; each time the state is a fresh load's.
TEST_F(DispatchJourney, SendCollectFinishEarlyAndCancel)
{
    EnterLobby();
    OpenBoard();
    Shots("dispatch-board-first-floor");
    ExpectAt("Develop", -518, -304);
    // Back and home stand in the bar as in the other full-screen panels.
    ExpectAt("PanelDispatch/Back", -588, 325);
    ExpectAt("PanelDispatch/Home", 588, 325);
    EXPECT_EQ(Board().CurrentLevel(), 1) << "The mine's first floor is open.";
    EXPECT_EQ(State().DispatchTrainingLevel, 1) << "So is the camp's.";

    DevelopJewel();
    EXPECT_EQ(State().DispatchJewelLevel, 2);
    Shots("dispatch-board");
    EXPECT_EQ(Board().CurrentLevel(), 2) << "The developed level is uncovered at once.";
    ExpectAt("List/DispatchListCell[0]/Team/Slot2", -266, -99);
    ExpectAt("List/DispatchListCell[0]/Buttons/Immediate", -315, -204);

    // Send a team; its notification is due at the end.
    SendTeam();
    DispatchRow row = FirstJewel();
    ASSERT_TRUE(row && row->Data);
    const std::vector<int> away = row->Data->List_ProtoID;
    for (const int soul : away)
        EXPECT_TRUE(State().AvailableSouls.at(soul)->IsDispatched()) << soul;
    Shots("dispatch-running");
    LocalPushHelper::Instance().RegisterDispatchPush();
    const auto& kit = dynamic_cast<DesktopNotificationKit&>(*PlatformKits::Current().Notifications);
    const auto notice = kit.Scheduled.find(LocalPushID::FinishDispatch + row->Data->ID);
    ASSERT_NE(notice, kit.Scheduled.end());
    EXPECT_NEAR(static_cast<double>(notice->second.DelaySeconds), row->TimeHour * 60.0, 5);
    ExpectStateMatchesServer(Player);

    // First seen half way, as when the remembered dates were lost: due a full duration after that list.
    LocalPushHelper::Instance().DeleteAllDispatchPushInfo();
    Game.Server().AdvanceTime(TimeSpan::FromSeconds(30));
    Player.Tap("PanelDispatch/Back");
    Player.WaitUntilGone("PanelDispatch/Back");
    OpenBoard();
    LocalPushHelper::Instance().RegisterDispatchPush();
    const auto late = kit.Scheduled.find(LocalPushID::FinishDispatch + row->Data->ID);
    ASSERT_NE(late, kit.Scheduled.end());
    EXPECT_NEAR(static_cast<double>(late->second.DelaySeconds), row->TimeHour * 60.0, 5);

    // Restart, move the clock past the end, collect: the souls gain experience and are free again.
    std::map<int, int64_t> expBefore;
    for (const int soul : away)
        expBefore[soul] = State().AvailableSouls.at(soul)->Exp + State().AvailableSouls.at(soul)->Level * 1'000'000LL;
    Relaunch();
    EnterLobby();
    Game.Server().AdvanceTime(TimeSpan::FromMinutes(row->TimeHour + 1));
    OpenBoard();
    row = FirstJewel();
    ASSERT_TRUE(row->Data) << "The dispatch outlasts the restart.";
    Player.RunFrames(2);
    Player.Tap("List/DispatchListCell[0]/Buttons/Collect");
    Player.Wait("PopupDispatchResult/Confirm");
    // The soul cards fill their bars from where the souls stood, up to the levels that they reach.
    const auto cards = Scenes::FindAll<StageResultSoulSlot>();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE(std::ranges::any_of(cards, [](const auto& card) { return !card->IsAnimationDone(); }));
    Player.WaitUntil(
        [&] { return std::ranges::all_of(cards, [](const auto& card) { return card->IsAnimationDone(); }); },
        "the experience bars");
    std::multiset<std::string> shownLevels;
    for (int card = 1; card <= 3; ++card)
        shownLevels.insert(Player.Read(fmt::format("PopupDispatchResult/Soul{}/Level", card)));
    Shots("dispatch-result");
    Player.Tap("PopupDispatchResult/Confirm");
    Player.WaitUntil([] { return Board().IsLoaded(); }, "the board's list");
    EXPECT_FALSE(row->Data);
    std::multiset<std::string> levels;
    for (const int soul : away)
        levels.insert(fmt::format("Lv.{}", State().AvailableSouls.at(soul)->Level));
    EXPECT_EQ(shownLevels, levels);
    for (const int soul : away)
    {
        const auto& now = *State().AvailableSouls.at(soul);
        EXPECT_GT(now.Exp + now.Level * 1'000'000LL, expBefore[soul]) << soul;
        EXPECT_FALSE(now.IsDispatched()) << soul;
    }
    ExpectStateMatchesServer(Player);

    // Finish one early and pay exactly the shown price.
    SendTeam();
    ASSERT_TRUE(row->Data);
    Player.RunFrames(2);
    const auto cells = Scenes::FindAll<DispatchListCell>();
    const auto shown = std::ranges::find_if(cells, [&](const auto& cell) { return cell->CurrentData == row; });
    ASSERT_NE(shown, cells.end());
    const int price = (*shown)->NeedGemCount;
    EXPECT_EQ(price, row->ImmediateClearGem) << "The full price right after the start.";
    const int gems = State().CashGem + State().BonusGem;
    const int finishes = State().DispatchImmediateCount;
    Player.Tap("List/DispatchListCell[0]/Buttons/Immediate");
    Shots("dispatch-finish-now");
    AnswerYes();
    Player.Wait("PopupDispatchResult/Confirm");
    Player.Tap("PopupDispatchResult/Confirm");
    Player.WaitUntil([] { return Board().IsLoaded(); }, "the board's list");
    // The mine pays gems too: what was paid is what the popup showed.
    const auto received = Game.Server().Received();
    const auto end =
        std::ranges::find(received | std::views::reverse, std::string("/dispatch/end"), &DevServer::HttpQuery::Path);
    ASSERT_NE(end, (received | std::views::reverse).end());
    EXPECT_NE(end->Body.find(fmt::format("\"useGem\": {}", price)), std::string::npos) << end->Body;
    const int mined =
        row->ItemInfos.front().ItemProtoID == 302001 ? State().CashGem + State().BonusGem - gems + price : 0;
    EXPECT_GE(mined, row->ItemInfos.front().Count);
    EXPECT_EQ(State().DispatchImmediateCount, finishes - 1);
    ExpectStateMatchesServer(Player);

    // Cancel one: the souls come back at once.
    SendTeam();
    ASSERT_TRUE(row->Data);
    const std::vector<int> cancelled = row->Data->List_ProtoID;
    Player.Tap("List/DispatchListCell[0]/Buttons/Cancel");
    Player.WaitUntil([&] { return !row->Data && Board().IsLoaded(); }, "the cancel");
    for (const int soul : cancelled)
        EXPECT_FALSE(State().AvailableSouls.at(soul)->IsDispatched()) << soul;
    ExpectStateMatchesServer(Player);
}

// The durations shown and the bonus line, where the board's arithmetic used to fail.
TEST(DispatchRules, DurationAndBonus)
{
    // The hours within the day, and whole seconds.
    struct Duration
    {
        TimeSpan Span;
        const char* Expected;
    };
    for (const Duration& test :
         {Duration{TimeSpan::FromMinutes(90), "01:30:00"}, Duration{TimeSpan::FromMinutes(24 * 60), "00:00:00"},
          Duration{TimeSpan::FromMinutes(25 * 60 + 30), "01:30:00"}, Duration{TimeSpan::FromSeconds(59.5), "00:00:59"},
          Duration{TimeSpan::FromMinutes(-3), "00:00:00"}})
        EXPECT_EQ(DispatchListCell::FormatDuration(test.Span), test.Expected) << test.Expected;

    // Measured against the row collected, not against another running one.
    auto mine = MakeShared<ProtoData::DispatchProto>();
    mine->ItemInfos = {{.ItemProtoID = 230001, .Percent = 100, .Count = 5}};
    auto camp = MakeShared<ProtoData::DispatchProto>();
    camp->ItemInfos = {{.ItemProtoID = 210002, .Percent = 100, .Count = 1}};
    auto item = MakeShared<ItemData>();
    item->ProtoID = 230001;
    item->GetCount = 7;
    const ItemMap one{{1, item}};
    EXPECT_EQ(PopupDispatchResult::BonusOf(one, mine), 2);
    EXPECT_EQ(PopupDispatchResult::BonusOf(one, camp), 0);
    ItemMap two = one;
    two[2] = item;
    EXPECT_EQ(PopupDispatchResult::BonusOf(two, mine), 0) << "Two items show no bonus.";
}

// A refused cancel or development that comes as an answer changes nothing.
TEST_F(DispatchJourney, AnAnswerOfFailureChangesNothing)
{
    EnterLobby();
    OpenBoard();
    Game.Server().Stage("/dispatch/upgrade", {DevServer::Fault::Answer, R"({"result": false, "level": 2})"});
    Player.Tap("Develop");
    Player.Wait("PanelDispatchDevelop/List/DispatchDevelopListCell[0]/Upgrade");
    Player.RunSeconds(0.5f);
    Player.Tap("PanelDispatchDevelop/List/DispatchDevelopListCell[0]/Upgrade");
    AnswerYes();
    Player.RunSeconds(1);
    EXPECT_FALSE(Player.IsVisible("PopupDispatchDevelopResult/Confirm"));
    EXPECT_EQ(State().DispatchJewelLevel, 1);
    Player.Tap("PanelDispatchDevelop/Back");
    Player.WaitUntilGone("PanelDispatchDevelop/Back");

    DevelopJewel();
    SendTeam();
    const DispatchRow row = FirstJewel();
    ASSERT_TRUE(row->Data);
    const std::vector<int> away = row->Data->List_ProtoID;
    Game.Server().Stage("/dispatch/cancel", {DevServer::Fault::Answer, R"({"result": false})"});
    Player.Tap("List/DispatchListCell[0]/Buttons/Cancel");
    Player.RunSeconds(1);
    EXPECT_TRUE(row->Data);
    for (const int soul : away)
        EXPECT_TRUE(State().AvailableSouls.at(soul)->IsDispatched()) << soul;
    ExpectStateMatchesServer(Player);

    // Ended elsewhere: the board's next list keeps the row and its souls, which only a cancel or a collect here frees.
    const auto ended =
        NetworkManager::Instance().SendRequest(NetworkMessages::DispatchCancelRequest{.ID = row->Data->ID});
    Player.WaitUntil([&] { return ended.IsDone(); }, "the cancel elsewhere");
    ASSERT_TRUE(ended.IsSucceeded());
    Player.Tap("PanelDispatch/Back");
    Player.WaitUntilGone("PanelDispatch/Back");
    OpenBoard();
    EXPECT_TRUE(row->Data);
    EXPECT_EQ(row->SoulProtos, away);
    for (const int soul : away)
        EXPECT_TRUE(State().AvailableSouls.at(soul)->IsDispatched()) << soul;
}

// The tab badges follow the rules again whenever the board is uncovered, not only after a list.
TEST_F(DispatchJourney, TheBadgesAreRefreshedWhenTheBoardRegainsFocus)
{
    EnterLobby();
    OpenBoard();
    DevelopJewel();
    Player.RunSeconds(0.5f);
    const NoticeManager& notices = NoticeManager::Instance();
    const bool lit = notices.CanSendDispatches(DispatchType::Jewel) || notices.CanReceiveReward(DispatchType::Jewel);
    ASSERT_EQ(Player.IsVisible("PanelDispatch/Kinds/Jewel/New"), lit);
    ASSERT_TRUE(Board().GetCurrentList());
    EXPECT_EQ(*Board().GetCurrentList(), Board().Rows()) << "the shown kind's rows";
    Board().Owner().FindDeep("Kinds/Jewel/New")->SetActive(!lit);

    SocialOpeners::QuestPanel()->Open(QuestTabType::Achievement, 0);
    Player.Wait("QuestPanel/Back");
    Player.Tap("QuestPanel/Back");
    Player.WaitUntilGone("QuestPanel/Back");
    EXPECT_EQ(Player.IsVisible("PanelDispatch/Kinds/Jewel/New"), lit);
}
