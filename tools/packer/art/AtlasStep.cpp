#include "engine/gfx/Bitmap.h"
#include "tools/packer/PackStep.h"
#include "tools/packer/art/Pictures.h"

#include <algorithm>

#include <fmt/format.h>

namespace
{
constexpr int kPageSide = 2048;
constexpr int kLargestMember = 320;
// Each member's edge pixels are repeated this far outwards, so that filtering never reaches a neighbour.
constexpr int kMargin = 4;
// Bundles of one picture for each soul, skill, item, nation or clan emblem, of which a screen shows a few at a time: on
// an atlas, a battle that shows five faces would hold them all, and a window that shows two of a soul's items or the
// player's flag would decode every item or flag first. Their sprites keep textures of their own.
constexpr std::string_view kShownFewAtATime[] = {"face_box",           "face_box_fantasy", "face_round",
                                                 "face_round_fantasy", "skillicons",       "equipment",
                                                 "consumable",         "nation",           "clan"};

struct Member
{
    std::string Path;
    SpriteEntry Sprite;
    std::string_view Png;
};

struct Page
{
    std::string Bundle;
    std::string Name;
    std::vector<Member> Members;
    int Width = 0;
    int Height = 0;
};

// Tallest first, which keeps the rows of a page full.
std::vector<Member> SmallSprites(const PackedBundle& bundle)
{
    std::vector<Member> members;
    for (const auto& [path, file] : bundle)
    {
        if (!path.ends_with(".sprite"))
            continue;
        const SpriteEntry sprite = SpriteEntry::Parse(file.Bytes);
        if (std::max(sprite.Width, sprite.Height) <= kLargestMember)
            members.push_back({path, sprite, bundle.at(sprite.Texture + ".png").Bytes});
    }
    std::ranges::stable_sort(members, std::greater(), [](const Member& member) { return member.Sprite.Height; });
    return members;
}

std::vector<Page> Arrange(const std::string& bundle, std::vector<Member> members)
{
    std::vector<Page> pages;
    int left = 0;
    int top = 0;
    for (Member& member : members)
    {
        const int width = member.Sprite.Width + 2 * kMargin;
        const int height = member.Sprite.Height + 2 * kMargin;
        if (left + width > kPageSide)
        {
            left = 0;
            top = pages.back().Height;
        }
        if (pages.empty() || top + height > kPageSide)
        {
            pages.push_back({.Bundle = bundle, .Name = fmt::format("atlas/{}-{}", bundle, pages.size())});
            left = top = 0;
        }

        Page& page = pages.back();
        member.Sprite.Left = left + kMargin;
        member.Sprite.Top = top + kMargin;
        member.Sprite.Texture = page.Name;
        page.Members.push_back(std::move(member));
        left += width;
        page.Width = std::max(page.Width, left);
        page.Height = std::max(page.Height, top + height);
    }
    return pages;
}

Bitmap Draw(const Page& page)
{
    Bitmap atlas(page.Width, page.Height);
    for (const auto& [path, sprite, png] : page.Members)
    {
        const Bitmap picture = Bitmap::Decode(png, path);
        for (int y = -kMargin; y < sprite.Height + kMargin; ++y)
            for (int x = -kMargin; x < sprite.Width + kMargin; ++x)
                atlas.At(sprite.Left + x, sprite.Top + y) =
                    picture.At(std::clamp(x, 0, sprite.Width - 1), std::clamp(y, 0, sprite.Height - 1));
    }
    return atlas;
}

// Gathers each bundle's small sprites on shared textures. Their own textures stay, for raw images to load.
void PackAtlases(PackContext& context)
{
    std::vector<Page> pages;
    for (const auto& [name, bundle] : context.Bundles())
        if (std::vector<Member> members = SmallSprites(bundle);
            members.size() > 1 && std::ranges::find(kShownFewAtATime, name) == std::end(kShownFewAtATime))
            std::ranges::move(Arrange(name, std::move(members)), std::back_inserter(pages));

    context.InParallel(pages.size(), [&](size_t index) {
        const Page& page = pages[index];
        std::vector<std::string_view> inputs{Bitmap::kPngEncoding};
        for (const Member& member : page.Members)
        {
            inputs.push_back(member.Png);
            context.Rewrite(page.Bundle, member.Path, member.Sprite.Text());
        }
        std::string png = context.Cached("art", inputs, [&] { return Draw(page).EncodePng(); });
        context.Emit(page.Bundle, page.Name + ".png", std::move(png), {page.Name});
    });
}

const PackStep kStep("atlases", PackPhase::Assemble, PackAtlases);
} // namespace
