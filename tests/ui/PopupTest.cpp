/*
 * Puts questions to the player through the general popup, the global popup and the reward popup,
 * answers them by taps or the back key, and checks results, callbacks and the window stack. The
 * general popup is shared: asking again takes it over, which ends the earlier use, so many tests
 * check what passes from one use to the next. A tap on a button fires OnResult at once, while the
 * awaited result follows after the closing animation. A window count of 1 means that just the base
 * window is left.
 */
#include "core/app/GameInstance.h"
#include "core/assets/PatchPresenter.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/GameSaveData.h"
#include "core/text/LocalizationBase.h"
#include "devserver/Server.h"
#include "engine/io/Assets.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/ScrollView.h"
#include "net/NetworkEvents.h"
#include "tests/support/game/ScreenFixture.h"
#include "ui/popups/GlobalPopup.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/TicketOffer.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/window/SimpleWindow.h"
#include "ui/window/WindowManager.h"

namespace
{
class Popups : public ScreenFixture
{
protected:
    // Returns the shared popup, so a caller can chain more settings before the next frame. If a
    // question is still open, this one pushes it aside.
    static PopupBase& Ask(const char* question)
    {
        return PopupManager::Instance()->Open().SetSampleYesNo(3004, question);
    }
    static GlobalPopupBase& Global() { return *GlobalPopupManagerNew::Instance(); }
    static int WindowCount() { return WindowManager::Instance()->WindowBaseCount(); }

    // The 0.3 seconds cover the closing animation. Right after the tap the awaited result isn't
    // ready yet.
    void Answer(std::string_view button)
    {
        Player.Tap(button);
        Player.RunSeconds(0.3f);
    }
};

// Writes through the pointer when the question is answered, so the optional must outlive the
// routine. It stays empty while the player is being asked.
Routine CoCheckTeamPower(int stagePower, int teamPower, std::optional<bool>* goOn)
{
    *goOn = co_await InterfaceUtility::CoConfirmTeamPower(stagePower, teamPower);
}
} // namespace

TEST_F(Popups, TheTapIsToldAtOnceAndTheAnswerAfterTheAnimation)
{
    int confirms = 0;
    PopupBase& popup = Ask("Sell this sword?").SetPrice(TicketOffer::GemIcon(), "1,200").SetToggle(true);
    popup.OnResult([&] { ++confirms; });
    const WindowResult<bool> answer = popup.AsyncResult();
    Shot("popup-question");
    // Found before Yes is tapped, so that the same spot can be tapped while the popup is closing.
    // That late tap must not turn the answer into No.
    const Vec2 no = Player.Locate("GeneralPopup/No");
    Player.Tap("GeneralPopup/Yes");
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(answer.IsDone());
    Player.Tap(no);
    Player.RunSeconds(0.3f);
    EXPECT_TRUE(answer.Value());

    Ask("Again?");
    // The price belonged to the previous use and must not show up in this one.
    EXPECT_FALSE(Player.IsVisible("GeneralPopup/Price"));
    Answer("GeneralPopup/Yes");
    // Still 1, so the callback of the first use was dropped and not called for the second.
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(WindowCount(), 1);
}

TEST_F(Popups, ATeamNoStrongerThanTheStageIsWarnedAboutUntilThePlayerAsksNotToBe)
{
    GameSaveData& save = GameInstance::GameSave();
    save.AutoGameReStart = false;
    // Suits just the cases that go on without asking: the routine writes to a local that is gone
    // once this returns. Had it stopped to ask, the result would be empty and match neither true
    // nor false.
    const auto check = [&](int stagePower, int teamPower) {
        std::optional<bool> goOn;
        GameInstance::Get()->Start(CoCheckTeamPower(stagePower, teamPower, &goOn));
        return goOn;
    };
    EXPECT_EQ(check(100, 101), true) << "a stronger team goes on unasked";

    std::optional<bool> goOn;
    GameInstance::Get()->Start(CoCheckTeamPower(100, 100, &goOn));
    Player.Wait("GeneralPopup/No");
    Answer("GeneralPopup/No");
    EXPECT_EQ(goOn, false) << "as strong as the stage is warned about, and No stops";
    EXPECT_FALSE(save.AutoGameReStart);

    // Clears the earlier answer, so the next check can't pass on an old value.
    goOn.reset();
    GameInstance::Get()->Start(CoCheckTeamPower(100, 50, &goOn));
    Player.Wait("GeneralPopup/Option");
    // Ticks the box that is saved with the answer. Yes then lets the weak team go on and sets
    // AutoGameReStart.
    Player.Tap("GeneralPopup/Option");
    Answer("GeneralPopup/Yes");
    EXPECT_EQ(goOn, true);
    EXPECT_TRUE(save.AutoGameReStart) << "the box asks not to be warned again";
    EXPECT_EQ(check(100, 50), true) << "and the next weak team goes on unasked";
    save.AutoGameReStart = false;
}

TEST_F(Popups, TheBackKeyWorksUnlessThisUseRefusesIt)
{
    const WindowResult<bool> answer = Ask("Stay").ReceiveBackButton(false).AsyncResult();
    Player.Back();
    Player.RunSeconds(0.3f);
    EXPECT_FALSE(answer.IsDone());

    // Takes the popup over from Stay, whose result is settled as false without waiting for an
    // animation. The refusal of the back key goes with it, so Back closes this use.
    Ask("Leave");
    EXPECT_TRUE(answer.IsDone());
    EXPECT_FALSE(answer.Value());
    Player.Back();
    Player.WaitUntilGone("GeneralPopup");

    // Pushed aside while it closes, a use keeps the answer that was pressed.
    const WindowResult<bool> pressed = Ask("Pressed").AsyncResult();
    Player.Tap("GeneralPopup/Yes");
    // Makes sure that the next question arrives during the closing animation. Otherwise the test
    // would only repeat the plain case of pushing an unanswered question aside.
    ASSERT_TRUE(WindowManager::Instance()->IsBlocked()) << "it has already closed";
    const WindowResult<bool> next = Ask("Next").AsyncResult();
    EXPECT_TRUE(pressed.IsDone() && pressed.Value());
    Answer("GeneralPopup/No");
    EXPECT_TRUE(next.IsDone() && !next.Value());
    EXPECT_EQ(WindowCount(), 1);
}

TEST_F(Popups, EitherCallbackMayOpenThePopupAgain)
{
    // Declared before the callbacks, which fill them in by reference.
    WindowResult<bool> second, third;
    const auto askThird = [&](bool) { third = Ask("Third").AsyncResult(); };
    PopupBase& popup = Ask("First");
    const WindowResult<bool> first = popup.AsyncResult();
    // Runs inside the tap, so Second takes the popup over while First is still closing. First must
    // still end as true. Third is opened from OnComplete instead, once Second has its answer.
    popup.OnResult([&] { second = Ask("Second").OnComplete(askThird).AsyncResult(); });

    Answer("GeneralPopup/Yes");
    EXPECT_TRUE(first.Value());
    EXPECT_FALSE(second.IsDone());
    Answer("GeneralPopup/Yes");
    EXPECT_TRUE(second.Value());
    EXPECT_FALSE(third.IsDone());
    EXPECT_EQ(Player.Read("GeneralPopup/Contents"), "Third");
    Answer("GeneralPopup/Yes");
    EXPECT_TRUE(third.Value());
    EXPECT_EQ(WindowCount(), 1);
}

TEST_F(Popups, AWindowOpenedDuringTheCloseIsLeftOnTop)
{
    const auto panel = Template::FromText("It", R"(<Panel component="SimplePanel" literal="Bag" guide="Soul"/>)")
                           ->Instantiate<SimplePanel>(Stage);
    // The panel opens from the tap, while the question is still closing. The end of that close
    // must remove the question and not the panel that now lies above it.
    Ask("Open the bag?").OnResult([&] { panel->Open(); });
    Answer("GeneralPopup/Yes");
    Shot("panel-top-bar");
    for (const char* button : {"TopBar/Back", "TopBar/Home"})
    {
        // The base window and the panel. The question is already off the stack.
        EXPECT_EQ(WindowCount(), 2);
        Answer(button);
        EXPECT_EQ(WindowCount(), 1);
        EXPECT_FALSE(Player.IsVisible("GeneralPopup"));
        // Opens the panel again, so that the pass for Home also starts from two windows.
        panel->Open();
    }
}

TEST_F(Popups, AFailedRequestWaitsForOtherQuestionsAndIsAnsweredAboveTheTutorial)
{
    // Covers the screen at the tutorial's rank for the whole test, so the taps below must reach
    // the popups in spite of it.
    Show(R"(<Layer component="LayerOrder InputGroup" rank="TutorialOverlay" ignoreParents="true"><Dimmer/></Layer>)");
    const WindowResult<bool> question = Ask("Mine").AsyncResult();
    const auto prompt = MakeShared<NetworkPrompt>(NetworkPrompt{.TitleId = 3004, .Contents = "Failed", .YesId = 1});
    const auto request = [&] {
        NetworkEvents::Instance().PopupRequested(prompt);
        // The test holds one reference, and this lambda captures it by reference without adding
        // another. A count above 1 means that a popup has kept the prompt.
        return prompt.use_count() > 1;
    };
    // Not taken while Mine is open, so a player's question isn't pushed aside by a failed request.
    EXPECT_FALSE(request());
    Answer("GeneralPopup/Yes");
    EXPECT_TRUE(question.Value());

    EXPECT_TRUE(request());
    // Takes the popup from the prompt and closes at once, after which the request can be made
    // again.
    Ask("Pushes it aside").Close(false, false);
    EXPECT_TRUE(request());
    WindowManager::Instance()->GotoRootPanel();
    // Being pushed aside or swept away by the return to the root panel is no answer, so the result
    // stays empty until a button is tapped.
    EXPECT_EQ(prompt->Result, std::nullopt);
    EXPECT_TRUE(request());
    Shot("popup-notice");
    Answer("GeneralPopup/Yes");
    EXPECT_EQ(prompt->Result, true);
}

// The stage result opens over the question of a request that failed, and waits for that very request: the question
// stays on top, or nothing could be tapped again.
TEST_F(Popups, AFailedRequestsQuestionStaysAboveAWindowThatOpensAfterIt)
{
    const auto prompt = MakeShared<NetworkPrompt>(NetworkPrompt{.TitleId = 3004, .Contents = "Failed", .YesId = 1});
    NetworkEvents::Instance().PopupRequested(prompt);
    const auto panel = Template::FromText("It", R"(<Panel component="SimplePanel" literal="Bag" guide="Soul"/>)")
                           ->Instantiate<SimplePanel>(Stage);
    panel->Open();
    Player.RunFrames();
    EXPECT_TRUE(Player.IsVisible(Driver::Text("Failed")));
    Answer("GeneralPopup/Yes");
    EXPECT_EQ(prompt->Result, true);
    // With the question answered, the panel that opened under it is the topmost window.
    EXPECT_EQ(WindowManager::Instance()->Upmost().Get(), panel.Get());
    EXPECT_TRUE(Player.IsVisible(Driver::Text("Bag")));
}

TEST_F(Popups, ASceneChangeInMidCloseLeavesInputWorkingAndAnEarlyPopupOnTop)
{
    Ask("Leave?");
    Player.Tap("GeneralPopup/Yes");
    // The scene change begins while the tapped popup is still closing, so that animation has no
    // chance to end in the normal way.
    WindowManager::Instance()->StartSceneChange();
    Scenes::Load(*Template::FromText("Next", R"(<Scene><Layer component="RootPanelBase"/><SceneOverlay/></Scene>)"));
    // Asked after the load but before the change has ended. The popup must survive EndSceneChange
    // and still take a tap.
    const WindowResult<bool> answer = Ask("Before the root is ready").AsyncResult();
    WindowManager::Instance()->EndSceneChange();
    Answer("GeneralPopup/Yes");
    EXPECT_TRUE(answer.Value());
    // A lock left over from the interrupted close would keep input blocked in the new scene.
    EXPECT_EQ(WindowManager::Instance()->Upmost()->LockCount(), 0);
}

TEST_F(Popups, TheGlobalOneKeepsItsButtonsWhileShownAndEndsWithTheScene)
{
    std::vector<bool> answers;
    const auto note = [&](bool yes) { answers.push_back(yes); };
    Global().Open("Continue", "Revive your team?", TicketOffer::GemIcon(), "50", 1, 223, false, note);
    Shot("global-price");
    // The back key must not close this use, as the poll below still finds it shown.
    Player.Back();
    // Handlers of the event report through this reference, so it starts as false and turns true
    // only if one sets it.
    bool isShown = false;
    NetworkEvents::Instance().GlobalPopupPolled(isShown);
    EXPECT_TRUE(isShown && Global().IsUsing());
    Answer("GlobalPopup/No");

    Global().Open({.SecondTitle = "Refill",
                   .Contents = "Refill your tickets?",
                   .PriceIcon = TicketOffer::GemIcon(),
                   .PriceName = "Gems",
                   .OwnedAmount = "300",
                   .Yes = "Buy",
                   .No = "Cancel"},
                  note);
    Shot("global-purchase");
    Answer("GlobalPopup/Yes");

    const WindowResult<bool> orphan = Global().Open("Connection", "Try again?", "Retry", "Quit", true, note);
    Shot("global-plain");
    // Restarting with the question still open ends it: its result is done, yet note isn't called.
    // The answers therefore hold just the No and the Yes from before.
    GameInstance::Get()->Restart();
    Player.RunSeconds(0.3f);
    EXPECT_FALSE(Player.IsVisible("GlobalPopup"));
    EXPECT_EQ(Scenes::Active().Name(), "LogoScene");
    EXPECT_THAT(answers, testing::ElementsAre(false, true));
    EXPECT_TRUE(orphan.IsDone());
}

TEST_F(Popups, FiveRewardsStandStillAndSixScroll)
{
    // Starts with the count that scrolls, so a scroll setting left over from it would be caught at
    // 5.
    for (const int count : {6, 5, 1})
    {
        std::vector<ItemRepresentation> items;
        for (const auto& item : DataManager::Items().Values())
            items.push_back(ItemRepresentation::Prototype(item->ID, 250));
        // Cuts the list to the wanted length. A table with fewer items than that would be padded
        // with default ones.
        items.resize(count);
        PopupManager::Instance()->OpenReward().SetRewardItem(items);
        Shot(fmt::format("popup-reward-{}", count));
        EXPECT_EQ(Named("RewardPopup").GetInChildren<ScrollView>()->Horizontal, count == 6);
        Answer("RewardPopup/Collect");
    }
}

TEST_F(Popups, ATicketIsBoughtAtTheStoresPriceUnlessGemsAreShort)
{
    constexpr int kTicket = ProtoData::SystemItemProto::ARENA_TICKET;
    // Loads a store with one row, number 77, which sells 5 tickets for 30 gems. The format call
    // puts the ticket's own ID in the sub type column.
    GameTables::Current().LoadCsv("store",
                                  fmt::format("ID,payment_type,display_area,goods_price,goods_sub_type,goods_count\n"
                                              "77,GEM,NONE,30,{},5",
                                              kTicket));
    const int name = DataManager::Items()[kTicket]->iName;
    UserData& user = *DataManager::UserData();
    user.CashGem = 0;
    // With no cash gems, 29 is one short of the price of 30, so Yes leads to a question about gems
    // and not to a purchase.
    user.BonusGem = 29;
    PopupManager::Instance()->OpenBuyTicket(kTicket, 1, name, 1);
    Shot("popup-ticket");
    Answer("GeneralPopup/Yes");
    EXPECT_THAT(Player.Read("GeneralPopup/Contents"), testing::HasSubstr("enough gems"));
    Answer("GeneralPopup/No");

    // Exactly the price is enough.
    user.BonusGem = 30;
    // Sets the server's reply before the purchase is sent.
    Game.Server().Stage("/shop/buy", {DevServer::Fault::Answer, "{}"});
    Global().OpenBuyTicket(kTicket, 1, name, 1);
    Shot("global-ticket");
    Answer("GlobalPopup/Yes");
    // The request names the store row, 77, and not the ID of the ticket.
    EXPECT_THAT(Game.Server().Received().back().Body, testing::HasSubstr(R"("itemId": 77)"));

    Global().Open({.SecondTitle = "Offer",
                   .Contents = "Buy it?",
                   .PriceIcon = TicketOffer::GemIcon(),
                   .RewardItem = DataManager::Items()[kTicket],
                   .OwnedAmount = "30",
                   .Yes = "Buy",
                   .No = "Cancel"});
    Shot("global-reward");
    EXPECT_TRUE(Player.IsVisible("GlobalPopup/RewardItem"));
}

TEST_F(Popups, TheLanguageChangesAtOnceAndOnlyTheButtonCloses)
{
    const RoutineHandle choice = PopupManager::Instance()->OpenLanguageSelectPopup();
    Shot("popup-language");
    // The choice takes effect and is saved in the options before the popup closes.
    Player.Tap(Driver::Text("한국어"));
    EXPECT_EQ(LocalizationBase::Language(), SupportedLanguage::KR);
    EXPECT_EQ(GameInstance::OptionSave().SelectedLanguage, SupportedLanguage::KR);
    Player.Back();
    EXPECT_FALSE(choice.IsDone());
    // The button is looked up by its Korean label, as the popup has already switched language.
    Answer(Driver::Text("확인"));
    EXPECT_TRUE(choice.IsDone());
}

TEST_F(Popups, AMissingPuzzleDoesNotHoldUpTheDownload)
{
    // An empty built-in package leaves the puzzle nothing to load.
    Assets::SetBuiltIn(Package::InMemory("builtin", {}));
    PatchPresenter::Current()->OpenPuzzle();
    // The routine has to finish within Start itself, as no frame is run before the check.
    EXPECT_TRUE(GameInstance::Get()->Start(PatchPresenter::Current()->FinishPuzzle()).IsDone());
}

// Launches a game of its own instead of using the fixture, to ask at the stage of the patch.
TEST(PopupsBeforeTheDownload, ThePatchAsksWithBuiltInResourcesAlone)
{
    Launch game;
    game.Play();
    game.Player().RunSeconds(0.2f);
    // The popup manager may not exist this early, so the overlay is created if there is none yet.
    if (!PopupManager::Instance())
        Template::Require("SceneOverlay")->Instantiate();
    bool isAccepted = false;
    // Takes the target as a parameter and captures nothing: parameters are kept in the coroutine's
    // frame, while captures stay in the lambda object. The bool itself must outlive the routine.
    const auto ask = [](bool* answer) -> Routine {
        *answer = co_await PatchPresenter::Current()->Ask({.Title = 3004, .Body = 700051, .ConfirmLabel = 1});
    };
    GameInstance::Get()->Start(ask(&isAccepted));
    game.Player().Tap("GeneralPopup/Yes");
    game.Player().WaitUntil([&] { return isAccepted; }, "the answer");
}
