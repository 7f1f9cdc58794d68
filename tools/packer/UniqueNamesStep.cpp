#include "tools/packer/PackContext.h"
#include "tools/packer/PackStep.h"

#include <fmt/format.h>

namespace
{
// Whether templates reach the file by its name alone. Pictures that a table row names are loaded from a given bundle,
// so a soul's face and its illustration may share a name.
bool IsFoundByName(std::string_view bundle, std::string_view path)
{
    return path.ends_with(".xml") || bundle == kBuiltInBundle || bundle == "prefabs/sprites";
}

void CheckUniqueNames(PackContext& context)
{
    for (const auto& [bundle, files] : context.Bundles())
        for (const auto& [path, file] : files)
        {
            if (!IsFoundByName(bundle, path) || path.ends_with(".png"))
                continue;
            for (const auto& [otherBundle, otherFiles] : context.Bundles())
                if (const auto other = otherFiles.find(path);
                    other != otherFiles.end() && other->second.Origin.File != file.Origin.File)
                    context.Error(file.Origin,
                                  fmt::format("the name {} is also used by {}", path, other->second.Origin.Text()));
        }
}

const PackStep kStep("unique names", PackPhase::Check, CheckUniqueNames);
} // namespace
