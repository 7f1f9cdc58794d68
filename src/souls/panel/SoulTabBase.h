#pragma once

#include "core/state/BaseSoulData.h"
#include "ui/window/DialogBase.h"

// One page of the soul window, filled for the soul shown.
class SoulTabBase : public DialogBase
{
public:
    static void Describe(Members<SoulTabBase>& m);

    virtual void Open(Shared<BaseSoulData> soul);
    virtual void Close() { SetActiveCanvas(false); }
    // Takes up the record that a merge has put in place of the shown soul's, without showing anything afresh.
    void Follow(const Shared<BaseSoulData>& soul);
    // True when the page used the back key itself, to close one of its dialogs.
    virtual bool HadleBackButton() { return false; }
    bool IsOpen() const { return IsEnabled(); }

protected:
    Shared<BaseSoulData> mSoulData;
};
