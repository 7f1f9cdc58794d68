#include "core/data/LanguageBundles.h"
#include "tools/packer/PackStep.h"
#include "tools/packer/XmlSource.h"
#include "tools/packer/art/Pictures.h"
#include "tools/packer/art/Svg.h"

#include <iterator>
#include <sstream>

namespace
{
std::array<float, 4> ReadBorder(const SourceFile& source, const pugi::xml_attribute& attribute)
{
    if (!attribute)
        return {};

    std::istringstream stream(attribute.value());
    const std::vector<float> edges(std::istream_iterator<float>(stream), {});
    if (stream.eof() && edges.size() == 1)
        return {edges[0], edges[0], edges[0], edges[0]};
    if (stream.eof() && edges.size() == 4)
        return {edges[0], edges[1], edges[2], edges[3]};
    throw ContentError(source.At(), "data-border takes one number, or four: left top right bottom");
}

// A downloaded picture with text in a language other than English, `NAME_CODE` beside its `NAME_EN`, goes to that
// language's bundle, so that a player downloads only the pictures of the language played. Built-in, shipped and loose
// pictures stay where their folder says, and so does a name that merely ends like a language's code.
Destination WithLanguage(const PackContext& context, const SourceFile& source)
{
    const std::string stem = source.Stem();
    const std::optional<SupportedLanguage> language = LanguageBundles::OfPicture(stem);
    const auto isDownloaded = [&](const std::string& bundle) {
        return bundle != kBuiltInBundle && bundle != kWebBundle && !context.IsPackaged(bundle);
    };
    Destination target = source.Target;
    if (!language || *language == SupportedLanguage::EN || target.Bundles.empty() ||
        !std::ranges::all_of(target.Bundles, isDownloaded))
        return target;
    const std::string english = stem.substr(0, stem.rfind('_')) + "_EN" + source.Extension();
    if (std::filesystem::exists(source.FullPath.parent_path() / english))
        target.Bundles = {LanguageBundles::Of(*language)};
    return target;
}

void PackDrawings(PackContext& context)
{
    context.ForEachSource("art", ".svg", [&](const SourceFile& source) {
        const std::string text = source.Read();
        const pugi::xml_document document = XmlSource::Parse(source, text);
        const pugi::xml_node root = document.document_element();

        Picture picture{.Density = root.attribute("data-density").as_float(kDefaultDensity),
                        .Border = ReadBorder(source, root.attribute("data-border"))};
        picture.Png = context.Cached("art", {Bitmap::kPngEncoding, text},
                                     [&] { return Svg::Draw(text, picture.Density).EncodePng(); });
        const Destination target = WithLanguage(context, source);
        Pictures::Emit(context, target, source.Stem(), picture, source.At());
        std::istringstream aliases(root.attribute("data-aliases").value());
        for (std::string alias; aliases >> alias;)
            Pictures::Emit(context, target, alias, picture, source.At());
    });
}

const PackStep kStep("drawings", PackPhase::Produce, PackDrawings);
} // namespace
