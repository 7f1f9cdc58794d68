/*
 * Measures in pixels how far the safe area stops short of each screen edge, and sets these
 * distances, divided by the layer's scale, as the margin.
 */
#include "engine/ui/SafeArea.h"

#include "engine/platform/Screen.h"
#include "engine/ui/DrawLayer.h"

REGISTER_COMPONENT(SafeArea);

void SafeArea::OnLateUpdate()
{
    const Rect safe = Screen::Instance().SafeArea();
    Vec4 insets(safe.Min, Screen::Instance().Size() - safe.Max);
    if (insets != Vec4(0))
        if (const Ref<DrawLayer> layer = GetInParents<DrawLayer>())
            insets /= layer->ScaleFactor();
    GetRect().SetMargin({.Left = insets.x, .Top = insets.w, .Right = insets.z, .Bottom = insets.y});
}
