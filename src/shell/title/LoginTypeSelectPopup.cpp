/*
 * Offers the login buttons that the platform supports and returns the chosen type as the window's
 * result.
 */
#include "shell/title/LoginTypeSelectPopup.h"

#include "core/app/GameInstance.h"
#include "shell/platform/ZidAvezedizAver.h"

REGISTER_COMPONENT(LoginTypeSelectPopup);

void LoginTypeSelectPopup::Describe(Members<LoginTypeSelectPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mLoginButtonList));
    m.Action(NAMED(OnGuestButton)).Action(NAMED(OnGoogleButton)).Action(NAMED(OnFacebookButton));
    m.Action(NAMED(OnTessaroButton)).Action(NAMED(OnAppleButton));
}

WindowResult<Enumerations::LoginPlatformType> LoginTypeSelectPopup::Open()
{
    const std::vector<LoginType> supported = GameInstance::Platform()->GetSupportedLoginTypes();
    // Buttons are set both ways at each opening, so one hidden earlier comes back if its type is
    // now supported.
    for (const auto& [type, button] : mLoginButtonList)
        button->SetActive(std::ranges::count(supported, type) > 0);
    return OpenWindowAnimated();
}
