#pragma once

#include <string_view>
#include <vector>

class PackContext;

enum class PackPhase
{
    Produce,  // Turns sources into bundle files.
    Assemble, // Reworks what all the producers emitted.
    Check,    // Looks for broken references in the finished bundles.
    Encode,   // Gives the files their compact forms, once the checks have seen them as they were authored.
};

// One job of the packer. A step registers itself by being defined in its own file:
//     const PackStep kStep("sounds", PackPhase::Produce, PackSounds);
// Steps run one after another, by phase and then by name; a slow one uses `PackContext::InParallel`.
struct PackStep
{
    using Job = void (*)(PackContext&);

    PackStep(std::string_view name, PackPhase phase, Job run);

    static const std::vector<PackStep>& InOrder();

    std::string_view Name;
    PackPhase Phase;
    Job Run;
};
