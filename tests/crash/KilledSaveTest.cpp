/*
 * Kills a process at each write of a save in turn and checks that the options on disk are then
 * wholly the old ones or wholly the new. One child counts the writes of a second save; after that,
 * for each write, one child dies at it and a fresh one loads the record and reports through its
 * exit status. The parent only forks, waits and compares.
 */
#include "core/storage/StoredRecords.h"
#include "tests/crash/WriteTripwire.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

// The store must not be opened before a fork, so each step runs in a child of its own.
namespace
{
// Kept apart from EXIT_SUCCESS and EXIT_FAILURE, so that a child that threw cannot pass for a
// verdict.
constexpr int kWhole = 10;
constexpr int kTorn = 11;

// Its exit status, or -1 when it was killed.
int InChild(const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        int status = EXIT_FAILURE;
        try
        {
            WriteTripwire::Install();
            status = body();
        }
        catch (const std::exception& error)
        {
            std::cerr << error.what() << '\n';
        }
        // Leaves without the exit handlers and static destructors inherited from the test program,
        // which belong to the parent.
        _exit(status);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Members far apart in the record, all set from one number.
void Set(int value)
{
    OptionSaveData& options = StoredRecords::Instance().OptionSave;
    options.IsToonIllust = value % 2 == 0;
    options.QualityLevel = static_cast<OptionSaveData::QualityOption>(value);
    options.SoundVolumnes[VolumnGroup::Music] = static_cast<float>(value) / 10;
    options.IsSaveLanguage = value % 2 == 0;
}

bool Holds(const OptionSaveData& options, int value)
{
    return options.IsToonIllust == (value % 2 == 0) &&
           options.QualityLevel == static_cast<OptionSaveData::QualityOption>(value) &&
           options.SoundVolumnes.at(VolumnGroup::Music) == static_cast<float>(value) / 10 &&
           options.IsSaveLanguage == (value % 2 == 0);
}

// One odd and one even, so that every field Set writes differs: 1 gives false and 0.1, 2 gives
// true and 0.2. A mix of both then matches neither.
constexpr int kBefore = 1;
constexpr int kAfter = 2;
} // namespace

TEST(KilledSave, LeavesEachRecordAsItWasOrAsItWasToBe)
{
    const int writes = InChild([] {
        Set(kBefore);
        StoredRecords::Instance().OptionSave.Save();
        const int before = WriteTripwire::Writes();
        Set(kAfter);
        StoredRecords::Instance().OptionSave.Save();
        return WriteTripwire::Writes() - before;
    });
    ASSERT_GT(writes, 0);

    for (int write = 1; write <= writes; ++write)
    {
        const int killed = InChild([write] {
            Set(kBefore);
            StoredRecords::Instance().OptionSave.Save();
            // Armed after the first save, so that the countdown covers the same writes that the
            // first child counted.
            WriteTripwire::Arm(write);
            Set(kAfter);
            StoredRecords::Instance().OptionSave.Save();
            return EXIT_SUCCESS;
        });
        EXPECT_EQ(killed, -1) << "write " << write << " of " << writes;

        const int found = InChild([] {
            const OptionSaveData options = OptionSaveData::Load();
            return Holds(options, kBefore) || Holds(options, kAfter) ? kWhole : kTorn;
        });
        EXPECT_EQ(found, kWhole) << "killed at write " << write << " of " << writes;
    }
}
