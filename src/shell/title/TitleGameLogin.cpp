/*
 * Logs in to the game server and loads the player's account, as the last step of a title pass.
 * CoLoginGameServer sends the identity gathered earlier in mTempLoginInfo and mSignInProof, and on
 * success hands the answer to CoEnterAccount. That stores the login, the token and the clock
 * difference before it fetches the user data, and then applies what depends on that data. Failures
 * are not returned: they call mTitleProcess.Restart, which marks the step from which the title's
 * loop should go on.
 */
#include "core/app/GameInstance.h"
#include "core/data/json/JsonConverters.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/io/WebOpener.h"
#include "net/NetworkManager.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ClanMessages.h"
#include "shell/platform/Device.h"
#include "shell/platform/DeviceIdentity.h"
#include "shell/title/TitleRootPanel.h"
#include "ui/popups/PopupManager.h"

using JsonConverters::DateTimeUtcConverter;
using namespace NetworkMessages;
using namespace StringConstants;

namespace
{
// Not every failure brings a popup that would hold the next attempt back.
constexpr float kReloadPauseSeconds = 1;

// A damaged id is given up for the device's own, and the server then tells whether that one is known.
const std::string& CachedDeviceId()
{
    // A reference into the save, so a replacement id is stored there as well and the next login
    // sends the same one.
    std::string& id = GameInstance::GameSave().CachedDeviceID;
    if (!Device::IsUniqueId(id))
    {
        if (!id.empty())
            Debug::LogWarning("The stored device id is damaged; the device's own is used");
        id = Device::UniqueId();
    }
    return id;
}

ServerOptionInfo LoginOptions()
{
    const OptionSaveData& options = GameInstance::OptionSave();
    return {.ClientVersion = GameInstance::BuildVersion(),
            .OneSignalPlayerID = options.PushPlayerID.empty() ? std::nullopt : std::optional(options.PushPlayerID),
            .RemotePush = options.RemotePushEnabled,
            .NoticePush = options.NoticePushEnabled,
            .NightPush = options.NightPushEnabled,
            .RaidPush = options.RaidPushEnabled,
            .ArenaPush = options.ArenaPushEnabled,
            .DispatchPush = options.DispatchPushEnabled,
            .NickName = ""};
}

void RestartPlayTimeAfterDailyReset()
{
    GameSaveData& save = GameInstance::GameSave();
    // LastInitUserTime holds the reset that was ahead at the last login. If that was 05:00 and it
    // is now 06:00, the play time starts again from 0; at 04:00 it goes on.
    if (save.LastInitUserTime <= DateTime::UtcNow())
        save.LastPlayTimeInSecs = 0;
    // Needs the user data of this login, so the function is called after the fetch.
    save.LastInitUserTime = DataManager::UserData()->DailyRefreshTime;
}

Routine CoFetchClan()
{
    const auto request = NetworkManager::Instance().SendRequest(ClanInfoRequest{}, {.Background = true});
    co_await request;
    // The clan is not needed to enter, so a failure here leaves the login standing.
    if (!request.IsSucceeded())
        co_return;
    request.Result().Apply();
    GameInstance::Get()->SaveCustomData(Enumerations::CustomDataType::Dummy, "dummy");
}
} // namespace

Routine TitleRootPanel::CoLoginGameServer()
{
    SetStatusText(StringTable::GetString(TITLE_CONNECTING));
    // Shared with the callback, which may run after the wait below and must still have a string to
    // write to. If it is late, the request carries an empty id.
    const auto advertisingId = MakeShared<std::string>();
    GetAndroidID::GetAAID([advertisingId](const std::string& id) { *advertisingId = id; });
    co_await NextFrame();

    // The difference from an earlier login is dropped before the new exchange; CoEnterAccount sets
    // it afresh from the answer's two times.
    DateTimeUtcConverter::ClearTimeDifference();
    const auto login = NetworkManager::Instance().SendRequest(
        LoginRequest{.LoginType = mTempLoginInfo.Type,
                     .DeviceType = Device::PlatformName(),
                     .UserID = mTempLoginInfo.UserID,
                     .DeviceID = CachedDeviceId(),
                     .Nation = DataManager::SystemNation(),
                     .Options = Json::Write(LoginOptions()),
                     .AdID = *advertisingId,
                     .IdToken = mSignInProof.empty() ? std::nullopt : std::optional(mSignInProof)},
        {.Background = true, .HandleErrors = false});
    co_await login;
    // The request turns off the general error handling, so this popup is what tells the player and
    // offers another try.
    if (!login.IsSucceeded())
    {
        co_await PopupManager::Instance()
            ->Open()
            .SetSample(WARNING, UNKNOWNERROR_DESCRIPTION)
            .SetYes(RETRY)
            .AsyncResult();
        mTitleProcess.Restart(Step::Login);
    }
    else if (login.Result().ServerStatus != Enumerations::ServerStatus::Running)
    {
        PopupBase& popup = PopupManager::Instance()->Open().SetSampleYesNo(WARNING, SERVER_STATUS_FAIL_DESCRIPTION);
        const auto wantsNotice = popup.SetYes(SERVER_STATUS_NOTICE_BUTTON).SetNo(RETRY).AsyncResult();
        co_await wantsNotice;
        // Yes opens the maintenance page, and either answer then leads to a restart from the
        // server list.
        if (wantsNotice.Value())
            WebOpener::Open(login.Result().MaintenanceURL);
        mTitleProcess.Restart(Step::FetchServerList);
    }
    else
        co_await CoEnterAccount(login.SharedResult());
}

Routine TitleRootPanel::CoEnterAccount(Shared<LoginResponse> answer)
{
    // A device that had logged in before would otherwise start afresh without a word.
    if (answer->IsNewAccount && GameInstance::GameSave().LastLoginData)
        co_await PopupManager::Instance()->Open().SetSample(WARNING, LOGIN_FOUND_NO_ACCOUNT).AsyncResult();
    // Stored once the server has accepted the login, so that the next start can use the same type
    // and user id.
    GameInstance::GameSave().LastLoginData = mTempLoginInfo;
    DataManager::AccountNation = answer->Nation;
    // Set ahead of the user data request below, which is made on behalf of this account.
    NetworkManager::SetAuthToken(answer->AuthToken);
    NetworkManager::SetURLs(answer->NoticeURL, answer->ShowNoticeAtFirst, answer->CommunityURL, answer->CustomerURL);
    DateTimeUtcConverter::SetTimeDifference(answer->DateTime, answer->UtcDateTime);
    StringTable::SetUseAssetBundle(true);

    if (!co_await DataManager::FetchUserDataFromServer())
    {
        // Keeps repeated failures from turning into a rapid run of logins.
        co_await Seconds(kReloadPauseSeconds);
        mTitleProcess.Restart(Step::Login);
        co_return;
    }

    GameInstance::EnableConsoleGUI(GameInstance::DevelopmentBuild());
    RestartPlayTimeAfterDailyReset();
    DataManager::EventPopupList = answer->EventPopupList;
    answer->Apply();
    co_await CoFetchClan();
}
