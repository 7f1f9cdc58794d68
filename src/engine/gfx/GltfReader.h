#pragma once

#include <memory>
#include <string_view>

class Model;

namespace GltfReader
{
// Reads a binary glTF 2.0 file, mirroring x since glTF is right-handed. A clip's "loop" and "strikes" come from its
// extras. Throws when the file is corrupt.
std::shared_ptr<Model> Read(std::string_view bytes);
} // namespace GltfReader
