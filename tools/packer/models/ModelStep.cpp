/*
 * Packs the described models as .glb files: they are built in parallel, taken from the cache where
 * it has them, and emitted to their bundles.
 */
#include "tools/packer/PackContext.h"
#include "tools/packer/PackStep.h"
#include "tools/packer/models/GltfWriter.h"
#include "tools/packer/models/ModelBuilder.h"

namespace
{
void PackModels(PackContext& context)
{
    const ModelLibrary library(context.Sources("models", ".models"));
    const std::vector<const Block*> models = library.All("model");
    context.InParallel(models.size(), [&](size_t index) {
        const Block& model = *models[index];
        // The key holds the text of all the descriptions, since the builder may look up other
        // blocks in the library.
        const std::string glb = context.Cached("models", {library.FullText(), model.Name()},
                                               [&] { return GltfWriter::Write(ModelBuilder::Build(library, model)); });
        Destination target = model.Target;
        if (model.Head.Has("builtin"))
            target.Bundles.emplace_back(kBuiltInBundle);
        context.Emit(target, model.Name() + ".glb", glb, model.Head.Where);
    });
}

const PackStep kStep("models", PackPhase::Produce, PackModels);
} // namespace
