#include "engine/io/Files.h"
#include "engine/io/PackedContent.h"
#include "engine/platform/BuildPaths.h"
#include "engine/platform/Profile.h"
#include "tests/support/game/BattleSandbox.h"

#include <gmock/gmock.h>

// The program of the rules alone fights the same battles as the view's bodies do, to the frame and the hit point: five
// against five, on plain bodies and on the content's fighters, tower defence, whose monsters walk their paths, and
// character defence, whose later monsters the view's pool hands back from the fallen where the rules alone make new
// ones.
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
    // Before the fixture, whose plain body joins the monsters' bundle.
    PackedContent::Installed().OpenAll();
    BattleSandbox sandbox;
    std::string expected;
    // Each with the battle time at which it would have been cut short.
    const std::pair<BattleSandbox::Outcome, float> battles[] = {{sandbox.FightToTheEnd(5), 120},
                                                                {sandbox.FightToTheEnd(5, "brand"), 120},
                                                                {sandbox.DefendTheTower(), 200},
                                                                {sandbox.DefendTheLine(), 200}};
    for (const auto& [outcome, longest] : battles)
    {
        EXPECT_LT(outcome.Seconds, longest) << "nobody won";
        // The monsters of tower defence walk by and strike nobody.
        EXPECT_GT(outcome.EnemiesLost, 0);
        expected +=
            fmt::format("{} {} {} {}\n", outcome.PlayersWon, outcome.Seconds, outcome.PlayersLost, outcome.EnemiesLost);
    }
    EXPECT_EQ(Files::Read(log), expected);
}
