#pragma once

#include "core/state/ItemData.h"
#include "engine/scene/Object.h"

class Label;

// One property of an item: its text, stars for its level and, after a change, what it has become.
class ItemPropertySlot : public Component
{
public:
    using Type = Enumerations::ItemPropertyType;
    using Lines = std::vector<Ref<ItemPropertySlot>>;

    // The colour of a failed result; it greys the stars too.
    static constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

    static void Describe(Members<ItemPropertySlot>& m);

    // Each line shows the item's property at its own index; one without a property hides.
    static void ShowProperties(const Lines& lines, ItemData& item);
    // The lines show the item's tier-four properties, one after another; the rest hide.
    static void ShowT4Properties(const Lines& lines, const ItemData& item);

    // Also drops the change mark.
    void Setup(Type type, float value, int level);
    void SetUpEnchantText(int textId);
    void SetEmpty();
    void SetPropertyText(std::string text);
    // Each pair is before and after. The change mark shows only if something differs.
    void SetupChangeOption(std::array<Type, 2> types, std::array<float, 2> values, std::array<int, 2> levels);
    void SetChangeOptionDisable();
    void SetColorOption(Color color);

private:
    void ShowStars(int level);
    void ShowPlainText(std::string text);

    // Its parent is the group that shows or hides.
    Ref<Object> mGradeStarRoot;
    Ref<Label> mPropertyText;
    Ref<Label> mChangeText;
    Ref<Object> mObj_ChangeOption;
};
