/*
 * Passes calls on to a button and its label; SetEnabled and SetText dereference these references,
 * so both must be set before Setup is called.
 */
#include "ui/controls/TextButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(TextButton);

void TextButton::Describe(Members<TextButton>& m)
{
    m.Field(NAMED(mButton)).Field(NAMED(mButtonText));
}

void TextButton::Setup(std::string text)
{
    SetActive(true);
    SetEnabled(true);
    SetText(std::move(text));
}

void TextButton::SetEnabled(bool enabled)
{
    mButton->Interactable = enabled;
}

void TextButton::SetText(std::string text)
{
    mButtonText->SetText(std::move(text));
}
