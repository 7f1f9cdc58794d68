#include "engine/platform/BuildPaths.h"
#include "tools/packer/art/Icons.h"
#include "tools/packer/art/Svg.h"

#include <cstdlib>
#include <functional>
#include <set>

#include <fmt/format.h>
#include <gmock/gmock.h>

// The game's icons are drawings of its own. The country flags keep the emoji font's pictures, as a nation's flag must
// be exact; they are left out.
//
// With ICON_SHEET=FILE set, the test also lays every drawing out at 48 pixels, the size that most screens give them,
// with its name, on the panel colour, so that one picture shows them all: docs/icons.png is made so.
namespace
{
namespace fs = std::filesystem;

const std::set<std::string> kListsFromFonts = {"flags"};
constexpr Pixel kPanel{0x22, 0x2f, 0x50, 255};

std::vector<SourceFile> SourcesOf(std::string_view extension)
{
    const fs::path art = BuildPaths::Source() / "content/art";
    std::vector<SourceFile> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(art))
        if (entry.path().extension() == extension)
            files.push_back({entry.path(), "content/art/" + fs::relative(entry.path(), art).string(), {}});
    std::ranges::sort(files, {}, &SourceFile::Path);
    return files;
}

std::vector<Icons::Drawing> OwnDrawings(int side)
{
    std::vector<Icons::Drawing> drawings = Icons::DrawAll(SourcesOf(".icons"), SourcesOf(".shape"), side);
    std::erase_if(drawings, [](const Icons::Drawing& drawing) {
        return kListsFromFonts.contains(drawing.List) || drawing.Glyph == "none";
    });
    return drawings;
}

bool IsOurOwn(const Icons::Drawing& drawing)
{
    return drawing.Glyph.starts_with("svg:") || drawing.Glyph.starts_with("text:");
}

Bitmap Label(const std::string& text, int width)
{
    return Svg::Draw(fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="16">)"
                                 R"(<text x="{}" y="12" font-size="11" font-family="Lato" text-anchor="middle" )"
                                 R"(fill="#a9b7d6">{}</text></svg>)",
                                 width, width / 2, text),
                     1);
}

Bitmap Sheet(const std::vector<Icons::Drawing>& icons)
{
    constexpr int kColumns = 13, kCellWidth = 152, kCellHeight = 74, kMargin = 8;
    const int rows = static_cast<int>((icons.size() + kColumns - 1) / kColumns);
    Bitmap sheet(kColumns * kCellWidth + 2 * kMargin, rows * kCellHeight + 2 * kMargin, kPanel);
    for (size_t index = 0; index < icons.size(); ++index)
    {
        const int left = kMargin + static_cast<int>(index % kColumns) * kCellWidth;
        const int top = kMargin + static_cast<int>(index / kColumns) * kCellHeight;
        sheet.Overlay(icons[index].Picture, left + (kCellWidth - icons[index].Picture.Width()) / 2, top + 4);
        sheet.Overlay(Label(icons[index].Name, kCellWidth), left, top + 54);
    }
    return sheet;
}
} // namespace

TEST(IconSet, EveryIconIsADrawingOfOurOwnAndNoTwoLookAlike)
{
    const std::vector<Icons::Drawing> small = OwnDrawings(48);
    ASSERT_THAT(small, testing::Not(testing::IsEmpty()));

    // A thing may show the same picture in two lists, as a pass does in the shop and in the bag, but within a list
    // each picture stands for one thing.
    std::map<std::pair<std::string, std::string>, std::string> seen;
    for (const Icons::Drawing& drawing : small)
    {
        EXPECT_TRUE(IsOurOwn(drawing)) << drawing.Name << " is drawn from a font: " << drawing.Glyph;
        const auto [other, isNew] = seen.emplace(std::pair{drawing.List, drawing.Picture.EncodePng()}, drawing.Name);
        EXPECT_TRUE(isNew) << drawing.Name << " looks just like " << other->second;
    }

    if (const char* path = std::getenv("ICON_SHEET"))
    {
        std::vector<Icons::Drawing> shown = small;
        // Each picture once.
        std::set<std::string> pictures;
        const auto isShown = [&](const Icons::Drawing& drawing) {
            return IsOurOwn(drawing) && pictures.insert(drawing.Picture.EncodePng()).second;
        };
        std::erase_if(shown, std::not_fn(isShown));
        Sheet(shown).SavePng(BuildPaths::Source() / path);
    }
}
