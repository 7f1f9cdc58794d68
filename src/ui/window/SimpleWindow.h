#pragma once

#include "ui/window/WindowBase.h"

// A complete window without logic of its own, for templates to bind their buttons to.
class SimpleWindow : public WindowBase
{
public:
    static void Describe(Members<SimpleWindow>& m);

    void Open();
    // Is pushed only after its "In" animation.
    void OpenWithAnimation() { Start(CoOpenWithAnimation()); }
    void OnBackButton() override;

private:
    Routine CoOpenWithAnimation();
};

class SimplePanel : public SimpleWindow
{
public:
    static void Describe(Members<SimplePanel>& m);

    Type WindowType() const override { return Type::Panel; }
    void Back() { OnBackButton(); }
};

class SimplePopup : public SimpleWindow
{
public:
    static void Describe(Members<SimplePopup>& m);

    Type WindowType() const override { return Type::Popup; }
    void Close() { OnBackButton(); }
};
