#include "tools/packer/PackContext.h"
#include "tools/packer/PackStep.h"
#include "tools/packer/XmlSource.h"

namespace
{
// Templates, scenes, clips, pages and word lists are loaded as they are written.
void CopyDocuments(PackContext& context)
{
    for (const std::string_view folder : {"templates", "scenes", "clips", "pages", "words"})
        context.ForEachSource(folder, "", [&](const SourceFile& source) {
            const std::string text = source.Read();
            if (source.Extension() == ".xml")
                XmlSource::Parse(source, text);
            context.Emit(source.Target, source.FullPath.filename().string(), text, source.At());
        });
}

const PackStep kStep("documents", PackPhase::Produce, CopyDocuments);
} // namespace
