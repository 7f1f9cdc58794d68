/*
 * Carries the game from start-up to quit: it readies the platform and the saved options, changes
 * scenes, restarts, and reacts to pause and focus. Start-up has two parts, CoStart up to the first
 * scene and CoFinishStart once the platform is ready, which ends by setting sIsInitialized. A
 * scene change is bracketed by the window manager's StartSceneChange and EndSceneChange, and the
 * asynchronous kind adds the loading canvas and sIsInSceneTransition. These routines run on this
 * object, so a restart stops them together and has to reset what they would have cleaned up.
 */
#include "shell/GameRoot.h"

#include "battle/flows/BattleManager.h"
#include "core/analytics/AttributionHelper.h"
#include "core/analytics/IPlatformPushTags.h"
#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/sound/SoundManager.h"
#include "core/state/Lessons.h"
#include "core/text/LocalizationBase.h"
#include "core/text/LocalizationUtility.h"
#include "core/text/StringTable.h"
#include "engine/gfx/Shader.h"
#include "engine/io/PackedContent.h"
#include "engine/platform/Profile.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scenes.h"
#include "net/NetworkEvents.h"
#include "net/NetworkManager.h"
#include "net/messages/UserMessages.h"
#include "shell/ads/AdsHelper.h"
#include "shell/ads/Adsmanager.h"
#include "shell/loading/LoadingCanvas.h"
#include "shell/platform/GlobalPlatform.h"
#include "shell/platform/LocalPushHelper.h"
#include "shell/settings/PowerSaveModeCanvas.h"
#include "ui/overlays/ScreenTransitionManager.h"
#include "ui/window/WindowManager.h"

REGISTER_COMPONENT(GameRoot);

namespace
{
constexpr float kTransitionSeconds = 1;
constexpr std::string_view kManagerScene = "ManagerScene";
constexpr std::string_view kLogoScene = "LogoScene";

// Loads the manager scene ahead of the scene the game starts in, unless that is the manager scene
// itself or the effect preview.
const SubscriptionId kLoadManagers = Scenes::BeforeFirstScene().Subscribe([] {
    const std::string& firstScene = Scenes::Active().Name();
    if (firstScene != kManagerScene && firstScene != "EffectPreviewScene")
        Scenes::Load(kManagerScene);
});

void SendPushChoices(IPlatformPushTags& push, const OptionSaveData& options)
{
    const std::pair<std::string_view, bool> choices[] = {
        {"RemotePush", options.RemotePushEnabled}, {"NoticePush", options.NoticePushEnabled},
        {"NightPush", options.NightPushEnabled},   {"RaidPush", options.RaidPushEnabled},
        {"ArenaPush", options.ArenaPushEnabled},   {"DispatchPush", options.DispatchPushEnabled}};
    // Choices that are off are sent too, as "OFF", rather than left out.
    for (const auto& [tag, isOn] : choices)
        push.SendTag(tag, isOn ? "ON" : "OFF");
}

Routine CoFollowLoad(Ref<LoadingCanvas> loading, Shared<SceneLoad> load, float min, float max)
{
    // There may be no load to follow, for instance when a battle has dispatched without one.
    if (!load)
        co_return;
    co_await loading->WaitAsyncOperation(load, min, max);
    // The screen may have gone before the load ended.
    co_await load;
}

Routine CoLoadBattleScene(Ref<LoadingCanvas> loading, std::string sceneName)
{
    // The scene takes the first half of the progress and the ground runs from 0.52 to 1. A scene
    // without a battle ends at 0.5 here.
    constexpr float kSceneLoaded = 0.5f;
    constexpr float kGroundBegun = 0.52f;
    co_await CoFollowLoad(loading, Scenes::LoadAsync(std::move(sceneName)), 0, kSceneLoaded);

    // The new scene's flow starts the ground's load; a scene without a battle has none.
    co_await Until([] { return !BattleManager::Instance() || BattleManager::Instance()->HasDispatched(); });
    if (const auto battle = BattleManager::Instance())
        co_await CoFollowLoad(loading, battle->LoadSceneAsyncOperation, kGroundBegun, 1);
}
} // namespace

void GameRoot::Describe(Members<GameRoot>& m)
{
    m.Base<GameInstance>();
}

void GameRoot::OnCreate()
{
    GameInstance::OnCreate();
    Shader::KeepBinariesIn(Profile::ProgramCache());
    NetworkEvents::Instance().RestartRequested.Subscribe(this, &GameRoot::Restart);
    // The window manager is looked up at each change, and a change that comes while there is none
    // is dropped. This object stands as the holder of the block, so the same one registers and
    // releases it.
    NetworkEvents::Instance().InputBlockChanged.Subscribe(this, [this](bool isBlocked) {
        if (const Ref<WindowManager> windows = WindowManager::Instance())
            isBlocked ? windows->RegisterBlockControl(*this) : windows->ReleaseBlockControl(*this);
    });
}

void GameRoot::SetPlatform()
{
    mPlatform = Owner().Add<GlobalPlatform>();
}

Routine GameRoot::CoStart()
{
    SetPlatform();
    LocalPushHelper& notifications = LocalPushHelper::Instance();
    notifications.InitLocalPushUse();
    notifications.CancelAllLocalPush();
    notifications.ParseDispatchIDs();
    // The advertising managers last as long as the game, and hear their kits all the while.
    Adsmanager::Instance().Owner().SetParent(&Owner());
    AdsHelper::Instance().Owner().SetParent(&Owner());
    Adsmanager::Instance().InitAds();
    // The stored records come before the first use of OptionSave() below. The flag then lets
    // ProcessLocalPush work; a pause before this point registers nothing.
    StoredRecords::Instance().Load();
    mAreRecordsLoaded = true;
    // Toggles only when the current state differs from the saved option, so a matching state is
    // not flipped away.
    if (DevelopmentBuild() && StringTable::Debug_String != OptionSave().IsDebuggingString)
        StringTable::ToggleDebugString();
    // Started without waiting, so the first scene can load while the platform initializes;
    // CoFinishStart awaits the handle.
    mPlatformInitialization = mPlatform->Start(mPlatform->InitializePlatform());
    co_await NextFrame();
    // A developer's scene stands in for the logo, on the content that the application carries.
    const std::string developerScene = Settings::Find("developer.start_scene").value_or("");
    if (!developerScene.empty())
        PackedContent::Installed().OpenAll();
    ChangeScene(developerScene.empty() ? kLogoScene : std::string_view(developerScene));
    co_await CoFinishStart();
}

Routine GameRoot::CoFinishStart()
{
    co_await mPlatformInitialization;
    // Sent only while no options have been saved yet, and only on a platform that offers push
    // tags.
    if (const auto push = mPlatform->GetAs<IPlatformPushTags>(); push && !OptionSaveData::HasSavedData())
        SendPushChoices(*push, OptionSave());
    AttributionHelper::StartService();
    ApplySaveGames();
    // Set last, so whoever sees it true finds the saved options already applied.
    sIsInitialized = true;
}

void GameRoot::ApplySaveGames()
{
    OptionSaveData& options = OptionSave();
    // The exchange marks the options as initialized and yields the old value. A first run
    // therefore takes the initial language, as does a saved language that is no longer available.
    if (!std::exchange(options.IsInitialized, true) || !LocalizationUtility::IsAvailable(options.SelectedLanguage))
        options.SelectedLanguage = ZidAvezedizAver::GetInitialLanguage();
    BundleNames::IsToonIllust = options.IsToonIllust;
    if (const Ref<PowerSaveModeCanvas> overlay = PowerSaveModeCanvas::Instance())
        overlay->SetDuration(options.PowerSaveMode);
    LocalizationBase::SetLanguage(options.SelectedLanguage);

    for (const VolumnGroup group : {VolumnGroup::Battle, VolumnGroup::Effect, VolumnGroup::Music})
    {
        // A group that is switched off plays at volume 0, but its stored volume stays and returns
        // when it is switched on.
        SoundManager::Instance()->ChangeVolumn(group, options.SoundToggles[group] ? options.SoundVolumnes[group] : 0);
        // While SoundMutePushEnabled is off, the mute toggles follow the normal ones.
        if (!options.SoundMutePushEnabled)
            options.SoundMuteToggles[group] = options.SoundToggles[group];
    }
    Screen::Instance().NeverSleep = options.NoSleepTimeout;
    Screen::Instance().Quality = static_cast<int>(options.QualityLevel);
}

void GameRoot::ChangeScene(std::string_view sceneName)
{
    WindowManager::Instance()->StartSceneChange();
    Scenes::Load(sceneName);
    Start(CoEndSceneChange());
}

Routine GameRoot::CoEndSceneChange()
{
    co_await NextFrame();
    WindowManager::Instance()->EndSceneChange();
}

// The name and the canvas are taken by value, since the routine goes on after the caller has
// returned.
RoutineHandle GameRoot::ChangeSceneAsync(std::string sceneName, Ref<LoadingBase> canvas)
{
    return Start(CoChangeScene(std::move(sceneName), std::move(canvas)));
}

Routine GameRoot::CoChangeScene(std::string sceneName, Ref<LoadingBase> canvas)
{
    // Leaves before the flag, the windows or the canvas are touched, so there is nothing to undo.
    if (Scenes::Active().Name() == sceneName)
        co_return;
    sIsInSceneTransition = true;
    WindowManager::Instance()->StartSceneChange();
    const Ref<LoadingCanvas> loading = LoadingCanvas::Instance();
    loading->ShowLoadingCanvas(canvas);
    // The load starts only once the canvas reports ready.
    co_await Until([loading] { return loading->IsReady(); });

    Debug::Log("Changing to the scene " + sceneName);
    if (sceneName == "BattleScene" || sceneName == "BattleScene_TD" || sceneName == "NetworkBattleScene")
        co_await CoLoadBattleScene(loading, sceneName);
    else if (sceneName == "MainScene")
        co_await BundleManager::LoadSceneAssetBundleAsync(sceneName, Scenes::Mode::Single);
    else
        co_await CoFollowLoad(loading, Scenes::LoadAsync(sceneName), 0, 1);

    co_await WindowManager::Instance()->EndSceneChange();
    ScreenTransitionManager::Instance()->ShowTransitionEffect(kTransitionSeconds);
    // The transition effect gets a frame to begin before the canvas goes, and the flag falls only
    // after both.
    co_await NextFrame();
    loading->HideLoadingCavnas();
    sIsInSceneTransition = false;
}

void GameRoot::Restart()
{
    Start(CoRestart());
}

Routine GameRoot::CoRestart()
{
    // Lets the current frame finish, including the code that asked for the restart, before
    // everything is stopped.
    co_await EndOfFrame();
    // This must precede ChangeScene and CoFinishStart below, whose new routines would otherwise be
    // stopped as well. From here on the routine does not suspend again.
    StopAllRoutines();
    mIsStartedPlaytimeChecker = false;
    // A scene change stopped halfway never reaches its own last steps, so the canvas and the flag
    // are reset here.
    LoadingCanvas::Instance()->HideLoadingCavnas();
    sIsInSceneTransition = false;
    NetworkManager::Instance().Restart();
    SoundManager::Instance()->PlayBgSound(nullptr);
    Lessons::Instance()->CleanUp();
    ChangeScene(kLogoScene);
    // The logo waits for a start-up that this restart has just cut short.
    if (!sIsInitialized)
        Start(CoFinishStart());
}

void GameRoot::ProcessLocalPush()
{
    if (mAreRecordsLoaded)
        LocalPushHelper::Instance().RegisterLocalPush();
}

void GameRoot::OnApplicationPause(bool paused)
{
    // Local notifications are registered on leaving the game and cancelled on coming back.
    if (paused)
        ProcessLocalPush();
    else
        LocalPushHelper::Instance().CancelAllLocalPush();
}

void GameRoot::OnApplicationFocus(bool focused)
{
    if (!focused)
    {
        mCoFocus.Stop();
        StopPlaytimeChecker();
        SaveLocalSaveGames();
    }
    else if (FocusCheckEnabled)
    {
        // Stops the earlier check first, so quick switches back and forth leave only one running.
        mCoFocus.Stop();
        mCoFocus = Start(CoFocus());
    }
}

Routine GameRoot::CoFocus()
{
    // The sync needs a signed-in session. Whether it is skipped, fails or succeeds, the foreground
    // time and the playtime checker below are still handled.
    if (NetworkManager::IsAuthToken())
    {
        const auto sync =
            NetworkManager::Instance().SendRequest(NetworkMessages::UserSyncRequest{}, {.Background = true});
        co_await sync;
        if (sync.IsSucceeded())
            sync.Result().Apply();
    }
    GameSave().LastForegroundTime = NetworkManager::Now();
    if (mIsStartedPlaytimeChecker)
        StartPlaytimeChecker();
}

void GameRoot::OnApplicationQuit()
{
    SaveLocalSaveGames();
    ProcessLocalPush();
}

void GameRoot::SaveCustomData(Enumerations::CustomDataType dataType, std::string jsonMessage)
{
    Start(CoSaveCustomData(dataType, std::move(jsonMessage)));
}

Routine GameRoot::CoSaveCustomData(Enumerations::CustomDataType dataType, std::string jsonMessage)
{
    // The routine owns its copy of the message, which lasts through the wait for the request.
    co_await NetworkManager::Instance().SendRequest(NetworkMessages::SetSaveCustomDataRequest{dataType, jsonMessage});
}

void GameRoot::LoadCustomData(Enumerations::CustomDataType, std::function<void(Shared<CustomerDatas>)> callback)
{
    Start(CoLoadCustomData(std::move(callback)));
}

Routine GameRoot::CoLoadCustomData(std::function<void(Shared<CustomerDatas>)> callback)
{
    const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::SetLoadCustomDataRequest{});
    co_await request;
    // The callback runs on failure too, with null, so it has to accept that.
    callback(request.IsSucceeded() ? request.Result().CustomDatas : nullptr);
}
