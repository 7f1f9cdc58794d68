/*
 * Reads icon lists and draws each entry as a glyph centred on an optional backing. The pack step
 * parses all lists and attaches the SVG shapes first, then draws in parallel through the cache and
 * emits each PNG under its list's target. The other entry point, for callers that want bitmaps,
 * shares the parsing and drawing but uses one given side, no cache and no threads. Mistakes met
 * while drawing are rethrown as ContentErrors that carry the icon's line.
 */
#include "tools/packer/PackStep.h"
#include "tools/packer/art/Glyphs.h"
#include "tools/packer/art/Icons.h"
#include "tools/packer/art/Pictures.h"
#include "tools/packer/art/Svg.h"

#include <charconv>
#include <span>

#include <fmt/format.h>

namespace
{
constexpr std::string_view kSymbolPrefix = "mdi:";
constexpr std::string_view kTextPrefix = "text:";
constexpr std::string_view kShapePrefix = "svg:";
constexpr int kLargestSize = 1024;
// Leaves room for the backing's edge around the glyph.
constexpr int kGlyphPercentOnBacking = 68;

// One line of an icon list; content/README.md describes the options.
struct Icon
{
    // Points into the caller's vector of lists, which must outlive the icon and must not be
    // resized meanwhile.
    const SourceFile* List = nullptr;
    SourceLine Where;
    std::string Name;
    std::string Glyph;
    // These keys are the complete set: SetOptions refuses others, so `at` with one of them cannot
    // throw. An empty value means that the option is off.
    std::map<std::string, std::string> Options{
        {"size", "48"}, {"tint", ""}, {"back", ""}, {"rim", ""}, {"shape", "rounded"}};
    // The SVG elements of an svg: glyph.
    std::string Shape;
};

// Splits each word at its first equals sign and overwrites the old value, so the last of two equal
// options wins and "tint=" clears a default. Values are not checked here but when the icon is
// drawn.
void SetOptions(Icon& icon, std::span<const std::string> words, const SourceLine& where)
{
    for (const std::string& word : words)
    {
        const size_t equals = word.find('=');
        // Without an equals sign this looks up the whole word, so "tint" alone is found; the test
        // for npos below still refuses it.
        const auto option = icon.Options.find(word.substr(0, equals));
        if (equals == std::string::npos || option == icon.Options.end())
            throw ContentError(where, fmt::format("\"{}\" is none of size=, tint=, back=, rim= and shape=", word));
        option->second = word.substr(equals + 1);
    }
}

// Appends the list's icons in the order of their lines.
void ReadList(const SourceFile& list, std::vector<Icon>& icons)
{
    // Starts afresh for each list, so defaults do not carry over from one list to the next.
    Icon defaults{.List = &list};
    for (const auto& [where, words] : list.ReadWordLines())
    {
        if (words[0] == "defaults")
        {
            // Changes just the options it names, and just for the lines that follow: icons already
            // read hold their own copy.
            SetOptions(defaults, std::span(words).subspan(1), where);
            continue;
        }
        if (words.size() < 2)
            throw ContentError(where, "expected a name, then an emoji, mdi:NAME, svg:NAME, text:TEXT or none");

        // Copies the defaults as they stand now; the line's own options then go over them.
        Icon& icon = icons.emplace_back(Icon{&list, where, words[0], words[1], defaults.Options});
        SetOptions(icon, std::span(words).subspan(2), where);
    }
}

// Gives a number only if the whole text is one: "48px" stops at the p and is refused, as are an
// empty text and a number too large for the type.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text, int base)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

// Requires all six digits, so "#ffcc66" gives 0xffcc66 while the short form "#fc6" is refused.
unsigned ParseRgb(std::string_view text)
{
    const auto rgb = text.size() == 7 && text[0] == '#' ? ParseWhole<unsigned>(text.substr(1), 16) : std::nullopt;
    if (!rgb)
        throw std::runtime_error(fmt::format("\"{}\" is not a colour like #ffcc66", text));
    return *rgb;
}

// Multiplies, so white takes the tint exactly, black stays black and shading survives. A channel
// of 128 under a tint of 204 gives 128 * 204 / 255 = 102. Alpha is kept.
void Tint(Bitmap& bitmap, unsigned rgb)
{
    const auto scale = [&](std::uint8_t value, int shift) {
        return static_cast<std::uint8_t>(value * (rgb >> shift & 0xFF) / 0xFF);
    };
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
        {
            Pixel& pixel = bitmap.At(x, y);
            pixel = {scale(pixel.R, 16), scale(pixel.G, 8), scale(pixel.B, 0), pixel.A};
        }
}

// `shapes` are SVG elements on a square of 100 units.
Bitmap DrawShapes(std::string_view shapes, int side)
{
    return Svg::Draw(fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" )"
                                 R"(viewBox="0 0 100 100">{1}</svg>)",
                                 side, shapes),
                     1);
}

// `colours` is one colour, or the top and the bottom one with a comma between them.
std::string Gradient(std::string_view id, std::string_view colours)
{
    // Without a comma this is npos, so the first substr takes the whole text and both stops get
    // the same colour. Colours are parsed and printed again, so a malformed one throws here and
    // does not reach the SVG.
    const size_t comma = colours.find(',');
    const unsigned top = ParseRgb(colours.substr(0, comma));
    const unsigned bottom = comma == std::string_view::npos ? top : ParseRgb(colours.substr(comma + 1));
    return fmt::format(R"(<linearGradient id="{}" x2="0" y2="1"><stop stop-color="#{:06x}"/>)"
                       R"(<stop offset="1" stop-color="#{:06x}"/></linearGradient>)",
                       id, top, bottom);
}

// Draws on the 100-unit square, whatever the side. With neither back nor rim the result is a
// transparent picture, but the shape's name is still checked.
Bitmap DrawBacking(const Icon& icon, int side)
{
    static const std::map<std::string, int> sCornerRadii{{"square", 0}, {"rounded", 18}, {"circle", 50}};
    const auto radius = sCornerRadii.find(icon.Options.at("shape"));
    if (radius == sCornerRadii.end())
        throw std::runtime_error("shape is square, rounded or circle");

    // The stroke, 4 wide, is centred 2 units inside, so it covers units 0 to 4 and touches the
    // border. Its radius is 2 less for the same reason: 18 becomes 16, and the circle's 50 becomes
    // 48, half of the 96. The element is left open for each use to add its own stroke.
    const std::string edge = fmt::format(R"(<rect x="2" y="2" width="96" height="96" rx="{}" fill="none" )"
                                         R"(stroke-width="4")",
                                         std::max(0, radius->second - 2));
    std::string shapes;
    // The raw string has a delimiter of its own because the bracket and quote after url(#back)
    // would end a plain one.
    if (const std::string& back = icon.Options.at("back"); !back.empty())
        shapes += Gradient("back", back) +
                  fmt::format(R"svg(<rect width="100" height="100" rx="{}" fill="url(#back)"/>)svg", radius->second) +
                  edge + R"( stroke="#fff" stroke-opacity=".22"/>)";
    // Comes after the backing, so the rim covers the faint white edge that was drawn at the same
    // place.
    if (const std::string& rim = icon.Options.at("rim"); !rim.empty())
        shapes += Gradient("rim", rim) + edge + R"svg( stroke="url(#rim)"/>)svg";
    return DrawShapes(shapes, side);
}

// A few white letters with a dark outline, as large as fits.
Bitmap DrawLetters(std::string_view text, int side)
{
    // One letter gets the full 100, two get 67.5 and three get 45. The length counts bytes, so a
    // letter of two bytes in UTF-8 takes the room of two.
    const float height = std::min(100.f, 135.f / static_cast<float>(std::max<size_t>(1, text.size())));
    // The baseline lies 0.36 of the height below the middle, which centres capitals: 66.2 for
    // three letters. CDATA lets the text hold characters such as an ampersand unescaped.
    return DrawShapes(fmt::format(R"(<text x="50" y="{}" font-size="{}" font-family="Lato" font-weight="900" )"
                                  R"(text-anchor="middle" fill="#fff" stroke="#141a2b" stroke-width="9" )"
                                  R"(stroke-linejoin="round" paint-order="stroke"><![CDATA[{}]]></text>)",
                                  50 + height * 0.36f, height, text),
                      side);
}

// The tint fills whatever names no colour of its own. Every line is dark, the whole drawing gets a thick dark edge, and
// a light from above shades it. A drawing may use the classes "hi" (a highlight), "dk" (a shadow) and "ln" (a line).
Bitmap DrawOutlined(const Icon& icon, int side)
{
    // An empty tint means white. The tint becomes the SVG's current colour, so Draw must not apply
    // it again to the finished bitmap.
    const std::string& tint = icon.Options.at("tint");
    // The edge is the drawing's alpha widened by 3 units, coloured dark and laid underneath. The
    // mask reuses the drawing, turned white with its alpha kept, so that the light falls on the
    // drawing and not on the edge or the space around it. Braces of the style sheet are doubled
    // for fmt.
    return DrawShapes(
        fmt::format(
            R"svg(<defs><filter id="edge" x="-.2" y="-.2" width="1.4" height="1.4">)svg"
            R"svg(<feMorphology in="SourceAlpha" operator="dilate" radius="3"/><feColorMatrix type="matrix" )svg"
            R"svg(values="0 0 0 0 .11  0 0 0 0 .094  0 0 0 0 .19  0 0 0 1 0"/>)svg"
            R"svg(<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>)svg"
            R"svg(<filter id="white"><feColorMatrix type="matrix" values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  0 0 0 1 0"/>)svg"
            R"svg(</filter><linearGradient id="light" x2="0" y2="1"><stop stop-color="#fff" stop-opacity=".42"/>)svg"
            R"svg(<stop offset=".42" stop-color="#fff" stop-opacity="0"/><stop offset=".58" stop-opacity="0"/>)svg"
            R"svg(<stop offset="1" stop-opacity=".32"/></linearGradient><mask id="inside" maskUnits="userSpaceOnUse" )svg"
            R"svg(x="0" y="0" width="100" height="100"><use href="#art" filter="url(#white)"/></mask></defs>)svg"
            R"svg(<style>.hi{{fill:#fff;fill-opacity:.6;stroke:none}} .dk{{fill:#000;fill-opacity:.22;stroke:none}} )svg"
            R"svg(.ln{{fill:none}}</style>)svg"
            R"svg(<g filter="url(#edge)"><g id="art" color="#{:06x}" fill="currentColor" stroke="#1c1830" )svg"
            R"svg(stroke-width="2.5" stroke-linejoin="round" stroke-linecap="round">{}</g></g>)svg"
            R"svg(<rect width="100" height="100" fill="url(#light)" mask="url(#inside)"/>)svg",
            ParseRgb(tint.empty() ? "#ffffff" : tint), icon.Shape),
        side);
}

// Whatever has no known prefix is tried as an emoji, so a misspelt prefix fails with the message
// of Glyphs::Emoji. Icons with shape text go to DrawOutlined instead.
Bitmap DrawGlyph(const std::string& glyph, int side)
{
    if (glyph == "none")
        return {};
    if (glyph.starts_with(kSymbolPrefix))
        return Glyphs::Symbol(glyph.substr(kSymbolPrefix.size()), side);
    if (glyph.starts_with(kTextPrefix))
        return DrawLetters(glyph.substr(kTextPrefix.size()), side);
    return Glyphs::Emoji(glyph, side);
}

// Turns canvas units into pixels: size 48 at density 2 gives 96. Text that is no number becomes 0
// and fails the range check with the same message.
int SideOf(const Icon& icon)
{
    const int size = ParseWhole<int>(icon.Options.at("size"), 10).value_or(0);
    if (size < 1 || size > kLargestSize)
        throw std::runtime_error(fmt::format("size is a whole number from 1 to {}", kLargestSize));
    return size * static_cast<int>(kDefaultDensity);
}

// With a backing at side 96 the glyph gets 96 * 68 / 100 = 65 pixels and starts at (96 - 65) / 2 =
// 15. The offsets use the glyph's real size, as an emoji may be narrower or lower than its square.
Bitmap Draw(const Icon& icon, int side)
{
    const bool isBare = icon.Options.at("back").empty() && icon.Options.at("rim").empty();
    const int glyphSide = isBare ? side : side * kGlyphPercentOnBacking / 100;
    Bitmap glyph = icon.Shape.empty() ? DrawGlyph(icon.Glyph, glyphSide) : DrawOutlined(icon, glyphSide);
    if (const std::string& tint = icon.Options.at("tint"); !tint.empty() && icon.Shape.empty())
        Tint(glyph, ParseRgb(tint));

    Bitmap picture = DrawBacking(icon, side);
    picture.Overlay(glyph, (side - glyph.Width()) / 2, (side - glyph.Height()) / 2);
    return picture;
}

// The try block spans the function so that errors from parsing options, drawing and encoding all
// get the icon's line.
std::string DrawPng(PackContext& context, const Icon& icon)
try
{
    // Whatever content shapes the picture must be listed here, or an edit would find the old
    // result in the cache. The map keeps its keys sorted, so each option's value has a fixed
    // place. The name is left out, as it does not change the picture.
    std::vector<std::string_view> inputs{Bitmap::kPngEncoding, icon.Glyph, icon.Shape};
    for (const auto& [option, value] : icon.Options)
        inputs.push_back(value);
    return context.Cached("art", inputs, [&] { return Draw(icon, SideOf(icon)).EncodePng(); });
}
catch (const std::runtime_error& error)
{
    throw ContentError(icon.Where, error.what());
}

// Copies the drawing's text into the icon, so the shape files need not outlive this call, and the
// text itself can be part of the cache key.
void ReadShape(const std::vector<SourceFile>& shapes, Icon& icon)
{
    const std::string name = icon.Glyph.substr(kShapePrefix.size());
    const auto shape = std::ranges::find(shapes, name, &SourceFile::Stem);
    if (shape == shapes.end())
        throw ContentError(icon.Where, fmt::format("there is no {}.shape", name));
    icon.Shape = shape->Read();
}

// The icons keep pointers into `lists`, so pass a vector that outlives them.
std::vector<Icon> ReadIcons(const std::vector<SourceFile>& lists, const std::vector<SourceFile>& shapes)
{
    std::vector<Icon> icons;
    for (const SourceFile& list : lists)
        ReadList(list, icons);
    for (Icon& icon : icons)
        if (icon.Glyph.starts_with(kShapePrefix))
            ReadShape(shapes, icon);
    return icons;
}

void PackIcons(PackContext& context)
{
    // Needs a name of its own: a temporary would be gone before the icons' List pointers are used
    // below.
    const std::vector<SourceFile> lists = context.Sources("art", ".icons");
    const std::vector<Icon> icons = ReadIcons(lists, context.Sources("art", ".shape"));

    // Threads share the icons as constants. The emitted picture keeps the default density, by
    // which SideOf multiplied, so the sprite measures the listed size in canvas units.
    context.InParallel(icons.size(), [&](size_t index) {
        const Icon& icon = icons[index];
        Pictures::Emit(context, icon.List->Target, icon.Name, {.Png = DrawPng(context, icon)}, icon.Where);
    });
}

const PackStep kStep("icons", PackPhase::Produce, PackIcons);
} // namespace

// Ignores the size option, even an invalid one, because SideOf is not called.
std::vector<Icons::Drawing> Icons::DrawAll(const std::vector<SourceFile>& lists, const std::vector<SourceFile>& shapes,
                                           int side)
{
    std::vector<Drawing> drawings;
    for (const Icon& icon : ReadIcons(lists, shapes))
        try
        {
            drawings.push_back({icon.List->Stem(), icon.Name, icon.Glyph, Draw(icon, side)});
        }
        catch (const std::runtime_error& error)
        {
            throw ContentError(icon.Where, error.what());
        }
    return drawings;
}
