/*
 * Turns pointer events into requests to the tooltip canvas. Entering finds the source on the same
 * object, remembers it and requests it; leaving or being disabled releases that same source.
 * StringTooltip is a ready-made source that looks up its title and text by index whenever they are
 * asked for.
 */
#include "ui/tooltips/ToolTipElement.h"

#include "core/text/StringTable.h"
#include "engine/ui/UiRect.h"
#include "ui/tooltips/ToolTipCanvas.h"

REGISTER_COMPONENT(ToolTipElement);
REGISTER_COMPONENT(StringTooltip);

namespace
{
constexpr float kLongPressSeconds = 1;
}

void ToolTipElement::Describe(Members<ToolTipElement>& m)
{
    m.Optional(NAMED(mLongPress)).Optional(NAMED(mArenaToolTip));
}

void ToolTipElement::OnPointerEnter(const PointerEvent&)
{
    const Ref<IToolTipElementBase> source = Get<IToolTipElementBase>();
    if (!source || !source->IsTootipAvailable() || !ToolTipCanvas::Instance())
        return;
    // Remembered so that the release names exactly the source that was requested, as the canvas
    // ignores any other.
    mRequested = source;
    ToolTipCanvas::Instance()->RequestToolTip(source, mLongPress ? kLongPressSeconds : 0, mArenaToolTip);
}

void ToolTipElement::Release()
{
    if (mRequested.IsSet() && ToolTipCanvas::Instance())
        ToolTipCanvas::Instance()->ReleaseToolTip(mRequested);
    // Cleared so that being disabled after the pointer has left sends no second release.
    mRequested = nullptr;
}

void StringTooltip::Describe(Members<StringTooltip>& m)
{
    m.Requires<ToolTipElement>().Optional(NAMED(TitleIndex)).Optional(NAMED(DescriptionIndex));
}

std::string StringTooltip::GetTitle() const
{
    return StringTable::GetString(TitleIndex);
}

std::string StringTooltip::GetDescription() const
{
    return StringTable::GetString(DescriptionIndex);
}

Ref<UiRect> StringTooltip::GetRectTransform() const
{
    return Get<UiRect>();
}
