/*
 * Two press helpers, each built on one routine started at pointer down: one repeats an event ever
 * faster while held, the other tells a tap from a long press by whether its routine is still
 * running at release.
 */
#include "ui/controls/HoldButtons.h"

#include "engine/ui/Button.h"

REGISTER_COMPONENT(UtilButton);
REGISTER_COMPONENT(LongPress);

namespace
{
constexpr float kFirstRepeatDelay = 0.5f;
constexpr float kRepeatSpeedUp = 0.1f;
} // namespace

void UtilButton::Describe(Members<UtilButton>& m)
{
    m.Optional(NAMED(onPointerDown)).Optional(NAMED(onPointerUp)).Optional(NAMED(whilePointerPressed));
}

void UtilButton::OnPointerDown(const PointerEvent&)
{
    if (!Get<Button>()->AcceptsInput())
        return;
    mRepeat.Stop();
    mRepeat = Start(CoRepeat());
    onPointerDown();
}

void UtilButton::EndPress()
{
    if (!mRepeat)
        return;
    // The handle is emptied before the event goes out, so a second end of the same press raises
    // nothing.
    std::exchange(mRepeat, {}).Stop();
    onPointerUp();
}

Routine UtilButton::CoRepeat()
{
    // Waits 0.5 s, then 0.4, 0.3 and so on; once the delay is used up, the frame wait still keeps
    // the calls a frame apart.
    for (float delay = kFirstRepeatDelay;; delay -= kRepeatSpeedUp)
    {
        co_await Seconds(delay);
        whilePointerPressed();
        co_await NextFrame();
    }
}

void LongPress::Describe(Members<LongPress>& m)
{
    m.Field(NAMED(longPressTime)).Optional(NAMED(onClick));
    m.Optional(NAMED(onLongPress)).Action(NAMED(CancelPress));
}

void LongPress::OnPointerDown(const PointerEvent&)
{
    CancelPress();
    mPending = Start(CoLongPress());
}

// Also when a list takes the finger for a scroll, which is neither a tap nor a long press.
void LongPress::OnPointerUp(const PointerEvent&)
{
    // Must be read before CancelPress; the click that follows relies on it.
    mWasShort = mPending.IsRunning();
    CancelPress();
}

void LongPress::OnPointerClick(const PointerEvent&)
{
    if (mWasShort)
        onClick();
}

Routine LongPress::CoLongPress()
{
    co_await Seconds(longPressTime);
    onLongPress();
}
