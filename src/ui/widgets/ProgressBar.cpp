/*
 * Passes the fill amount to the image unchanged, so callers keep it in range; MaskSizeX needs the
 * mask rectangle to be set.
 */
#include "ui/widgets/ProgressBar.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

REGISTER_COMPONENT(ProgressBar);

void ProgressBar::Describe(Members<ProgressBar>& m)
{
    m.Field(NAMED(mFillImage)).Optional(NAMED(mMaskRect));
}

void ProgressBar::SetFillAmount(float amount)
{
    mFillImage->SetFillAmount(amount);
}

float ProgressBar::MaskSizeX() const
{
    return mMaskRect->Width();
}
