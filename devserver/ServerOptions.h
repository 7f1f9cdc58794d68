#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace DevServer
{
// How an account starts out.
enum class Preset
{
    New,
    // High level, tutorials done, many souls and items, rich.
    Veteran,
};

// By "new" or "veteran"; throws std::invalid_argument for any other name.
Preset ParsePreset(std::string_view name);

struct ServerOptions
{
    // 0 takes any free port.
    int Port = 0;
    // Empty keeps the accounts in memory.
    std::filesystem::path Database;
    // The packer's output for the CDN, which also holds the tables. Empty means this build's.
    std::filesystem::path CdnFolder;
    // The seeder's recorded battles and their list. Empty means this build's.
    std::filesystem::path SeedFolder;
    // Each preset has accounts of its own, so one database serves both.
    Preset Accounts = Preset::New;
    // Makes drops and draws repeatable.
    std::optional<uint32_t> Seed;
    // Serves the developers' routes, which answer without a login, such as any player's team for a test battle.
    bool DeveloperRoutes = false;
};
} // namespace DevServer
