/*
 * Colours a button's plate from a small table and sets its least size. SetButtonType keeps the
 * type and OnEnable applies the kept type again, so a look set through SetStatutColor alone lasts
 * until the next enabling.
 */
#include "ui/widgets/BackColorStatus.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

REGISTER_COMPONENT(BackColorStatus);

namespace
{
using enum BackColorStatus::eButtonType;

constexpr Color kUnderYellow = Color::FromBytes(0x1C, 0x11, 0x00).WithAlpha(0.55f);
constexpr Color kUnderGreen = Color::FromBytes(0x00, 0x0A, 0x1B).WithAlpha(0.55f);
constexpr float kMinHeight = 28;

constexpr struct
{
    BackColorStatus::eButtonType Type;
    Color Tint;
    float MinWidth;
} kPlates[] = {{Free_Yellow, kUnderYellow, 132},
               {Free_Green, kUnderGreen, 132},
               {noFree_Yellow, kUnderYellow, 102},
               {noFree_Green, kUnderGreen, 91}};
} // namespace

void BackColorStatus::Describe(Members<BackColorStatus>& m)
{
    m.Base<UiComponent>().Optional(NAMED(mType)).Optional(NAMED(mCol));
}

void BackColorStatus::SetStatutColor(eButtonType type)
{
    // None has no row in the table, so just the colour changes and the least size stays.
    if (type == None)
        Get<Image>()->SetColor(mCol);
    for (const auto& plate : kPlates)
    {
        if (plate.Type != type)
            continue;
        Get<Image>()->SetColor(plate.Tint);
        GetRect().SetMinSize({plate.MinWidth, kMinHeight});
    }
}
