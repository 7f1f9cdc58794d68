/*
 * Keeps the list of fuzz targets, which each target joins from its constructor.
 */
#include "tests/fuzz/FuzzTarget.h"

#include <algorithm>

namespace
{
std::vector<const FuzzTarget*>& Registry()
{
    // Made on first use, as targets are static objects of several files, whose order of
    // construction is not fixed.
    static std::vector<const FuzzTarget*> targets;
    return targets;
}
} // namespace

FuzzTarget::FuzzTarget(std::string_view name, Body body) : Name(name), Run(body)
{
    Registry().push_back(this);
}

const std::vector<const FuzzTarget*>& FuzzTarget::All()
{
    std::ranges::sort(Registry(), {}, &FuzzTarget::Name);
    return Registry();
}

const FuzzTarget* FuzzTarget::Find(std::string_view name)
{
    const auto found = std::ranges::find(Registry(), name, &FuzzTarget::Name);
    return found == Registry().end() ? nullptr : *found;
}
