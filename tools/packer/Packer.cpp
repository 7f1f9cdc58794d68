/*
 * Runs the registered steps in order over one `PackContext`, then writes the bundles if no error
 * was reported. `PackIfStale` wraps this with a stamp kept in the output folder, a digest that
 * changes when a source, an output or the packer's executable does.
 */
#include "tools/packer/Packer.h"

#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "tools/packer/BundleWriter.h"
#include "tools/packer/PackStep.h"

#include <fmt/format.h>

namespace fs = std::filesystem;

namespace
{
constexpr std::string_view kStampName = "stamp";

// Turns exceptions into reported errors, so the other steps of the phase still run.
void RunStep(const PackStep& step, PackContext& context)
{
    try
    {
        step.Run(context);
    }
    catch (const ContentError& error)
    {
        context.Error(error.Where, error.what());
    }
    catch (const std::exception& error)
    {
        context.Error({fmt::format("step \"{}\"", step.Name)}, error.what());
    }
}

// A digest of the names, sizes and times of everything that a run reads or writes.
std::string StampOf(const PackOptions& options)
{
    std::set<fs::path> files{"/proc/self/exe"};
    for (const fs::path& folder : {options.Content, options.Output})
        if (fs::is_directory(folder))
            files.insert(fs::recursive_directory_iterator(folder), fs::recursive_directory_iterator());
    // The stamp cannot cover itself: writing it would change the digest it holds.
    files.erase(options.Output / kStampName);

    std::string listing;
    for (const fs::path& file : files)
        if (fs::is_regular_file(file))
            listing += fmt::format("{} {} {}\n", file.string(), fs::file_size(file),
                                   fs::last_write_time(file).time_since_epoch().count());
    return Crypto::Md5Hex(listing);
}
} // namespace

std::vector<std::string> Packer::Pack(const PackOptions& options)
{
    PackContext context(options);
    PackPhase phase = PackPhase::Produce;
    for (const PackStep& step : PackStep::InOrder())
    {
        // After a failed phase, the later ones would only report its consequences.
        if (std::exchange(phase, step.Phase) != step.Phase && !context.Errors().empty())
            break;
        if (options.Steps.empty() || options.Steps.contains(step.Name))
            RunStep(step, context);
    }
    if (context.Errors().empty())
        BundleWriter::Write(context);
    return context.Errors();
}

std::vector<std::string> Packer::PackIfStale(const PackOptions& options)
{
    const fs::path stampFile = options.Output / kStampName;
    // A missing stamp file compares unequal to any digest, so the first run packs.
    if (Files::TryRead(stampFile) == StampOf(options))
        return {};

    // With no `Output` the digest covers the sources and the executable alone, as packing itself
    // changes the outputs. If a source is edited during the run, the two digests differ, no stamp
    // is written and the next call packs again.
    const PackOptions sourcesOnly{.Content = options.Content};
    const std::string sourcesBefore = StampOf(sourcesOnly);
    std::vector<std::string> errors = Pack(options);
    if (errors.empty() && StampOf(sourcesOnly) == sourcesBefore)
        Files::WriteAtomically(stampFile, StampOf(options));
    return errors;
}
