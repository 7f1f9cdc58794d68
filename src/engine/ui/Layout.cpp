/*
 * Holds the settings that layouts share and picks the children they place; each setter marks the
 * owner as changed.
 */
#include "engine/ui/Layout.h"

void Layout::Describe(Members<Layout>& m)
{
    m.Base<UiComponent>().Optional("padding", &Layout::mPadding).Optional("gap", &Layout::mGap);
    m.Optional("align", &Layout::mAlign);
}

void Layout::SetPadding(const Insets& padding)
{
    mPadding = padding;
    Owner().MarkChanged();
}

void Layout::SetGap(Vec2 gap)
{
    mGap = gap;
    Owner().MarkChanged();
}

void Layout::SetAlignment(Vec2 alignment)
{
    mAlign = {alignment, alignment};
    Owner().MarkChanged();
}

std::vector<UiRect*> Layout::Items() const
{
    // This is a copy, so leaving children out does not alter the object's own list.
    std::vector<UiRect*> items = GetRect().GetParts().Children;
    std::erase_if(items, [](const UiRect* item) { return item->IgnoresLayout(); });
    return items;
}
