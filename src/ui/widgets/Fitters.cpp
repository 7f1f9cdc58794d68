/*
 * Four independent components that adjust a rectangle's position, scale or size to the screen, to
 * a width limit or to a text. The first three refresh themselves from component events; ShowUpdate
 * has to be called.
 */
#include "ui/widgets/Fitters.h"

#include "core/app/GameInstance.h"
#include "engine/platform/Screen.h"
#include "engine/ui/DrawLayer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"

REGISTER_COMPONENT(SafeAreaWithNotch);
REGISTER_COMPONENT(SubCanvasExpendScaler);
REGISTER_COMPONENT(FitOnConstantWidth);
REGISTER_COMPONENT(LocalStandard2Posion);

namespace
{
// From the text's edge, in least widths of the target.
constexpr float kDistanceFromText = 2.5f;
} // namespace

void SafeAreaWithNotch::Describe(Members<SafeAreaWithNotch>& m)
{
    m.Base<UiComponent>().Optional(NAMED(multiply));
}

void SafeAreaWithNotch::OnCreate()
{
    mInitPos = GetRect().AnchoredPosition();
    GameInstance::OnOrientationChange.Subscribe(this, &SafeAreaWithNotch::Refresh);
    Refresh();
}

void SafeAreaWithNotch::Refresh()
{
    const Ref<DrawLayer> layer = GetInParents<DrawLayer>();
    // Until OnCreate has stored the starting position, a resize has nothing to shift from.
    if (!mInitPos || !layer)
        return;
    const Rect safe = Screen::Instance().SafeArea();
    // The shift is added to the stored position, so repeats do not add up. On a screen 2400 wide
    // with a safe area from 100 to 2300 and a layer scale of 2, Plus moves by 50 and Minus by -50.
    const float shift = multiply == MultiplyType::Plus ? safe.Min.x : safe.Max.x - Screen::Instance().Size().x;
    GetRect().SetAnchoredPosition(*mInitPos + Vec2(shift / layer->ScaleFactor(), 0));
}

void SubCanvasExpendScaler::Describe(Members<SubCanvasExpendScaler>& m)
{
    m.Base<UiComponent>().Optional(NAMED(mMode));
}

void SubCanvasExpendScaler::Refresh()
{
    const Ref<DrawLayer> layer = GetInParents<DrawLayer>();
    const Vec2 screen = Screen::Instance().Size();
    // Runs on each late update, so it leaves early unless the screen or the reference size has
    // changed.
    if (!layer || (screen == mScreenSize && layer->Root().ReferenceSize == mRefResolution))
        return;
    mScreenSize = screen;
    mRefResolution = layer->Root().ReferenceSize;

    UiRect& rect = GetRect();
    rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    rect.SetPivot(Vec2(0.5f));
    rect.SetAnchoredPosition(Vec2(0));

    const Vec2 ratio = screen / mRefResolution;
    // The larger ratio covers the screen: 2400x1080 against a reference of 1920x1080 gives 1.25
    // and 1, so the width decides. The size becomes 1920x864, which 1.25 scales back to 2400x1080.
    const bool byWidth = mMode == ScaleType::BasedOnBoth ? ratio.x > ratio.y : mMode == ScaleType::BasedOnWidth;
    const float factor = byWidth ? ratio.x : ratio.y;
    if (factor == 0)
        return;
    // Dividing by the layer's own scale keeps that scale from counting twice.
    Owner().SetLocalScale(Vec3(factor / layer->ScaleFactor()));
    rect.SetSize(screen / factor);
}

void FitOnConstantWidth::Describe(Members<FitOnConstantWidth>& m)
{
    m.Base<UiComponent>().Optional(NAMED(MaxWidth));
}

void FitOnConstantWidth::OnRectResized()
{
    const float width = GetRect().Width();
    // With MaxWidth at 300, a width of 400 gives 0.75; the height is not scaled.
    Owner().SetLocalScale({width > MaxWidth ? MaxWidth / width : 1, 1, 1});
}

void LocalStandard2Posion::Describe(Members<LocalStandard2Posion>& m)
{
    m.Field(NAMED(localPos)).Field(NAMED(targetTrans));
}

void LocalStandard2Posion::ShowUpdate()
{
    const float textWidth = std::min(localPos->Get<Label>()->PreferredWidth(), localPos->Width());
    Vec3 position = targetTrans->Owner().LocalPosition();
    // A text 200 wide and a least width of 20 give -100 - 50 = -150.
    position.x = -textWidth / 2 - kDistanceFromText * targetTrans->MinSize().x;
    targetTrans->Owner().SetLocalPosition(position);
}
