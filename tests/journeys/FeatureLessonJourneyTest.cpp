// The lessons of the dispatch board, the colosseum and the daily temples, played by real taps from the level that
// unlocks them.

#include "arena/ArenaOpeners.h"
#include "arena/ColosseumPanel.h"
#include "core/analytics/AttributionHelper.h"
#include "core/analytics/AttributionService.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "dungeons/DailyDungeonPanels.h"
#include "dungeons/DungeonOpeners.h"
#include "social/SocialOpeners.h"
#include "social/dispatch/MainDispatchDevelopPanel.h"
#include "social/dispatch/MainDispatchPanel.h"
#include "social/dispatch/PopupDispatchDevelopResult.h"
#include "souls/SoulOpeners.h"
#include "souls/panel/MainSoulPanel.h"
#include "tests/support/game/LessonFixture.h"
#include "tests/support/game/ModeSteps.h"
#include "tests/support/game/StateCheck.h"
#include "tutorial/TutorialManager.h"
#include "ui/window/WindowManager.h"

namespace
{
// An account at or just below a feature's level, every lesson but the feature's seen.
class FeatureLessonJourney : public LessonFixture
{
protected:
    using LessonFixture::LessonFixture;

    // False for a window that has not been made yet, and also for an open one that another window
    // covers.
    template <class Window>
    static bool IsUp(const Ref<Window>& window)
    {
        return window && WindowManager::Instance()->IsUpmostWindow(window.Get());
    }

    // These four give different windows one type, so that Follow and ReadOn can take any of them.
    // They are asked at each step and not kept, as the window of a later step need not exist when
    // the lesson begins.
    static Ref<Component> Board() { return SocialOpeners::MainDispatchPanel(); }
    static Ref<Component> Develop() { return SocialOpeners::MainDispatchDevelopPanel(); }
    static Ref<Component> Temples() { return DungeonOpeners::MainDailyDungeonPanel(); }
    static Ref<Component> Colosseum() { return ArenaOpeners::ColosseumPanel(); }

    // How often the attribution service has heard that the colosseum's lesson began.
    static auto ColosseumLessonEvents()
    {
        // Counts by token over the service's whole list. The tests compare it before and after a
        // lesson, so events that were already there do no harm.
        return std::ranges::count(AttributionService::Instance().Events(),
                                  AttributionHelper::TokenOf("tutorial_colosseum"), &AttributionEvent::Token);
    }

    // Skips the running lesson, and only it, by its skip button.
    void SkipTheLesson(const std::string& skipButton)
    {
        // The path names the lesson as well as the button, as in "OPEN_DISPATCH_new/Skip". A
        // lesson must be running, with its skip button in sight.
        Player.Tap(skipButton);
        Player.Wait("GeneralPopup/\"Skip this tutorial?\"", 5);
        Player.Tap("GeneralPopup/Yes");
        // Time for the second question to come up; looking for it sooner could miss it and leave
        // its popup over the screen.
        Player.RunSeconds(0.5f);
        if (Player.IsVisible("GeneralPopup/No")) // The first skip also offers to skip every lesson.
            Player.Tap("GeneralPopup/No");
        // What the skipped step opens may still be on its way when this returns, so a caller that
        // checks for a window waits a little longer.
        Player.WaitUntil([] { return !Lessons().IsTutorialRunning(); }, "the skip", 5);
    }

    // The dispatch lesson from its first text to its end on the board; the gift pays the jewel development made on
    // the player's behalf.
    void FollowTheDispatchLesson(std::string_view name)
    {
        // Expects the lesson to be due, however it was set off: by a stage, a sweep or a login.
        // The name keeps the pictures of those runs apart: "stage" and "01-open" make
        // "lesson-dispatch-stage-01-open".
        WaitFor(Target::OPEN_DISPATCH);
        // Read before the gift, so that the gift and the price of the mine must cancel out by the
        // end. With 1000 gold, a gift of 500 and a price of 500, the sum ends at 1000 again; a
        // gift paid twice or a price not taken would show.
        const int gold = DataManager::UserData()->Gold;
        const auto shot = [&](std::string_view step) { return Format("lesson-dispatch-{0}-{1}", name, step); };
        Read("You can now send souls on dispatches!", shot("01-open"));
        Read("They will gather resources even while you are away.");
        TakeTheGift(shot("02-gift"));
        // In the lobby, which a lesson started on a stage's result changes to once the gift is taken.
        Player.Wait("\"Tap here to see where you can go.\"", 30);
        Follow(Target::OPEN_DISPATCH, "Tap here to see where you can go.", Home(), "Contents/Growth",
               shot("02-growth"));
        // This and the next check matter most after a sweep or a stage, where the lesson had
        // something to leave behind before it came to the lobby. After a login they should hold as
        // well.
        EXPECT_FALSE(Player.IsVisible("PopupSweepResult")) << "no sweep result is left over the lobby";
        EXPECT_FALSE(Lessons().EndAction) << "run once, then forgotten";
        Follow(Target::OPEN_DISPATCH, "Tap Dispatch.", Home(), "GrowthSubMenu/Dispatch", shot("03-dispatch"));
        Follow(Target::OPEN_DISPATCH, "First we need a place to work. Tap here.", Board(), "Develop",
               shot("04-develop"));
        Read("Here you build and upgrade dispatch sites.", shot("05-sites"));
        Follow(Target::OPEN_DISPATCH, "Build the Jewel Mine.", Develop(), "Upgrade", shot("06-jewel"));
        // The building's result is a popup of its own, outside the lesson's texts, and the test
        // confirms it before it follows the next step.
        Player.Wait("PopupDispatchDevelopResult/Confirm", 30);
        Player.RunSeconds(0.5f);
        Shot(shot("07-built"));
        Player.Tap("PopupDispatchDevelopResult/Confirm");
        // Back closes the development window, and the remaining steps are about the board beneath
        // it.
        Follow(Target::OPEN_DISPATCH, "It's ready! Let's go back to the board.", Develop(), "Back", shot("08-back"));
        // From here on the lesson just explains: the team and the rewards are pointed out, and no
        // souls are sent.
        ReadOn("Pick a site and choose the souls to send.", Board(), "Team", shot("09-team"));
        Read("Souls that belong to a team stay at home.");
        ReadOn("Collect the rewards here when they return.", Board(), "Rewards", shot("10-rewards"));
        Read("Keep your idle souls busy!", shot("11-end"));
        WaitForTheEnd();

        // Checked after the lesson's end, when nothing more of it can open or close a window.
        EXPECT_TRUE(IsUp(SocialOpeners::MainDispatchPanel())) << "the lesson ends on the board";
        // Level 1 means built once: the mine was developed by the lesson, and not upgraded
        // further.
        EXPECT_EQ(MainDispatchDevelopPanel::GetLevel(Enumerations::DispatchType::Jewel), 1);
        EXPECT_EQ(DataManager::UserData()->Gold, gold) << "the one gift paid for the development, and no more";
        ExpectStateMatchesServer(Player);
    }

    // The colosseum lesson from its first text to its end in the colosseum, which it leaves open.
    void FollowTheColosseumLesson(std::string_view name)
    {
        // Starts like the dispatch lesson, with the lesson due and a name for the pictures, but it
        // has no gift and spends nothing, so no gold is compared.
        WaitFor(Target::OPEN_COLOSSEUM);
        const auto shot = [&](std::string_view step) { return Format("lesson-colosseum-{0}-{1}", name, step); };
        Read("The colosseum is open!", shot("01-open"));
        // With no gift in between, the step in the lobby follows the opening text directly.
        Follow(Target::OPEN_COLOSSEUM, "Tap here to open the PvP menu.", Home(), "Contents/PvP", shot("02-pvp"));
        EXPECT_FALSE(Player.IsVisible("PopupSweepResult")) << "no sweep result is left over the lobby";
        EXPECT_FALSE(Lessons().EndAction) << "run once, then forgotten";
        Follow(Target::OPEN_COLOSSEUM, "Tap Colosseum.", Home(), "PVPSubMenu/Colosseum", shot("03-colosseum"));
        Read("Here, three teams fight in turn. Win two rounds to take the match.", shot("04-welcome"));
        ReadOn("Set up your three teams here.", Colosseum(), "Teams", shot("05-teams"));
        Read("A soul can belong to only one of them.");
        ReadOn("Your rank earns colosseum points over time.", Colosseum(), "Rankings", shot("06-points"));
        Read("Collect them before the store fills up.");
        // The start button is pointed out and not tapped; the check for the battle's canvas at the
        // end makes sure that the lesson did not press it either.
        ReadOn("Choose your opponent here.", Colosseum(), "Start/StartBattle", shot("07-opponent"));
        Read("Spend your points in the colosseum store.", shot("08-store"));
        Read("May your lantern burn the brightest!");
        WaitForTheEnd();

        EXPECT_TRUE(IsUp(ArenaOpeners::ColosseumPanel())) << "the lesson ends in the colosseum";
        // A dimmer left behind would mean that the lesson ended without taking down its overlay.
        EXPECT_FALSE(Player.IsVisible("TutorialOverlay/New/Dimmer"));
        EXPECT_FALSE(Player.IsVisible("BattleHudCanvas")) << "the lesson starts no battle";
        ExpectStateMatchesServer(Player);
    }
};
} // namespace

// The whole way from a won stage: the level-up, the lesson begun on the result, the lobby and the
// board. A new login at the end shows that the finished lesson was stored with the account.
TEST_F(FeatureLessonJourney, TheDispatchLevelReachedByAStageLeadsToTheBoardWithTheJewelMineBuilt)
{
    // The level comes from the game's settings, so the test follows them if they change. If
    // dispatch unlocked at 10, the account would start at 9 and the win would lift it to 10.
    Arrange(DataManager::GameSettings().ContentsUnlockLevel_Dispatch - 1, 1, {Target::OPEN_DISPATCH});
    EnterLobby();
    WinTheFirstStage("lesson-dispatch-level-up");
    FollowTheDispatchLesson("stage");
    ExpectNoLessonOnAnotherLogin();
}

TEST_F(FeatureLessonJourney, TheDispatchLevelReachedByASweepStartsItsLessonOverTheLobby)
{
    // The last argument is set just in the two tests that sweep the first stage instead of
    // fighting it.
    Arrange(DataManager::GameSettings().ContentsUnlockLevel_Dispatch - 1, 1, {Target::OPEN_DISPATCH}, true);
    EnterLobby();
    SweepTheFirstStage();
    FollowTheDispatchLesson("sweep");
}

// Besides the way into the colosseum, this checks that the lesson's start is reported to the
// attribution service once, neither missed nor repeated.
TEST_F(FeatureLessonJourney, TheColosseumLevelReachedByAStageLeadsIntoTheColosseum)
{
    Arrange(DataManager::GameSettings().ContentsUnlockLevel_Colosseum - 1, 1, {Target::OPEN_COLOSSEUM});
    EnterLobby();
    // Taken before the stage is won, because the win is what sets the lesson off; a count taken
    // later could already include its event.
    const auto before = ColosseumLessonEvents();
    WinTheFirstStage("lesson-colosseum-level-up");
    FollowTheColosseumLesson("stage");
    EXPECT_EQ(ColosseumLessonEvents(), before + 1) << "the lesson's start is reported once";
    ExpectNoLessonOnAnotherLogin();
}

// A sweep reaches the level without a battle, so the lesson has to clear the sweep's result away
// by itself before its lobby steps.
TEST_F(FeatureLessonJourney, TheColosseumLevelReachedByASweepStartsItsLessonOverTheLobby)
{
    Arrange(DataManager::GameSettings().ContentsUnlockLevel_Colosseum - 1, 1, {Target::OPEN_COLOSSEUM}, true);
    EnterLobby();
    const auto before = ColosseumLessonEvents();
    SweepTheFirstStage();
    FollowTheColosseumLesson("sweep");
    EXPECT_EQ(ColosseumLessonEvents(), before + 1) << "the lesson's start is reported once";
}

// A veteran's first won battle in the job temple, with the temple's lesson after the battle still to come.
class TempleBattleLesson : public FeatureLessonJourney
{
protected:
    TempleBattleLesson() : FeatureLessonJourney("veteran") {}
};

// The account has done this lesson, so the test makes it due again, wins the battle that triggers
// it, and follows it to the soul's passive skill. The lesson stops at the Enchant popup; the raise
// itself is the player's own tap.
TEST_F(TempleBattleLesson, TheFirstWonJobTempleBattleLeadsToThePassiveRaisedWithTheGift)
{
    // Removes one finished lesson from the account on the server. The login that follows is needed
    // for the game to load the account as edited.
    Game.Server().EditAccounts(
        [](DevServer::Account& account) { account.TutorialsDone.erase(static_cast<int>(Target::OPEN_JOB_TEMPLE_2)); });
    Game.LogIn();
    EnterLobby();
    ModeSteps::WinTodaysTemple(Player, "Class");
    WaitFor(Target::OPEN_JOB_TEMPLE_2);
    // Read after the battle, so its rewards do not count, and before the gift, so that the final
    // comparison covers the gift and the price together.
    const int gold = DataManager::UserData()->Gold;
    Read("You earned class tokens!", "lesson-temple-job-battle-01-tokens");
    Read("They raise the passive skills of souls of that class.");
    Read("Let's put them to use.");
    TakeTheGift("lesson-temple-job-battle-02-gift");
    EXPECT_GT(DataManager::UserData()->Gold, gold) << "the gift came";
    // The test taps nothing to get to the soul panel: the lesson brings the player there after the
    // gift.
    Follow(Target::OPEN_JOB_TEMPLE_2, "Tap the Skills tab.", SoulOpeners::SoulPanel(), "PageTabs/Skills",
           "lesson-temple-job-battle-03-skills");
    Follow(Target::OPEN_JOB_TEMPLE_2, "Tap Upgrade to raise its passive skill.", SoulOpeners::SoulPanel(),
           "Passive/Upgrade", "lesson-temple-job-battle-04-passive");
    // The framed Upgrade opens the passive's Enchant, as a tap on it does, and the player enchants.
    Player.Wait("PopupSkillEnchant/Enchant");
    // The lesson must be over before Enchant is tapped, which shows that the popup stays usable
    // without it.
    WaitForTheEnd();
    Shot("lesson-temple-job-battle-05-enchant");
    Player.Tap("PopupSkillEnchant/Enchant");
    Player.Wait("PopupSkillEnchantResult/Confirm");
    EXPECT_TRUE(Player.IsVisible("PopupSkillEnchantResult/Success")) << "the first level cannot fail";
    Shot("lesson-temple-job-battle-06-raised");
    Player.Tap("PopupSkillEnchantResult/Confirm");
    // Looked up again by id after the raise, so the level is the current one. A missing soul makes
    // at() throw and fails the test here.
    const auto soul = DataManager::UserData()->AvailableSouls.at(104100201);
    EXPECT_EQ(soul->PassiveSkill()->iLevel, 2);
    EXPECT_EQ(DataManager::UserData()->Gold, gold) << "the gift paid for the first level";
    ExpectStateMatchesServer(Player);
}

// Runs like the class temple's test, but ends on an active skill, and compares levels and gold
// with what they were just before the raise.
TEST_F(TempleBattleLesson, TheFirstWonAttributeTempleBattleShowsWhereTheMaterialsGoOnTheSoul)
{
    Game.Server().EditAccounts([](DevServer::Account& account) {
        account.TutorialsDone.erase(static_cast<int>(Target::OPEN_ATTRIBUTE_TEMPLE_2));
    });
    Game.LogIn();
    EnterLobby();
    ModeSteps::WinTodaysTemple(Player, "Attribute");
    WaitFor(Target::OPEN_ATTRIBUTE_TEMPLE_2);
    Read("You earned elemental materials!", "lesson-temple-attribute-battle-01-materials");
    Read("They raise the skills of souls of that element.");
    Read("Let's try it now.");
    TakeTheGift("lesson-temple-attribute-battle-02-gift");
    Follow(Target::OPEN_ATTRIBUTE_TEMPLE_2, "Tap the Skills tab.", SoulOpeners::SoulPanel(), "PageTabs/Skills",
           "lesson-temple-attribute-battle-02-skills");
    // The level is copied out as a number now, since this record may be changed by the raise. The
    // soul is fetched afresh for the comparison afterwards.
    const auto soul = DataManager::UserData()->AvailableSouls.at(403100401);
    const int level = soul->ActiveSkill_2()->iLevel;
    // Read after the gift, unlike in the class temple's test, so here the price alone must make it
    // smaller.
    const int gold = DataManager::UserData()->Gold;
    // The path and the level read above must mean the same skill: Active2 on the panel is
    // ActiveSkill_2 in the data.
    Follow(Target::OPEN_ATTRIBUTE_TEMPLE_2, "Choose a skill here, then level it up.", SoulOpeners::SoulPanel(),
           "Active2/Upgrade", "lesson-temple-attribute-battle-03-actives");
    // The Upgrade under the marker opens its skill's Enchant, as a tap on it does, and the player enchants.
    Player.Wait("PopupSkillEnchant/Enchant");
    WaitForTheEnd();
    Shot("lesson-temple-attribute-battle-04-enchant");
    Player.Tap("PopupSkillEnchant/Enchant");
    Player.Wait("PopupSkillEnchantResult/Confirm");
    Shot("lesson-temple-attribute-battle-05-raised");
    Player.Tap("PopupSkillEnchantResult/Confirm");
    const auto raised = DataManager::UserData()->AvailableSouls.at(403100401);
    EXPECT_EQ(raised->ActiveSkill_2()->iLevel, level + 1) << "the skill under the marker was raised";
    EXPECT_LT(DataManager::UserData()->Gold, gold) << "the Enchant took its price";
    ExpectStateMatchesServer(Player);
}

// At login, on the reference shape, a tall and a wide screen.
class DispatchLessonAtLogin : public FeatureLessonJourney, public testing::WithParamInterface<std::pair<int, int>>
{
};

// The account is at the full level from the start, so the lesson is due as soon as the lobby is
// entered, with no result to clear away.
TEST_P(DispatchLessonAtLogin, AnAccountAtTheDispatchLevelIsLedToTheBoard)
{
    const auto [width, height] = GetParam();
    // Resized before the lobby is entered, so that the lobby and the lesson's frames are laid out
    // for this shape from the start.
    Player.Resize(width, height);
    Arrange(DataManager::GameSettings().ContentsUnlockLevel_Dispatch, 10, {Target::OPEN_DISPATCH});
    EnterLobby();
    // Each shape gets its own set of pictures: 1024 by 768 gives
    // "lesson-dispatch-login-1024x768-01-open".
    FollowTheDispatchLesson(Format("login-{0}x{1}", width, height));
}

// The shapes are 16:9, 4:3 and about 21:9. The names join the numbers with an x, as test names may
// hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, DispatchLessonAtLogin,
                         testing::Values(std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2560, 1080}),
                         [](const auto& shape) { return Format("{0}x{1}", shape.param.first, shape.param.second); });

// Skips in the middle, after one real step, so that there is something the lesson has opened that
// must survive the skip.
TEST_F(FeatureLessonJourney, ASkippedColosseumLessonLeavesThePlayerWhereItLedThemAndStaysDone)
{
    Arrange(DataManager::GameSettings().ContentsUnlockLevel_Colosseum, 10, {Target::OPEN_COLOSSEUM});
    EnterLobby();
    WaitFor(Target::OPEN_COLOSSEUM);
    Read("The colosseum is open!");
    Follow(Target::OPEN_COLOSSEUM, "Tap here to open the PvP menu.", Home(), "Contents/PvP",
           "lesson-colosseum-skip-pvp");
    // Waits for the next step's words, so that the skip falls on that step and the menu is already
    // open.
    Player.Wait("\"Tap Colosseum.\"", 30);
    SkipTheLesson("OPEN_COLOSSEUM_new/Skip");
    Shot("lesson-colosseum-skipped");
    EXPECT_TRUE(Player.IsVisible("PVPSubMenu/Colosseum")) << "the versus menu the lesson opened stays";
    EXPECT_FALSE(Player.IsVisible("TutorialOverlay/New/Dimmer"));
    ExpectStateMatchesServer(Player);
    // A skipped lesson counts as done for the account, the same as one followed to its end.
    ExpectNoLessonOnAnotherLogin();
}

// A dispatch lesson skipped while a step waits for its tap still takes that step's action, and then ends.
TEST_F(FeatureLessonJourney, ASkippedDispatchLessonStillOpensWhatItsStepWasAbout)
{
    Arrange(DataManager::GameSettings().ContentsUnlockLevel_Dispatch, 10, {Target::OPEN_DISPATCH});
    EnterLobby();
    WaitFor(Target::OPEN_DISPATCH);
    Read("You can now send souls on dispatches!");
    Read("They will gather resources even while you are away.");
    TakeTheGift("lesson-dispatch-skip-gift");
    Follow(Target::OPEN_DISPATCH, "Tap here to see where you can go.", Home(), "Contents/Growth",
           "lesson-dispatch-skip-growth");
    Follow(Target::OPEN_DISPATCH, "Tap Dispatch.", Home(), "GrowthSubMenu/Dispatch", "lesson-dispatch-skip-board");
    // Once these words show, the step is waiting for a tap on Develop, which the test does not
    // make.
    Player.Wait("\"First we need a place to work. Tap here.\"", 30);
    SkipTheLesson("OPEN_DISPATCH_new/Skip");
    // The step's own action runs around the time the lesson ends, so its window gets a second to
    // open before the check.
    Player.RunSeconds(1);
    Shot("lesson-dispatch-skipped");
    // Nothing here tapped Develop, so the window can be up just because the skipped step opened
    // it.
    EXPECT_TRUE(IsUp(SocialOpeners::MainDispatchDevelopPanel())) << "the step's window opened";
    EXPECT_FALSE(Player.IsVisible("TutorialOverlay/New/Dimmer"));
    ExpectStateMatchesServer(Player);
}

// At login, on the reference shape, a tall and a wide screen.
class ColosseumLessonAtLogin : public FeatureLessonJourney, public testing::WithParamInterface<std::pair<int, int>>
{
};

// The same start as for the dispatch board: the shape first, then an account at the level, then
// the lobby.
TEST_P(ColosseumLessonAtLogin, AnAccountAtTheColosseumLevelIsLedIntoTheColosseum)
{
    const auto [width, height] = GetParam();
    Player.Resize(width, height);
    Arrange(DataManager::GameSettings().ContentsUnlockLevel_Colosseum, 10, {Target::OPEN_COLOSSEUM});
    EnterLobby();
    FollowTheColosseumLesson(Format("login-{0}x{1}", width, height));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ColosseumLessonAtLogin,
                         testing::Values(std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2560, 1080}),
                         [](const auto& shape) { return Format("{0}x{1}", shape.param.first, shape.param.second); });

// Follows the first temple lesson from the level-up to the difficulties, and checks the order in
// which the attribution service was told of it.
TEST_F(FeatureLessonJourney, TheTempleLevelReachedByAStageLeadsIntoThePieceTemple)
{
    // The unlock levels of the temples are a list, and entry 0 is the piece temple's; the job and
    // attribute temples are 1 and 2.
    Arrange(DataManager::GameSettings().ContentsUnlockLevel_DailyDungeonContents.at(0) - 1, 1,
            {Target::OPEN_PIECE_TEMPLE_1});
    EnterLobby();
    WinTheFirstStage("lesson-temple-level-up");
    WaitFor(Target::OPEN_PIECE_TEMPLE_1);
    Read("The temples have opened their doors!", "lesson-soul-temple-01-open");
    // The level-up told of the temple's opening just before the lesson, whose first step told of its start.
    std::vector<std::string> told;
    // The tokens are copied in the order of the events, because the check below depends on that
    // order.
    for (const AttributionEvent& event : AttributionService::Instance().Events())
        told.push_back(event.Token);
    // The step is searched for from the opening onwards, so a step reported before it does not
    // count. Opening then step passes; step then opening fails. With no opening at all, both
    // expectations fail, since the second search starts at the end.
    const auto opening = std::ranges::find(told, AttributionHelper::TokenOf("tutorial_temple"));
    EXPECT_NE(opening, told.end());
    EXPECT_NE(std::find(opening, told.end(), AttributionHelper::TokenOf("tutorial_temple_step")), told.end());
    Read("They hold the materials your souls need to grow.");
    Follow(Target::OPEN_PIECE_TEMPLE_1, "Tap here to see where you can go.", Home(), "Contents/Growth",
           "lesson-soul-temple-02-growth");
    Follow(Target::OPEN_PIECE_TEMPLE_1, "Tap Temples.", Home(), "GrowthSubMenu/Temples",
           "lesson-soul-temple-03-temples");
    // The temples' window is asked for here, after the step that leads to it has been followed.
    Follow(Target::OPEN_PIECE_TEMPLE_1, "Tap the Soul Temple.", Temples(), "Cards/Piece", "lesson-soul-temple-04-card");
    Read("The Soul Temple rewards you with soul pieces.", "lesson-soul-temple-05-temple");
    // The words on the difficulties are said with today's difficulties in sight and framed.
    ReadOn("Higher difficulties give better rewards.", DungeonOpeners::BaseDailyDungeonPanel(), "Difficulties",
           "lesson-soul-temple-06-difficulties");
    ReadOn("Pick a difficulty and give it a try!", DungeonOpeners::BaseDailyDungeonPanel(), "Difficulties",
           "lesson-soul-temple-07-end");
    WaitForTheEnd();
    // The lesson stops short of a battle and leaves the choice of difficulty to the player.
    EXPECT_TRUE(IsUp(DungeonOpeners::BaseDailyDungeonPanel())) << "the lesson ends in the temple";
    EXPECT_TRUE(Player.IsVisible("Difficulties")) << "with a difficulty to pick";
    ExpectNoLessonOnAnotherLogin();
}

// The job and the attribute temples' first lessons, from the lobby at their level, on each screen shape.
TEST_F(FeatureLessonJourney, TheJobAndAttributeTemplesLessonsFrameTheirCardsOnEveryScreenShape)
{
    // What differs between the two lessons; the steps in the loop are the same for both.
    struct Temple
    {
        Target Lesson;
        // The temple's place in the list of unlock levels, also used in the names of the pictures
        // to keep the two temples apart.
        int Kind;
        const char* Opening;
        const char* Holds;
        // The words of the step that waits for a tap, and below them the path of the card it must
        // frame.
        const char* TapCard;
        const char* Card;
    };
    // Two temples on three shapes make six rounds in one test, so each round has to undo what the
    // one before left.
    for (const Temple& temple :
         {Temple{Target::OPEN_JOB_TEMPLE_1, 1, "The Class Temple is open!",
                 "The Class Temple holds tokens for passive skills.", "Tap the Class Temple.", "Cards/Class"},
          Temple{Target::OPEN_ATTRIBUTE_TEMPLE_1, 2, "The Element Temple is open!",
                 "The Element Temple holds materials for active skills.", "Tap the Element Temple.",
                 "Cards/Attribute"}})
        for (const auto [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2560, 1080}})
        {
            // Names the temple and the shape in a failure's message, which the shared lines of the
            // loop could not tell.
            SCOPED_TRACE(testing::Message() << EnumName(temple.Lesson) << " " << width << " x " << height);
            Player.Resize(width, height);
            // Sets the account up again in each round: at this temple's level, with its lesson
            // still to come.
            Arrange(DataManager::GameSettings().ContentsUnlockLevel_DailyDungeonContents.at(temple.Kind), 10,
                    {temple.Lesson});
            EnterLobby();
            WaitFor(temple.Lesson);
            Read(temple.Opening);
            Read(temple.Holds);
            // These lessons have no step on the growth menu: the first tap is already on a card in
            // the temples' window.
            Follow(temple.Lesson, temple.TapCard, Temples(), temple.Card,
                   Format("lesson-temple-{0}-{1}x{2}-card", temple.Kind, width, height));
            Read("Pick a difficulty and give it a try!",
                 Format("lesson-temple-{0}-{1}x{2}-end", temple.Kind, width, height));
            WaitForTheEnd();
            EXPECT_TRUE(IsUp(DungeonOpeners::BaseDailyDungeonPanel())) << "the lesson ends in the temple";
            // The round ends with the temple open. The lesson manager is cleared and the player
            // logged in again, so that the next round can enter the lobby from a fresh start.
            Lessons().CleanUp();
            Game.LogIn();
        }
}
