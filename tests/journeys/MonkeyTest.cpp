#include "tools/driver/Monkey.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Frame.h"
#include "tests/support/game/JourneyFixture.h"
#include "tests/support/game/LobbyFixture.h"

namespace
{
// A short random run; `tools/drive` plays long ones with "monkey N SEED".
constexpr int kActions = 400;
// Well past the lobby and its daily popups: these seeds reach the maps, the summons and the team.
constexpr size_t kFewestWindows = 12;

class NewPlayersMonkey : public JourneyFixture
{
protected:
    NewPlayersMonkey() : JourneyFixture("new") {}
};

class VeteransMonkey : public JourneyFixture
{
};

const std::string kQuitQuestion = Driver::Text("Quit the game?");

class MonkeyInTheLobby : public LobbyFixture
{
protected:
    MonkeyInTheLobby() : LobbyFixture("veteran") { EnterLobby(); }

    void AskToQuit()
    {
        Player.Tap("MainRootPanel/Exit");
        Player.Wait(kQuitQuestion);
    }
};

TEST_F(NewPlayersMonkey, PlaysFromTheTitleWithoutFault)
{
    EXPECT_GE(Monkey::Play(Player, kActions, 1).Windows.size(), kFewestWindows);
}

TEST_F(VeteransMonkey, PlaysFromTheLobbyThroughServerFaults)
{
    StartGame();
    EXPECT_GE(Monkey::Play(Player, kActions, 4, true).Windows.size(), kFewestWindows);
}
// A yes would end the program, and the actions after it would play against nothing. Each seed answers with the back
// key or the no button, whichever it draws.
TEST_F(MonkeyInTheLobby, AnswersNoWheneverTheGameAsksWhetherToQuit)
{
    for (const std::uint64_t seed : {1, 2, 3, 4, 5, 6})
    {
        SCOPED_TRACE(seed);
        AskToQuit();
        const Monkey::Visits visits = Monkey::Play(Player, 1, seed);
        EXPECT_EQ(visits.QuitsDeclined, 1) << "seed " << seed;
        EXPECT_EQ(visits.Played, 1) << "seed " << seed;
        Player.WaitUntilGone(kQuitQuestion);
        ASSERT_FALSE(Player.HasQuit()) << "seed " << seed;
    }
    // With faults the question is answered all the same, and a fault staged on the way changes nothing of it.
    AskToQuit();
    EXPECT_EQ(Monkey::Play(Player, 1, 7, true).QuitsDeclined, 1);
    Player.WaitUntilGone(kQuitQuestion);
    EXPECT_FALSE(Player.HasQuit());
}

TEST_F(MonkeyInTheLobby, FailsWhenTheProgramQuitsUnderIt)
{
    // Whatever the monkey does, the program quits in the third frame from now, as the game's own quit does.
    int frames = 0;
    const SubscriptionId quitting = Frame::On(Frame::Phase::Update).Subscribe([&] {
        if (++frames == 3)
            Application::Instance().Quit();
    });
    try
    {
        Monkey::Play(Player, 50, 1);
        ADD_FAILURE() << "the monkey played on after the program quit";
    }
    catch (const DriveError& error)
    {
        EXPECT_THAT(error.what(), testing::HasSubstr("the program quit during action"));
        EXPECT_THAT(error.what(), testing::HasSubstr("with seed 1"));
    }
    Frame::On(Frame::Phase::Update).Unsubscribe(quitting);
    EXPECT_TRUE(Player.HasQuit());
}
} // namespace
