/*
 * Finds out whether the things that table rows mention exist, be it as rows, as text ids or as
 * packed files. `Problem` deals with the kinds that lead to a table row and leaves the others to
 * `Exists`, which mostly looks for a file with a fitting extension. The text ids are read once, on
 * construction, so the English strings must be packed by then.
 */
#include "tools/packer/tables/ReferenceCheck.h"

#include "core/data/GameTables.h"
#include "core/data/TableAsset.h"
#include "core/data/records/References.h"
#include "engine/runtime/Strings.h"
#include "tools/packer/PackContext.h"

namespace To = ProtoData::To;

namespace
{
// Rows name this bundle for the icons that are built into the application.
constexpr std::string_view kSystemIcons = "system";

// A packed string table is its language, its source, and then ids and texts in turn, all separated by zero bytes.
std::set<int> PackedStringIds(const PackContext& context)
{
    constexpr std::string_view kBundle = "stringtables";
    constexpr std::string_view kEnglish = "EN.strings";
    std::set<int> ids;
    // The lookups below are not checked again and rely on this. Without the file no text id is
    // known, so each mention of a text is a problem.
    if (!context.Has(kBundle, kEnglish))
        return ids;
    const auto fields = Strings::Split(context.Bundles().find(kBundle)->second.find(kEnglish)->second.Bytes, '\0');
    // The fields "EN", source, "7", "Hello", "9", "Bye" give the ids 7 and 9.
    for (size_t index = 2; index < fields.size(); index += 2)
        ids.insert(Strings::Parse<int>(fields[index]));
    return ids;
}

// No row has the id 0, so neither has a number that is out of range.
int IdOf(const std::string& text)
{
    return Strings::TryParse<int>(text).value_or(0);
}
} // namespace

ReferenceCheck::ReferenceCheck(const PackContext& context, const GameTables& tables)
    : mContext(context), mTables(tables), mStringIds(PackedStringIds(context))
{
}

// Returns nothing if all is well, otherwise the message. What `Scope` means depends on the kind: a
// table, a stage type, a reward type or a bundle.
std::optional<std::string> ReferenceCheck::Problem(const Mention& mention) const
{
    if (mention.Kind == To::kRow)
        return RowProblem(mention.Scope, mention.Value);
    if (mention.Kind == To::kStageMonster)
    {
        // Defence stages take their monsters from a table of their own, so the same id can be
        // right for one stage type and wrong for another.
        const bool isDefence = mention.Scope == EnumName(Enumerations::SubStageType::CHARDEFENSE);
        return RowProblem(isDefence ? "monster_cd" : "monster", mention.Value);
    }
    if (mention.Kind == To::kReward)
    {
        const auto type = ParseEnum<Enumerations::RewardType>(mention.Scope);
        if (type == Enumerations::RewardType::ITEM)
            return RowProblem("item", mention.Value);
        if (type == Enumerations::RewardType::CARD_PIECE)
            return RowProblem("character", mention.Value);
        // Other rewards are accepted without a look at their value.
        return std::nullopt;
    }
    if (Exists(mention))
        return std::nullopt;
    const std::string place = mention.Scope.empty() ? "" : fmt::format(" in the bundle \"{}\"", mention.Scope);
    return fmt::format("there is no {} {}{}", mention.Kind, mention.Value, place);
}

std::optional<std::string> ReferenceCheck::RowProblem(std::string_view table, const std::string& id) const
{
    const TableAsset* asset = TableAsset::Find(table);
    // An unknown table, or one that offers no `Contains`, is reported just like a missing row.
    if (asset && asset->Contains && asset->Contains(mTables, IdOf(id)))
        return std::nullopt;
    return fmt::format("there is no row {} in {}.csv", id, table);
}

bool ReferenceCheck::Exists(const Mention& mention) const
{
    const std::string& name = mention.Value;
    if (mention.Kind == To::kText)
        return mStringIds.contains(IdOf(name));
    // The mention does not say which of the two drop tables is meant, so a group in either will
    // do.
    if (mention.Kind == To::kDropGroup)
        return mTables.ItemDrops.HasGroup(IdOf(name)) || mTables.AdventureItemDrops.HasGroup(IdOf(name));
    if (mention.Kind == To::kStoryGroup)
        return mTables.Stories.GetGroupIdDictionary().contains(IdOf(name));
    if (mention.Kind == To::kSprite)
        return HasAsset(mention.Scope, name + ".sprite");
    if (mention.Kind == To::kPictures)
    {
        // The scope is a bundle followed by suffixes: "cards _a _b" with the value 12 needs both
        // 12_a.sprite and 12_b.sprite in "cards".
        const auto words = Strings::Split(mention.Scope, ' ');
        return std::all_of(words.begin() + 1, words.end(),
                           [&](const std::string& suffix) { return HasAsset(words[0], name + suffix + ".sprite"); });
    }
    // "NONE" is how a row says that it has no template.
    if (mention.Kind == To::kTemplate)
        return name == "NONE" || HasAsset(mention.Scope, name + ".xml");
    // Clips are sought under the name that the sound step emits, not the .ogg name that
    // `CompactSounds` gives some of them.
    if (mention.Kind == To::kClip)
        return HasAsset(mention.Scope, name + ".wav");

    // A model is a mesh or a template around one. Monsters are loaded by their name in lower case.
    const std::string model = mention.Scope == "monster" ? Strings::ToLower(name) : name;
    // Any kind not handled above ends up here and is taken for a model.
    return HasAsset(mention.Scope, model + ".glb") || HasAsset(mention.Scope, model + ".xml");
}

bool ReferenceCheck::HasAsset(std::string_view bundle, const std::string& path) const
{
    // Without a bundle, or with the one for system icons, there is no single place to look, so a
    // file in any bundle counts.
    return bundle.empty() || bundle == kSystemIcons ? mContext.HasAnywhere(path) : mContext.Has(bundle, path);
}
