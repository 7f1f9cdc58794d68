/*
 * Moves the content by changing its anchored position within Limits. Dragging sets the position
 * directly, the wheel moves it in steps, and after a release Coast carries it on and springs it
 * back. OnLateUpdate ties these together: it measures the speed during a drag, coasts when there
 * is none, and raises Changed if the position or a size differs from the last report. That report
 * doubles as the previous position for the speed, so it must be stored on each pass.
 */
#include "engine/ui/ScrollView.h"

#include "engine/runtime/Time.h"

REGISTER_COMPONENT(ScrollView);

namespace
{
constexpr float kSpeedKeptPerSecond = 0.1f;
constexpr float kRestingSpeed = 8;
// Both are rates of exponential decay, per second.
constexpr float kSpringRate = 14;
constexpr float kBrakeRate = 30;
constexpr float kVelocitySmoothing = 15;
constexpr float kPullResistance = 0.5f;
constexpr float kUnitsPerNotch = 80;
constexpr float kShortestThumb = 0.1f;
constexpr float kCloseEnough = 0.5f;

// The further past the end, the harder it is to pull.
float Resisted(float pull, float viewExtent)
{
    // With a view of 100, a pull of 100 moves the content by 50 / 1.5, about 33. However long the
    // pull, the result stays below the view's extent.
    return pull * kPullResistance / (1 + std::abs(pull) * kPullResistance / std::max(viewExtent, 1.f));
}
} // namespace

void ScrollView::Describe(Members<ScrollView>& m)
{
    m.Base<UiComponent>().Field("content", &ScrollView::mContent).Optional("thumb", &ScrollView::mThumb);
    m.Optional("horizontal", &ScrollView::Horizontal).Optional("vertical", &ScrollView::Vertical);
    m.Optional("inertia", &ScrollView::Inertia).Optional("elastic", &ScrollView::Elastic);
    m.Optional("onScroll", &ScrollView::Changed);
}

Rect ScrollView::Limits()
{
    const Rect view = Viewport().LocalRect();
    const Rect content = Content().LocalRect();
    Content().RebuildLayout();
    // What the anchors contribute to the local position; taking it away turns the limits into
    // anchored positions.
    const Vec2 anchor = Vec2(Content().Owner().LocalPosition()) - Content().AnchoredPosition();
    // Content smaller than the view has no travel, and both limits meet where its pivot puts it.
    // With 40 to spare and a pivot of 1 it rests against the high edge.
    const Vec2 spare = glm::max(view.Size() - content.Size(), 0.f);
    const Vec2 highest = view.Min - content.Min + spare * Content().Pivot() - anchor;
    return {highest - glm::max(content.Size() - view.Size(), 0.f), highest};
}

Vec2 ScrollView::NormalizedPosition()
{
    const Rect limits = Limits();
    // The content moves down or left as the position grows: with 200 of travel, 50 below the
    // maximum is 0.25.
    const Vec2 travelled = limits.Max - Content().AnchoredPosition();
    return {limits.Width() > 0 ? travelled.x / limits.Width() : 0,
            limits.Height() > 0 ? travelled.y / limits.Height() : 0};
}

void ScrollView::SetNormalizedPosition(Vec2 position)
{
    SetPosition(0, position.x);
    SetPosition(1, position.y);
}

void ScrollView::SetPosition(int axis, float position)
{
    const Rect limits = Limits();
    Vec2 anchored = Content().AnchoredPosition();
    // A position that is not a number counts as 0 and so cannot spread into the layout.
    anchored[axis] = Math::Lerp(limits.Max[axis], limits.Min[axis], std::isnan(position) ? 0 : position);
    Content().SetAnchoredPosition(anchored);
    mVelocity[axis] = 0;
    // Reported at the next late update even where the content comes back to the last reported place: a listener may
    // have followed the content elsewhere in between.
    mReported.reset();
}

bool ScrollView::WantsDrag(const PointerEvent& event)
{
    const Vec2 moved = glm::abs(event.Position - event.PressPosition);
    // True picks axis 1, the vertical. A column thus declines a mostly sideways drag, and the
    // router offers it to an ancestor.
    return Scrolls(moved.y > moved.x);
}

void ScrollView::OnBeginDrag(const PointerEvent& event)
{
    // Starts from where the pointer was before its latest step. The content then follows that step
    // but does not jump by the whole distance needed to begin a drag.
    mDrag = Drag{event.PointerId, Viewport().ScreenToLocal(event.Position - event.Delta), Content().AnchoredPosition()};
}

void ScrollView::OnDrag(const PointerEvent& event)
{
    if (!mDrag || mDrag->PointerId != event.PointerId)
        return;
    const Rect limits = Limits();
    // Worked out from the start of the drag and not from the last frame, so resistance is applied
    // once to the whole pull and does not pile up.
    const Vec2 wanted = mDrag->ContentStart + Viewport().ScreenToLocal(event.Position) - mDrag->PointerStart;
    const Vec2 allowed = glm::clamp(wanted, limits.Min, limits.Max);
    Vec2 position = Content().AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis)
        if (Scrolls(axis))
            position[axis] =
                allowed[axis] + (Elastic ? Resisted((wanted - allowed)[axis], Viewport().Size()[axis]) : 0);
    Content().SetAnchoredPosition(position);
}

void ScrollView::OnEndDrag(const PointerEvent& event)
{
    if (!mDrag || mDrag->PointerId != event.PointerId)
        return;
    mDrag.reset();
    mIsCoasting = true;
}

void ScrollView::OnWheel(const PointerEvent& event)
{
    // A view that scrolls only sideways also takes the ordinary vertical wheel as sideways
    // movement.
    const Vec2 notches = Vertical ? Vec2(Horizontal ? -event.Wheel.x : 0, -event.Wheel.y)
                                  : Vec2(Horizontal ? event.Wheel.y - event.Wheel.x : 0, 0);
    const Rect limits = Limits();
    StopMovement();
    Content().SetAnchoredPosition(
        glm::clamp(Content().AnchoredPosition() + notches * kUnitsPerNotch, limits.Min, limits.Max));
}

void ScrollView::OnDisable()
{
    mDrag.reset();
    mIsCoasting = false;
    StopMovement();
}

void ScrollView::OnLateUpdate()
{
    if (!mContent || (!mDrag && !mIsCoasting && mSeenRevision == Owner().Revision()))
        return;

    const float seconds = std::min(Time::UnscaledDelta(), Time::kLongestFrame);
    Vec2 position = Content().AnchoredPosition();
    if (!mDrag)
        Content().SetAnchoredPosition(position = Coast(position, seconds));
    else if (Inertia && mReported && seconds > 0)
        mVelocity = Math::Lerp(mVelocity, (position - (*mReported)[0]) / seconds, seconds * kVelocitySmoothing);

    const std::array state{position, Content().Size(), Viewport().Size()};
    // Read after the content has moved, so that this update's own move is already included.
    mSeenRevision = Owner().Revision();
    if (std::exchange(mReported, state) == state)
        return;
    ShowThumb();
    Changed(NormalizedPosition());
}

Vec2 ScrollView::Coast(Vec2 position, float seconds)
{
    const Rect limits = Limits();
    // The flag is cleared here and set again below only while an axis still moves. A view that was
    // not coasting gets no spring: content left outside by a change of size goes straight to its
    // limit.
    const bool springs = std::exchange(mIsCoasting, false) && Elastic;
    for (int axis = 0; axis < 2; ++axis)
    {
        if (!Scrolls(axis))
            continue;
        position[axis] += mVelocity[axis] * seconds;
        const float allowed = std::clamp(position[axis], limits.Min[axis], limits.Max[axis]);
        float excess = springs ? (position[axis] - allowed) * std::exp(-kSpringRate * seconds) : 0;
        // Within the limits a speed of 800 falls to 80 in a second; past an end the brake is far
        // stronger. The excess shrinks separately, by about a fifth per frame at 60 frames a
        // second.
        mVelocity[axis] *=
            position[axis] == allowed ? std::pow(kSpeedKeptPerSecond, seconds) : std::exp(-kBrakeRate * seconds);
        if (std::abs(mVelocity[axis]) < kRestingSpeed)
            mVelocity[axis] = 0;
        if (std::abs(excess) < kCloseEnough)
            excess = 0;
        position[axis] = allowed + excess;
        mIsCoasting |= mVelocity[axis] != 0 || excess != 0;
    }
    return position;
}

void ScrollView::ShowThumb()
{
    if (!mThumb)
        return;
    // False is 0, the horizontal axis, and true is 1; a view that scrolls both ways shows its
    // vertical position.
    const int axis = Vertical;
    const float view = Viewport().Size()[axis];
    const float content = Content().Size()[axis];
    mThumb->Owner().SetActive(content > view + kCloseEnough);
    if (!mThumb->Owner().IsActive())
        return;

    const float length = std::max(view / content, kShortestThumb);
    Vec2 min(0), max(1);
    // For a view of 100 over content of 400 the thumb is 0.25 long, and halfway along it spans
    // 0.375 to 0.625. The clamp holds it in its track while the content is pulled past an end.
    min[axis] = Math::Clamp01(NormalizedPosition()[axis]) * (1 - length);
    max[axis] = min[axis] + length;
    mThumb->SetAnchors(min, max);
}
