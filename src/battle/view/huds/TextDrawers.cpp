/*
 * Floats short texts and reuses them when their time is over. A ShowText dresses a pooled text
 * through Prepare, adjusts the record it gets back and hands it to Run; from then on OnLateUpdate
 * moves it along the curves until its end time and returns it to the pool. The two drawers differ
 * in where a text starts and how it drifts sideways.
 */
#include "battle/view/huds/TextDrawers.h"

#include "battle/fighters/BattleControllerBase.h"
#include "battle/view/huds/FieldProjection.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"

REGISTER_COMPONENT(BattleText);
REGISTER_COMPONENT(BattleTextDrawer);
REGISTER_COMPONENT(SoulTextDrawer);

namespace
{
// A curve value of 0.5 moves a text by 50 units of the interface.
constexpr float kCurveUnit = 100;
// A rotation curve value of 1 turns a text by a quarter turn.
constexpr float kCurveDegrees = 90;
constexpr float kBattleTextLife = 1;
constexpr float kSoulTextLife = 2.5f;
constexpr Vec3 kAboveFeet{0, 1, 0};
// In text heights, between two effects that land together.
constexpr float kEffectSpacing = 0.7f;
constexpr float kLeastDrift = 0.5f;
} // namespace

void BattleText::Describe(Members<BattleText>& m)
{
    m.Optional(NAMED(IconImage)).Optional(NAMED(IconImage2)).Field(NAMED(Text));
}

void TextDrawerBase::Describe(Members<TextDrawerBase>& m)
{
    m.Field(NAMED(mTextCurveY)).Field(NAMED(mTextCurveAlpha)).Field(NAMED(mTextSizeCurve));
    m.Optional(NAMED(mTextRotationXCurve)).Field(NAMED(mRefText)).Optional(NAMED(mDefaultTextSize));
}

TextDrawerBase::RunningText TextDrawerBase::Prepare(std::string text, Color color, bool showIcon, float life)
{
    const Ref<BattleText> floating = CreateOrGetText();
    floating->Text->SetText(std::move(text));
    floating->Text->SetColor(color);
    if (floating->IconImage)
        floating->IconImage->Owner().SetActive(showIcon);
    if (floating->IconImage2)
        floating->IconImage2->SetColor(color);
    // The model's place, as a reused text is still where its last life ended.
    return {Time::Now(), Time::Now() + life, floating, mRefText->Text->Get<UiRect>()->AnchoredPosition()};
}

void TextDrawerBase::Run(const RunningText& running)
{
    // Animated at once, so that a reused text does not appear as its last life left it.
    mRunningText.push_back(running);
    Animate(running);
}

void TextDrawerBase::OnLateUpdate()
{
    // The test also does the work: a text past its end goes back to the pool and loses its record,
    // and each other one is moved on.
    std::erase_if(mRunningText, [this](const RunningText& running) {
        const bool isOver = running.EndTime < Time::Now();
        isOver ? ReturnToPool(*running.TextObject) : Animate(running);
        return isOver;
    });
}

void TextDrawerBase::Animate(const RunningText& running) const
{
    // Runs from 0 at the start to 1 at the end: 0.25 s into a life of 1 s it is 0.25, and 0.25 s
    // into 2.5 s it is 0.1.
    const float age = (Time::Now() - running.StartTime) / (running.EndTime - running.StartTime);
    const BattleText& floating = *running.TextObject;
    const Vec2 offset(SidewaysOffset(running, age), mTextCurveY.Evaluate(age));
    floating.Text->Get<UiRect>()->SetAnchoredPosition(running.StartAnchoredPos + offset * kCurveUnit);
    floating.Text->SetAlpha(mTextCurveAlpha.Evaluate(age));
    // Must follow the alpha, which the icon takes over with the rest of the text's colour.
    if (floating.IconImage)
        floating.IconImage->SetColor(floating.Text->GetColor());
    floating.Owner().SetLocalScale(Vec3(mDefaultTextSize * mTextSizeCurve.Evaluate(age)));
    floating.Owner().SetLocalRotation(Math::FromEuler({mTextRotationXCurve.Evaluate(age) * kCurveDegrees, 0, 0}));
}

Ref<BattleText> TextDrawerBase::CreateOrGetText()
{
    if (mTextPool.empty())
        mTextPool.push_back(Instantiate(*mRefText, Owner()));
    const Ref<BattleText> text = mTextPool.front();
    mTextPool.pop_front();
    text->Owner().SetActive(true);
    // The newest text comes in front of the older ones.
    text->Owner().MoveToLastSibling();
    return text;
}

void TextDrawerBase::ReturnToPool(BattleText& text)
{
    text.Owner().SetActive(false);
    mTextPool.push_back(text);
}

void BattleTextDrawer::Describe(Members<BattleTextDrawer>& m)
{
    m.Base<TextDrawerBase>().Optional(NAMED(mTextCurveX)).Field(NAMED(mDrawerType));
}

void BattleTextDrawer::ShowText(const BattleControllerBase& fighter, std::string text, Color color, bool showIcon)
{
    RunningText running = Prepare(std::move(text), color, showIcon, kBattleTextLife);
    // Set once, so the text stays at that place on the screen even if the fighter moves on. The
    // curves then move the label inside this object.
    running.TextObject->Owner().SetPosition(FieldProjection::ToScreen(fighter.Position() + kAboveFeet));

    const auto startsWithIt = [&running](const RunningText& other) {
        return other.StartTime == running.StartTime && other.StartAnchoredPos == running.StartAnchoredPos;
    };
    // Looked up before Run adds this record, which would otherwise match itself. When two effects
    // start together, the second begins 0.7 text heights higher: 28 units for a text 40 high.
    if (mDrawerType == Type::Effect && std::ranges::any_of(mRunningText, startsWithIt))
        running.StartAnchoredPos.y += kEffectSpacing * running.TextObject->Text->Get<UiRect>()->Height();
    Run(running);
}

void SoulTextDrawer::Describe(Members<SoulTextDrawer>& m)
{
    m.Base<TextDrawerBase>().Optional(NAMED(mHorizontalRandom));
}

void SoulTextDrawer::ShowText(std::string text, Color color)
{
    RunningText running = Prepare(std::move(text), color, false, kSoulTextLife);
    // With mHorizontalRandom at 2, the drift is between 1 and 2, which is 100 to 200 units by the
    // end of the life.
    running.RandomValue = mHorizontalRandom * Random::Range(kLeastDrift, 1.f);
    // The side is drawn apart from the distance; one range from minus to plus would let some texts
    // hardly drift at all.
    if (Random::Range(0, 2) == 0)
        running.RandomValue = -running.RandomValue;
    Run(running);
}
