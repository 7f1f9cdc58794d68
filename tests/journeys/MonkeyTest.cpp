#include "tools/driver/Monkey.h"
#include "tests/support/game/JourneyFixture.h"

namespace
{
// A short random run; `tools/drive` plays long ones with "monkey N SEED".
constexpr int kActions = 150;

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
    Monkey::Play(Player, kActions, 1);
}

TEST_F(VeteransMonkey, PlaysFromTheLobbyThroughServerFaults)
{
    StartGame();
    Monkey::Play(Player, kActions, 2, true);
}
} // namespace
