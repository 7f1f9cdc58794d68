#pragma once

#include "engine/ui/Selectable.h"

// A set of colours for buttons, tabs and images. Keep one in a template of its own: `mColorScheme="template:Name"`.
class GraphicColorScheme : public Component
{
public:
    static void Describe(Members<GraphicColorScheme>& m);

    Color ButtonColor;
    StateColors ButtonColorBlock;
    Color TabColor;
    StateColors TabColorBlock;
    Color ImageColor;
};

// Applies a colour scheme to its object, on request.
class ColorChangeHelper : public Component
{
public:
    enum class ColorType
    {
        None,
        Button,
        Tab,
        Image
    };

    static void Describe(Members<ColorChangeHelper>& m);

    void SetupColor();

private:
    ColorType mColorType = ColorType::None;
    Ref<GraphicColorScheme> mColorScheme;
};
ENUM_NAMES(ColorChangeHelper::ColorType, None, Button, Tab, Image)
