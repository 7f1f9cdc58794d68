/*
 * Opens a window with one large soul slot and adds a heading when the soul is announced as newly
 * won.
 */
#include "store/summon/SummonSoulPopup.h"

#include "souls/widgets/IllustSoulSlot.h"
#include "tutorial/TutorialManager.h"
#include "ui/widgets/OptionalParts.h"
using OptionalParts::Show;

REGISTER_COMPONENT(SummonSoulPopup);

void SummonSoulPopup::Describe(Members<SummonSoulPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSoulSlot)).Field(NAMED(mNewHeading)).Action(NAMED(Close));
}

WindowResult<> SummonSoulPopup::Open(Shared<BaseSoulData> soul, Enumerations::PopupSoulCollectType type)
{
    const bool announced = type == Enumerations::PopupSoulCollectType::COMPLETE;
    if (announced && TutorialManager::Instance()->IsTutorialRunning())
    {
        // No window opens, but the caller may be awaiting the result, so it gets one that is
        // already finished; otherwise it would wait forever.
        WindowResult<> done;
        const WindowResult<> shown = done.Renew();
        shown.Done();
        return shown;
    }
    const WindowResult<> result = OpenWindowAnimated();
    Show(mNewHeading, announced);
    mSoulSlot->Setup(std::move(soul), false, type);
    return result;
}
