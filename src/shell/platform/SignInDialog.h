#pragma once

#include "ui/window/ResultWindow.h"

class Button;
class Label;
class TextInput;

// The desktop's stand-in for a provider's sign-in page. Its answer is the user id, or empty when cancelled.
class SignInDialog : public PopupWindow<std::string>
{
public:
    static void Describe(Members<SignInDialog>& m);

    WindowResult<std::string> Open(const std::string& provider);

private:
    void OnEdited();
    void OnConfirm();

    Ref<Label> mTitle;
    Ref<TextInput> mUserId;
    Ref<Button> mConfirm;
};
