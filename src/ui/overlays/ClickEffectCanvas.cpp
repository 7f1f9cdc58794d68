/*
 * Goes through the pointers every frame, plays the burst for those marked as pressed, and raises
 * ScreenTouched once if there are any pointers at all.
 */
#include "ui/overlays/ClickEffectCanvas.h"

#include "engine/platform/Input.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiRect.h"

REGISTER_COMPONENT(ClickEffectCanvas);

namespace
{
constexpr int kSparks = 10;
}

void ClickEffectCanvas::Describe(Members<ClickEffectCanvas>& m)
{
    m.Base<UiComponent>().Field(NAMED(mClickParticle)).Field(NAMED(mSecondParticle));
}

void ClickEffectCanvas::OnUpdate()
{
    const std::vector<Pointer>& pointers = Input::Instance().Pointers();
    for (const Pointer& pointer : pointers)
    {
        if (pointer.Pressed)
            ShowClickParticle(pointer.Position);
    }
    if (!pointers.empty())
        ScreenTouched();
}

void ClickEffectCanvas::ShowClickParticle(Vec2 screenPosition)
{
    // One pair of emitters serves all fingers, so a new burst replaces the last one, even within
    // the same frame.
    mClickParticle->Clear();
    mSecondParticle->Clear();
    mClickParticle->GetRect().SetAnchoredPosition(GetRect().ScreenToLocal(screenPosition));
    mClickParticle->Emit(1);
    mSecondParticle->Emit(kSparks);
}
