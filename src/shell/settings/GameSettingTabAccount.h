#pragma once

#include "core/containers/EnumList.h"
#include "core/data/enums/AccountEnums.h"
#include "shell/settings/GameSettingPopup.h"

// The account page: who is playing, linking a guest account to a social login, signing out, deleting the account and
// quitting.
class GameSettingTabAccount : public GameSettingTabBase
{
public:
    using LoginType = Enumerations::LoginPlatformType;
    using LoginButtonList = EnumList<LoginType, Ref<Object>>;

    static void Describe(Members<GameSettingTabAccount>& m);

    void Open() override;
    void OnSocialButton(LoginType type) { Start(CoChangeAccount(type)); }
    void OnCopyPidButton();
    void OnLogoutButton() { Start(CoLogout()); }
    void OnClickSecession() { Start(CoSecession()); }
    void OnQuitButton() { Start(CoQuit()); }

private:
    void OnCreate() override;
    Routine CoChangeAccount(LoginType type);
    Routine CoFailedNotice(LoginType type);
    Routine CoLogout();
    Routine CoSecession();
    Routine CoQuit();

    Ref<Label> mAccountNameText;
    Ref<Label> mPidText;
    Ref<Label> mFreeGemText;
    Ref<Label> mPaidGemText;
    Ref<Object> mChangeAccountRoot;
    LoginButtonList mLoginButtonList;
};
