/*
 * Starts the game in this process under a driver and takes it to a wanted point: the normal start,
 * one scene or template, an empty stage, or a logged-in player. The constructor first prepares
 * what the start-up depends on: the profile, the server and its address, and the language. The
 * Show methods share one shortened start, while Play leaves the game to go its own way. In each
 * case the driver runs the frames in which the work happens, and LogIn needs a game that has
 * already been started.
 */
#include "tools/driver/Launch.h"

#include "core/app/GameInstance.h"
#include "core/data/json/JsonConverters.h"
#include "core/state/DataManager.h"
#include "core/storage/StoredRecords.h"
#include "core/text/LocalizationBase.h"
#include "core/text/LocalizationUtility.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "engine/io/PackedContent.h"
#include "engine/platform/Profile.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/ui/DrawLayer.h"
#include "net/NetworkManager.h"
#include "net/messages/AccountMessages.h"
#include "shell/settings/PowerSaveModeCanvas.h"
#include "ui/window/WindowManager.h"

namespace
{
constexpr const char* kFirstScene = "ManagerScene";

constexpr const char* kStageScene = R"(
<Scene>
  <Layer name="Stage"><Layer name="Root" component="RootPanelBase"><Backdrop/></Layer></Layer>
  <SceneOverlay/>
</Scene>)";

// Set as the constructor's last step, so a launch that throws halfway is never handed out by
// Current().
Launch* sCurrent = nullptr;

// The device is taken by value because the coroutine goes on after the call that made it; its
// frame keeps the copy across the waits.
Routine CoLogIn(std::string device)
{
    using namespace NetworkMessages;
    NetworkManager& network = NetworkManager::Instance();
    const auto version =
        network.SendRequest(VersionReqeust("android", GameInstance::BuildVersion()), {.Version = true});
    // The order matters from here on: the version answer is applied before ServerInfo is read for
    // the data mode, and the login's token is set before the player's data is fetched.
    co_await version;
    version.Result().Apply();
    DataManager::SetDataMode(NetworkManager::ServerInfo->GameDataSuffix);

    // A difference left from an earlier login is cleared before the request, and the new one is
    // set from the two times in the answer before that answer is applied.
    JsonConverters::DateTimeUtcConverter::ClearTimeDifference();
    const auto login = network.SendRequest(LoginRequest{.DeviceID = device});
    co_await login;
    NetworkManager::SetAuthToken(login.Result().AuthToken);
    // As the title's login does: the help page's links lead to these.
    NetworkManager::SetURLs(login.Result().NoticeURL, login.Result().ShowNoticeAtFirst, login.Result().CommunityURL,
                            login.Result().CustomerURL);
    JsonConverters::DateTimeUtcConverter::SetTimeDifference(login.Result().DateTime, login.Result().UtcDateTime);
    login.Result().Apply();
    co_await DataManager::FetchUserDataFromServer();
}
} // namespace

Launch::Launch(const LaunchOptions& options) : mDriver(options.Drive)
{
    // The profile directory has to be set first, as the server's database path below is asked of
    // Profile, and the language is stored further down.
    if (!options.Profile.empty())
        Profile::SetDirectory(options.Profile);
    if (options.Server.empty())
        mServer = std::make_unique<DevServer::Server>(
            DevServer::ServerOptions{.Database = Profile::ServerDatabase(),
                                     .Accounts = DevServer::ParsePreset(options.Account),
                                     .Seed = static_cast<std::uint32_t>(options.Drive.Seed),
                                     .DeveloperRoutes = Settings::Find("developer.test_battle_teams") == "true"});
    // Either way the game gets its server's address through this setting, so it must be written
    // before a first scene begins.
    Settings::Set("servers.version", mServer ? mServer->Url() : options.Server);
    // Nobody touches the screen between the driver's taps, so the idle lock would cover what a run waits for.
    PowerSaveModeCanvas::ComesWhenIdle = false;
    if (options.Language)
        ChooseLanguage(*options.Language);
    sCurrent = this;
}

Launch::~Launch()
{
    // The scenes go while the driver, the server and Current() are still there, since the members
    // are destroyed only after this body.
    Scenes::DestroyAll();
    sCurrent = nullptr;
}

Launch& Launch::Current()
{
    if (!sCurrent)
        throw std::logic_error("The game has not been launched");
    return *sCurrent;
}

void Launch::Play()
{
    PackedContent::Installed().OpenBuiltIn();
    Scenes::Begin(kFirstScene);
    mDriver.RunFrames();
}

void Launch::ShowScene(const std::string& name)
{
    StartManagersOnly();
    Scenes::Load(name);
    mDriver.RunFrames();
}

void Launch::ShowTemplate(const std::string& name)
{
    StartManagersOnly();
    const Shared<Template> shown = Template::Require(name);
    if (shown->IsScene())
        Scenes::Load(*shown);
    else
    {
        // A template that is no scene gets a layer to stand in. The backdrop is instantiated
        // before the shown template, so it comes first among the layer's children.
        const Ref<Object> stage = Template::Require("Layer")->Instantiate();
        Template::Require("Backdrop")->Instantiate(stage);
        // Windows are often stored hidden, or hide themselves when they are created.
        const Ref<Object> instance = shown->Instantiate(stage);
        instance->SetActive(true);
        if (const Ref<DrawLayer> layer = instance->Get<DrawLayer>())
            layer->SetEnabled(true);
    }
    mDriver.RunFrames();
}

void Launch::ShowStage()
{
    StartManagersOnly();
    Scenes::Load(*Template::FromText("StageScene", kStageScene));
    WindowManager::Instance()->EndSceneChange();
    mDriver.RunFrames();
}

void Launch::LogIn(const std::string& device)
{
    // The routine runs on the game instance, which must exist by now, and advances only as the
    // driver runs frames. That it is done does not prove that it succeeded, so the player's data
    // is checked as well.
    const RoutineHandle login = GameInstance::Get()->Start(CoLogIn(device));
    mDriver.WaitUntil([&] { return login.IsDone(); }, "the login");
    if (!DataManager::UserData())
        mDriver.Fail("The player's state did not load");
}

void Launch::StartManagersOnly()
{
    // The frames must run before the routines are stopped, as the managers come up in them.
    // Language and tables are then set by hand in place of the start-up that was cut off. Calling
    // this after LogIn has begun would stop the login too.
    PackedContent::Installed().OpenAll();
    Scenes::Begin(kFirstScene);
    mDriver.RunFrames();
    // The root has loaded the stored records by now, and would go on to the logo.
    GameInstance::Get()->StopAllRoutines();
    LocalizationBase::SetLanguage(mLanguage);
    StringTable::SetUseAssetBundle(true);
    DataManager::LoadAssetTable();
}

// Stored as the player's own choice, so that the title neither asks for a language nor falls back on English.
void Launch::ChooseLanguage(SupportedLanguage language)
{
    mLanguage = language;
    LocalizationUtility::SetAvailableLanguages({});
    StoredRecords& records = StoredRecords::Instance();
    // Loaded before the change, so that saving does not replace the other stored records with
    // unloaded ones.
    records.Load();
    records.OptionSave.IsInitialized = records.OptionSave.IsSaveLanguage = true;
    records.OptionSave.SelectedLanguage = language;
    records.Save();
}

DevServer::Server& Launch::Server()
{
    if (!mServer)
        throw std::logic_error("The embedded server is not in use");
    return *mServer;
}
