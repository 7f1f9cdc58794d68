#pragma once

#include "core/data/enums/SoulEnums.h"
#include "core/state/BaseSoulData.h"
#include "ui/window/ResultWindow.h"

class IllustSoulSlot;

// Shows one soul large: plainly, or announced as newly won.
class SummonSoulPopup : public PopupWindow<>
{
public:
    static void Describe(Members<SummonSoulPopup>& m);

    // An announcement completes at once while a lesson runs.
    WindowResult<> Open(Shared<BaseSoulData> soul, Enumerations::PopupSoulCollectType type);
    void Close() { CloseWindow(); }

private:
    Ref<IllustSoulSlot> mSoulSlot;
    Ref<Object> mNewHeading;
};
