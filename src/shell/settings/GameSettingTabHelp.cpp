/*
 * Serves the buttons of the help page. On creation it decides which entries are visible, from the
 * user's broadcaster flag, the build and the platform. Links go straight to the browser, while
 * coupons and renaming go through the shared text popup and run as coroutines on this page. The
 * coupon exchange with the server is done here; for renaming the popup does it all and this page
 * only waits.
 */
#include "shell/settings/GameSettingTabHelp.h"

#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringConstants.h"
#include "engine/io/WebOpener.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/ServerList.h"
#include "net/messages/RewardMessages.h"
#include "shell/ShellOpeners.h"
#include "shell/platform/Device.h"
#include "shell/platform/WebPageHandler.h"
#include "shell/platform/ZidAvezedizAver.h"
#include "shell/settings/PopupInputText.h"
#include "ui/popups/PopupManager.h"
#include "ui/window/TopBarMenu.h"

REGISTER_COMPONENT(GameSettingTabHelp);

namespace
{
// Message id of the notice shown once a coupon request has succeeded.
constexpr int kCouponReceived = 700285;
// This platform offers no coupons, community or customer service of ours.
constexpr std::string_view kClosedPlatform = "QuellanPlatform";
} // namespace

// The page handler is the one member registered as optional; the others are registered as plain
// fields.
void GameSettingTabHelp::Describe(Members<GameSettingTabHelp>& m)
{
    m.Base<GameSettingTabBase>().Optional(NAMED(mWebPageHandler)).Field(NAMED(mCouponCodeObj));
    m.Field(NAMED(mCommunityObj)).Field(NAMED(mCustomerServiceObj)).Field(NAMED(mBroadcasterObj));
    m.Field(NAMED(mDebugStringToggle)).Field(NAMED(mCheatObj)).Field(NAMED(mText_CheatOnOff));
    m.Action(NAMED(OnCustomerServiceButton)).Action(NAMED(OnCommunityButton)).Action(NAMED(OnNoticeButton));
    m.Action(NAMED(OnCouponButton)).Action(NAMED(OnChangeNicknameButton)).Action(NAMED(OnClickGuidePopup));
    m.Action(NAMED(OnStartBroadcastButton)).Action(NAMED(OnCheatOnOff)).Action(NAMED(OnToggleDebugString));
}

void GameSettingTabHelp::OnCreate()
{
    GameSettingTabBase::OnCreate();
    mBroadcasterObj->SetActive(DataManager::UserData()->IsBroadcaster);
    mDebugStringToggle->SetActive(GameInstance::DevelopmentBuild());
    mCheatObj->SetActive(GameInstance::DevelopmentBuild());
    RefreshCheatText();
    // Without a platform object the else branch applies, so the coupon entry then depends on
    // Android alone.
    const Ref<ZidAvezedizAver> platform = GameInstance::Platform();
    if (platform && platform->GetNameForDebug() == kClosedPlatform)
    {
        mCouponCodeObj->SetActive(false);
        // Community and customer service are touched only in this branch; elsewhere they keep the
        // state they were created with.
        mCommunityObj->SetActive(false);
        mCustomerServiceObj->SetActive(false);
    }
    else
        mCouponCodeObj->SetActive(Device::IsAndroid());
}

void GameSettingTabHelp::RefreshCheatText()
{
    // Outside development builds the cheat entry is hidden by OnCreate, so its label is left
    // alone.
    if (GameInstance::DevelopmentBuild())
        mText_CheatOnOff->SetText(GameInstance::IsShowCheatButtons ? "On" : "Off");
}

void GameSettingTabHelp::OnCustomerServiceButton()
{
    WebOpener::Open(NetworkManager::CustomerServiceURL);
}

void GameSettingTabHelp::OnCommunityButton()
{
    // Until server information is there the button does nothing. With Japanese as the language it
    // opens Twitter_url, with any other FaceBookurl.
    if (const auto& server = NetworkManager::ServerInfo)
        WebOpener::Open(LocalizationBase::Language() == SupportedLanguage::JP ? server->Twitter_url
                                                                              : server->FaceBookurl);
}

void GameSettingTabHelp::OnNoticeButton()
{
    WebOpener::Open(NetworkManager::NoticeURL);
}

void GameSettingTabHelp::OnCouponButton()
{
    // Confirming leaves the popup open, so this callback can run again with a corrected code.
    ShellOpeners::InputTextPopup()->OpenInputCouponPopup(
        [this](std::string code) { Start(CoCoupon(std::move(code))); });
}

Routine GameSettingTabHelp::CoCoupon(std::string code)
{
    const Ref<PopupInputText> input = ShellOpeners::InputTextPopup();
    {
        // Holds the popup locked while the request runs. The guard ends with the block, also on
        // the early return, so after a failure the player can edit the code and try again.
        const ScopeGuard lock = input->ScopedLock();
        const auto request =
            NetworkManager::Instance().SendRequest(NetworkMessages::CouponGetRewardRequest{.CouponCode = code});
        co_await request;
        if (!request.IsSucceeded())
            co_return;
    }
    // The input popup closes only after this notice has been answered, and so stays beneath it
    // until then.
    co_await PopupManager::Instance()
        ->Open()
        .SetSample(StringConstants::POPUP_TITLE_NOTICE, kCouponReceived)
        .AsyncResult();
    input->Close(true);
}

Routine GameSettingTabHelp::CoChangeNickname()
{
    // False leaves the cancel and back buttons working. The wait ends when the popup closes,
    // whether the name was changed or not.
    co_await ShellOpeners::InputTextPopup()->StartChangeNickname(false);
}

void GameSettingTabHelp::OnClickGuidePopup()
{
    WebGuideButton::Opener(Enumerations::WebGuideLinkType::Soul);
}

void GameSettingTabHelp::OnStartBroadcastButton()
{
    // The broadcast flag goes with the change to the broadcast scene, never alone: on its own it would turn the
    // battle details and the way back from replays towards a scene that is not there.
    DataManager::UserData()->IsBroadcasting = true;
    GameInstance::Get()->ChangeSceneAsync("BroadcastScene");
}

void GameSettingTabHelp::OnCheatOnOff()
{
    // The flag is static and so shared beyond this page; the label has to be refreshed after each
    // flip.
    GameInstance::IsShowCheatButtons = !GameInstance::IsShowCheatButtons;
    RefreshCheatText();
}
