/*
 * Makes one asset of the built-in bundle from each line of the sources in "fonts": the words
 * "Title a b" give L10N/FontAsset/Title with the contents "a b", joined by single spaces.
 */
#include "engine/runtime/Strings.h"
#include "tools/packer/PackContext.h"
#include "tools/packer/PackStep.h"

namespace
{
void PackFonts(PackContext& context)
{
    context.ForEachSource("fonts", ".txt", [&](const SourceFile& source) {
        for (const WordLine& line : source.ReadWordLines())
        {
            if (line.Words.size() < 2)
                throw ContentError(line.Where, "expected an asset's path and its contents");
            context.Emit(kBuiltInBundle, "L10N/FontAsset/" + line.Words.front(),
                         Strings::Join({line.Words.begin() + 1, line.Words.end()}, " "), line.Where);
        }
    });
}

const PackStep kStep("fonts", PackPhase::Produce, PackFonts);
} // namespace
