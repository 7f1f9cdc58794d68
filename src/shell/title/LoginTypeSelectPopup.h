/*
 * Declares a popup whose button handlers each close it with their own login type, which becomes
 * the answer to whoever awaits Open.
 */
#pragma once

#include "core/data/enums/AccountEnums.h"
#include "engine/runtime/OrderedMap.h"
#include "ui/window/ResultWindow.h"

// Asks how the player wants to log in; one way must be chosen.
class LoginTypeSelectPopup : public PopupWindow<Enumerations::LoginPlatformType>
{
public:
    using LoginType = Enumerations::LoginPlatformType;

    static void Describe(Members<LoginTypeSelectPopup>& m);

    WindowResult<LoginType> Open();
    void Close(LoginType type) { CloseWindow(type); }
    // Back does nothing, so the awaiting caller gets its answer from Close.
    void OnBackButton() override {}

private:
    void OnGuestButton() { Close(LoginType::Guest); }
    void OnGoogleButton() { Close(LoginType::Google); }
    void OnFacebookButton() { Close(LoginType::Facebook); }
    void OnTessaroButton() { Close(LoginType::Tessaro); }
    void OnAppleButton() { Close(LoginType::Apple); }

    // Maps each login type to the object that Open shows or hides.
    OrderedMap<LoginType, Ref<Object>> mLoginButtonList;
};
