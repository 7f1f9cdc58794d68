#pragma once

class PackContext;

namespace BundleWriter
{
// Lays the finished bundles out as `PackedContent` reads them. Equal contents always give equal archives; unchanged
// archives are left alone, and those of bundles that no longer exist are removed.
void Write(PackContext& context);
} // namespace BundleWriter
