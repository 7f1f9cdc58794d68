/*
 * Plays up to six arena battles between invented players in a launched game and returns their
 * replay files with a list of them. RecordBattles logs in, saves a team and picks the pairs; Fight
 * sends each pair through the battle and broadcast scenes, then takes the recording back from the
 * development server. The battles run one after another, since they share the game's global state.
 * Fixed seed, clock and save time, and sorted players and fighters, keep the results repeatable.
 */
#include "tools/seeds/Seeder.h"

#include "battle/fighters/BattleControllerBase.h"
#include "battle/flows/BattleManager.h"
#include "battle/flows/ReplayHelper.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "battle/model/BattleGroup.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/http/SeededReplays.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/scene/Scenes.h"
#include "net/NetworkManager.h"
#include "net/ReplayFiles.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/SoulMessages.h"
#include "tools/driver/Launch.h"

#include <unistd.h>

namespace
{
using DevServer::SeededBattle;

constexpr size_t kBattles = 6;
// Every seeded file says it was saved then, and its key carries the time.
const DateTime kSavedAt(2026, 1, 1);
// The longest that Fight waits for the battle to start, to end, and to be stored.
constexpr float kStartSeconds = 120;
constexpr float kBattleSeconds = 400;
constexpr float kSaveSeconds = 60;

// One side, as the broadcast hands it to the battle.
struct Side
{
    uint64_t Id = 0;
    Shared<ArenaBattleOpponentData> Team;
};

// Turns a request into a plain call: it waits for the answer and throws when the request fails, so
// callers that ignore the result still stop on a failure.
template <class Request>
typename Request::Response Ask(Driver& driver, const Request& message)
{
    auto request = NetworkManager::Instance().SendRequest(message, {.HandleErrors = false});
    driver.WaitUntil([&] { return request.IsDone(); }, "the server's answer");
    if (!request.IsSucceeded())
        throw std::runtime_error(Format("The seeder's request {0} failed", Request::kUri.Uri));
    return request.Result();
}

// Ordered by id, so that the pairs do not follow the scores.
std::vector<Shared<ArenaRankData>> InventedPlayers(Driver& driver)
{
    std::vector<Shared<ArenaRankData>> players =
        Ask(driver, NetworkMessages::ArenaRankRequest{{.NationId = static_cast<int>(SupportedCountry::WOR)}})
            .RankerList;
    // Null entries would break the sort below, and a player without a team would make InventedSide
    // throw. The seeder's own account must not fight either.
    std::erase_if(players, [](const Shared<ArenaRankData>& one) {
        return !one || one->Id == DataManager::UserData()->ID || one->List_SoulTeamInfo.empty();
    });
    std::ranges::sort(players, {}, &ArenaRankData::Id);
    return players;
}

// The arena asks for a team of one's own before it hands over another's.
void SaveArenaTeam(Driver& driver)
{
    // Takes up to five owned souls in the order of AvailableSouls. Their strength does not matter,
    // as this team takes no part in the seeded battles.
    std::vector<int> team;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
    {
        if (soul->HasSoul() && team.size() < 5)
            team.push_back(id);
    }
    Ask(driver, NetworkMessages::SetPartyRequest{.PartyType = "ARENA", .Parties = {{"1", team}}});
}

// The team that an arena battle against the player would meet, as the start of a friendly battle hands it over.
Side InventedSide(Driver& driver, uint64_t id)
{
    const auto start = Ask(driver, NetworkMessages::ArenaStartRequest{.IsFriend = true, .FriendId = id});
    if (!start.Opponent || start.Opponent->List_SoulData.empty())
        throw std::runtime_error(Format("The invented player {0} has no team", id));
    return {id, start.Opponent};
}

// Health below zero is listed as 0, so -12.5 becomes 0. Sorting by BattleId makes the result
// independent of the order in which the battle holds its fighters.
std::vector<SeededBattle::Fighter> EndsOf(const BattleGroup& battle)
{
    std::vector<SeededBattle::Fighter> ends;
    for (const FighterRef& fighter : battle.AllFighters())
        ends.push_back(
            {.BattleId = fighter->BattleID, .Hp = std::max(0.f, fighter->CurrentHp), .Dead = fighter->IsDead()});
    std::ranges::sort(ends, {}, &SeededBattle::Fighter::BattleId);
    return ends;
}

// Fights the two as the broadcast does, which stores the recording on the server; answers the battle and its file.
std::pair<SeededBattle, std::string> Fight(Launch& game, const Side& attacker, const Side& defender)
{
    Driver& driver = game.Player();
    const auto info = MakeShared<BroadcastArenaBattleInfo>();
    info->Type = Enumerations::StageType::ARENA;
    // Built from the ids alone, such as seed-12-40, because it goes into the replay's key, which
    // must be the same on every run.
    info->BattleToken = Format("seed-{0}-{1}", attacker.Id, defender.Id);
    info->LeftUserID = attacker.Id;
    info->RightUserID = defender.Id;
    info->LeftNationID = std::to_string(static_cast<int>(attacker.Team->Nation));
    info->RightNationID = std::to_string(static_cast<int>(defender.Team->Nation));
    info->LeftArenaData = attacker.Team;
    info->RightArenaData = defender.Team;
    DataManager::UserData()->IsBroadcasting = true;
    // Without this the key of the previous battle could satisfy the wait for the stored recording
    // below.
    ReplayHelper::LastBroadcastKey().clear();
    GameInstance::SetBattleInfo(info);
    GameInstance::Get()->ChangeSceneAsync("BattleScene");

    Shared<BattleGroup> battle;
    // The start is awaited first because a battle that has not begun also answers false to
    // IsInBattle and would pass for a finished one. The shared pointer keeps the group alive for
    // reading the outcome.
    driver.WaitUntil(
        [&] {
            const Ref<BattleManager> manager = BattleManager::Instance();
            battle = manager && !manager->BattleGroups().empty() ? manager->BattleGroups().at(0) : nullptr;
            return battle && battle->IsInBattle();
        },
        "the battle", kStartSeconds);
    driver.WaitUntil([&] { return !battle->IsInBattle(); }, "the battle's end", kBattleSeconds);
    SeededBattle seeded{.AttackerId = attacker.Id,
                        .DefenderId = defender.Id,
                        .AttackerWon = BattleManager::IsPlayerVictory(*battle, battle->ForceEnded, false),
                        .Seconds = battle->BattleTime,
                        .Ends = EndsOf(*battle)};
    driver.WaitUntil(
        [] { return !ReplayHelper::LastBroadcastKey().empty() && Scenes::Active().Name() == "BroadcastScene"; },
        "the stored recording", kSaveSeconds);
    const std::optional<std::string> stored = game.Server().Replay(ReplayHelper::LastBroadcastKey());
    if (!stored)
        throw std::runtime_error("The recording of a seeded battle was not stored");

    // The file says when it was saved; every seed says the same.
    ReplayData record = ReplayFiles::Decode(*stored);
    if (record.Stream.empty())
        throw std::runtime_error("A seeded battle recorded nothing");
    // Taken out of the record because Encode receives the record by move and the stream
    // separately.
    const std::vector<uint8_t> stream = std::move(record.Stream);
    record.UtcTime = kSavedAt;
    // Uses the same time as the record, so the key and the file's contents agree.
    seeded.Key = ReplayFiles::BuildReplayFileName(info->BattleToken, kSavedAt);
    std::string file = ReplayFiles::Encode(std::move(record), stream);
    if (file.size() > DevServer::ReplayHost::kMaxReplayBytes)
        throw std::runtime_error("A seeded battle's file is larger than the server keeps");
    if (Log::UncaughtCount() > 0)
        throw std::runtime_error("A seeded battle raised an error, told above");
    return {std::move(seeded), std::move(file)};
}
} // namespace

std::map<std::string, std::string> Seeder::RecordBattles()
{
    const auto profile = std::filesystem::temp_directory_path() / Format("lanternfall-seeds-{0}", getpid());
    std::filesystem::remove_all(profile);
    // Declared before the game, so the folder is removed only after the game has shut down, also
    // when a battle throws.
    const ScopeGuard removeProfile([&] { std::filesystem::remove_all(profile); });
    std::map<std::string, std::string> files;
    {
        Launch game({.Drive = {.Seed = 1, .Clock = kSavedAt}, .Profile = profile, .Account = "new"});
        game.ShowStage();
        game.LogIn("seeder");
        Driver& driver = game.Player();
        SaveArenaTeam(driver);
        const std::vector<Shared<ArenaRankData>> players = InventedPlayers(driver);
        std::vector<SeededBattle> battles;
        const auto keep = [&](std::pair<SeededBattle, std::string> fought) {
            // The key is read for the file name before the battle is moved into the list.
            files[fought.first.Key + ".replay"] = std::move(fought.second);
            battles.push_back(std::move(fought.first));
        };
        for (size_t index = 0; index < kBattles && !players.empty(); ++index)
        {
            // Spread over the nations, each against another nation and another name.
            const ArenaRankData& attacker = *players[index * 7 % players.size()];
            // Tries each player once, starting 13 places after the attacker and wrapping round.
            // With 40 players, index 1 attacks with player 7 and tries 20 to 39, then 0 to 19. The
            // attacker never meets itself, having its own nation; if nobody fits, this index gives
            // no battle.
            for (size_t step = 13; step < 13 + players.size(); ++step)
            {
                const ArenaRankData& defender = *players[(index * 7 + step) % players.size()];
                if (attacker.Nation != defender.Nation && attacker.UserName != defender.UserName)
                {
                    keep(Fight(game, InventedSide(driver, attacker.Id), InventedSide(driver, defender.Id)));
                    break;
                }
            }
        }
        // Written even when no battle was fought, so the result always contains a list.
        files[std::string(DevServer::SeededReplays::kListName)] = DevServer::SeededReplays::WriteList(battles);
    }
    return files;
}
