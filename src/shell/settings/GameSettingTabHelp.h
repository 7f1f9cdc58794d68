/*
 * Holds the help page's button handlers and the objects it shows or hides when created. Handlers
 * that must wait for the player or the server start a private coroutine and return at once.
 */
#pragma once

#include "shell/settings/GameSettingPopup.h"

class WebPageHandler;

// The help page: customer service, community and notice pages, coupons, renaming, the guide and broadcasting.
class GameSettingTabHelp : public GameSettingTabBase
{
public:
    static void Describe(Members<GameSettingTabHelp>& m);

    void OnCustomerServiceButton();
    void OnCommunityButton();
    void OnNoticeButton();
    void OnCouponButton();
    void OnChangeNicknameButton() { Start(CoChangeNickname()); }
    void OnClickGuidePopup();
    void OnStartBroadcastButton();
    void OnCheatOnOff();
    // The toggle's new state is ignored, as the language page's static method takes no argument.
    void OnToggleDebugString(bool) { GameSettingTabLanguage::ToggleDebugString(); }

private:
    void OnCreate() override;
    Routine CoChangeNickname();
    Routine CoCoupon(std::string code);
    void RefreshCheatText();

    Ref<WebPageHandler> mWebPageHandler;
    Ref<Object> mCouponCodeObj;
    Ref<Object> mCommunityObj;
    Ref<Object> mCustomerServiceObj;
    Ref<Object> mBroadcasterObj;
    Ref<Object> mDebugStringToggle;
    Ref<Object> mCheatObj;
    Ref<Label> mText_CheatOnOff;
};
