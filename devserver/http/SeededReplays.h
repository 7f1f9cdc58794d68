#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace DevServer
{
// A battle that the seeder fought offline with the client's own battle and recorded with its recorder, so that the
// replay lists have battles to watch before anybody has fought: invented players against each other.
struct SeededBattle
{
    // How one fighter ended the battle, by its battle id.
    struct Fighter
    {
        int BattleId = 0;
        float Hp = 0;
        bool Dead = false;

        bool operator==(const Fighter&) const = default;
    };

    // The replay key, which names the file "<key>.replay" beside the list.
    std::string Key;
    uint64_t AttackerId = 0;
    uint64_t DefenderId = 0;
    bool AttackerWon = false;
    // Battle seconds.
    float Seconds = 0;
    std::vector<Fighter> Ends;
};

namespace SeededReplays
{
inline constexpr std::string_view kListName = "seeds.json";
// No more are ever offered, however many a list names.
inline constexpr size_t kMostSeeds = 16;

std::string WriteList(const std::vector<SeededBattle>& battles);
// Throws std::runtime_error for a text that is no such list.
std::vector<SeededBattle> ReadList(std::string_view text);
} // namespace SeededReplays
} // namespace DevServer
