/*
 * Shows item properties as lines of text with stars, either at the item's own indices or with the
 * tier-four ones packed together. A line can also carry a change mark beside its old text. Lines
 * are reused between items, so filling one or turning it into plain text first drops the mark.
 */
#include "items/widgets/ItemPropertySlot.h"

#include "core/state/DataManager.h"
#include "core/text/StringTable.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"

using DescriptionStringHelper::BuildPropertyString;
using namespace OptionalParts;

REGISTER_COMPONENT(ItemPropertySlot);

void ItemPropertySlot::Describe(Members<ItemPropertySlot>& m)
{
    m.Optional(NAMED(mGradeStarRoot)).Field(NAMED(mPropertyText));
    m.Optional(NAMED(mChangeText)).Optional(NAMED(mObj_ChangeOption));
}

// The item is not const because reading a property's value can change its level.
void ItemPropertySlot::ShowProperties(const Lines& lines, ItemData& item)
{
    for (size_t index = 0; index < lines.size(); ++index)
    {
        // An empty place hides its own line and does not move later properties up.
        const bool isFilled = index < item.Properties.size() && item.Properties[index].Type != Type::None;
        Show(lines[index], isFilled);
        if (!isFilled)
            continue;
        ItemData::Property& property = item.Properties[index];
        if (DataManager::IsT4Property(property.Type))
        {
            lines[index]->Setup(property.Type, property.ValueT4(), property.LevelT4());
            continue;
        }
        // Read in a statement of its own: C++ does not fix the order of arguments, so the call
        // below could otherwise pass the level from before it was lowered.
        const float value = property.Value(); // May lower the level.
        lines[index]->Setup(property.Type, value, property.Level);
    }
}

void ItemPropertySlot::ShowT4Properties(const Lines& lines, const ItemData& item)
{
    size_t used = 0;
    for (const ItemData::Property& property : item.Properties)
    {
        if (used < lines.size() && DataManager::IsT4Property(property.Type))
            lines[used++]->Setup(property.Type, property.ValueT4(), property.LevelT4());
    }
    for (size_t index = 0; index < lines.size(); ++index)
        Show(lines[index], index < used);
}

void ItemPropertySlot::Setup(Type type, float value, int level)
{
    SetChangeOptionDisable();
    SetPropertyText(BuildPropertyString(type, value));
    ShowStars(level);
}

void ItemPropertySlot::SetUpEnchantText(int textId)
{
    ShowPlainText(StringTable::GetString(textId));
}

void ItemPropertySlot::SetEmpty()
{
    ShowPlainText("");
}

void ItemPropertySlot::SetPropertyText(std::string text)
{
    mPropertyText->SetText(std::move(text));
}

void ItemPropertySlot::SetupChangeOption(std::array<Type, 2> types, std::array<float, 2> values,
                                         std::array<int, 2> levels)
{
    // Compares exactly, so a new level alone is enough to show the mark.
    const bool differs = types[0] != types[1] || values[0] != values[1] || levels[0] != levels[1];
    Show(mObj_ChangeOption, differs);
    if (!differs)
        return;
    // The old text stays in the main label and the new one goes beside it, but there is one row of
    // stars, which takes the new level.
    SetText(mChangeText, BuildPropertyString(types[1], values[1]));
    ShowStars(levels[1]);
}

void ItemPropertySlot::SetChangeOptionDisable()
{
    Show(mObj_ChangeOption, false);
}

void ItemPropertySlot::SetColorOption(Color color)
{
    mPropertyText->SetColor(color);
    if (!mGradeStarRoot)
        return;
    // Stars never take the text's colour: grey greys them, and another colour turns them white
    // again, undoing an earlier grey.
    for (const Ref<Object>& star : mGradeStarRoot->Children())
        SetColor(star->Get<Image>(), color == kGrey ? kGrey : Color::White());
}

void ItemPropertySlot::ShowStars(int level)
{
    // Plain text hides the whole group, so it must be shown again before the stars are set.
    ShowParent(mGradeStarRoot, true);
    if (mGradeStarRoot)
        InterfaceUtility::EnableChildObjects(*mGradeStarRoot, level);
}

void ItemPropertySlot::ShowPlainText(std::string text)
{
    SetChangeOptionDisable();
    SetPropertyText(std::move(text));
    ShowParent(mGradeStarRoot, false);
}
