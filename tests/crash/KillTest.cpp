#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/platform/Profile.h"
#include "tests/crash/GameLife.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <gmock/gmock.h>
#include <map>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Kills the game with SIGKILL at seeded random moments of the patch and of its saves, and starts it again each time.
// KILLS sets how many times (a few by default) and KILL_SEED the moments; the run prints both, to repeat a failure.
namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

constexpr int kDefaultKills = 4;
constexpr auto kStartLimit = std::chrono::seconds(180);
// The saves and rewards go on for longer than this.
constexpr Milliseconds kSaveWindow{2000};
constexpr int kReapTries = 100;
constexpr Milliseconds kReapPause{50};
// A kill at a write falls within this many rounds of saves and rewards.
constexpr int kRoundsToKillIn = 5;

int FromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::stoi(value) : fallback;
}

// A game in a child process, and what it has said.
class Child
{
public:
    explicit Child(const GameLife::Plan& plan)
    {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("no pipe");
        mPid = fork();
        if (mPid == 0)
        {
            close(ends[0]);
            GameLife::Live(plan, ends[1]);
        }
        close(ends[1]);
        mFd = ends[0];
    }

    ~Child()
    {
        if (mPid > 0)
            Kill();
        close(mFd);
    }

    // Waits for a line that starts with `word`, collecting faults on the way. False at the deadline or the end.
    bool WaitFor(std::string_view word, Clock::time_point deadline)
    {
        for (;;)
        {
            for (size_t end; (end = mPending.find('\n')) != std::string::npos;)
            {
                const std::string line = mPending.substr(0, end);
                mPending.erase(0, end + 1);
                mLines.push_back(line);
                if (line.starts_with("fault "))
                    Faults.push_back(line.substr(6));
                if (line.starts_with(word))
                    return true;
            }
            const auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()).count();
            pollfd readable{.fd = mFd, .events = POLLIN};
            if (poll(&readable, 1, static_cast<int>(std::max<int64_t>(left, 0))) <= 0)
                return false;
            char buffer[512];
            const ssize_t count = read(mFd, buffer, sizeof buffer);
            if (count <= 0)
                return false;
            mPending.append(buffer, count);
        }
    }

    void Kill()
    {
        kill(mPid, SIGKILL);
        Reap();
    }

    // Kills it if it lives on for long.
    bool HasDiedOf(int signal)
    {
        int status = 0;
        for (int tries = 0; waitpid(mPid, &status, WNOHANG) == 0; ++tries)
        {
            if (tries == kReapTries)
            {
                Kill();
                return false;
            }
            std::this_thread::sleep_for(kReapPause);
        }
        mPid = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == signal;
    }

    // Its status, once it has ended by itself.
    int Reap()
    {
        int status = 0;
        waitpid(mPid, &status, 0);
        mPid = -1;
        return status;
    }

    const std::string& LastLine() const { return mLines.back(); }
    std::string Said() const { return fmt::format("{}", fmt::join(mLines, " / ")); }

    std::vector<std::string> Faults;

private:
    pid_t mPid = -1;
    int mFd = -1;
    std::string mPending;
    std::vector<std::string> mLines;
};

// Whatever is in the cache must be a whole bundle, filed under its name by its hash, one version of each.
std::vector<std::string> BrokenCacheEntries()
{
    std::vector<std::string> broken;
    std::map<fs::path, int> versions;
    std::error_code ignored;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(Profile::BundleCache(), ignored))
    {
        if (!file.is_regular_file())
            continue;
        const fs::path name = fs::relative(file.path(), Profile::BundleCache());
        if (file.path().extension() != ".zip" || Crypto::Md5Hex(Files::Read(file.path())) != file.path().stem())
            broken.push_back(name.string());
        if (++versions[name.parent_path()] == 2)
            broken.push_back(name.parent_path().string() + " holds more than one version");
    }
    return broken;
}

enum class Moment
{
    FirstStart,
    Patch,
    // At a random time while it saves, or just before a random write to a database.
    Save,
    SaveWrite,
};

int CachedBundles(const fs::path& folder)
{
    std::error_code ignored;
    return static_cast<int>(
        std::ranges::count_if(fs::recursive_directory_iterator(folder, ignored),
                              [](const fs::directory_entry& file) { return file.path().extension() == ".zip"; }));
}

// Whether a bundle was being written to the cache.
bool HasDraft()
{
    std::error_code ignored;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(Profile::BundleCache(), ignored))
        if (file.is_regular_file() && file.path().extension() != ".zip")
            return true;
    return false;
}

class KillingTheGame : public testing::Test
{
protected:
    GameLife::Plan NextPlan()
    {
        return {.Round = mRound++, .Seed = mRandom(), .Journal = Profile::Directory().parent_path() / Journal()};
    }

    std::string Journal() const { return Profile::Directory().filename().string() + "-journal"; }

    // Takes some of the downloaded bundles away, or all of them, so that the next start has a patch to do.
    // Gives how many it took.
    int LoseBundles()
    {
        const bool all = std::bernoulli_distribution(0.5)(mRandom);
        int lost = 0;
        std::error_code ignored;
        for (const fs::directory_entry& folder : fs::directory_iterator(Profile::BundleCache(), ignored))
            if (all || std::bernoulli_distribution(0.3)(mRandom))
            {
                lost += CachedBundles(folder.path());
                fs::remove_all(folder.path(), ignored);
            }
        return lost;
    }

    // A new player's profile, which the first start fills. Gives how many bundles it took.
    int LoseProfile()
    {
        const int lost = CachedBundles(Profile::BundleCache());
        fs::remove_all(Profile::Directory());
        fs::create_directories(Profile::Directory());
        CountJournal();
        fs::remove(Profile::Directory().parent_path() / Journal());
        return lost;
    }

    void CountJournal()
    {
        std::ifstream written(Profile::Directory().parent_path() / Journal());
        for (std::string line; std::getline(written, line);)
        {
            mSaves += line == "kept";
            mRewards += line.starts_with("gold ");
        }
    }

    Moment PickMoment() { return static_cast<Moment>(std::discrete_distribution<int>({1, 4, 2, 3})(mRandom)); }

    Milliseconds Delay(Milliseconds window)
    {
        return Milliseconds(std::uniform_int_distribution<int64_t>(0, window.count())(mRandom));
    }

    // Starts a life, checks its start, and reports what it said.
    void ExpectStarts(Child& child, const std::string& what)
    {
        const bool isStarted = child.WaitFor("checked", Clock::now() + kStartLimit);
        EXPECT_TRUE(isStarted) << what << ": the start did not get through: " << child.Said();
        EXPECT_THAT(child.Faults, testing::IsEmpty()) << what;
        EXPECT_THAT(BrokenCacheEntries(), testing::IsEmpty()) << what;
    }

    const uint32_t mSeed = static_cast<uint32_t>(FromEnvironment("KILL_SEED", 1));
    const int mKills = FromEnvironment("KILLS", kDefaultKills);
    std::mt19937 mRandom{mSeed};
    int mRound = 0;
    int mSaves = 0;
    int mRewards = 0;
};

TEST_F(KillingTheGame, NeverLosesTheNextStartASettingOrAReward)
{
    RecordProperty("seed", static_cast<int>(mSeed));
    const fs::path journal = Profile::Directory().parent_path() / Journal();
    fs::remove(journal);

    // The first start downloads every bundle, which says how long a start with a patch takes.
    Milliseconds startWindow{};
    int writeWindow = 0;
    {
        Child child(NextPlan());
        ASSERT_TRUE(child.WaitFor("patch", Clock::now() + kStartLimit)) << child.Said();
        const Clock::time_point patchFrom = Clock::now();
        ASSERT_TRUE(child.WaitFor("started", Clock::now() + kStartLimit)) << child.Said();
        startWindow = std::chrono::duration_cast<Milliseconds>(Clock::now() - patchFrom);
        ExpectStarts(child, "the first start");
        ASSERT_TRUE(child.WaitFor("saving", Clock::now() + kStartLimit)) << child.Said();
        for (int round = 0; round < kRoundsToKillIn; ++round)
            ASSERT_TRUE(child.WaitFor("saved", Clock::now() + kStartLimit)) << child.Said();
        writeWindow = std::stoi(child.LastLine().substr(std::string_view("saved ").size()));
    }

    std::map<Moment, int> aimedAt;
    int duringStart = 0;
    int halfWritten = 0;
    int atBundle = 0;
    for (int kill = 1; kill <= mKills; ++kill)
    {
        const Moment moment = PickMoment();
        ++aimedAt[moment];
        int lost = 0;
        if (moment == Moment::FirstStart)
            lost = LoseProfile();
        else if (moment == Moment::Patch)
            lost = LoseBundles();
        GameLife::Plan plan = NextPlan();
        if (moment == Moment::SaveWrite)
            plan.DieAtWrite = std::uniform_int_distribution(1, writeWindow)(mRandom);
        else if (lost > 0 && std::bernoulli_distribution(0.5)(mRandom))
            plan.DieAtBundle = std::uniform_int_distribution(1, lost)(mRandom);
        Child child(plan);
        const std::string what = fmt::format("kill {} of {} (seed {})", kill, mKills, mSeed);
        if (moment == Moment::FirstStart || moment == Moment::Patch)
        {
            ASSERT_TRUE(child.WaitFor("patch", Clock::now() + kStartLimit)) << what << ": " << child.Said();
            if (plan.DieAtBundle > 0)
            {
                ++atBundle;
                child.WaitFor("the end", Clock::now() + kStartLimit);
                EXPECT_TRUE(child.HasDiedOf(SIGKILL)) << what << ": it outlived its bundle " << plan.DieAtBundle;
                continue;
            }
            std::this_thread::sleep_for(Delay(startWindow));
            duringStart += !child.WaitFor("started", Clock::now());
            child.Kill();
            halfWritten += HasDraft();
            continue; // It is killed here; the next start checks on it.
        }
        ExpectStarts(child, what);
        ASSERT_TRUE(child.WaitFor("saving", Clock::now() + kStartLimit)) << what << ": " << child.Said();
        if (moment == Moment::Save)
            std::this_thread::sleep_for(Delay(kSaveWindow));
        else
        {
            child.WaitFor("the end", Clock::now() + kStartLimit);
            EXPECT_TRUE(child.HasDiedOf(SIGKILL)) << what << ": it outlived its write " << plan.DieAtWrite;
        }
    }

    GameLife::Plan last = NextPlan();
    last.CheckOnly = true;
    Child child(last);
    ExpectStarts(child, "the start after the last kill");
    EXPECT_EQ(child.Reap(), 0) << child.Said();

    CountJournal();
    const int starts = aimedAt[Moment::FirstStart] + aimedAt[Moment::Patch];
    std::cout << fmt::format("{} kills with seed {}:\n", mKills, mSeed)
              << fmt::format("  in {} starts of a new player and {} starts with bundles to download: {} just before a "
                             "bundle went into the cache, {} at a random time ({} before the start was through, {} "
                             "while a bundle was half written)\n",
                             aimedAt[Moment::FirstStart], aimedAt[Moment::Patch], atBundle, starts - atBundle,
                             duringStart, halfWritten)
              << fmt::format("  while saving: {} at a random time, {} just before a write to a database\n",
                             aimedAt[Moment::Save], aimedAt[Moment::SaveWrite])
              << fmt::format("  {} saves kept and {} rewards answered; {}\n", mSaves, mRewards,
                             HasFailure() ? "see the failures above" : "nothing lost");
    fs::remove(journal);
}
} // namespace
