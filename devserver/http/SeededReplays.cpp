/*
 * Converts seeded battles to JSON text and back. Both directions spell out the same member names,
 * so a name changed in one must change in the other or old lists stop reading. Reading is strict:
 * one bad row fails the whole list. The limit `kMostSeeds` is not applied here, so a caller gets
 * every row that the text holds.
 */
#include "devserver/http/SeededReplays.h"

#include "devserver/Json.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <stdexcept>

namespace DevServer
{
std::string SeededReplays::WriteList(const std::vector<SeededBattle>& battles)
{
    JsonArray list;
    for (const SeededBattle& battle : battles)
    {
        JsonArray ends;
        for (const SeededBattle::Fighter& fighter : battle.Ends)
            ends.push_back({{"id", fighter.BattleId}, {"hp", fighter.Hp}, {"dead", fighter.Dead}});
        list.push_back({{"key", battle.Key},
                        {"attacker", battle.AttackerId},
                        {"defender", battle.DefenderId},
                        {"attackerWon", battle.AttackerWon},
                        {"seconds", battle.Seconds},
                        {"ends", std::move(ends)}});
    }
    return boost::json::serialize(list) + "\n";
}

// The try block is the whole function body, so a syntax error and a missing member reach the same
// handler.
std::vector<SeededBattle> SeededReplays::ReadList(std::string_view text)
try
{
    const JsonNode list = boost::json::parse(text);
    std::vector<SeededBattle> battles;
    for (const JsonNode& row : list.as_array())
    {
        const JsonObject& one = row.as_object();
        // `at` throws for a missing member, and `to_number` for a number that the integer type
        // cannot hold, such as an attacker of -1.
        SeededBattle battle{.Key = std::string(one.at("key").as_string()),
                            .AttackerId = one.at("attacker").to_number<uint64_t>(),
                            .DefenderId = one.at("defender").to_number<uint64_t>(),
                            .AttackerWon = one.at("attackerWon").as_bool(),
                            .Seconds = one.at("seconds").to_number<float>()};
        for (const JsonNode& end : one.at("ends").as_array())
            battle.Ends.push_back({.BattleId = end.at("id").to_number<int>(),
                                   .Hp = end.at("hp").to_number<float>(),
                                   .Dead = end.at("dead").as_bool()});
        battles.push_back(std::move(battle));
    }
    return battles;
}
catch (const std::exception& error)
{
    throw std::runtime_error(std::string("The list of seeded replays cannot be read: ") + error.what());
}
} // namespace DevServer
