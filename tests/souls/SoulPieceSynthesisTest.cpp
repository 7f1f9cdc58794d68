/*
 * Tests the making of soul pieces: when the panel allows a synthesis, how it takes an answer
 * without results, and how the results and completed souls are shown. The synthesis tests drive
 * the panel through the lobby, changing either the client's cost table or the account on the
 * server to reach the case they need. The other two measure layout, one on the results popup
 * opened directly with made-up results, the other on the panel's cells in a game launched anew for
 * each language.
 */
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "engine/reflect/Enum.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "souls/SoulOpeners.h"
#include "souls/growth/SoulPieceUpgradePanel.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"

#include <set>

namespace
{
constexpr int kSynthesis = 3;
constexpr int kPaidInGold = 1;
constexpr int kPaidInGems = 2;

class SoulPieceSynthesis : public LobbyFixture
{
protected:
    SoulPieceSynthesis() : LobbyFixture("veteran") {}

    static SoulPieceUpgradePanel& Panel() { return *SoulOpeners::SoulPieceUpgradePanel(); }
    // Reads the button's own state, which shows the panel's verdict on need and price without
    // sending a request.
    static bool CanSynthesise() { return Panel().Owner().FindDeep("Synthesise")->Get<Button>()->Interactable; }

    // The first tab again under these costs, with every spare piece chosen.
    void ChooseAllUnder(std::vector<SoulPieceUpgradeCost> costs)
    {
        // Replaces the whole table that the client reads, so a test that goes on to a real
        // synthesis must first put the served rows back.
        DataManager::SoulPieceUpgradeCosts = std::move(costs);
        // Going to the second tab and back brings the first one up again after the costs have
        // changed, and the pieces are then chosen anew.
        Player.Tap("PanelSoulPieceUpgrade/TwoStar");
        Player.Tap("PanelSoulPieceUpgrade/OneStar");
        Player.Tap("PanelSoulPieceUpgrade/All");
    }
};
} // namespace

// Goes through the refusals first, then an affordable price, and ends with a request that the
// server answers with nothing.
TEST_F(SoulPieceSynthesis, ANeedOfNothingAMissingRowOrTooFewGemsMakeNoSynthesis)
{
    EnterLobby();
    Player.Tap("Pieces");
    Player.Wait("PanelSoulPieceUpgrade/All");
    const auto served = DataManager::SoulPieceUpgradeCosts;
    ASSERT_FALSE(served.empty());
    const int gold = DataManager::UserData()->Gold;
    const int gems = DataManager::UserData()->BonusGem + DataManager::UserData()->CashGem;
    // The number of requests received so far is the baseline that shows the refused attempts sent
    // none.
    const size_t sent = Game.Server().Received().size();

    // A row that needs nothing, and no row at all: nothing to make, nothing divided, nothing sent.
    for (const auto& costs : {std::vector<SoulPieceUpgradeCost>{{1, kSynthesis, 0, kPaidInGold, 100}},
                              std::vector<SoulPieceUpgradeCost>{{2, kSynthesis, 5, kPaidInGold, 100}}})
    {
        ChooseAllUnder(costs);
        EXPECT_EQ(Panel().SynthesisCount(), 0);
        EXPECT_FALSE(CanSynthesise());
        // Calls the handler directly because the disabled button would not pass a tap on. The
        // handler must refuse by itself.
        Panel().OnclickGradeUp();
        Player.RunFrames(3);
    }
    EXPECT_EQ(Game.Server().Received().size(), sent);

    // A row paid in gems is tested against the gems held.
    ChooseAllUnder({{1, kSynthesis, 5, kPaidInGems, gems + 1}});
    EXPECT_GE(Panel().SynthesisCount(), 1);
    EXPECT_FALSE(CanSynthesise()) << "one synthesis costs more gems than held";
    // Integer division keeps the total within reach for up to a thousand syntheses: 4500 gems give
    // a price of 4, and 4000 for a thousand.
    ChooseAllUnder({{1, kSynthesis, 5, kPaidInGems, gems / 1000}});
    EXPECT_TRUE(CanSynthesise());
    EXPECT_EQ(DataManager::UserData()->Gold, gold);

    // An answer that names nothing gained opens no result and leaves the panel usable.
    DataManager::SoulPieceUpgradeCosts = served;
    Player.Tap("PanelSoulPieceUpgrade/TwoStar");
    Player.Tap("PanelSoulPieceUpgrade/OneStar");
    Player.Tap("PanelSoulPieceUpgrade/All");
    ASSERT_TRUE(CanSynthesise());
    // Set up before the tap, so that the synthesis request is answered with an empty object that
    // lists no pieces.
    Game.Server().Stage("/character/change_card_piece", {DevServer::Fault::Answer, "{}"});
    Player.Tap("PanelSoulPieceUpgrade/Synthesise");
    Player.RunFrames(10);
    EXPECT_FALSE(Player.IsVisible("PopupSoulPieceUpgrade/Confirm"));
    Player.Tap("PanelSoulPieceUpgrade/Reset");
    // Reset having its effect shows that the panel still takes input after the empty answer.
    EXPECT_EQ(Panel().SynthesisCount(), 0);

    // Each opening answers when it closes.
    DataManager::SoulPieceUpgradeCosts = served;
    Player.Tap("PanelSoulPieceUpgrade/Back");
    Player.WaitUntilGone("PanelSoulPieceUpgrade/All");
    // Two rounds show that the second opening gets a result of its own, still pending while the
    // panel is open, and not the finished one of the first.
    for (int opening = 0; opening < 2; ++opening)
    {
        const auto result = SoulOpeners::OpenSoulPieceUpgrade();
        Player.Wait("PanelSoulPieceUpgrade/All");
        EXPECT_FALSE(result.IsDone());
        Player.Tap("PanelSoulPieceUpgrade/Back");
        Player.WaitUntilGone("PanelSoulPieceUpgrade/All");
        EXPECT_TRUE(result.IsDone()) << opening;
    }
    ExpectStateMatchesServer(Player);
}

// Souls not owned that the pieces made complete are each shown as a new soul once the pieces gained have been.
TEST_F(SoulPieceSynthesis, TheSoulsThatPiecesCompleteAreShownAfterThePieces)
{
    std::set<int> waiting;
    const uint64_t me = DataManager::UserData()->ID;
    // Leaves each unowned soul of default grade 2 one piece short: a soul that costs 50 gets 49,
    // so a single piece gained completes it. The ids are kept to count afterwards which of them
    // were completed.
    Game.Server().EditAccounts([&](DevServer::Account& account) {
        for (const auto& proto : DataManager::Souls().Values())
            if (account.Id == me && proto->iDefaultGrade == 2 && !account.Souls.contains(proto->ID))
            {
                account.Pieces[proto->ID] = proto->InitialCardPiece() - 1;
                waiting.insert(proto->ID);
            }
    });
    ASSERT_FALSE(waiting.empty());
    // The edit was made on the server's account, so the client logs in again to load it.
    Game.LogIn();
    EnterLobby();
    Player.Tap("Pieces");
    Player.Wait("PanelSoulPieceUpgrade/All");
    Player.Tap("PanelSoulPieceUpgrade/All");
    ASSERT_TRUE(CanSynthesise());
    Player.Tap("PanelSoulPieceUpgrade/Synthesise");
    Player.Wait("PopupSoulPieceUpgrade/Confirm");
    EXPECT_FALSE(Player.IsVisible("PopupSoulCollectComplete/Close")) << "the pieces come first";
    // Counted while the pieces popup is still open: the user data already has the new souls,
    // though none has been shown yet. Which souls the pieces fall to is not fixed, so the number
    // is read and not assumed.
    size_t brought = 0;
    for (const int id : waiting)
        brought += DataManager::UserData()->AvailableSouls.at(id)->HasSoul() ? 1 : 0;
    ASSERT_GE(brought, 1u) << "so many pieces complete some soul";
    Player.Tap("PopupSoulPieceUpgrade/Confirm");
    size_t shown = 0;
    // After each closing a second is run so that the next soul's popup can open. The loop ends
    // when none follows, and the number shown must equal the number brought.
    for (Player.Wait("PopupSoulCollectComplete/Close"); Player.IsVisible("PopupSoulCollectComplete/Close");
         Player.RunSeconds(1))
    {
        if (shown++ == 0)
            Shot("synthesis-new-soul");
        Player.Tap("PopupSoulCollectComplete/Close");
    }
    EXPECT_EQ(shown, brought);
    EXPECT_TRUE(Player.IsVisible("PanelSoulPieceUpgrade/All"));
    ExpectStateMatchesServer(Player);
}

// Opens the popup with made-up results, so the number of cells does not depend on what a synthesis
// yields.
TEST_F(SoulPieceSynthesis, FifteenResultsDrawCloserAndStayInsideThePopup)
{
    const auto popup = Make<PopupSoulPieceUpgrade>("PopupSoulPieceUpgrade");
    for (const size_t count : {size_t{9}, size_t{15}})
    {
        std::vector<Shared<BaseSoulData>> results;
        // Exp carries the amount a cell displays and is taken from the size before the push, so
        // the results count 1, 2, 3 and the first cell must read "x 1".
        for (const auto& soul : DataManager::Souls().Values())
            if (results.size() < count)
                results.push_back(MakeShared<BaseSoulData>(
                    BaseSoulData{.ProtoID = soul->ID, .Exp = static_cast<int64_t>(results.size() + 1)}));
        ASSERT_EQ(results.size(), count);
        const auto shown = popup->Open(results);
        Player.Wait("PopupSoulPieceUpgrade/Results/Cells");
        Player.WaitUntil([&] { return popup->Owner().FindDeep("Cells")->ChildCount() == std::ssize(results); },
                         "the cells");
        // The cells exist by now, and two more frames let the layout place them before their
        // rectangles are read.
        Player.RunFrames(2);
        const Object& cells = *popup->Owner().FindDeep("Cells");
        // The gap is 20 while the count is below kNarrowFrom and 6 from that count on.
        EXPECT_EQ(cells.Get<Grid>()->Gap().y, count < PopupSoulPieceUpgrade::kNarrowFrom ? 20 : 6);
        const Rect frame = popup->Owner().FindDeep("Frame")->Get<UiRect>()->ScreenRect();
        const Rect confirm = popup->Owner().FindDeep("Confirm")->Get<UiRect>()->ScreenRect();
        for (const auto& cell : cells.Children())
        {
            const Rect rect = cell->Get<UiRect>()->ScreenRect();
            // The far corner is drawn in by one unit, so a cell that ends flush with the frame
            // still counts as inside.
            EXPECT_TRUE(frame.Contains(rect.Min) && frame.Contains(rect.Max - 1.f)) << count;
            EXPECT_TRUE(rect.Intersection(confirm).IsEmpty()) << count;
        }
        EXPECT_EQ(Player.Read("PopupSoulPieceUpgrade/Cells/Count[0]"), "x 1");
        for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)})
        {
            Player.Resize(width, height);
            Player.RunFrames(2);
            Shot(fmt::format("synthesis-{}-results-{}x{}", count, width, height));
        }
        // The next count is measured at this size too, so the window is put back before the popup
        // closes.
        Player.Resize(1280, 720);
        Player.Tap("PopupSoulPieceUpgrade/Confirm");
        Player.WaitUntil([&] { return shown.IsDone(); }, "the popup to close");
    }
}

namespace
{
// Takes no lobby fixture as its base, because each case has to launch its own game in the language
// given as parameter.
class FirstGradeNote : public testing::TestWithParam<SupportedLanguage>
{
};
} // namespace

// The note that a soul owned at its first grade shows in the place of its count keeps to that place in every language
// and at every shape: its text inside its box, and its box inside the card's place for the count, clear of the name.
TEST_P(FirstGradeNote, StaysInThePlaceOfTheCount)
{
    Launch game({.Account = "veteran", .Language = GetParam()});
    game.ShowStage();
    game.LogIn();
    LobbyLaunch::Enter(game);
    Driver& player = game.Player();
    player.Tap("Pieces");
    player.Wait("PanelSoulPieceUpgrade/OneStar");
    // Counts the notes checked over all three shapes, so that the loops cannot pass by finding
    // nothing.
    int notes = 0;
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)})
    {
        player.Resize(width, height);
        player.RunFrames(2);
        for (const Ref<SoulPieceUpgradeCell>& cell :
             SoulOpeners::SoulPieceUpgradePanel()->Owner().GetAllInChildren<SoulPieceUpgradeCell>())
        {
            // A cell that shows its count has no active guide, and there is nothing to measure in
            // it.
            const Ref<Object> guide = cell->Owner().FindDeep("Guide");
            if (!guide || !guide->IsActiveInScene())
                continue;
            for (const Ref<Label>& note : guide->GetAllInChildren<Label>())
            {
                const std::string text = note->Text();
                const std::string where = fmt::format("{}x{}: \"{}\"", width, height, text);
                const Rect box = note->GetRect().LaidOutRect();
                const Caret first = note->CaretAt(0);
                const Caret last = note->CaretAt(static_cast<int>(text.size()));
                EXPECT_LE(first.Position.y + first.Height, box.Max.y + 1) << where;
                EXPECT_GE(last.Position.y, box.Min.y - 1) << where;
                const Rect shown = note->GetRect().ScreenRect();
                const Rect place = guide->Get<UiRect>()->ScreenRect();
                // An intersection as large as the note itself means that no part of it sticks out
                // of the guide.
                EXPECT_EQ(shown.Intersection(place).Size(), shown.Size()) << where;
                const Rect name = cell->Owner().FindDeep("Name")->Get<UiRect>()->ScreenRect();
                EXPECT_TRUE(place.Intersection(name).IsEmpty()) << where;
                ++notes;
            }
        }
    }
    // One note seen in each of the three shapes would give 3, so more than that is asked for.
    EXPECT_GT(notes, 3) << "the veteran owns souls at their first grade";
}

// The cases come from the enum's values, so a language added there is tested without a change
// here, and each case carries its language's name.
INSTANTIATE_TEST_SUITE_P(, FirstGradeNote, testing::ValuesIn(EnumValues<SupportedLanguage>()),
                         [](const auto& info) { return std::string(EnumName(info.param)); });
