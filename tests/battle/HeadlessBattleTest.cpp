#include "engine/io/Files.h"
#include "engine/platform/BuildPaths.h"
#include "engine/platform/Profile.h"
#include "tests/support/game/BattleSandbox.h"

#include <gmock/gmock.h>

// The program of the rules alone fights the same battle as the view's bodies do, to the frame and the hit point.
TEST(HeadlessBattle, TheRulesAloneFightAsTheViewsBodiesDo)
{
    const std::filesystem::path log = Profile::Directory() / "rules.log";
    std::filesystem::create_directories(log.parent_path());
    const std::string command =
        fmt::format("'{}' >'{}' 2>&1", (BuildPaths::Binaries() / "battle-rules-link").string(), log.string());
    ASSERT_EQ(std::system(command.c_str()), 0) << Files::TryRead(log).value_or("");

    ASSERT_TRUE(BattleSandbox::ViewBody) << "the view's bodies should fight here";
    GameTables tables;
    const GameTables::Scope useTables(tables);
    const BattleSandbox::Outcome outcome = BattleSandbox().FightToTheEnd(5);
    EXPECT_LT(outcome.Seconds, 120) << "nobody won";
    EXPECT_GT(std::min(outcome.PlayersLost, outcome.EnemiesLost), 0);
    EXPECT_EQ(Files::Read(log), fmt::format("{} {} {} {}\n", outcome.PlayersWon, outcome.Seconds, outcome.PlayersLost,
                                            outcome.EnemiesLost));
}
