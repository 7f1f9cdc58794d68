/*
 * Passes a status text and its colour to the soul text drawer, which floats it.
 */
#include "battle/view/huds/SoulHudCanvas.h"

#include "battle/view/huds/TextDrawers.h"

REGISTER_COMPONENT(SoulHudCanvas);

void SoulHudCanvas::Describe(Members<SoulHudCanvas>& m)
{
    m.Base<HudCanvasBase>().Field(NAMED(mStatusAppend));
}

void SoulHudCanvas::ShowText(std::string text, Color color, bool)
{
    mStatusAppend->ShowText(std::move(text), color);
}
