#include "tests/fuzz/BundleAssets.h"

#include "core/data/GameTables.h"
#include "core/data/TableAsset.h"
#include "core/data/WordFilter.h"
#include "core/text/StringTable.h"
#include "engine/anim/ClipSet.h"
#include "engine/audio/SoundClip.h"
#include "engine/gfx/Model.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/PackedContent.h"
#include "engine/scene/Template.h"
#include "engine/text/Font.h"
#include "engine/text/Lettering.h"

namespace
{
template <class T>
void LoadAll(Package& package)
{
    for (const std::string& name : package.Names<T>())
    {
        try
        {
            const std::shared_ptr<T> asset = package.Load<T>(name);
            if constexpr (std::is_same_v<T, Template>)
            {
                if (!asset->NeedsArguments())
                    asset->Prototype();
            }
            // A picture is decoded only when first needed: a hit test asks for its pixels.
            if constexpr (std::is_same_v<T, Texture>)
            {
                if (asset)
                    asset->AlphaAt(0, 0);
            }
        }
        catch (const AssetError&)
        {
        }
    }
}

// A table is installed into a set of its own, as the game does before it swaps the sets. Any error is reported as the
// bundle's.
void InstallTables(const Package& package)
{
    for (const std::string& path : package.Paths())
    {
        const std::filesystem::path file(path);
        const TableAsset* table = TableAsset::Find(file.stem().string());
        if (file.extension() != ".table" || !table)
            continue;
        GameTables tables;
        try
        {
            table->Install(package.Read(path).value(), tables);
        }
        catch (const std::exception&)
        {
        }
    }
}

// SVG pictures are left out, as they take long to draw.
constexpr std::string_view kExtensions[] = {".xml", ".font", ".lettering", ".sprite", ".clips", ".strings", ".words",
                                            ".glb", ".png",  ".wav",       ".webp",   ".ogg",   ".pixels"};
} // namespace

void LoadEveryAsset(Package& package)
{
    // What a template refers to comes from the game's other packages.
    [[maybe_unused]] static const bool sContentOpened = [] {
        PackedContent::Installed().OpenAll();
        return true;
    }();
    for (const std::string& path : package.Paths())
        package.Read(path);
    LoadAll<Template>(package);
    LoadAll<Font>(package);
    LoadAll<Lettering>(package);
    LoadAll<Sprite>(package);
    LoadAll<ClipSet>(package);
    LoadAll<StringTable>(package);
    LoadAll<WordFilter>(package);
    LoadAll<Model>(package);
    LoadAll<Texture>(package);
    LoadAll<SoundClip>(package);
    InstallTables(package);
}

std::span<const std::string_view> BundleExtensions()
{
    return kExtensions;
}
