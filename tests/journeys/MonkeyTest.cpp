#include "tools/driver/Monkey.h"
#include "tests/support/game/JourneyFixture.h"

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

TEST_F(NewPlayersMonkey, PlaysFromTheTitleWithoutFault)
{
    EXPECT_GE(Monkey::Play(Player, kActions, 1).Windows.size(), kFewestWindows);
}

TEST_F(VeteransMonkey, PlaysFromTheLobbyThroughServerFaults)
{
    StartGame();
    EXPECT_GE(Monkey::Play(Player, kActions, 4, true).Windows.size(), kFewestWindows);
}
} // namespace
