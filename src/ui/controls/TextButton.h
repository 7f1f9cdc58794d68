#pragma once

#include "engine/scene/Object.h"

class Button;
class Label;

// A button whose label is set by code.
class TextButton : public Component
{
public:
    static void Describe(Members<TextButton>& m);

    // Shows it, ready to be tapped.
    void Setup(std::string text);
    void SetActive(bool active) { Owner().SetActive(active); }
    // Whether the button reacts.
    void SetEnabled(bool enabled);
    void SetText(std::string text);

private:
    Ref<Button> mButton;
    Ref<Label> mButtonText;
};
