/*
 * Paints a button, the tabs of a group or an image in colours read from a scheme component.
 * Nothing happens until SetupColor is called; it picks the target by `mColorType` and passes
 * buttons and tabs through Paint.
 */
#include "ui/widgets/ColorChangeHelper.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/controls/TabGroup.h"

REGISTER_COMPONENT(GraphicColorScheme);
REGISTER_COMPONENT(ColorChangeHelper);

namespace
{
void Paint(const Ref<Selectable>& control, Color color, const StateColors& states)
{
    if (!control)
        return;
    // A control without an image still gets its state colours.
    if (const Ref<Image> face = control->GetInChildren<Image>(true))
        face->SetColor(color);
    control->Colors = states;
}
} // namespace

void GraphicColorScheme::Describe(Members<GraphicColorScheme>& m)
{
    m.Optional(NAMED(ButtonColor)).Optional(NAMED(ButtonColorBlock));
    m.Optional(NAMED(TabColor)).Optional(NAMED(TabColorBlock)).Optional(NAMED(ImageColor));
}

void ColorChangeHelper::Describe(Members<ColorChangeHelper>& m)
{
    m.Optional(NAMED(mColorType)).Field(NAMED(mColorScheme)).Action(NAMED(SetupColor));
}

void ColorChangeHelper::SetupColor()
{
    // The scheme must be set even for the type None, as it is dereferenced before the type is
    // looked at.
    const GraphicColorScheme& scheme = *mColorScheme;
    if (mColorType == ColorType::Image)
        Get<Image>()->SetColor(scheme.ImageColor);
    else if (mColorType == ColorType::Button)
        Paint(Get<Button>(), scheme.ButtonColor, scheme.ButtonColorBlock);
    else if (mColorType == ColorType::Tab)
    {
        const TabGroup& tabs = *Get<TabGroup>();
        for (int index = 0; index < tabs.ToggleCount(); ++index)
            Paint(tabs[index], scheme.TabColor, scheme.TabColorBlock);
    }
}
