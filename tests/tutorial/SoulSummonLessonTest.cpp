/*
 * Plays the summoning lesson from the lobby's greeting through the store to its draw of ten souls,
 * and checks when it is recorded, where its frames and words sit, and what becomes of the souls.
 * The lesson is recorded when the draw is kept and not at its start, so a restart or a closed
 * reveal brings it back from the beginning. The helpers build on each other: PlayToTheReveal goes
 * through PlayToTheDraw, which needs the player to be in the lobby. The second fixture repeats the
 * way to the reveal on several screen shapes.
 */
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "engine/ui/UiRect.h"
#include "store/StoreOpeners.h"
#include "store/summon/GachaCard.h"
#include "store/summon/GachaRevealPanels.h"
#include "store/summon/SummonStorePanel.h"
#include "tests/support/Rects.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "tutorial/TutorialManager.h"

namespace
{
// The shape tests use this point unchanged on 1024 x 768 and 2560 x 1080, where it still lies on
// the screen.
constexpr Vec2 kAnywhere{640, 200};

class SoulSummonLesson : public LobbyFixture
{
protected:
    static TutorialManager& Lessons() { return *TutorialManager::Instance(); }

    // Where the lesson's only frame is on the screen.
    static Rect Frame()
    {
        // The first child is taken without a check, so this may be called only while a framed step
        // shows, after its words have been waited for.
        const Ref<Object> frames = TutorialManager::Instance()->Owner().FindDeep("Highlights");
        return frames->Child(0).Get<UiRect>()->ScreenRect();
    }

    // From the lobby to the draw's first words, by the lesson's own markers.
    void PlayToTheDraw()
    {
        // Each step is waited for by its words before the next touch, so that a touch meant for
        // one step cannot fall on the one before it.
        Player.Wait("\"another companion.\"", 10);
        Player.RunSeconds(0.3f);
        Player.Tap(kAnywhere);
        Player.Wait("\"Tap Summon.\"", 10);
        Player.RunSeconds(1);
        // Both framed steps have their marker at this same path: the first tap opens the store and
        // the second starts the draw. Only the words waited for in between tell the two apart.
        Player.Tap("OPEN_GACHASOUL_new/click");
        Player.Wait("\"Tap here to summon.\"", 10);
        Player.RunSeconds(1);
        Player.Tap("OPEN_GACHASOUL_new/click");
        Player.Wait("\"New souls have answered your call!\"", 10);
    }

    // On to the lesson's last words, over the revealed draw.
    void PlayToTheReveal()
    {
        PlayToTheDraw();
        Player.RunSeconds(0.3f);
        Player.Tap(kAnywhere);
        Player.Wait("\"Keep these to welcome them.\"", 10);
    }

    // The souls that the reveal shows, card by card.
    static std::vector<int> Revealed()
    {
        // Children without a card are passed over, so the size is the number of souls drawn. The
        // order of the cards is kept and a soul drawn twice is listed twice, which lets two
        // reveals be compared as whole lists.
        std::vector<int> souls;
        const Ref<Object> cards = StoreOpeners::MultipleRandomGachaPanel()->Owner().FindDeep("Cards");
        for (const Ref<Object>& card : cards->Children())
            if (const Ref<GachaCard> gacha = card->Get<GachaCard>(); gacha && gacha->HasCard())
                souls.push_back(gacha->SoulID());
        return souls;
    }

    // The two kinds are added up, so a payment shows whichever of them it is taken from.
    static int Gems() { return DataManager::UserData()->CashGem + DataManager::UserData()->BonusGem; }

    bool WasSaved()
    {
        // The path is all that is compared, so a save of any other lesson would count as well, and
        // false means that no lesson was saved.
        const auto received = Game.Server().Received();
        return std::ranges::any_of(received, [](const auto& query) { return query.Path == "/user/tutorial/save"; });
    }
};
} // namespace

TEST_F(SoulSummonLesson, GreetsANewPlayerFramesTheSummonButtonAndIsNotRecordedAtItsStart)
{
    EnterLobby();
    Player.WaitUntil([] { return Lessons().CurrentTutorial() == TUTORIAL_TARGET::OPEN_GACHASOUL; }, "the lesson", 10);
    Player.Wait("\"another companion.\"", 10);
    Shot("summon-lesson-greeting");
    Player.RunSeconds(0.3f);
    Player.Tap(kAnywhere);
    Player.Wait("\"Tap Summon.\"", 10);
    Shot("summon-lesson-button");

    const Ref<TutorialManager> manager = TutorialManager::Instance();
    const Ref<Object> frames = manager->Owner().FindDeep("Highlights");
    // A hard stop, since the first child is used right after it. Exactly one child also means that
    // no frame of an earlier step was left behind.
    ASSERT_TRUE(frames && frames->ChildCount() == 1);
    const Rect frame = frames->Child(0).Get<UiRect>()->ScreenRect();
    const Rect button = Lobby().Owner().FindDeep("Dock/Summon")->Get<UiRect>()->ScreenRect();
    // The centre is enough: the frame may be somewhat larger or smaller than the button and still
    // point at it.
    EXPECT_TRUE(frame.Contains(button.Center())) << "the frame sits on the summon button";
    EXPECT_FALSE(WasSaved());
    // A new account has no entry for the lesson, where at would throw; a missing entry counts as
    // not done, just like a 0.
    EXPECT_EQ(ValueOr(*DataManager::UserData()->TutorialComplete, TUTORIAL_TARGET::OPEN_GACHASOUL), 0);
}

TEST_F(SoulSummonLesson, StartsAgainAfterARestartUntilADrawIsKept)
{
    EnterLobby();
    Player.WaitUntil([] { return Lessons().IsTutorialRunning(); }, "the lesson", 10);
    // What a restart does.
    Lessons().CleanUp();
    // Checked without a wait, so CleanUp has to take the lesson's screen away before it returns.
    EXPECT_FALSE(Player.IsVisible("TutorialOverlay/OPEN_GACHASOUL_new"));
    EnterLobby();
    Player.WaitUntil([] { return Lessons().CurrentTutorial() == TUTORIAL_TARGET::OPEN_GACHASOUL; }, "it again", 10);
    EXPECT_EQ(Lessons().CurrentStep(), 0);
    EXPECT_FALSE(WasSaved());
}

TEST_F(SoulSummonLesson, TheFramesSitOnTheirButtonsOnTallAndWideScreens)
{
    for (const auto [width, height] : {std::pair{1024, 768}, std::pair{2560, 1080}})
    {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        // The size is set before the lobby is entered, so the lobby and the lesson start out in
        // this shape.
        Player.Resize(width, height);
        EnterLobby();
        Player.Wait("\"another companion.\"", 10);
        Player.RunSeconds(0.3f);
        // The upper middle of either screen: 512, 192 on 1024 x 768 and 1280, 270 on 2560 x 1080.
        Player.Tap(Vec2{width / 2.f, height / 4.f});
        Player.Wait("\"Tap Summon.\"", 10);
        EXPECT_TRUE(Frame().Contains(Lobby().Owner().FindDeep("Dock/Summon")->Get<UiRect>()->ScreenRect().Center()));

        Player.RunSeconds(1);
        Player.Tap("OPEN_GACHASOUL_new/click");
        Player.Wait("\"Tap here to summon.\"", 10);
        const Ref<Object> list = StoreOpeners::SummonPanel()->Owner().FindDeep("Products");
        // One Buy button is taken out of the whole list, so this check leans on the ten-soul
        // summon being the one that the search meets first.
        const Rect tenSouls = list->FindDeep("Buy")->Get<UiRect>()->ScreenRect();
        EXPECT_TRUE(Frame().Contains(tenSouls.Center())) << "the frame sits on the ten-soul summon";
        Lessons().CleanUp(); // As a restart does, so that the lesson starts again.
    }
}

// The last words name the window's Keep button, so the first touch on it keeps the draw.
TEST_F(SoulSummonLesson, TheFirstTapOnKeepKeepsTheDrawAndEndsTheLesson)
{
    EnterLobby();
    PlayToTheReveal();
    // No pause comes between the words and this tap, unlike in the closing test below, so the very
    // first touch has to count.
    Player.Tap("MultipleRandomGachaPanel/Keep");
    Player.WaitUntilGone("MultipleRandomGachaPanel", 10);
    EXPECT_EQ(DataManager::UserData()->TutorialComplete->at(TUTORIAL_TARGET::OPEN_GACHASOUL), 1);
    // The record alone does not show what became of the souls, so the request that accepts the
    // draw is looked for as well.
    const auto received = Game.Server().Received();
    EXPECT_TRUE(std::ranges::any_of(received, [](const auto& query) { return query.Path == "/shop/t_gacha_accept"; }))
        << "the draw is kept";
    ExpectStateMatchesServer(Player);
}

// What the reveal showed is either kept or never drawn: closing it leaves for the lobby, where the lesson starts again
// and its draw shows the same souls, for nothing; once kept, those souls are the player's.
TEST_F(SoulSummonLesson, ClosingTheRevealBringsBackTheLessonWithTheSameSoulsAndNoCharge)
{
    EnterLobby();
    // Gems and souls are counted before the first draw, so that a charge or a gift at any point of
    // either run would show.
    const int gems = Gems();
    const size_t souls = DataManager::UserData()->AvailableSouls.size();
    PlayToTheReveal();
    Player.RunSeconds(1);
    const std::vector<int> shown = Revealed();
    // Without this stop two empty reveals would compare equal below, and the loop over the souls
    // would check nothing.
    ASSERT_EQ(shown.size(), 10u);
    Player.Tap("MultipleRandomGachaPanel/TutoClose");
    Player.WaitUntilGone("MultipleRandomGachaPanel", 10);
    EXPECT_FALSE(Player.IsVisible("SummonStorePanel")) << "the store closes with the reveal";
    EXPECT_EQ(DataManager::UserData()->AvailableSouls.size(), souls) << "nothing given on closing";

    // The lobby is not entered again here: closing the reveal has to lead back to it and start the
    // lesson there by itself.
    PlayToTheReveal();
    Player.RunSeconds(1);
    EXPECT_EQ(Revealed(), shown) << "the same draw";
    EXPECT_EQ(Gems(), gems) << "nothing paid";
    Player.Tap("MultipleRandomGachaPanel/Keep");
    Player.WaitUntilGone("MultipleRandomGachaPanel", 10);
    // Each soul is looked up rather than the collection expected to grow by ten, as a soul may be
    // shown twice or be the player's already.
    for (const int soul : shown)
        EXPECT_TRUE(DataManager::UserData()->AvailableSouls.contains(soul)) << soul;
    EXPECT_EQ(Gems(), gems);
    ExpectStateMatchesServer(Player);
}

// The reveal's words speak of the drawn souls and the buttons below them, and cover none of them, on every screen
// shape.
namespace
{
class SoulSummonLessonShapes : public SoulSummonLesson, public testing::WithParamInterface<std::pair<int, int>>
{
protected:
    // Called once for the draw's first words and once for the last, since each text has to keep
    // clear by itself. The pause at its start lets cards and words come to rest before their
    // places are read.
    void ExpectTheCardsAndButtonsClear(std::string_view shot)
    {
        Player.RunSeconds(1);
        const Ref<MultipleRandomGachaPanel> reveal = StoreOpeners::MultipleRandomGachaPanel();
        const Rect balloon =
            Lessons().Owner().FindDeep("OPEN_GACHASOUL_new")->FindDeep("TextBox(Clone)")->Get<UiRect>()->ScreenRect();
        // Each place in the row of cards counts, whether or not it holds a card, unlike in
        // Revealed.
        for (const Ref<Object>& card : reveal->Owner().FindDeep("Cards")->Children())
        {
            const Rect place = card->Get<UiRect>()->ScreenRect();
            EXPECT_FALSE(Overlaps(balloon, place)) << Format(
                "{0} at {1} {2} {3} {4} under words at {5} {6} {7} {8}", card->Name(), place.Min.x, place.Min.y,
                place.Max.x, place.Max.y, balloon.Min.x, balloon.Min.y, balloon.Max.x, balloon.Max.y);
        }
        EXPECT_FALSE(Overlaps(balloon, reveal->Owner().FindDeep("Lesson")->Get<UiRect>()->ScreenRect()));
        // Words pushed off the screen would cover nothing and pass the checks above, so they also
        // have to lie wholly inside it.
        EXPECT_TRUE(Inside(balloon, Lessons().Owner().Get<UiRect>()->ScreenRect()));
        Shot(Format("summon-lesson-{0}-{1}x{2}", shot, GetParam().first, GetParam().second));
    }
};
} // namespace

TEST_P(SoulSummonLessonShapes, TheRevealsWordsLeaveEveryCardAndTheButtonsInSight)
{
    Player.Resize(GetParam().first, GetParam().second);
    EnterLobby();
    PlayToTheDraw();
    ExpectTheCardsAndButtonsClear("reveal");
    Player.Tap(kAnywhere);
    Player.Wait("\"Keep these to welcome them.\"", 10);
    ExpectTheCardsAndButtonsClear("last-words");
}

INSTANTIATE_TEST_SUITE_P(Shapes, SoulSummonLessonShapes,
                         testing::Values(std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2560, 1080}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& shape) {
                             // The name of each run ends in its shape, such as 1024x768.
                             // GoogleTest accepts only letters, digits and underscores there, so
                             // the x can join the numbers where a space or a dash could not.
                             return Format("{0}x{1}", shape.param.first, shape.param.second);
                         });
