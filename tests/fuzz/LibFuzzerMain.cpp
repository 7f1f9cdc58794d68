/*
 * Runs one fuzz target under libFuzzer: the first function prepares the process once, and the
 * second feeds the target each input and aborts on errors that were caught but logged.
 */
#include "engine/platform/Profile.h"
#include "engine/runtime/Log.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdio>
#include <unistd.h>

// FUZZ_TARGET_NAME names the target that this program fuzzes.
namespace
{
const FuzzTarget* sTarget = nullptr;

// An empty profile for the run, removed at its end.
struct TemporaryProfile
{
    // An aborted run skips the destructor, so a folder may be left over from a process with the
    // same id.
    TemporaryProfile() { std::filesystem::remove_all(Path); }
    ~TemporaryProfile() { std::filesystem::remove_all(Path); }

    const std::filesystem::path Path =
        std::filesystem::temp_directory_path() / ("lanternfall-fuzz-" + std::to_string(getpid()));
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Set before anything starts SDL, so that no display or sound device is needed.
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    setenv("SDL_AUDIODRIVER", "dummy", true);
    static const TemporaryProfile sProfile;
    Profile::SetDirectory(sProfile.Path);
    sTarget = FuzzTarget::Find(FUZZ_TARGET_NAME);
    if (!sTarget)
    {
        std::fprintf(stderr, "No fuzz target is named %s\n", FUZZ_TARGET_NAME);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    sTarget->Run({reinterpret_cast<const char*>(data), size});
    const std::vector<std::string> errors = Log::TakeUncaught();
    for (const std::string& error : errors)
        std::fprintf(stderr, "Uncaught: %s\n", error.c_str());
    // Aborting makes libFuzzer treat the input as a crash and keep it.
    if (!errors.empty())
        std::abort();
    return 0;
}
