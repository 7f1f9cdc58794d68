/*
 * Collects the steps that static objects define and keeps them sorted.
 */
#include "tools/packer/PackStep.h"

#include <algorithm>
#include <tuple>

namespace
{
std::vector<PackStep>& Registry()
{
    // Created on first use, as the initialization order of statics across source files is
    // unspecified.
    static std::vector<PackStep> sSteps;
    return sSteps;
}
} // namespace

PackStep::PackStep(std::string_view name, PackPhase phase, Job run) : Name(name), Phase(phase), Run(run)
{
    Registry().push_back(*this);
    std::ranges::sort(Registry(), {}, [](const PackStep& step) { return std::tuple(step.Phase, step.Name); });
}

const std::vector<PackStep>& PackStep::InOrder()
{
    return Registry();
}
