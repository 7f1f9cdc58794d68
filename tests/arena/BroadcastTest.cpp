/*
 * Drives the broadcast console, where stored replays play one after another and two typed-in teams
 * can fight each other. Each window test enters the lobby, marks the user as broadcasting and
 * changes to the broadcast scene by hand; battles then leave that scene and must return to it.
 * Searches for replays are observed by counting requests in the server's log, with staged answers
 * for the failing cases. The repeat flag is static and the broadcasting mark sits in the user
 * data, so both survive scene changes and must be cleared at the end. The countdown text and the
 * multiplier slider are checked on their own.
 */
#include "arena/BroadcastRootPanel.h"
#include "battle/flows/BattleManager.h"
#include "battle/flows/NetworkBattleManager.h"
#include "core/app/GameInstance.h"
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/routes/ArenaRules.h"
#include "engine/io/Clipboard.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Slider.h"
#include "net/ReplayFiles.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/ModeSteps.h"

namespace
{
// Fixture for the console tests, on the veteran account, with a helper for a complete arena battle
// and one for the active scene.
class Broadcast : public LobbyFixture
{
protected:
    Broadcast() : LobbyFixture("veteran") {}

    // Must be called in the lobby. It plays one arena battle to the end and returns with the arena
    // window open and its ranking loaded.
    void FightOnce()
    {
        Player.Tap("PvP");
        Player.Tap("PVPSubMenu/Arena");
        Player.Wait("MainArenaPanel/Players/ArenaRankingListCell");
        ModeSteps::StartRandomArenaBattle(Player);
        Player.Wait("PopupArenaResult/Buttons/Rematch", 400);
        Player.Tap("PopupArenaResult/Buttons/Arena");
        Player.Wait("MainArenaPanel/Players/ArenaRankingListCell", 60);
    }

    static bool InScene(std::string_view name) { return Scenes::Active().Name() == name; }
};
} // namespace

TEST_F(Broadcast, PlaysRandomReplaysOneAfterAnotherUntilThePopupCloses)
{
    EnterLobby();
    FightOnce();
    // The test goes to the scene directly, so it sets the mark itself before the change.
    DataManager::UserData()->IsBroadcasting = true;
    GameInstance::Get()->ChangeSceneAsync("BroadcastScene");
    Player.Wait("BroadcastRootPanel/Buttons/Replays", 30);
    Player.RunSeconds(1);
    Shots("broadcast-console");
    Player.Tap("BroadcastRootPanel/Buttons/Replays");
    Player.Wait("BroadcastReplayPopup/Replay/Attacker", 30);
    Player.RunSeconds(2);
    Shots("broadcast-countdown");
    // Replays is tapped just once, before the loop. The second round therefore proves that the
    // console searches again by itself after the battle details are closed.
    for (int replay = 0; replay < 2; ++replay)
    {
        // The cast gives an empty reference while no battle runs or while another kind of manager
        // does, so this waits for a replay battle in particular.
        Player.WaitUntil([] { return static_cast<bool>(BattleManager::Instance().As<NetworkBattleManager>()); },
                         "the replay", 30);
        Player.Wait("PopupBattleDetailInfo/Player", 400);
        Player.Tap("PopupBattleDetailInfo/Close");
        Player.WaitUntil([] { return InScene("BroadcastScene"); }, "the console", 30);
        Player.Wait("BroadcastReplayPopup/Replay/Attacker", 30);
    }
    Player.Tap("BroadcastReplayPopup/Close");
    // Closing the popup has to clear the flag; being static, it would otherwise start another
    // search when the console next opens.
    EXPECT_FALSE(BroadcastRootPanel::RepeatReplayBattle);
    Player.Tap("BroadcastRootPanel/Buttons/Exit");
    Player.WaitUntil([] { return InScene("MainScene"); }, "the lobby", 30);
    EXPECT_FALSE(DataManager::UserData()->IsBroadcasting);
}

TEST_F(Broadcast, AFailedSearchWaitsBeforeItTriesAgain)
{
    EnterLobby();
    DataManager::UserData()->IsBroadcasting = true;
    GameInstance::Get()->ChangeSceneAsync("BroadcastScene");
    Player.Wait("BroadcastRootPanel/Buttons/Replays", 30);
    // A search that finds nothing, although the server seeds replays.
    Game.Server().Stage("/arena/random_replay",
                        {.What = DevServer::Fault::Answer, .Text = R"({"arena_records":[]})", .Times = 10});
    // Counts the searches so far. The log is copied to a local first, so the count runs over one
    // fixed list.
    const auto searches = [&] {
        const auto received = Game.Server().Received();
        return std::ranges::count_if(received, [](const auto& query) { return query.Path == "/arena/random_replay"; });
    };
    Player.Tap("BroadcastRootPanel/Buttons/Replays");
    // With two seconds between tries, five seconds hold searches at about 0, 2 and 4, so 3. The
    // limits of 2 and 4 allow one either way for the timing of the first.
    Player.RunSeconds(5);
    const auto tries = searches();
    EXPECT_GE(tries, 2);
    EXPECT_LE(tries, 4) << "one try every two seconds";
    Player.Tap("BroadcastReplayPopup/Close");
    // Both values outlive this test, so they are reset by hand.
    BroadcastRootPanel::RepeatReplayBattle = false;
    DataManager::UserData()->IsBroadcasting = false;
}

TEST_F(Broadcast, AReplayThatCannotBeFetchedSearchesAgainAtOnce)
{
    EnterLobby();
    DataManager::UserData()->IsBroadcasting = true;
    GameInstance::Get()->ChangeSceneAsync("BroadcastScene");
    Player.Wait("BroadcastRootPanel/Buttons/Replays", 30);
    // A battle whose key is of this client but whose file the server does not hold.
    Game.Server().Stage("/arena/random_replay",
                        {.What = DevServer::Fault::Answer,
                         .Text = R"({"arena_records":[{"replayData":"1.8.8_20260101000000_gone"}]})",
                         .Times = 10});
    const auto searches = [&] {
        const auto received = Game.Server().Received();
        return std::ranges::count_if(received, [](const auto& query) { return query.Path == "/arena/random_replay"; });
    };
    Player.Tap("BroadcastRootPanel/Buttons/Replays");
    // The limit of one second is the point: with the two-second wait of an empty search, a single
    // request would fit into it.
    Player.WaitUntil([&] { return searches() >= 3; }, "three searches within a second", 1);
    EXPECT_TRUE(Player.IsVisible("BroadcastReplayPopup/Searching"));
    Player.Tap("BroadcastReplayPopup/Close");
    BroadcastRootPanel::RepeatReplayBattle = false;
    DataManager::UserData()->IsBroadcasting = false;
}

// The values at a half matter: 2.5 gives 3 and 0.5 gives 1, where rounding to the even number
// would give 2 and 0. The text reaches 0 slightly before the time is up, at 0.4.
TEST(BroadcastRules, TheCountdownShowsWholeSecondsWithAHalfRoundedUp)
{
    for (const auto& [left, shown] : {std::pair{10.f, "10"}, std::pair{9.6f, "10"}, std::pair{2.5f, "3"},
                                      std::pair{0.5f, "1"}, std::pair{0.4f, "0"}, std::pair{0.f, "0"}})
        EXPECT_EQ(BroadcastReplayPopup::CountdownText(left), shown) << left;
}

// Fills in the form, breaks and repairs one field, then lets the battle run and checks that the
// console returns with its fields and a key that leads to the stored recording.
TEST_F(Broadcast, ABattleBetweenTwoStoredTeamsComesBackToTheConsoleWithItsFieldsAndItsKey)
{
    EnterLobby();
    DataManager::UserData()->IsBroadcasting = true;
    GameInstance::Get()->ChangeSceneAsync("BroadcastScene");
    Player.Wait("BroadcastRootPanel/Buttons/Battle", 30);
    // The player's own team against an invented player's.
    const std::string id = std::to_string(DataManager::UserData()->ID);
    const DevServer::ArenaRules::Invented& invented =
        DevServer::ArenaRules::InventedPlayers(GameTables::Current()).front();
    for (const auto& [side, typed] : {std::pair("PlayerA", id), std::pair("PlayerB", std::to_string(invented.Id))})
    {
        Player.Tap(fmt::format("{}/Id", side));
        Player.Type(typed);
        Player.Tap(fmt::format("{}/Nation", side));
        Player.Type("410");
    }
    // A player that cannot be read stops the start with a notice.
    Player.Tap("PlayerB/Id");
    // The letter is added to the id already typed, so the field no longer holds a number. A single
    // Backspace below restores it.
    Player.Type("x");
    Player.Tap("BroadcastRootPanel/Buttons/Battle");
    Player.Wait("GeneralPopup/Yes", 30);
    // The notice must name the side that failed, as both sides have the same fields.
    EXPECT_THAT(Player.Read("GeneralPopup"), testing::HasSubstr("player B"));
    Player.Tap("GeneralPopup/Yes");
    Player.Tap("PlayerB/Id");
    Player.PressKey(Key::Backspace);

    Player.Tap("BroadcastRootPanel/Buttons/Battle");
    Player.WaitUntil([] { return static_cast<bool>(BattleManager::Instance()); }, "the battle", 60);
    // The battle plays through and returns to the console without a tap, hence the long limit.
    Player.WaitUntil([] { return InScene("BroadcastScene"); }, "the console", 400);
    Player.Wait("BroadcastRootPanel/Buttons/Copy", 30);
    // The scene was left and loaded anew, so the text must have been kept outside the console's
    // own fields.
    EXPECT_EQ(Player.Read("PlayerA/Id"), id) << "the fields come back";
    Player.Tap("BroadcastRootPanel/Buttons/Copy");
    EXPECT_TRUE(Clipboard::Text().starts_with("1.8.8_")) << Clipboard::Text();
    // The copied text is the key itself: the server finds the recording under it, and its opponent
    // must be player B.
    const std::optional<std::string> stored = Game.Server().Replay(Clipboard::Text());
    ASSERT_TRUE(stored);
    EXPECT_EQ(ReplayFiles::Decode(*stored).OpponentInfo->Name, invented.Name);
}

// The slider counts steps, not multipliers: value = start + step number * 0.25, and the label
// shows what lies above 1 as a percentage.
TEST_F(Broadcast, TheMultiplierMovesInItsStepsAndShowsWhatItAdds)
{
    const Ref<Object> row = Show(R"(<Row component="ArenaMultiplerSlider" mStartVal="1" mEndVal="2" mStepVal="0.25">
                                      <Slider name="Slider" field="mSlider" width="300"/>
                                      <Label name="Percent" field="mPercentText" literal=""/>
                                    </Row>)");
    Player.RunFrames(2);
    ArenaMultiplerSlider& multiplier = *row->GetInChildren<ArenaMultiplerSlider>(true);
    const Slider& slider = *row->FindDeep("Slider")->Get<Slider>();
    // From 1 to 2 in steps of 0.25 makes (2 - 1) / 0.25 = 4 steps; step 0 is the start value and
    // adds 0.00 %.
    EXPECT_EQ(slider.MaxValue(), 4);
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_EQ(Player.Read("Percent"), "0.00 %");
    multiplier.SetValue(1.5f);
    // SetValue takes a multiplier and turns it into a step: (1.5 - 1) / 0.25 = 2.
    EXPECT_EQ(slider.Value(), 2);
    EXPECT_FLOAT_EQ(multiplier.CurrentVal, 1.5f);
    // This direction takes the step number: 1 + 4 * 0.25 = 2, which is 100 % on top.
    multiplier.OnValueChagne(4);
    EXPECT_EQ(Player.Read("Percent"), "100.00 %");
}
