/*
 * Runs every registered fuzz target over its stored input files as ordinary tests, one test for
 * each target.
 */
#include "engine/io/Files.h"
#include "engine/platform/BuildPaths.h"
#include "engine/runtime/Log.h"
#include "tests/fuzz/FuzzTarget.h"

#include <gtest/gtest.h>

namespace
{
// Each target's seeds, and the inputs that once broke it, are read again without fuzzing.
class Inputs : public testing::TestWithParam<const FuzzTarget*>
{
};

TEST_P(Inputs, AreReadWithoutFault)
{
    const FuzzTarget& target = *GetParam();
    int count = 0;
    for (const char* kind : {"seeds", "findings"})
    {
        const std::filesystem::path folder = BuildPaths::Source() / "tests/fuzz" / kind / target.Name;
        // Either folder may be absent; the count at the end covers both together.
        if (!std::filesystem::is_directory(folder))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            SCOPED_TRACE(entry.path().string());
            // A file that cannot be read throws here, outside the check below, and fails the test.
            const std::string input = Files::TryRead(entry.path()).value();
            EXPECT_NO_THROW(target.Run(input));
            // Taking the errors after each input ties them to the file named in the trace.
            for (const std::string& error : Log::TakeUncaught())
                ADD_FAILURE() << "Uncaught: " << error;
            ++count;
        }
    }
    EXPECT_GT(count, 0) << "A target needs at least one seed";
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Inputs, testing::ValuesIn(FuzzTarget::All()),
                         [](const auto& info) { return std::string(info.param->Name); });
} // namespace
