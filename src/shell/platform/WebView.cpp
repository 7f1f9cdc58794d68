/*
 * Turns a widget's screen rectangle into margins, with y growing upwards: the bottom margin is
 * Min.y, the top one the space above Max.y.
 */
#include "shell/platform/WebView.h"

#include "engine/platform/Screen.h"
#include "engine/runtime/Rounding.h"
#include "engine/ui/UiRect.h"

WebViewMargins WebViewMargins::Around(UiRect& area)
{
    // Pending layout changes would otherwise give an outdated rectangle.
    area.RebuildLayout();
    const Rect bounds = area.ScreenRect();
    const Vec2 beyond = Screen::Instance().Size() - bounds.Max;
    return {.Left = Rounding::RoundToInt(bounds.Min.x),
            .Top = Rounding::RoundToInt(beyond.y),
            .Right = Rounding::RoundToInt(beyond.x),
            .Bottom = Rounding::RoundToInt(bounds.Min.y)};
}
