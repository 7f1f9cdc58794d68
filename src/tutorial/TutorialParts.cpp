#include "tutorial/TutorialParts.h"

#include "core/app/InputUtility.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiParticles.h"
#include "tutorial/TutorialManager.h"

REGISTER_COMPONENT(TutorialClick);
REGISTER_COMPONENT(TutorialEffectCanvas);
REGISTER_COMPONENT(TutorialArrow);

namespace
{
constexpr int kGlows = 1;
}

void TutorialClick::Describe(Members<TutorialClick>& m)
{
    m.Base<UiComponent>();
}

void TutorialClick::EnableClick()
{
    UiRect& rect = GetRect();
    _targetScreen = !_trans;
    if (_trans)
    {
        rect.SetAnchors(_trans->AnchorMin(), _trans->AnchorMax());
        rect.SetPivot(_trans->Pivot());
        rect.SetSizeDelta(_trans->SizeDelta());
        rect.SetAnchoredPosition(_trans->AnchoredPosition());
        return;
    }
    rect.SetAnchors(Vec2(0), Vec2(1));
    rect.SetOffsets(Vec2(0), Vec2(0));
}

void TutorialClick::SetPivot(Vec2 pivot)
{
    UiRect& rect = GetRect();
    rect.SetAnchors(pivot, pivot);
    rect.SetPivot(pivot);
}

void TutorialClick::SetHighlight(Ref<UiRect> frame)
{
    _trans = std::move(frame);
    EnableClick();
}

void TutorialClick::OnCreate()
{
    if (const Ref<Button> button = Owner().Get<Button>())
    {
        button->Clicked.Subscribe(this, [] {
            if (const Ref<TutorialManager> manager = TutorialManager::Instance())
                manager->ToNextStep();
        });
    }
}

void TutorialEffectCanvas::Describe(Members<TutorialEffectCanvas>& m)
{
    m.Base<UiComponent>().Field(NAMED(mParticle));
}

void TutorialEffectCanvas::ShowClickParticle(Vec2 screenPosition)
{
    const Vec2 local = GetRect().ScreenToLocal(screenPosition);
    if (local == Vec2(0))
        return;
    mParticle->GetRect().SetAnchoredPosition(local);
    mParticle->Clear();
    mParticle->Emit(kGlows);
}

void TutorialArrow::OnUpdate()
{
    if (InputUtility::AnyKeyDown())
        Owner().SetActive(false);
}
