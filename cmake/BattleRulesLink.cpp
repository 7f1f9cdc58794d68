#include "engine/io/PackedContent.h"
#include "engine/platform/Profile.h"
#include "tests/support/game/BattleSandbox.h"

#include <fmt/format.h>
#include <unistd.h>

// A program of the battle's rules alone: that it links is the first check. It then fights five against five, on plain
// bodies and on the content's fighters, a tower-defence floor and a character-defence floor to the end and prints how
// each went, a line each, which tests/battle holds equal to the same battles with the view's bodies.
int main()
try
{
    const std::filesystem::path profile =
        std::filesystem::temp_directory_path() / fmt::format("lanternfall-rules-{}", getpid());
    Profile::SetDirectory(profile);
    GameTables tables;
    const GameTables::Scope useTables(tables);
    // Before the fixture, whose plain body joins the monsters' bundle.
    PackedContent::Installed().OpenAll();
    BattleSandbox sandbox;
    for (const BattleSandbox::Outcome& outcome : {sandbox.FightToTheEnd(5), sandbox.FightToTheEnd(5, "brand"),
                                                  sandbox.DefendTheTower(), sandbox.DefendTheLine()})
        fmt::print("{} {} {} {}\n", outcome.PlayersWon, outcome.Seconds, outcome.PlayersLost, outcome.EnemiesLost);
    std::filesystem::remove_all(profile);
    return EXIT_SUCCESS;
}
catch (const std::exception& error)
{
    fmt::print(stderr, "The battle failed: {}\n", error.what());
    return EXIT_FAILURE;
}
