/*
 * Reads theme files into named colours and styles, and looks them up for templates and code. Each
 * lookup asks Assets for the sheet again and holds it while it works, so no colour or style is
 * kept here between calls. FindColor also serves the text form of Color, which is how names work
 * in attributes.
 */
#include "engine/ui/Theme.h"

#include "engine/io/Assets.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/TemplateBuilder.h"

namespace
{
// A <Theme> of <Color name value/> and <Style name attributes/> elements.
struct ThemeSheet
{
    static constexpr std::string_view kExtensions[] = {".theme"};

    static std::shared_ptr<ThemeSheet> Decode(const AssetFile& file)
    {
        auto sheet = std::make_shared<ThemeSheet>();
        for (Markup::Element& entry : Markup::Parse(file.Bytes, file.SourcePath).Children)
        {
            const std::string name = entry.Require("name");
            // The name is taken out so that a style keeps only the attributes it sets on objects.
            entry.Remove("name");
            if (entry.Tag == "Style")
                sheet->Styles[name] = std::move(entry.Attributes);
            else if (entry.Tag == "Color" && entry.Require("value").starts_with('#'))
                sheet->Colors[name] = TextForm<Color>::Parse(entry.Require("value"));
            else
                entry.From.Fail("expected a Style, or a Color whose value is #rrggbb");
        }
        return sheet;
    }

    std::map<std::string, Color, std::less<>> Colors;
    std::map<std::string, std::vector<Markup::Attribute>, std::less<>> Styles;
};

std::shared_ptr<ThemeSheet> CurrentSheet()
{
    const std::shared_ptr<ThemeSheet> sheet = Assets::Find<ThemeSheet>("Default");
    // Without the asset an empty sheet stands in: FindColor then finds nothing, and ColorNamed and
    // ApplyStyle throw their usual errors.
    return sheet ? sheet : std::make_shared<ThemeSheet>();
}

// Exists for its initialiser, which registers FindColor when the program starts; the comma gives
// the constant a value.
[[maybe_unused]] const bool kNamesColors = (TextForm<Color>::SetNames(Theme::FindColor), true);
} // namespace

std::optional<Color> Theme::FindColor(std::string_view name)
{
    const std::shared_ptr<ThemeSheet> sheet = CurrentSheet();
    const auto found = sheet->Colors.find(name);
    return found == sheet->Colors.end() ? std::nullopt : std::optional(found->second);
}

Color Theme::ColorNamed(std::string_view name)
{
    if (const std::optional<Color> color = FindColor(name))
        return *color;
    throw std::invalid_argument(fmt::format("the theme has no colour \"{}\"", name));
}

void Theme::ApplyStyle(Object& object, std::string_view names)
{
    const std::shared_ptr<ThemeSheet> sheet = CurrentSheet();
    // Styles are applied from left to right, so a later one overrides an attribute set by an
    // earlier one. What was set before an error stays set.
    for (const std::string& name : Strings::SplitNonEmpty(names, " "))
    {
        const auto style = sheet->Styles.find(name);
        if (style == sheet->Styles.end())
            throw std::invalid_argument(fmt::format("the theme has no style \"{}\"", name));
        for (const Markup::Attribute& attribute : style->second)
            if (!SetAttribute(object, attribute.Name, attribute.Value))
                throw std::invalid_argument(fmt::format("the style \"{}\" sets \"{}\", which \"{}\" does not have",
                                                        name, attribute.Name, object.Name()));
    }
}
