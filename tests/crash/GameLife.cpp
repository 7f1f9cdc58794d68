/*
 * Plays one run of the game inside a child process that may be killed at any time. Live builds a
 * Life, which goes through the patch and the title, compares what the profile and the server now
 * hold with the journal of earlier runs, and then saves and earns until it ends. The journal is
 * the only memory between runs: Check has to read it before Save appends to it. Progress and
 * faults go to the watching process through the pipe.
 */
#include "tests/crash/GameLife.h"
#include "tests/crash/WriteTripwire.h"

#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Scenes.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleEndMessages.h"
#include "net/messages/BattleStartMessages.h"
#include "tools/driver/Launch.h"
#include "tools/driver/TitleWalk.h"

#include <fcntl.h>
#include <fstream>
#include <map>
#include <span>
#include <unistd.h>

namespace
{
constexpr int kStage = 10101061;
constexpr int kTeam = 1;
constexpr int kWaves = 3;
constexpr int kAllStars = 0b111;
constexpr int kClearSeconds = 60;
// Each run starts a day after the one before, so that the battle points are full again.
const DateTime kFirstDay = DateTime::Parse("2030-03-01 09:00:00");
// A run that is never killed stops by itself after this many rounds of saves.
constexpr int kMostSaves = 2000;

// Settings that the start leaves alone, each with its record and a way to set it from a number and to read it as text.
struct StoredSetting
{
    // Settings of the same record are expected to be stored together, which is what the torn
    // record check in Check relies on.
    std::string_view Record;
    // Name and the text from Get go into the journal as words separated by spaces, so neither may
    // contain whitespace.
    const char* Name;
    void (*Set)(int value);
    std::string (*Get)();
};

OptionSaveData& Options()
{
    return GameInstance::OptionSave();
}
GameSaveData& Game()
{
    return GameInstance::GameSave();
}

constexpr int kQualityLevels = 3;
constexpr float kVolumeSteps = 100;
constexpr int kTeams = 5;

// Set folds a growing number into the range of each setting. For 2003 the music is 0.84, as 2003 %
// 101 is 84, the quality is 2, the costumes are off and the arena team is 3. The practice team
// keeps the whole number, which tells any two saves apart.
const StoredSetting kSettings[] = {
    {"options", "music",
     [](int value) { Options().SoundVolumnes[VolumnGroup::Music] = static_cast<float>(value % 101) / kVolumeSteps; },
     [] { return fmt::format("{}", Options().SoundVolumnes[VolumnGroup::Music]); }},
    {"options", "quality",
     [](int value) { Options().QualityLevel = static_cast<OptionSaveData::QualityOption>(value % kQualityLevels); },
     [] { return fmt::format("{}", static_cast<int>(Options().QualityLevel)); }},
    {"options", "costumes", [](int value) { Options().CostumeDisplay = value % 2 == 0; },
     [] { return fmt::format("{}", Options().CostumeDisplay); }},
    {"game", "arenaTeam", [](int value) { Game().ArenaTeamIndex = value % kTeams; },
     [] { return fmt::format("{}", Game().ArenaTeamIndex); }},
    {"game", "practiceTeam", [](int value) { Game().PracticeTeamIndex = value; },
     [] { return fmt::format("{}", Game().PracticeTeamIndex); }},
};

class Life
{
public:
    // The journal is opened for appending because it runs on from life to life. Members are built
    // in the order of their declaration, so it is open before the game is launched.
    Life(const GameLife::Plan& plan, int reportFd)
        : mPlan(plan),
          mReportFd(reportFd),
          mJournalFd(open(plan.Journal.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644)),
          mGame(
              {.Drive = {.Seed = plan.Seed, .Clock = kFirstDay + TimeSpan::FromDays(plan.Round)}, .Account = "veteran"})
    {
        if (mJournalFd < 0)
            throw std::runtime_error("Cannot open the journal " + plan.Journal.string());
    }

    void Start()
    {
        Report("patch");
        // Armed before Play, as the bundles enter the cache during the start.
        WriteTripwire::ArmBundles(mPlan.DieAtBundle);
        mGame.Play();
        TitleWalk::IntoGame(Player());
        // Check reads the player's gold through this pointer without testing it again.
        if (!DataManager::UserData())
            throw std::runtime_error("The start ended without the player's state");
        Report("started " + Scenes::Active().Name());
    }

    // What the journal says must be kept, against what this run found.
    void Check()
    {
        // A run can die after a save and before its "kept", so any save since the last "kept" may be there, or part of
        // one: what each setting holds must come from one of those saves, and what each record holds from just one.
        using Save = std::map<std::string, std::string>;
        // Starts with one empty save so that back() is valid from the first word. A missing or
        // empty journal leaves it that way, with nothing kept and a balance of 0, and the setting
        // checks are then skipped.
        std::vector<Save> saves(1);
        std::optional<size_t> lastKept;
        int64_t gold = 0;
        std::ifstream journal(mPlan.Journal);
        for (std::string word; journal >> word;)
        {
            if (word == "want")
            {
                std::string name, value;
                journal >> name >> value;
                // A name seen twice means that the run before died without its "kept", so the
                // wants of a new save begin here. After a "kept" a fresh save is already open.
                // With save A kept and B cut short, the candidates are A and B.
                if (saves.back().contains(name))
                    saves.emplace_back();
                saves.back()[name] = value;
            }
            else if (word == "kept")
                lastKept = saves.size() - 1, saves.emplace_back();
            else if (word == "gold")
                journal >> gold;
        }
        // Before the first "kept", a setting may still hold its default.
        const std::span<const Save> candidates = std::span(saves).subspan(lastKept.value_or(saves.size()));
        // Compares as text, the form the journal has. An empty save, such as the one opened by the
        // last "kept", matches nothing.
        const auto holds = [](const Save& save, const StoredSetting& setting) {
            const auto value = save.find(setting.Name);
            return value != save.end() && value->second == setting.Get();
        };

        for (const StoredSetting& setting : kSettings)
        {
            if (lastKept && std::ranges::none_of(candidates, [&](const Save& save) { return holds(save, setting); }))
                Report(fmt::format("fault the setting {} holds {}, which no save since the last kept one wrote",
                                   setting.Name, setting.Get()));
        }
        // Each setting can pass alone while the record is still torn: music 0.05 from save 5 and
        // quality 0 from save 6 are both known, but no one save wrote the pair. Settings of the
        // other record are let through, since the two records may come from different saves.
        for (const std::string_view record : {"options", "game"})
        {
            const auto isWhole = [&](const Save& save) {
                return std::ranges::all_of(kSettings, [&](const StoredSetting& setting) {
                    return setting.Record != record || holds(save, setting);
                });
            };
            if (!lastKept || std::ranges::any_of(candidates, isWhole))
                continue;
            std::vector<std::string> held;
            for (const StoredSetting& setting : kSettings)
                if (setting.Record == record)
                    held.push_back(fmt::format("{} {}", setting.Name, setting.Get()));
            Report(fmt::format("fault the {} record is torn, as no one save wrote {}", record, fmt::join(held, ", ")));
        }
        // Only a lower balance is a fault. A run can die after the server granted a reward and
        // before the journal had it, so more gold than noted is to be expected.
        if (DataManager::UserData()->Gold < gold)
            Report(fmt::format("fault the server answered a balance of {} gold, and now has {}", gold,
                               DataManager::UserData()->Gold));
        for (const std::string& error : Log::TakeUncaught())
            Report("fault uncaught: " + error);
        Report("checked");
    }

    void Save()
    {
        Report("saving");
        // The start writes to the databases as well, so the reports count from here.
        const int writesBefore = WriteTripwire::Writes();
        WriteTripwire::Arm(mPlan.DieAtWrite);
        bool hasBattlePoints = true;
        for (int round = 1; round <= kMostSaves; ++round)
        {
            // No two rounds share a number, even across runs: run 0 uses 1 to 2000 and run 1 uses
            // 2001 to 4000.
            const int value = mPlan.Round * kMostSaves + round;
            for (const StoredSetting& setting : kSettings)
            {
                // The text is read back after setting, so the journal has the value as the record
                // holds it. It must be written before the save, or a run killed in between could
                // leave a value in the store that the journal does not know.
                setting.Set(value);
                Journal(fmt::format("want {} {}", setting.Name, setting.Get()));
            }
            StoredRecords::Instance().Save();
            // Written only once Save has returned, as from here on the next run treats older
            // values as lost data.
            Journal("kept");
            // After the first refusal no more stages are tried, but the saves go on.
            if (hasBattlePoints)
                hasBattlePoints = EarnReward();
            Report(fmt::format("saved {}", WriteTripwire::Writes() - writesBefore));
        }
    }

private:
    Driver& Player() { return mGame.Player(); }

    // False when the battle points are spent.
    bool EarnReward()
    {
        using namespace NetworkMessages;
        NetworkManager& network = NetworkManager::Instance();
        // A refused start is an ordinary outcome here, so the error is left to the checks below
        // instead of the game's own handling.
        constexpr SendOptions kQuiet{.Background = true, .HandleErrors = false};
        const auto start = network.SendRequest(AdventureStartRequest{.StageID = kStage, .TeamNumber = kTeam}, kQuiet);
        Player().WaitUntil([&] { return start.IsDone(); }, "the stage's start");
        if (!start.IsSucceeded())
            return false;

        // The server believes no win that comes sooner than the battle could have been fought.
        WallClock::Advance(TimeSpan::FromSeconds(10));
        const auto end = network.SendRequest(AdventureEndRequest{.BattleToken = start.Result().BattleToken,
                                                                 .Result = Enumerations::WinResult::Win,
                                                                 .ClearedWaveCount = kWaves,
                                                                 .ClearedTimeSec = kClearSeconds,
                                                                 .StarCount = kAllStars},
                                             kQuiet);
        Player().WaitUntil([&] { return end.IsDone(); }, "the stage's end");
        // Unlike a refused start, this cannot be put down to spent battle points, so it ends the
        // run with a fault.
        if (!end.IsSucceeded() || !end.Result().Gold)
            throw std::runtime_error("The server refused to end a stage that it had started");
        // Noted only after the answer has come, so the journal never promises gold that the server
        // did not confirm.
        Journal(fmt::format("gold {}", *end.Result().Gold));
        return true;
    }

    void Report(const std::string& line) const { WriteLine(mReportFd, line); }
    void Journal(const std::string& line) const { WriteLine(mJournalFd, line); }

    static void WriteLine(int fd, std::string line)
    {
        line += '\n';
        // The newline is part of the same write, so a kill cannot separate it from its line. A
        // short write is an error and is not continued, since a second write could be cut off from
        // the first.
        if (write(fd, line.data(), line.size()) != std::ssize(line))
            throw std::runtime_error("Cannot write " + line);
    }

    GameLife::Plan mPlan;
    int mReportFd;
    // Stays open until the process ends.
    int mJournalFd;
    Launch mGame;
};
} // namespace

void GameLife::Live(const Plan& plan, int reportFd)
{
    // Faults that Check finds are only lines on the pipe and leave this as it is; an exception is
    // what turns it into a failure.
    int status = EXIT_SUCCESS;
    try
    {
        // Comes before the Life, whose constructor launches the game.
        WriteTripwire::Install();
        Life life(plan, reportFd);
        life.Start();
        life.Check();
        if (!plan.CheckOnly)
            life.Save();
    }
    catch (const std::exception& error)
    {
        // Written directly because Report needs a Life, which may have failed to be built, and
        // because WriteLine could throw again from inside this handler.
        const std::string line = fmt::format("fault {}\n", error.what());
        (void)!write(reportFd, line.data(), line.size());
        status = EXIT_FAILURE;
    }
    // The parent's test framework and its exit handlers belong to the parent.
    _exit(status);
}
