/*
 * Runs the title screen from its preparation to the change into the game. CoStartTitleProcess
 * repeats CoRunPass, which checks the version, shows the terms, signs in, patches, settles the
 * language, shows notices and logs in to the server. A step that must be repeated calls
 * mTitleProcess.Restart, and the loop then makes another pass; a pass that returns false ends the
 * process without entering the game. mTempLoginInfo and mSignInProof carry the sign-in's result to
 * the server login. After a finished pass the title waits for a touch, and LeaveTitle picks the
 * next scene.
 */
#include "shell/title/TitleRootPanel.h"

#include "battle/handoff/AdventureBattleInfos.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AppTracker.h"
#include "core/app/GameInstance.h"
#include "core/app/InputUtility.h"
#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/containers/ProtoDataManager.h"
#include "core/sound/SoundManager.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/gfx/Renderer.h"
#include "engine/io/WebOpener.h"
#include "engine/platform/Profile.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Label.h"
#include "net/NetworkEvents.h"
#include "net/NetworkManager.h"
#include "net/messages/AccountMessages.h"
#include "shell/ShellOpeners.h"
#include "shell/notices/PopupNoticeNew.h"
#include "shell/opening/OpeningScenePanel.h"
#include "shell/platform/Device.h"
#include "shell/platform/DeviceIdentity.h"
#include "shell/platform/ZidAvezedizAver.h"
#include "shell/title/AgreementPopup.h"
#include "shell/title/LoginTypeSelectPopup.h"
#include "ui/overlays/ScreenTransitionManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/window/WindowManager.h"

REGISTER_COMPONENT(TitleRootPanel);

namespace
{
constexpr float kOpeningPauseSeconds = 1;
constexpr float kDataCheckSeconds = 0.1f;
constexpr int kFirstStoryStage = 10101010;
constexpr int kFirstStoryTeam = 1;
constexpr int kTextCopyright = 1010050;

bool PrefersFantasyStyle(SupportedCountry country)
{
    using enum SupportedCountry;
    constexpr SupportedCountry kCountries[] = {AUT, HRV, CZE, DNK, FIN, DEU, GRC, HUN, IRL, ITA, LVA, LTU,
                                               LUX, NLD, NOR, ROU, RUS, SWE, CHE, ARE, UKR, MKD, GBR};
    return std::ranges::count(kCountries, country) > 0;
}

void ChooseFirstIllustStyle()
{
    OptionSaveData& options = GameInstance::OptionSave();
    // The exchange marks the style as chosen and tells whether it was before, so the country
    // decides once and a later choice by the player stands.
    if (std::exchange(options.IsIllustStyleSelected, true))
        return;
    options.IsToonIllust = !PrefersFantasyStyle(DataManager::SystemNation());
    BundleNames::IsToonIllust = options.IsToonIllust;
}

std::vector<Shared<NoticeData>> NoticesOfType(std::vector<Shared<NoticeData>> notices, int type)
{
    // Takes its own copy of the list, so the version's answer stays whole for the second
    // filtering. Null entries go too, which lets callers use the rest without a check.
    std::erase_if(notices, [type](const auto& notice) { return !notice || notice->NoticeType != type; });
    return notices;
}

WindowResult<bool> ShowMaintenance(const std::vector<Shared<NoticeData>>& notices)
{
    // The first maintenance notice gives the popup its words; without one a general text stands
    // in.
    PopupBase& popup = PopupManager::Instance()->Open();
    if (notices.empty())
        popup.SetSample(StringConstants::WARNING, StringConstants::SERVER_STATUS_FAIL_DESCRIPTION);
    else
        popup.SetSample(Strings::UrlDecode(notices[0]->Title), Strings::UrlDecode(notices[0]->Contents));
    return popup.AsyncResult();
}

void HandOffFirstStory()
{
    GameInstance::SetBattleInfo(MakeShared<StoryBattleInfo>(kFirstStoryTeam, kFirstStoryStage));
    GameSaveData& save = GameInstance::GameSave();
    save.FastMode = false;
    // Keeps the number of entries and turns each off: true, false, true becomes three times false.
    save.SoulsAutoMode.assign(save.SoulsAutoMode.size(), false);
}
} // namespace

void TitleRootPanel::TitleProcess::Restart(Step step)
{
    // This records the wish and interrupts nothing; the running step goes on until it returns, and
    // the loop reads the flag after the pass.
    mStartStep = step;
    ShouldRestart = true;
}

void TitleRootPanel::Describe(Members<TitleRootPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mLoadingBar)).Field(NAMED(mStatusText)).Field(NAMED(mStatusTextRoot));
    m.Field(NAMED(mCopyrightText)).Field(NAMED(mTouchScreenObject)).Field(NAMED(mStartGame));
    m.Field(NAMED(mAgreementPopup)).Field(NAMED(mLoginTypeSelectPanel)).Optional(NAMED(mOpeningScenePanel));
    m.Optional(NAMED(mLogo));
}

void TitleRootPanel::OnCreate()
{
    RootPanelBase::OnCreate();
    ShowCopyright();
}

// In the language of the title, which may change as the title runs.
void TitleRootPanel::ShowCopyright()
{
    mCopyrightText->SetText(
        StringTable::GetFormatString(kTextCopyright, {{"Name", std::string(GameInstance::ProductName)},
                                                      {"Version", std::string(GameInstance::GameVersion)}}));
}

void TitleRootPanel::OnAfterAdd()
{
    RootPanelBase::OnAfterAdd();
    Start(CoStartTitleProcess());
    AndroidUtilPlugin::Instance().CallSimCountryCode();
    AndroidUtilPlugin::Instance().CallNetworkCountryCode();
}

// The logo is wider than the title's popups, and would show around their edges.
void TitleRootPanel::OnUpdate()
{
    const Ref<WindowManager> windows = WindowManager::Instance();
    const Ref<WindowBase> upmost = windows ? windows->Upmost() : nullptr;
    // The logo stays for the title itself and for windows that are not popups, and also when there
    // is no window manager yet.
    if (mLogo)
        mLogo->SetActive(!upmost || upmost == this || upmost->WindowType() != Type::Popup);
}

void TitleRootPanel::SetStatusText(std::string text)
{
    // Empty text hides the whole status line. The test comes before the move below, which may
    // leave the string empty.
    mStatusTextRoot->SetActive(!text.empty());
    mStatusText->SetText(std::move(text));
}

Routine TitleRootPanel::CoStartTitleProcess()
{
    co_await CoPrepare();
    do
    {
        mTitleProcess.Start();
        // False means that the title must not go on, as with an outdated client or a server under
        // maintenance.
        if (!co_await CoRunPass())
            co_return;
    } while (mTitleProcess.ShouldRestart);
    co_await CoWaitForTouch();
    LeaveTitle();
}

Routine TitleRootPanel::CoPrepare()
{
    if (mOpeningScenePanel)
        mOpeningScenePanel->SetMainCharPos();
    AppTracker::Instance().OpenApp();
    mLoadingBar->Owner().SetActive(false);
    mTouchScreenObject->SetActive(false);
    SetStatusText("");

    // Until the player chooses, the title speaks the device's language, the game's first guess.
    OptionSaveData& options = GameInstance::OptionSave();
    // Once the player's choice is saved, the guess no longer replaces it.
    if (!options.IsSaveLanguage)
    {
        options.SelectedLanguage = ZidAvezedizAver::GetInitialLanguage();
        LocalizationBase::SetLanguage(options.SelectedLanguage);
        ShowCopyright();
    }
    BundleNames::IsToonIllust = options.IsToonIllust;
    SoundManager::Instance()->PlayBgSound(BgmSoundType::Title);

    co_await While(ScreenTransitionManager::IsRunning);
    co_await Seconds(kOpeningPauseSeconds);
    // The title waits on the player and the network: time enough for the driver to make what the screens will draw.
    Renderer::Instance().StartWarmUp();
    // Starts with a clean process and no identity left from an earlier sign-in.
    mTitleProcess = {};
    mTempLoginInfo = {};
    co_await CoTellUnwritableFiles();
}

// Once a run: the player should know before playing that nothing will be kept.
Routine TitleRootPanel::CoTellUnwritableFiles()
{
    static bool sIsTold = false;
    // The order matters: sIsTold is set when there is something to tell, so a check that finds no
    // files does not use up the one warning.
    if (Profile::UnwritableFiles().empty() || std::exchange(sIsTold, true))
        co_return;
    std::string files;
    // Two files a and b are joined as "a, b", with no separator before the first.
    for (const std::filesystem::path& file : Profile::UnwritableFiles())
        files += (files.empty() ? "" : ", ") + file.string();
    co_await PopupManager::Instance()
        ->Open()
        .SetSample(StringConstants::WARNING,
                   StringTable::GetFormatString(StringConstants::PROFILE_UNWRITABLE_DESCRIPTION, {{"Files", files}}))
        .AsyncResult();
}

RoutineOf<bool> TitleRootPanel::CoRunPass()
{
    // Asked in each pass, including those that restart at a later step, as the notices below need
    // a current answer.
    VersionAnswer version = co_await CoCheckVersion();
    if (!version)
        co_return false;

    if (GameInstance::Platform()->ShowTerms() && mTitleProcess.CanRun(Step::Agreement))
        co_await CoShowAgreement();
    if (mTitleProcess.CanRun(Step::LoginType))
        co_await CoSelectLoginType();
    // A failed sign-in ends the pass here, before the patch and the server login, and the loop
    // asks again.
    if (mTitleProcess.ShouldRestart)
        co_return true;

    // Settled before the patch, so that BundleNames already holds the style when the download
    // starts.
    ChooseFirstIllustStyle();
    if (mTitleProcess.CanRun(Step::Patch))
        co_await CoDownloadAssetBundle();
    if (OptionSaveData& options = GameInstance::OptionSave(); !options.IsSaveLanguage)
    {
        // Copied before the popup opens, because the popup may change SelectedLanguage and the
        // comparison below needs the old value.
        const SupportedLanguage guessed = options.SelectedLanguage;
        co_await PopupManager::Instance()->OpenLanguageSelectPopup();
        ShowCopyright();
        // Only now: the records are kept as they change, and a game that ends while the popup shows must ask again.
        options.IsSaveLanguage = true;
        co_await CoDownloadLanguagePictures();
        // The notices came with the version's answer, in the language that its request named.
        if (options.SelectedLanguage != guessed && !(version = co_await CoCheckVersion()))
            co_return false;
    }
    // Uses the newer answer if the language change brought one, so the notices match the chosen
    // language.
    if (!co_await CoShowNotices(version))
        co_return false;

    if (mTitleProcess.CanRun(Step::Login))
        co_await CoLoginGameServer();
    if (!mTitleProcess.ShouldRestart)
        AnalyticsHelper::LogCustomEvent("Ntitle");
    co_return true;
}

RoutineOf<TitleRootPanel::VersionAnswer> TitleRootPanel::CoCheckVersion()
{
    using namespace StringConstants;
    SetStatusText("");
    const NetworkMessages::VersionReqeust question(Device::IsIos() ? "ios" : "android", GameInstance::BuildVersion());
    VersionAnswer version;
    // Goes round until the server answers; each failure waits for the player to press retry. The
    // loop therefore ends with an answer in hand.
    while (!version)
    {
        const auto request = NetworkManager::Instance().SendRequest(question, {.Version = true});
        co_await request;
        if (request.IsSucceeded())
            version = request.SharedResult();
        else
            co_await PopupManager::Instance()
                ->Open()
                .SetSample(WARNING, SERVER_CONNECT_FAIL_DESCRIPTION)
                .SetYes(RETRY)
                .AsyncResult();
    }

    // An outdated client is sent to its platform's store page, and the null answer makes CoRunPass
    // stop the title.
    if (!version->IsVaild)
    {
        co_await PopupManager::Instance()
            ->Open()
            .SetSample(TITLE_UPDATE_TITLE, CLIENT_VERSION_MISMATCH_DESCRIPTION)
            .AsyncResult();
        WebOpener::Open(Device::IsIos() ? version->IosUrl : version->AndroidUrl);
        co_return nullptr;
    }
    // Applied before returning, as the later steps read the server's details from
    // NetworkManager::ServerInfo.
    version->Apply();
    co_return version;
}

Routine TitleRootPanel::CoShowAgreement()
{
    SetStatusText("");
    if (GameInstance::GameSave().AgreementShown)
        co_return;
    co_await mAgreementPopup->Open();
    // Set after the popup has closed, so a game that ends while the terms are open shows them
    // again.
    GameInstance::GameSave().AgreementShown = true;
    AnalyticsHelper::LogCustomEvent("Nagree_policy");
}

Routine TitleRootPanel::CoSelectLoginType()
{
    SetStatusText("");
    const auto types = GameInstance::Platform()->GetSupportedLoginTypes();
    // A reference into the save: the reset after a failed login also removes the stored login
    // there.
    std::optional<LoginInfo>& stored = GameInstance::GameSave().LastLoginData;
    // Several types and no stored login bring up the choice. With several types, a false value
    // here means that stored holds something, which the next branch relies on when it reads it.
    const bool isNewLogin = types.size() > 1 && !stored;
    if (isNewLogin)
    {
        const auto choice = mLoginTypeSelectPanel->Open();
        co_await choice;
        mTempLoginInfo.Type = choice.Value();
    }
    else if (types.size() > 1)
        mTempLoginInfo = {.Type = stored->Type, .UserID = stored->UserID};
    else if (!types.empty())
        mTempLoginInfo.Type = types.front();

    const std::vector<StringTable::Placeholder> platform{{"Platform", EnumName(mTempLoginInfo.Type)}};
    SetStatusText(StringTable::GetFormatString(StringConstants::TITLE_SOCIAL_LOGGING_IN, platform));
    const auto login = GameInstance::Platform()->Login(mTempLoginInfo.Type, mTempLoginInfo.UserID);
    co_await login;
    if (login->IsSucceeded)
    {
        mTempLoginInfo.UserID = login->UserID;
        // Kept for CoLoginGameServer, which sends it to the game server as the id token.
        mSignInProof = login->Proof;
        AppTracker::Instance().Login({.isNewLogin = isNewLogin, .loginInfo = mTempLoginInfo});
        co_return;
    }

    // Without this the next pass would take the same stored login again instead of letting the
    // player choose.
    stored.reset();
    const std::string failure =
        StringTable::GetFormatString(StringConstants::SOCIAL_LOGIN_FAILED_DESCRIPTION, platform);
    co_await PopupManager::Instance()->Open().SetSample(StringConstants::WARNING, failure).AsyncResult();
    mTitleProcess.Restart(Step::LoginType);
}

Routine TitleRootPanel::CoDownloadAssetBundle()
{
    SetStatusText(StringTable::GetString(StringConstants::TITLE_CHECKING_DATA));
    co_await Seconds(kDataCheckSeconds);

    SetStatusText(StringTable::GetString(StringConstants::TITLE_DOWNLOADING_DATA));
    mLoadingBar->SetFillAmount(0);
    mLoadingBar->Owner().SetActive(true);
    // Loaded bundles are let go before the download, which may replace them.
    BundleManager::UnloadAll();
    DataManager::SetDataMode(NetworkManager::ServerInfo->GameDataSuffix);
    co_await BundleManager::DownloadAssetBundles(NetworkManager::ServerInfo->Cdn, PatchBar());

    // Waits for the download to finish, since the table comes from the data just patched.
    DataManager::LoadAssetTable();
    mLoadingBar->SetFillAmount(1);
    // Gives the full bar one frame on the screen before it is hidden.
    co_await NextFrame();
    mLoadingBar->Owner().SetActive(false);
    SetStatusText("");
}

// The first start patches in English; the language chosen after it brings its own pictures with text.
Routine TitleRootPanel::CoDownloadLanguagePictures()
{
    // The title's own words, in the language just chosen, stand over the bar.
    const RoutineHandle fetch = BundleManager::OpenLanguagePictures(NetworkManager::ServerInfo->Cdn, PatchBar().SetBar);
    // With nothing to fetch the routine is already done, and the bar would just flash.
    if (fetch.IsDone())
        co_return;
    SetStatusText(StringTable::GetString(StringConstants::TITLE_DOWNLOADING_DATA));
    mLoadingBar->SetFillAmount(0);
    mLoadingBar->Owner().SetActive(true);
    co_await fetch;
    mLoadingBar->Owner().SetActive(false);
    SetStatusText("");
}

// The patch runs on the bundle manager, and so could outlive this scene.
PatchProgress TitleRootPanel::PatchBar() const
{
    // The callbacks hold their own references instead of the panel, and test them at each call
    // because the widgets may be gone by then.
    return {.SetBar =
                [bar = mLoadingBar](float fraction) {
                    if (bar)
                        bar->SetFillAmount(fraction);
                },
            .SetStatus =
                [line = mStatusText](const std::string& text) {
                    if (line)
                        line->SetText(text);
                }};
}

RoutineOf<bool> TitleRootPanel::CoShowNotices(VersionAnswer version)
{
    if (version->NoticeList.empty())
        co_return true;

    auto& board = ProtoDataManager::Instance().listNoticeData;
    // Put on the shared board before the popup opens, which takes no notices as an argument.
    board = NoticesOfType(version->NoticeList, NoticeData::kTitleNotice);
    if (!board->empty())
        co_await ShellOpeners::PopupNoticeNew()->Open();
    // A server that is alive lets the title go on; otherwise the maintenance popup comes and the
    // pass ends whatever the answer.
    if (version->IsAlive)
        co_return true;

    const auto answer = ShowMaintenance(NoticesOfType(version->NoticeList, NoticeData::kMaintenanceNotice));
    co_await answer;
    // A yes quits the game; any other answer leaves the player on the title, with its process
    // ended.
    if (answer.Value())
        GameInstance::QuitGame();
    co_return false;
}

Routine TitleRootPanel::CoWaitForTouch()
{
    SetStatusText("");
    mTouchScreenObject->SetActive(true);
    co_await Until(InputUtility::AnyKeyDown);
    SoundManager::Instance()->PlaySound(mStartGame, VolumnGroup::Effect);
    mTouchScreenObject->SetActive(false);
    SetStatusText(StringTable::GetString(StringConstants::TITLE_ENTERING_GAME));
    // Lets the entering message be drawn before LeaveTitle starts the scene change.
    co_await NextFrame();
}

void TitleRootPanel::LeaveTitle()
{
    mStatusTextRoot->SetActive(false);
    AnalyticsHelper::SetUserID(NetworkManager::ServerInfo->Name, EnumName(NetworkManager::ServerInfo->Mode));
    NetworkEvents::Instance().GameEntered(NetworkManager::ServerInfo->ChatServer);

    // A player with no story read yet goes straight into the first battle, and others go to the
    // main scene.
    const bool hasReadStory = DataManager::UserData()->ReadStory != 0;
    // The battle's details have to be in place before the scene that uses them is opened.
    if (!hasReadStory)
        HandOffFirstStory();
    GameInstance::Get()->ChangeSceneAsync(hasReadStory ? "MainScene" : "BattleScene");
}
