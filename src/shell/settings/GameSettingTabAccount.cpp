/*
 * Fills the account page from the user data and runs its dialogs as routines that suspend while a
 * popup, a platform login or a server request is pending. Linking takes the longest path: platform
 * login, a check for an account behind that login, a confirmation if there is one, the change
 * request, and then the local record. That record, LastLoginData, also decides whether the page
 * offers linking, and logout clears it before the restart.
 */
#include "shell/settings/GameSettingTabAccount.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AttributionHelper.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/io/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/AccountMessages.h"
#include "shell/ShellOpeners.h"
#include "shell/platform/ZidAvezedizAver.h"
#include "shell/settings/PopupInputText.h"
#include "ui/format/NumberFormats.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupManager.h"

using Enumerations::LoginPlatformType;
using namespace NetworkMessages;

REGISTER_COMPONENT(GameSettingTabAccount);

namespace
{

// The attribution occasion and the analytics event of linking each login type; Tessaro has neither.
struct JoinEvents
{
    // Occasion is turned into an attribution token by TokenOf, while Event goes to the analytics
    // by its own name.
    LoginPlatformType Type;
    std::string_view Occasion;
    std::string_view Event;
};
constexpr JoinEvents kJoinEvents[] = {{LoginPlatformType::Guest, "join_guest", "Njoin_guest"},
                                      {LoginPlatformType::Google, "join_google", "Njoin_google"},
                                      {LoginPlatformType::Facebook, "join_fb", "Njoin_fb"},
                                      {LoginPlatformType::Apple, "join_apple", "Njoin_apple"}};

// False when no login is stored, so linking is not offered then either.
bool IsGuest()
{
    const auto& last = GameInstance::GameSave().LastLoginData;
    return last && last->Type == LoginPlatformType::Guest;
}
} // namespace

void GameSettingTabAccount::Describe(Members<GameSettingTabAccount>& m)
{
    m.Base<GameSettingTabBase>().Field(NAMED(mAccountNameText)).Field(NAMED(mPidText));
    m.Field(NAMED(mFreeGemText))
        .Field(NAMED(mPaidGemText))
        .Field(NAMED(mChangeAccountRoot))
        .Field(NAMED(mLoginButtonList));
    m.Action(NAMED(OnCopyPidButton)).Action(NAMED(OnLogoutButton)).Action(NAMED(OnClickSecession));
    m.Action(NAMED(OnQuitButton));
}

// Subscribes here and not in Open, where each opening would add a handler and one press would
// start several logins. The type is captured by value because the handler outlives the loop.
// Entries without an object or a Button are passed over.
void GameSettingTabAccount::OnCreate()
{
    GameSettingTabBase::OnCreate();
    for (const auto& [type, object] : mLoginButtonList)
        if (object)
            if (const Ref<Button> button = object->Get<Button>())
                button->Clicked.Subscribe(this, [this, type = type] { OnSocialButton(type); });
}

// Reads the values afresh at each opening; the user data must be loaded by then.
void GameSettingTabAccount::Open()
{
    GameSettingTabBase::Open();
    const UserData& user = *DataManager::UserData();
    mAccountNameText->SetText(user.UserName);
    mPidText->SetText(std::to_string(user.ID));
    mFreeGemText->SetText(InterfaceUtility::FormatCurrency(user.BonusGem));
    mPaidGemText->SetText(InterfaceUtility::FormatCurrency(user.CashGem));
    mChangeAccountRoot->SetActive(IsGuest());
    const Ref<ZidAvezedizAver> platform = GameInstance::Platform();
    // Without a platform the list is empty, which hides the login buttons.
    const std::vector<LoginPlatformType> supported =
        platform ? platform->GetSupportedLoginTypes() : std::vector<LoginPlatformType>{};
    for (const auto& [type, object] : mLoginButtonList)
        if (object)
            object->SetActive(std::ranges::count(supported, type) > 0);
}

// Links the current account to the chosen login. LastLoginData is written after the server has
// agreed, so an earlier failure leaves the stored login as it was. The routine holds the login
// result throughout, since both requests take the UserID and the proof from it.
Routine GameSettingTabAccount::CoChangeAccount(LoginType type)
{
    const Ref<ZidAvezedizAver> platform = GameInstance::Platform();
    if (!platform)
        co_return;
    const Shared<SocialLoginCallback> login = platform->Login(type, "");
    co_await login;
    if (!login->IsSucceeded)
    {
        co_await CoFailedNotice(type);
        co_return;
    }

    // Tells whether the login already belongs to an account, so that the player can be warned
    // before the change is requested.
    const auto check =
        NetworkManager::Instance().SendRequest(CheckAccountRequest{.LoginType = type,
                                                                   .UserID = login->UserID,
                                                                   .DeviceID = GameInstance::GameSave().CachedDeviceID,
                                                                   .Nation = DataManager::AccountNation,
                                                                   .IdToken = login->Proof});
    co_await check;
    if (!check.IsSucceeded())
    {
        Debug::LogError("CheckAccountRequest failed. (network)");
        co_await CoFailedNotice(type);
        co_return;
    }
    if (check.Result().IsExist)
    {
        Debug::Log("CheckAccount: the login belongs to an account of level " +
                   std::to_string(check.Result().AccountLevel));
        const auto overwrite =
            PopupManager::Instance()
                ->Open()
                .SetSampleYesNo(StringConstants::WARNING, StringConstants::SOCIAL_LOGIN_OVERWRITE_ACCOUNT)
                .AsyncResult();
        co_await overwrite;
        // Declining signs out of the platform again, because the login had succeeded but will not
        // be used.
        if (!overwrite.Value())
        {
            platform->LogOut(type);
            co_return;
        }
    }

    const auto change =
        NetworkManager::Instance().SendRequest(ChangeAccountRequest{.LoginType = type,
                                                                    .UserID = login->UserID,
                                                                    .DeviceID = GameInstance::GameSave().CachedDeviceID,
                                                                    .IdToken = login->Proof},
                                               {.Background = true});
    co_await change;
    if (!change.IsSucceeded())
    {
        Debug::LogError("ChangeAccountRequest failed. (network)");
        co_await CoFailedNotice(type);
        co_return;
    }
    // A request that went through can still carry a refusal, so the reply's own result is tested
    // as well.
    if (!change.Result().Result)
    {
        Debug::LogError("ChangeAccountRequest response is failed.");
        co_await CoFailedNotice(type);
        co_return;
    }

    // An existing record keeps its other fields, and a missing one is created first. This comes
    // before the success popup, so IsGuest already goes by the new type while that popup is open.
    auto& last = GameInstance::GameSave().LastLoginData;
    if (!last)
        last.emplace();
    last->Type = type;
    last->UserID = login->UserID;
    co_await PopupManager::Instance()
        ->Open()
        .SetSample(StringConstants::INFO, StringConstants::SUCCEEDED)
        .AsyncResult();
    // A type without a row matches nothing and sends no event.
    for (const JoinEvents& join : kJoinEvents)
        if (join.Type == type)
        {
            AttributionHelper::TrackEvent(AttributionHelper::TokenOf(join.Occasion));
            AnalyticsHelper::LogCustomEvent(std::string(join.Event), "UserID", login->UserID);
        }
    // Open evaluates IsGuest just once per opening, so the section is hidden by hand here.
    mChangeAccountRoot->SetActive(false);
}

// Ends when the player has closed the notice, and the linking routine that awaits it ends after
// that.
Routine GameSettingTabAccount::CoFailedNotice(LoginType type)
{
    co_await PopupManager::Instance()
        ->Open()
        .SetSample(StringConstants::WARNING,
                   StringTable::GetFormatString(StringConstants::SOCIAL_LOGIN_FAILED_DESCRIPTION,
                                                {{"Platform", EnumName(type)}}))
        .AsyncResult();
}

// Copies the label, so the clipboard gets exactly the text that Open put there.
void GameSettingTabAccount::OnCopyPidButton()
{
    Clipboard::SetText(mPidText->Text());
    ToastManager::Show(StringConstants::TOAST_COPY_PID, 1);
}

// The order matters: the platform sign-out takes the type from the record, so it precedes the
// reset. The save comes between the reset and the restart, or the next start could still find the
// old login.
Routine GameSettingTabAccount::CoLogout()
{
    const auto answer = PopupManager::Instance()
                            ->Open()
                            .SetSampleYesNo(StringConstants::WARNING, StringConstants::LOGOUT_WARNING_DESCRIPTION)
                            .AsyncResult();
    co_await answer;
    if (!answer.Value())
        co_return;
    auto& last = GameInstance::GameSave().LastLoginData;
    if (const Ref<ZidAvezedizAver> platform = GameInstance::Platform(); platform && last)
        platform->LogOut(last->Type);
    last.reset();
    GameInstance::SaveLocalSaveGames();
    GameInstance::Get()->Restart();
}

// A yes does not delete the account here. It starts a session of the text input popup, and this
// routine waits until that ends.
Routine GameSettingTabAccount::CoSecession()
{
    const auto answer =
        PopupManager::Instance()
            ->Open()
            .SetSampleYesNo(StringConstants::POPUP_SECESSION_TITLE, StringConstants::POPUP_SECESSION_CONTENTS)
            .AsyncResult();
    co_await answer;
    if (answer.Value())
        co_await ShellOpeners::InputTextPopup()->StartSession(false);
}

Routine GameSettingTabAccount::CoQuit()
{
    const auto answer = PopupManager::Instance()
                            ->Open()
                            .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE, StringConstants::DIALOG_QUIT_GAME)
                            .AsyncResult();
    co_await answer;
    if (answer.Value())
        GameInstance::QuitGame();
}
