#include "tutorial/TutorialParts.h"

#include "core/app/InputUtility.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiRect.h"
#include "tutorial/TutorialManager.h"

REGISTER_COMPONENT(TutorialClick);
REGISTER_COMPONENT(TutorialEffectCanvas);
REGISTER_COMPONENT(TutorialArrow);

namespace
{
constexpr int kGlows = 1;
constexpr Vec2 kTopLeft{0, 1};
// The reach of the hand's tap, in canvas units (the clip "TutorialHand").
constexpr float kHandTravel = 16;
// How far into its frame the fingertip rests: a share of the frame's size, so that in a large frame the whole hand lies
// on it, and at most so many canvas units.
constexpr float kTipInside = 0.3f;
constexpr float kMostTipInside = 160;
} // namespace

void TutorialClick::Describe(Members<TutorialClick>& m)
{
    m.Base<UiComponent>().Optional(NAMED(mHand));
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
        PointTheHand();
        return;
    }
    rect.SetAnchors(Vec2(0), Vec2(1));
    rect.SetOffsets(Vec2(0), Vec2(0));
}

Ref<Object> TutorialClick::Hand() const
{
    return mHand && mHand->Owner().ChildCount() > 0 ? Ref<Object>(mHand->Owner().Child(0)) : nullptr;
}

void TutorialClick::PointTheHand()
{
    const Ref<Object> glove = Hand();
    UiRect* screen = GetRect().ParentRect();
    while (screen && screen->ParentRect())
        screen = screen->ParentRect();
    if (!glove || !screen)
        return;
    screen->RebuildLayout();
    const Rect room = screen->ScreenRect();
    const float pixels = room.Width() / screen->LocalRect().Width();
    // What the glove may cover while it taps, from its fingertip at the corner, in pixels: the tip's side first.
    UiRect& shape = *glove->Get<UiRect>();
    const Vec2 size = shape.LocalRect().Size() * pixels;
    const Vec2 tipSide = size * Vec2(1 - shape.Pivot().x, shape.Pivot().y);
    const Vec2 backSide = size - tipSide + Vec2(kHandTravel * pixels);

    const auto corner = [&](Vec2 anchor) {
        mHand->SetAnchors(anchor, anchor);
        mHand->SetAnchoredPosition(Vec2(0));
        mHand->RebuildLayout();
        return mHand->ScreenRect().Center();
    };
    // The fingertip rests inside the frame, off its corner, so that the hand is on the frame rather than between it
    // and its neighbour.
    const Vec2 inset = glm::min(GetRect().ScreenRect().Size() * kTipInside, Vec2(kMostTipInside * pixels));
    const Vec2 topLeft = corner(kTopLeft) + Vec2(inset.x, -inset.y);
    const Vec2 topRight = corner(Vec2(1)) - inset;
    // The hand comes from the side of the screen's edge that the frame is nearer, where less stands around it.
    const bool leftFits = topLeft.x - backSide.x >= room.Min.x;
    const bool rightFits = topRight.x + backSide.x <= room.Max.x;
    const bool nearerRight = GetRect().ScreenRect().Center().x > room.Center().x;
    const bool flipAcross = nearerRight ? rightFits || !leftFits : !leftFits;
    const bool flipDown = topLeft.y + backSide.y > room.Max.y;
    const Vec2 towardsCentre{flipAcross ? -inset.x : inset.x, flipDown ? inset.y : -inset.y};
    const Vec2 at = corner({flipAcross ? 1.f : 0.f, flipDown ? 0.f : 1.f}) + towardsCentre;
    mHand->Owner().SetLocalScale(Vec3(flipAcross ? -1 : 1, flipDown ? -1 : 1, 1));

    // Where neither corner has room, as beside a frame nearly as wide as the screen, the hand slides along the edge.
    const Vec2 min{flipAcross ? at.x - tipSide.x : at.x - backSide.x, flipDown ? at.y - backSide.y : at.y - tipSide.y};
    const Vec2 max{flipAcross ? at.x + backSide.x : at.x + tipSide.x, flipDown ? at.y + tipSide.y : at.y + backSide.y};
    const Vec2 over = glm::max(room.Min - min, Vec2(0)) - glm::max(max - room.Max, Vec2(0));
    mHand->SetAnchoredPosition((towardsCentre + over) / pixels);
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
