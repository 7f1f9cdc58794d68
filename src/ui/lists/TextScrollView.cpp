/*
 * Lets a recycling list show strings: each cell writes the string it is given into its label.
 */
#include "ui/lists/TextScrollView.h"

#include "engine/ui/Label.h"

REGISTER_COMPONENT(TextListCell);
REGISTER_COMPONENT(TextScrollView);

void TextListCell::Describe(Members<TextListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mText_Content));
}

void TextListCell::UpdateContent(const std::string& text)
{
    mText_Content->SetText(text);
}
