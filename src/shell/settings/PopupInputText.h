#pragma once

#include "ui/window/ResultWindow.h"

#include <functional>

class Label;
class TextButton;
class TextInput;

// The popup in which the player types a line: a new name, a clan name, a coupon code or the phrase that deletes the
// account. Confirming hands the text to a callback and leaves the popup open; the flow behind it closes it.
class PopupInputText : public PopupWindow<bool>
{
public:
    using InputHandler = std::function<void(std::string)>;

    static void Describe(Members<PopupInputText>& m);

    WindowResult<bool> Open(int titleId, int messageId, int placeholderId, bool blockBackButton,
                            InputHandler onInputText);
    void Close(bool result);
    // For this opening only: the next one has the template's limit again.
    void SetMaxLength(int length);
    void OnBackButton() override;
    void OnConfirmClicked();
    void OnCancelClicked() { OnBackButton(); }
    void OnInputTextChanged(std::string) {}
    void OnInputTextCompleted(std::string) {}

    WindowResult<bool> OpenSessionPopup(bool blockCancle, InputHandler onComplete);
    WindowResult<bool> OpenChangeNicknamePopup(bool blockCancle, InputHandler onComplete);
    WindowResult<bool> OpenChangeClanNicknamePopup(bool blockCancle, InputHandler onComplete);
    WindowResult<bool> OpenInputCouponPopup(InputHandler onComplete);

    // Each runs its whole exchange with the server on the confirmed text.
    WindowResult<bool> StartSession(bool blockCancle);
    WindowResult<bool> StartChangeNickname(bool blockCancle);
    WindowResult<bool> StartChangeClanNickname(bool blockCancle, InputHandler onComplete);
    Routine CoCheckClanNameOverlap(std::string name, std::function<void(bool)> onComplete);

private:
    void OnCreate() override;
    Routine CoSession(std::string text);
    // A name with a bad word, or against the rules of names, is refused with a notice.
    RoutineOf<bool> CoIsNameAllowed(std::string name);
    Routine CoChangeNickname(std::string name);
    Routine CoChangeClanName(std::string name, InputHandler onComplete);

    Ref<Label> mTitleText;
    Ref<Label> mTitleText2;
    Ref<Label> mContentsText;
    Ref<Label> mInputPlaceholderText;
    Ref<TextInput> mInputField;
    Ref<Object> mConfirmButton;
    Ref<Object> mCancelButton;
    Ref<Object> mObj_FontEffect;
    InputHandler mOnCompleteCallback;
    bool mBlockBackButton = false;
    int mDefaultMaxLength = 0;
};
