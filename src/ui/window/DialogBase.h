#pragma once

#include "ui/window/LockableCanvas.h"

// A part of a window that its owner shows and hides, such as a tab page. It is never on the window stack.
class DialogBase : public LockableCanvas
{
public:
    void SetActiveCanvas(bool active);

protected:
    void OnCreate() override;

private:
    bool mSetup = false;
};

// A dialog that only opens and closes.
class SimpleDialog : public DialogBase
{
public:
    static void Describe(Members<SimpleDialog>& m);

    void Open() { SetActiveCanvas(true); }
    void Close() { SetActiveCanvas(false); }
};
