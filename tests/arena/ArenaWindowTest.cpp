/*
 * Plays the arena and colosseum windows against the development server and checks what they show,
 * what they ask the server and what they leave behind. The plain rule tests call static functions
 * with fixed numbers and need no window. The others share a lobby fixture: some build one widget
 * or popup and feed it data directly, others enter the lobby and reach the window by taps. A
 * server fault is staged before the tap that sends the request, and outcomes are read from the
 * interface, from the requests received or from shared state. Account nation, gems, battle info,
 * replay address and language outlive a window, so the order of setting, opening and putting back
 * matters.
 */
#include "arena/ArenaBoxContents.h"
#include "arena/ArenaLists.h"
#include "arena/ArenaOpeners.h"
#include "arena/ArenaOpponentsList.h"
#include "arena/ArenaRewardBoxes.h"
#include "arena/ArenaSeasonPopups.h"
#include "arena/ArenaWorldRankingList.h"
#include "arena/ColosseumPanel.h"
#include "arena/MainArenaPanel.h"
#include "arena/PopupArenaBattleRecord.h"
#include "arena/PopupArenaLoading.h"
#include "arena/PopupArenaResult.h"
#include "arena/PopupArenaWorldDisplay.h"
#include "arena/PopupItemRewardBoxInfo.h"
#include "arena/widgets/ArenaRankingList.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "core/app/GameInstance.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/Lessons.h"
#include "core/state/Reminders.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "engine/anim/Animator.h"
#include "engine/reflect/Json.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "net/ReplayFiles.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/ModeSteps.h"

using Enumerations::RewardType;
using Enumerations::StageType;
using Status = EArenaRewardBoxStatus;
using Listed = ArenaRewardBoxGroup::Listed;

namespace
{
// The bronze box opens in five minutes.
constexpr int kBronzeBox = 209048;

// Two rules meet here. From a full day on, the text is the day count of the time as given: exactly
// one day reads D-1, although an hour less would be 23 hours. Below a day, the hour part loses one
// and stops at zero while minutes and seconds stay.
TEST(ArenaRules, TheCountdownReadsAnHourLessAndNeverGoesBelowZero)
{
    const auto at = [](int days, int hours, int minutes, int seconds) {
        return TimeSpan::FromDays(days) + TimeSpan(hours, minutes, seconds);
    };
    // 5:30:10 becomes 04:30:10, but 0:30:05 keeps 00:30:05, since the hour is already zero. A time
    // that has run out by an hour reads as all zeros, not as a negative time.
    for (const auto& [left, shown] :
         {std::pair{at(0, 5, 30, 10), "D-04:30:10"}, std::pair{at(2, 3, 0, 0), "D-2"}, std::pair{at(1, 0, 0, 0), "D-1"},
          std::pair{at(0, 0, 30, 5), "D-00:30:05"}, std::pair{-at(0, 1, 0, 0), "D-00:00:00"}})
        EXPECT_EQ(MainArenaPanel::CountdownText(left), shown) << left.TotalSeconds();
}

TEST(ArenaRules, ResultsAndFriendsRead)
{
    // Wins count against all battles: 7 of 10 is 70 and 1 of 3 is 33, without decimals. The pair
    // of zeros covers an account without battles, where the division would have no divisor.
    for (const auto& [wins, losses, shown] : {std::tuple{7, 3, "70 %"}, {1, 2, "33 %"}, {0, 0, "0 %"}})
        EXPECT_EQ(PopupArenaResult::WinRate(wins, losses), shown);

    std::vector<Shared<ArenaRankData>> friends;
    // The zero stands between two real ranks, so a plain ascending sort would bring it to the
    // front.
    for (const int worldRank : {5, 0, 2})
        friends.push_back(MakeShared<ArenaRankData>(ArenaRankData{.WorldRank = worldRank}));
    // Ascending by world rank, except that 0 counts as unranked and goes last: 5, 0, 2 becomes 2,
    // 5, 0. The input fills in WorldRank alone, so the Rank values checked below are set by
    // FriendOrder.
    const auto ordered = ArenaLists::FriendOrder(friends);
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0]->Rank, 2);
    EXPECT_EQ(ordered[1]->Rank, 5);
    EXPECT_EQ(ordered[2]->WorldRank, 0);
    EXPECT_EQ(ArenaLists::RankText(0), "-");
}

// Fixture of the window tests. It plays the veteran account and offers two ways in: the real
// panel, reached through the openers, and a reward box row built on its own.
class ArenaWindow : public LobbyFixture
{
protected:
    ArenaWindow() : LobbyFixture("veteran") {}

    static MainArenaPanel& Window() { return *ArenaOpeners::ArenaPanel(); }
    // The path is looked up below the arena panel and must lead to a Toggle, because neither
    // lookup is checked before it is used.
    static bool CanTap(std::string_view path) { return Window().Owner().FindDeep(path)->Get<Toggle>()->Interactable; }

    // Builds a row of four reward boxes with its info popup and without the arena panel around it,
    // so that a test decides through Open which boxes are listed and in which mode.
    ArenaRewardBoxGroup& Row()
    {
        // The four sprite names are the backgrounds that the test of the looks compares by name,
        // so a change here must be made there too.
        const Ref<Object> row = Show(R"(<Row component="ArenaRewardBoxGroup ArenaStaticResource"
                                          ArenaRewardBoxSlots="box_place_empty, box_place_received, box_place_opening,
                                                               box_place_ready">
                                          <ArenaRewardBox repeat="4" field="mArenaRewardBoxes"/>
                                          <ArenaRewardBoxInfo field="mArenaRewardBoxInfo"/>
                                        </Row>)");
        return *row->GetInChildren<ArenaRewardBoxGroup>(true);
    }
};
} // namespace

// A list that the server refuses leaves the tabs locked until the window is opened again.
TEST_F(ArenaWindow, AFailedListLocksTheTabsUntilTheWindowOpensAgain)
{
    EnterLobby();
    // What each list locks as it loads: the first opening locks both bars.
    for (const auto& [path, tab, rankingsLocked, mainLocked] :
         {std::tuple{"/arena/load_rank", "", true, true},
          {"/arena/load_friend", "RankingTabs/Friends", true, false},
          {"/arena/load_nation_rank", "MainTabs/Nations", false, true}})
    {
        SCOPED_TRACE(path);
        // The refusal has to be staged before the taps, because opening the window already loads
        // the first list. In the first case the reopening further down gets its rows from the same
        // path, so one staging covers one request.
        Game.Server().Stage(path, {DevServer::Fault::Refuse, "InvalidParameter"});
        Player.Tap("PvP");
        Player.Tap("PVPSubMenu/Arena");
        // An empty tab name means that the opening itself sends the refused request. The other two
        // lists load on a tap, and that tap needs a window whose first ranking has arrived.
        if (*tab)
        {
            Player.Wait("MainArenaPanel/Players/ArenaRankingListCell");
            Player.RunSeconds(0.3f);
            Player.Tap(tab);
        }
        Player.Wait("GeneralPopup/Yes");
        Player.Tap("GeneralPopup/Yes");
        Player.RunSeconds(0.5f);
        // One tab stands for each bar. A refused friend list locks the ranking tabs and leaves the
        // main tabs free; a refused nation list does the reverse.
        EXPECT_EQ(CanTap("RankingTabs/MyNation"), !rankingsLocked);
        EXPECT_EQ(CanTap("MainTabs/Nations"), !mainLocked);

        Player.Back();
        // The panel has to be gone before the next taps, or the check would look at the window
        // that is still closing instead of a new opening.
        Player.WaitUntilGone("MainArenaPanel/RankingTabs");
        Player.Tap("PvP");
        Player.Tap("PVPSubMenu/Arena");
        Player.Wait("MainArenaPanel/Players/ArenaRankingListCell");
        Player.RunSeconds(0.3f);
        EXPECT_TRUE(CanTap("RankingTabs/MyNation"));
        EXPECT_TRUE(CanTap("MainTabs/Nations"));
        // The window is closed again so that the next list starts from the lobby as the first did.
        Player.Back();
        Player.WaitUntilGone("MainArenaPanel/RankingTabs");
    }
}

// Opens the arena and changes to the nation's ranking, then reads the two requests back from the
// server's log to compare their fields.
TEST_F(ArenaWindow, TheRankingsOfTheWorldAndOfTheNationAskWithAnEmptyMode)
{
    EnterLobby();
    Player.Tap("PvP");
    Player.Tap("PVPSubMenu/Arena");
    Player.Wait("MainArenaPanel/Players/ArenaRankingListCell");
    Player.Tap("RankingTabs/MyNation");
    // The World tab can be tapped again once the nation's list has arrived, so by then the second
    // request is in the log.
    Player.WaitUntil([&] { return CanTap("RankingTabs/World"); }, "the nation's ranking");

    std::vector<NetworkMessages::ArenaRankRequest> asked;
    for (const DevServer::HttpQuery& query : Game.Server().Received())
    {
        if (query.Path == "/arena/load_rank")
            asked.push_back(Json::Read<NetworkMessages::ArenaRankRequest>(query.Body));
    }
    // Both entries are indexed below, so a different number of requests must end the test here.
    ASSERT_EQ(asked.size(), 2u);
    // The requests come in the order of the taps: the opening asks for nation 999, the MyNation
    // tab for the nation of the account.
    for (const auto& [request, nation] :
         {std::pair{asked[0], 999}, std::pair{asked[1], static_cast<int>(DataManager::AccountNation)}})
    {
        EXPECT_EQ(request.NationId, nation);
        // Comparing with an optional that holds an empty text tells a member that was sent empty
        // from one that was left out; the latter would fail.
        EXPECT_EQ(request.FullInformation, std::optional<std::string>("")) << nation;
    }
}

// Follows one row through three lists. A lock set by one Open survives the next one, even when the
// box that caused it is no longer listed; UnlockAllBox is what ends it.
TEST_F(ArenaWindow, BoxesLockAroundTheOpeningOneAndStayLockedUntilTheRowIsFreed)
{
    ArenaRewardBoxGroup& row = Row();
    // Slot 0 keeps the due time of the arena's box, slot 1 that of any other reminder id. An empty
    // value means that no due time was announced.
    std::vector<std::optional<DateTime>> reminders(2);
    Reminders::DueDateChanged().Subscribe(
        &row, [&](int id, std::optional<DateTime> due) { reminders.at(id == Reminders::ArenaBox ? 0 : 1) = due; });
    const DateTime now = DateTime::UtcNow();
    // Slot counts from 1 while Boxes() counts from 0, so the box in slot 1 is read as status(0). A
    // start time marks the box being opened; the waiting box has none.
    const Listed opening{.Slot = 1, .ProtoID = kBronzeBox, .RemainSeconds = 300, .StartTime = now};
    const Listed waiting{.Slot = 2, .ProtoID = kBronzeBox, .RemainSeconds = 300};
    const auto status = [&](int index) { return row.Boxes().at(index)->GetStatus(); };

    row.Open(StageType::COLOSSEUM, {opening, waiting});
    // The states are read after a frame has run, so that the row has taken in the new list.
    Player.RunFrames(1);
    EXPECT_EQ(status(0), Status::PROCESSING);
    EXPECT_EQ(status(1), Status::LOCK);
    EXPECT_EQ(status(2), Status::EMPTY);
    EXPECT_FALSE(reminders[0]) << "the colosseum's box keeps its own reminder";
    ASSERT_TRUE(reminders[1]);
    // The reminder falls due at the start plus the remaining time, here 300 seconds after now. One
    // second of tolerance absorbs rounding of the clock.
    EXPECT_NEAR((*reminders[1] - now).TotalSeconds(), 300, 1);

    // The box that was opening has been received meanwhile: the other keeps its lock until the row is freed.
    row.Open(StageType::ARENA, {waiting});
    Player.RunFrames(1);
    EXPECT_EQ(status(1), Status::LOCK);
    // Opening at once costs a gem for 300 seconds, so a box with the full five minutes left costs
    // 300 / 300 = 1.
    EXPECT_EQ(row.Boxes().at(1)->RequireGem(), 300 / 300);
    // True although slot 2 still holds a box: the other three places are free, so this does not
    // mean a row without boxes.
    EXPECT_TRUE(row.IsArenaRewardBoxEmpty());
    row.UnlockAllBox();
    EXPECT_EQ(status(1), Status::RECVED);

    // Started six minutes ago with 300 seconds to run, the first box was done a minute ago. It can
    // be opened for no gems, yet its neighbour stays locked while it sits there.
    row.Open(StageType::ARENA,
             {{.Slot = 1, .ProtoID = kBronzeBox, .RemainSeconds = 300, .StartTime = now - TimeSpan(0, 6, 0)}, waiting});
    Player.RunFrames(1);
    EXPECT_EQ(status(0), Status::CAN_OPEN);
    EXPECT_EQ(status(1), Status::LOCK);
    EXPECT_EQ(row.Boxes().at(0)->RequireGem(), 0);
}

// Runs each state through both modes and compares the complete set of visible parts, so a part
// that wrongly stays on from the previous state fails just like a missing one.
TEST_F(ArenaWindow, EachStateOfABoxShowsWhatItsModeShowsOverItsBackground)
{
    ArenaRewardBoxGroup& row = Row();
    Player.RunFrames(1);
    const DateTime now = DateTime::UtcNow();
    const Listed opening{.Slot = 1, .ProtoID = kBronzeBox, .RemainSeconds = 300, .StartTime = now};
    const Listed ready{.Slot = 1, .ProtoID = kBronzeBox, .RemainSeconds = 300, .StartTime = now - TimeSpan(0, 6, 0)};
    const Listed waiting{.Slot = 2, .ProtoID = kBronzeBox, .RemainSeconds = 300};
    // The children of a box that are checked. Those a look does not name in its shown set are
    // expected to be hidden.
    const std::vector<std::string> parts{"Glow", "Empty",   "Locked", "Ready", "Open", "OpenNow",
                                         "Time", "Opening", "Pill",   "Gem",   "Price"};
    // One case: the list given to the row, the place to look at counted from 0, and the state,
    // visible parts and background sprite expected there.
    struct Look
    {
        std::vector<Listed> listed;
        int place;
        Status status;
        std::set<std::string> shown;
        std::string background;
    };
    // The arena shows its marks over a glow on the background it has; the colosseum changes its background.
    const auto check = [&](StageType mode, const std::vector<Look>& looks) {
        for (const Look& look : looks)
        {
            // Locks outlive an Open, so they are cleared before each case. Otherwise the third
            // look, a lone waiting box expected as RECVED, would still carry the LOCK of the
            // second.
            row.UnlockAllBox();
            row.Open(mode, look.listed);
            Player.RunFrames(1);
            const ArenaRewardBox& box = *row.Boxes().at(look.place);
            // A wrong state makes the comparison of parts pointless. The assertion leaves just
            // this lambda, so the other mode is still checked.
            ASSERT_EQ(box.GetStatus(), look.status) << EnumName(mode) << " " << look.place;
            for (const std::string& part : parts)
                EXPECT_EQ(box.Owner().FindDeep(part)->IsActive(), look.shown.contains(part))
                    << EnumName(mode) << " " << static_cast<int>(look.status) << " " << part;
            EXPECT_EQ(box.Owner().Get<Image>()->GetSprite()->Name, look.background)
                << EnumName(mode) << " " << static_cast<int>(look.status);
        }
    };
    // In this mode the background is box_place_empty in every case, so the parts alone tell the
    // states apart.
    check(StageType::ARENA,
          {{{opening, waiting}, 0, Status::PROCESSING, {"Glow", "Opening", "Pill", "Gem", "Price"}, "box_place_empty"},
           {{opening, waiting}, 1, Status::LOCK, {"Glow", "OpenNow", "Time"}, "box_place_empty"},
           {{waiting}, 1, Status::RECVED, {"Glow", "OpenNow"}, "box_place_empty"},
           {{ready, waiting}, 0, Status::CAN_OPEN, {"Glow", "Ready"}, "box_place_empty"},
           {{waiting}, 2, Status::EMPTY, {"Empty"}, "box_place_empty"}});
    // Here the sprite changes with the state, except that a locked box keeps box_place_empty and
    // is told by its Locked mark. A received box shows its time too, which the arena leaves out.
    check(StageType::COLOSSEUM,
          {{{opening, waiting}, 0, Status::PROCESSING, {"OpenNow", "Opening", "Gem", "Price"}, "box_place_opening"},
           {{opening, waiting}, 1, Status::LOCK, {"Locked", "Time"}, "box_place_empty"},
           {{waiting}, 1, Status::RECVED, {"Open", "Time"}, "box_place_received"},
           {{ready, waiting}, 0, Status::CAN_OPEN, {"Ready"}, "box_place_ready"}});
    Shot("arena-box-looks");
}

// The shortage is noticed on the client: the tap opens a notice over the box's popup, and the
// number of requests stays the same.
TEST_F(ArenaWindow, TheBoxInfoNamesItsButtonAndSendsAPlayerShortOfGemsToTheGemPopup)
{
    ArenaRewardBoxGroup& row = Row();
    row.Open(StageType::ARENA, {{.Slot = 1, .ProtoID = kBronzeBox, .RemainSeconds = 300}});
    Player.RunFrames(1);
    UserData& user = *DataManager::UserData();
    // Both kinds of gems are taken away, since either could pay the single gem that 300 seconds
    // cost. The old amounts go back at the end because the user data is shared.
    const int cash = std::exchange(user.CashGem, 0);
    const int bonus = std::exchange(user.BonusGem, 0);
    // The click is handed to the row directly, with the same box object the row holds.
    row.OnClick(row.Boxes().front());
    Player.Wait("ArenaRewardBoxInfo/OpenNow");
    Shot("arena-box-info");
    EXPECT_EQ(Player.Read("ArenaRewardBoxInfo/OpenNow/Label"), StringTable::GetString(3196));
    // Counted right before the tap, so that requests from entering the test do not blur the
    // comparison.
    const size_t sent = Game.Server().Received().size();
    Player.Tap("ArenaRewardBoxInfo/OpenNow");
    Player.Wait("GeneralPopup/Contents");
    EXPECT_EQ(Player.Read("GeneralPopup/Contents"), StringTable::GetString(700051)) << "the not-enough-gems popup";
    EXPECT_EQ(Game.Server().Received().size(), sent) << "nothing is asked";
    EXPECT_TRUE(Player.IsVisible("ArenaRewardBoxInfo/OpenNow")) << "the box's popup stays";
    user.CashGem = cash;
    user.BonusGem = bonus;
}

// Two checks on the real windows: the box information button is visible but cannot be tapped
// without a monthly package, and the player's nation row survives a ranking that has no entry for
// it.
TEST_F(ArenaWindow, TheBoxInformationIsForMonthlyPackagesAndTheNationRowKeepsWhatItShowed)
{
    EnterLobby();
    // The button's state depends on the package, so the account must have none for the expectation
    // below to mean anything.
    ASSERT_EQ(DataManager::UserData()->GetMontyType(), UserData::MonthBuyType{});
    for (const auto& [mode, name, window] :
         {std::tuple{"PVPSubMenu/Arena", "MainArenaPanel", Ref<Object>(ArenaOpeners::ArenaPanel()->Owner())},
          std::tuple{"PVPSubMenu/Colosseum", "ColosseumPanel", Ref<Object>(ArenaOpeners::ColosseumPanel()->Owner())}})
    {
        Player.Tap("PvP");
        Player.Tap(mode);
        Player.RunSeconds(1);
        EXPECT_TRUE(Player.IsVisible(std::string(name) + "/BoxRoutine")) << name;
        EXPECT_FALSE(window->FindDeep("BoxRoutine")->Get<Button>()->Interactable) << name;
        Player.Tap(std::string(name) + "/Back");
        Player.RunSeconds(0.5f);
    }

    // A nation that the nation ranking leaves out keeps the row of the player's nation as it was.
    const auto nations = Send(NetworkMessages::ArenaNationRankRequest{}).Result().NationRankList;
    // The server decides which nations are ranked, so the test takes the first candidate without
    // an entry instead of relying on a fixed one.
    std::optional<SupportedCountry> absent;
    for (const SupportedCountry nation : {SupportedCountry::DNK, SupportedCountry::SWE, SupportedCountry::CHE,
                                          SupportedCountry::ITA, SupportedCountry::ESP, SupportedCountry::GBR})
    {
        if (!absent && std::ranges::none_of(nations, [&](const auto& row) { return row->Nation == nation; }))
            absent = nation;
    }
    // Checked before the account's nation is replaced: a failure here leaves the test without
    // having changed shared state.
    ASSERT_TRUE(absent);
    // The nation is replaced before the window opens, so that the nation ranking is shown for an
    // account it has no row for. The old value is put back last.
    const SupportedCountry own = std::exchange(DataManager::AccountNation, *absent);
    Player.Tap("PvP");
    Player.Tap("PVPSubMenu/Arena");
    Player.Tap("MainTabs/Nations");
    Player.Wait("NationList/ArenaWorldRankingListCell", 30);
    EXPECT_TRUE(Player.IsVisible("MainArenaPanel/MyNationRow"));
    DataManager::AccountNation = own;
}

// Fights a whole arena battle with no place to store its recording, then checks the request sent,
// the disabled Share button and what the result does to the due lesson.
TEST_F(ArenaWindow, ABattleWithoutAStoredRecordingHasNothingToShare)
{
    // The address is shared with other tests, so it is kept and put back once the result window is
    // up and no longer needs the changed one.
    const std::string url = ReplayFiles::ReplayURL();
    ReplayFiles::SetReplayURL("");
    EnterLobby();
    auto& lessons = *DataManager::UserData()->TutorialComplete;
    // Sets the lesson to due whether or not the account already has an entry for it.
    lessons.insert_or_assign(TUTORIAL_TARGET::OPEN_ARENA_2, 0);
    Player.Tap("PvP");
    Player.Tap("PVPSubMenu/Arena");
    ModeSteps::StartRandomArenaBattle(Player);
    // The battle is played to its end, hence the long limit.
    Player.Wait("PopupArenaResult/Buttons/Share", 400);
    ReplayFiles::SetReplayURL(url);

    // The log is held in a local because the iterators found below point into it.
    const auto received = Game.Server().Received();
    const auto end = std::ranges::find(received, "/arena/end", &DevServer::HttpQuery::Path);
    ASSERT_NE(end, received.end());
    EXPECT_THAT(end->Body, testing::Not(testing::HasSubstr("replayData"))) << "no key, no member";
    const auto start = std::ranges::find(received, "/arena/start", &DevServer::HttpQuery::Path);
    EXPECT_EQ(static_cast<int>(Json::Read<NetworkMessages::ArenaStartRequest>(start->Body).TargetCountry), 900);
    const Ref<PopupArenaResult> result = BattleWindowLinker::Instance()->ArenaResultPopup();
    // The button was waited for above, so it is there; without a recording it just cannot be
    // tapped.
    EXPECT_FALSE(result->Owner().FindDeep("Buttons/Share")->Get<Button>()->Interactable);
    EXPECT_EQ(result->SavedReplayKey(), "");

    // A won battle starts the arena's second lesson, which is due; a lost one leaves it due.
    const bool won = result->Owner().FindDeep("Win")->IsActive();
    // The battle's outcome is not fixed, so it is read from the Win mark and both endings are
    // accepted, each with its own effect on the lesson.
    EXPECT_EQ(Lessons::Instance()->CurrentTutorial() == TUTORIAL_TARGET::OPEN_ARENA_2, won);
    if (!won)
        EXPECT_EQ(lessons.at(TUTORIAL_TARGET::OPEN_ARENA_2), 0);
    // Ends a lesson that a win may have started, so that it does not run on after this test.
    Lessons::Instance()->CleanUp();
}

// Rows from several drop groups are gathered by item, not by position: item 7 is first in one
// group and second in the other, yet both rows end up in the first entry.
TEST(ArenaRules, ADropListShowsAnEntryPerItemWithTheUsualCount)
{
    const auto row = [](int item, int least, int most) {
        return MakeShared<ProtoData::ItemDropProto>(
            ProtoData::ItemDropProto{.ItemID = item, .DropNumMin = least, .DropNumMax = most});
    };
    const auto entries =
        ArenaRewardBoxDropInfoGroup::Entries({{row(7, 2, 5), row(1, 1, 1)}, {row(2, 1, 1), row(7, 1, 1)}});
    ASSERT_EQ(entries.size(), 2u) << "item 2 goes with item 1";
    EXPECT_EQ(entries[0].front()->ItemID, 7);
    EXPECT_EQ(entries[0].size(), 2u);
    EXPECT_EQ(entries[1].front()->ItemID, 1);
    // The middle of the range, cut to a whole number: (2 + 5) / 2 is 3.5 and shows as 3.
    EXPECT_EQ(ArenaRewardBoxDropInfoGroup::UsualCount(*entries[0].front()), 3);
}

TEST_F(ArenaWindow, ADropEntryShowsASoulByItsStarsAndAnotherRewardByItsSystemIcon)
{
    // Three entries, one for each drop given below, and six soul icons. The Icon image starts with
    // the sprite card_piece, which shows whether Setup has replaced it.
    const Ref<Object> shown = Show(R"(<Grid component="ArenaRewardBoxDropInfoGroup ArenaStaticResource" columns="2"
                                       DropSoulIcon="drop_soul_1, drop_soul_2, drop_soul_3, drop_soul_4, drop_soul_5,
                                                     drop_soul_6">
                                       <Row repeat="3" field="mEntries" component="ArenaRewardBoxDropInfo">
                                         <Image name="Icon" field="mIcon" size="36" sprite="card_piece"/>
                                         <Label name="Name" field="mName" literal=""/>
                                         <Label name="Count" field="mCount" literal=""/>
                                       </Row>
                                     </Grid>)");
    ArenaRewardBoxDropInfoGroup& group = *shown->GetInChildren<ArenaRewardBoxDropInfoGroup>(true);
    const auto row = [](RewardType type, int item, int least, int most) {
        return MakeShared<ProtoData::ItemDropProto>(
            ProtoData::ItemDropProto{.eMain_Type = type, .ItemID = item, .DropNumMin = least, .DropNumMax = most});
    };
    // A soul of three stars, an equipment item paid as gems (its icon is no system icon) and gems themselves.
    group.Setup({{row(RewardType::CARD_PIECE, 3, 2, 5), row(RewardType::GEM, 101001, 1, 1),
                  row(RewardType::GEM, 302001, 10, 20)}});
    Player.RunSeconds(0.5f);
    const auto entries = shown->GetAllInChildren<ArenaRewardBoxDropInfo>(true);
    ASSERT_EQ(entries.size(), 3u);
    // Three stars pick the third soul icon, so stars count from 1. The second entry keeps the
    // sprite from the markup, as its item has no system icon. The counts are middles again: 2 to 5
    // gives 3, 10 to 20 gives 15.
    for (const auto& [index, icon, count] : {std::tuple{0, "drop_soul_3", "x 3"}, std::tuple{1, "card_piece", "x 1"},
                                             std::tuple{2, "Icon_crystal", "x 15"}})
    {
        const Object& entry = entries[index]->Owner();
        EXPECT_EQ(entry.FindDeep("Icon")->Get<Image>()->GetSprite()->Name, icon) << index;
        EXPECT_EQ(entry.FindDeep("Count")->Get<Label>()->Text(), count) << index;
    }
    EXPECT_EQ(entries[0]->Owner().FindDeep("Name")->Get<Label>()->Text(),
              StringTable::GetString(700206) + " " + StringTable::GetString(18));

    // A soul of more stars than there are icons, and an item the table lacks, are errors of the data.
    EXPECT_THROW(group.Setup({{row(RewardType::CARD_PIECE, 7, 1, 1)}}), std::out_of_range);
    // The kind of exception is left open here, unlike the star case, which must be out_of_range.
    EXPECT_ANY_THROW(group.Setup({{row(RewardType::ITEM, 999999, 1, 1)}}));
}

// Opens the same popup twice, closing it once by its button and once by the back key. Both ways
// must complete the result, or code waiting for it would hang.
TEST_F(ArenaWindow, TheCountryFrameOpensEmptyAndItsResultEndsWhicheverWayItCloses)
{
    const Ref<PopupArenaWorldDisplay> frame = Make<PopupArenaWorldDisplay>("PopupArenaWorldDisplay");
    for (const bool byBackKey : {false, true})
    {
        const WindowResult<> result = frame->Open();
        Player.Wait("PopupArenaWorldDisplay/Confirm");
        EXPECT_FALSE(result.IsDone());
        EXPECT_EQ(Player.Read("Countries/Country1/Name"), "");
        if (byBackKey)
            Player.Back();
        else
            Player.Tap("PopupArenaWorldDisplay/Confirm");
        Player.WaitUntil([&] { return result.IsDone(); }, byBackKey ? "closed by the back key" : "closed");
        // The popup is reused in the next round, so it must be gone before Open is called again.
        Player.WaitUntilGone("PopupArenaWorldDisplay/Confirm");
    }
}

// Gives the popup a cycle of five boxes and the position of the last one received, and checks
// which boxes it lists and how far away the rarer ones are.
TEST_F(ArenaWindow, TheBoxCycleListsTheBoxesAfterTheLastOneGiven)
{
    const Ref<PopupItemRewardBoxInfo> popup = Make<PopupItemRewardBoxInfo>("PopupItemRewardBoxInfo");
    popup->Open(StageType::ARENA);
    Player.Wait("PopupItemRewardBoxInfo/Cycle/Place1");
    Shot("arena-box-cycle");
    EXPECT_EQ(Player.Read("Cycle/Place1/When"), "Next");

    // The ids are separated by slashes and the number is a position counted from 0. Position 1 was
    // given last, so the places begin at position 2, 209050, and three boxes remain; that is why
    // Place4 is hidden.
    popup->ShowRewardInfo(1, "209048/209049/209050/209051/209052");
    EXPECT_EQ(popup->ListRewardProtoID.size(), 5u);
    EXPECT_EQ(Player.Read("Cycle/Place1/When"), "Next");
    EXPECT_EQ(Player.Read("Cycle/Place2/When"), "+1");
    EXPECT_EQ(Player.Read("Cycle/Place3/When"), "+2");
    EXPECT_EQ(Player.Read("Cycle/Place1/Name"), "Gold Arena Box");
    EXPECT_FALSE(Player.IsVisible("Cycle/Place4"));
    // These distances count from the last box given: positions 3 and 4 minus 1 are 2 and 3. The
    // places count from the next box instead, so the same box reads +1 in the cycle and +2 here.
    EXPECT_EQ(popup->PlatinumCount, 2);
    EXPECT_EQ(popup->DiamondCount, 3);
    EXPECT_EQ(Player.Read("Next/Reward1/When"), "+2");
    EXPECT_EQ(Player.Read("Next/Reward2/When"), "+3");

    // The first place's word is the interface's own.
    LocalizationBase::SetLanguage(SupportedLanguage::AR);
    // The texts are filled in again after the language has changed, so that the first place takes
    // its word from the new one.
    popup->ShowRewardInfo(1, "209048/209049/209050/209051/209052");
    Player.RunSeconds(0.2f);
    Shot("arena-box-cycle-arabic");
    EXPECT_EQ(Player.Read("Cycle/Place1/When"), "التالي");
    // The language is global, so English has to come back for the tests that follow.
    LocalizationBase::SetLanguage(SupportedLanguage::EN);
}

// Checks the reward list as data first, then the popup that collects it, then the popup that lists
// the box contents of the ranks.
TEST_F(ArenaWindow, TheSeasonPopupsShowTheirRewardsAndCollectTheNewStanding)
{
    NetworkMessages::CheckArenaSeasonRewardResponse summary;
    summary.RankInfo.Grade = 4;
    // Just the gold is above zero, so one reward is expected: amounts of zero get no entry.
    summary.ItemInfo = {.GetGem = 0, .GetGold = 500, .GetPoint = 0, .GetBox = 0};
    const auto rewards = PopupArenaSeasonReward::Rewards(summary);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].ID, ProtoData::SystemItemProto::GOLD);
    EXPECT_EQ(rewards[0].Count, 500);

    summary.ItemInfo = {.GetGem = 40, .GetGold = 0, .GetPoint = 300, .GetBox = 0};
    const Ref<PopupArenaSeasonReward> season = Make<PopupArenaSeasonReward>("PopupArenaSeasonReward");
    season->Open(summary);
    Player.Wait("PopupArenaSeasonReward/Confirm");
    Shot("arena-season-reward");
    // Grade 4 reads as level 1, so the level shown is not the grade number itself.
    EXPECT_EQ(Player.Read("PopupArenaSeasonReward/Tier/Level"), "1");
    Player.Tap("PopupArenaSeasonReward/Confirm");
    // Confirming sends the collection, which must be the latest request. The log is tested for
    // emptiness first because back() needs an element.
    Player.WaitUntil(
        [&] {
            return !Game.Server().Received().empty() && Game.Server().Received().back().Path == "/arena/arena_reward";
        },
        "the collection");

    const Ref<PopupArenaRankingReward> ranking = Make<PopupArenaRankingReward>("PopupArenaRankingReward");
    ranking->Open();
    Player.Wait("PopupArenaRankingReward/Confirm");
    Shot("arena-ranking-reward");
    const auto contents = PopupArenaRankingReward::BoxContents();
    ASSERT_EQ(contents.size(), 5u);
    for (const auto& box : contents)
        EXPECT_FALSE(box.empty());
    // Fails when both texts are empty; one filled label is enough.
    EXPECT_FALSE(Player.Read("TierList/Grade1").empty() && Player.Read("TierList/Diamond").empty());
}

// Feeds the same cell twice, first with a fought opponent and then with an open one. The second
// update must undo the first: unlock the button and hide the whole outcome, not just one of its
// marks.
TEST_F(ArenaWindow, AFoughtOpponentShowsTheOutcomeAndCannotBeChosen)
{
    const Ref<ArenaOpponentsListCell> row = Make<ArenaOpponentsListCell>("ArenaOpponentsListCell");
    const auto opponent =
        MakeShared<ArenaOpponentData>(ArenaOpponentData{.Name = "Rival", .Result = "lose", .Grade = 4});
    row->UpdateContent(opponent);
    EXPECT_FALSE(row->Owner().Get<Button>()->Interactable);
    EXPECT_TRUE(row->Owner().FindDeep("Outcome/Lost")->IsActive());
    EXPECT_FALSE(row->Owner().FindDeep("Outcome/Won")->IsActive());
    opponent->Result.clear();
    row->UpdateContent(opponent);
    EXPECT_TRUE(row->Owner().Get<Button>()->Interactable);
    EXPECT_FALSE(row->Owner().FindDeep("Outcome")->IsActive());
}

// The state played depends on the two nations: against the same Japanese opponent, an American
// account gets the state ending in _us and a Korean one the plain state.
TEST_F(ArenaWindow, TheVersusScreenPlaysTheFarSidesStateForANationThere)
{
    const auto opponent = MakeShared<ArenaBattleOpponentData>();
    opponent->Name = "Rival";
    opponent->Nation = SupportedCountry::JPN;
    opponent->level = 37;
    const auto info = MakeShared<ArenaBattleInfo>();
    info->OpponentData = opponent;
    // The popup is given no opponent of its own, so the battle info has to be in place before it
    // is shown.
    GameInstance::SetBattleInfo(info);
    for (const auto& [nation, state] : {std::pair{SupportedCountry::USA, "PopupArenaLoading_new_us"},
                                        std::pair{SupportedCountry::KOR, "PopupArenaLoading_new"}})
    {
        DataManager::AccountNation = nation;
        const Ref<PopupArenaLoading> versus = Make<PopupArenaLoading>("PopupArenaLoading");
        versus->ShowLoadingCanvas();
        EXPECT_EQ(versus->Owner().Get<Animator>()->State(), state);
        // Not ready right after showing; IsReady turns true when the animation has played, which
        // is what a loading battle can wait for.
        EXPECT_FALSE(versus->IsReady());
        // Each flag names its side's level until the flags fly aside.
        Player.WaitUntil([&] { return Player.IsVisible("PopupArenaLoading/Flags/EnemyFlag/Level"); }, "the flags");
        EXPECT_EQ(Player.Read("PopupArenaLoading/Flags/EnemyFlag/Level"), "Lv.37");
        EXPECT_EQ(Player.Read("PopupArenaLoading/Flags/MyFlag/Level"),
                  Format("Lv.{0}", DataManager::UserData()->AccountLevel));
        Player.WaitUntil([&] { return versus->IsReady(); }, "the versus animation");
        EXPECT_TRUE(Player.IsVisible("PopupArenaLoading/Flags/EnemyFlag"));
        // Now the flags have flown aside: the flag is still visible but its level is gone, so the
        // levels had to be read before this point.
        EXPECT_FALSE(Player.IsVisible("PopupArenaLoading/Flags/EnemyFlag/Level"));
        // The first popup is hidden and given a frame before the next one is made, because both
        // are found under the same path.
        versus->HideLoadingCavnas();
        Player.RunFrames(1);
    }
    // Takes the made-up battle out of the shared game instance.
    GameInstance::SetBattleInfo(nullptr);
}

// The colosseum plays its own states: the arrival before the first round, the score between rounds.
TEST_F(ArenaWindow, TheColosseumsVersusScreenPlaysItsOwnStatesAndNamesTheNextRound)
{
    const auto opponent = MakeShared<ColosseumBattleOpponentData>();
    opponent->Name = "Rival";
    opponent->Nation = SupportedCountry::JPN;
    // One team for each round the colosseum can have, so that the later round finds an entry too.
    opponent->TeamDatas.resize(ColosseumBattleInfo::TotalBattleCount);
    DataManager::AccountNation = SupportedCountry::KOR;
    // Rounds count from 0: round 0 is the arrival before anything is fought, round 2 comes after
    // two rounds and plays the result state.
    for (const auto& [round, state] : {std::pair{0, "PopupColosseumLoading_new"}, std::pair{2, "PopupColosseumResult"}})
    {
        GameInstance::SetBattleInfo(MakeShared<ColosseumBattleInfo>(round, false, opponent, "token", SupportedCountry{},
                                                                    Enumerations::ArenaBattleType::World));
        const Ref<PopupArenaLoading> versus = Make<PopupArenaLoading>("PopupArenaLoading");
        versus->SetColosseumRound(round, 1, 1);
        versus->ShowLoadingCanvas();
        EXPECT_EQ(versus->Owner().Get<Animator>()->State(), state);
        // Right after showing, the opponent's flag is hidden on arrival and visible between
        // rounds.
        EXPECT_EQ(Player.IsVisible("PopupArenaLoading/Flags/EnemyFlag"), round > 0) << round;
        Player.WaitUntil([&] { return versus->IsReady(); }, "the versus animation");
        versus->HideLoadingCavnas();
        Player.RunFrames(1);
    }
    GameInstance::SetBattleInfo(nullptr);
}
