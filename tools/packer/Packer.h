#pragma once

#include "tools/packer/PackContext.h"

namespace Packer
{
// Runs every step and writes the bundles. Answers the errors; when the content has any, nothing is written.
std::vector<std::string> Pack(const PackOptions& options);

// The same, but does nothing when no source, no output and not the packer itself changed since the last success.
std::vector<std::string> PackIfStale(const PackOptions& options);
} // namespace Packer
