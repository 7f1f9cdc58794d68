#pragma once

#include <string>

struct BuiltModel;

namespace GltfWriter
{
// The bytes of a binary glTF 2.0 file; x is mirrored, since glTF is right-handed.
std::string Write(const BuiltModel& model);
} // namespace GltfWriter
