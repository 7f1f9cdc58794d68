/*
 * Asks for a user id in a popup, where the confirm button works only while the field holds more
 * than blanks, and answers with the trimmed text.
 */
#include "shell/platform/SignInDialog.h"

#include "engine/runtime/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"

REGISTER_COMPONENT(SignInDialog);

void SignInDialog::Describe(Members<SignInDialog>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTitle)).Field(NAMED(mUserId)).Field(NAMED(mConfirm));
    m.Action(NAMED(OnEdited)).Action(NAMED(OnConfirm));
}

WindowResult<std::string> SignInDialog::Open(const std::string& provider)
{
    mTitle->SetText(provider);
    // No edit has happened yet, so the button is set here for the text already there.
    OnEdited();
    return OpenWindow();
}

void SignInDialog::OnEdited()
{
    mConfirm->Interactable = !Strings::IsBlank(mUserId->Text());
}

void SignInDialog::OnConfirm()
{
    if (!Strings::IsBlank(mUserId->Text()))
        CloseWindow(Strings::Trim(mUserId->Text()));
}
