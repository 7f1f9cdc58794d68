/*
 * Announces the new area until the time-out, if one was given, or until a key is pressed.
 */
#include "adventure/stages/PopupNewChapterOpen.h"

#include "core/app/InputUtility.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Time.h"
#include "ui/window/UIAnimation.h"

REGISTER_COMPONENT(PopupNewChapterOpen);

void PopupNewChapterOpen::Describe(Members<PopupNewChapterOpen>& m)
{
    m.Base<WindowBase>().Field(NAMED(mAnimator));
}

WindowResult<> PopupNewChapterOpen::Open(std::optional<float> timeout)
{
    const WindowResult<> result = OpenWindow();
    InterfaceExtensionMethods::StartUIAnimation(*this, *mAnimator, false);
    mStartTime = Time::Now();
    mTimeout = timeout;
    return result;
}

void PopupNewChapterOpen::OnUpdate()
{
    // OnUpdate runs without an open result too, so it leaves early then. While the window is
    // locked neither a key nor a passed time-out closes it, and the time-out takes effect on the
    // first update afterwards.
    if (!mResult || IsLocked())
        return;
    if ((mTimeout && Time::Now() > mStartTime + *mTimeout) || InputUtility::AnyKeyDown())
        Close();
}
