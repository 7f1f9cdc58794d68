/*
 * Shows or hides two marker objects according to how far the enclosing ScrollView has moved.
 * OnStart subscribes to its Changed event and calls Show once for the opening state; without a
 * ScrollView the markers are left alone.
 */
#include "engine/ui/ScrollEdgeHints.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"

REGISTER_COMPONENT(ScrollEdgeHints);

namespace
{
// Of the way along, or of a unit of breadth.
constexpr float kCloseEnough = 0.01f;
constexpr float kNarrowest = 0.5f;
} // namespace

void ScrollEdgeHints::Describe(Members<ScrollEdgeHints>& m)
{
    m.Optional("before", &ScrollEdgeHints::mBefore).Optional("after", &ScrollEdgeHints::mAfter);
}

void ScrollEdgeHints::OnStart()
{
    mScroll = GetInParents<ScrollView>();
    if (!mScroll)
        return;
    mScroll->Changed.Subscribe(this, [this](Vec2) { Show(); });
    Show();
}

void ScrollEdgeHints::Show()
{
    ScrollView& scroll = *mScroll;
    // Both markers are off unless the view scrolls sideways only and its content is wider by more
    // than half a unit.
    const bool across =
        scroll.Horizontal && !scroll.Vertical && scroll.Content().Size().x > scroll.Viewport().Size().x + kNarrowest;
    const float along = across ? scroll.NormalizedPosition().x : 0;
    if (mBefore)
        mBefore->SetActive(across && along > kCloseEnough);
    if (mAfter)
        mAfter->SetActive(across && along < 1 - kCloseEnough);
}
