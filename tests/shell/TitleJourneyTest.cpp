/*
 * Walks the title scene from a cold start to its touch prompt and on into the lobby, answering
 * popups on the way, and checks which ones show up, in what order and in which language. One table
 * pairs the things the title may show with the taps that answer them, and the walking helpers loop
 * over it frame by frame until their goal is visible. Relaunching within a test shows what was
 * remembered: login, options, language and downloaded files. Faults are staged on the development
 * server before the step that meets them, so refusals, outages and failed downloads follow the
 * same path as a normal start.
 */
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "engine/drive/ScreenReader.h"
#include "engine/io/Assets.h"
#include "engine/io/Files.h"
#include "engine/io/WebOpener.h"
#include "engine/platform/Application.h"
#include "engine/platform/Profile.h"
#include "engine/scene/Scenes.h"
#include "net/NetworkError.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "shell/platform/DesktopKits.h"
#include "shell/platform/Device.h"
#include "tests/support/game/JourneyFixture.h"

namespace
{
constexpr std::string_view kPrompt = "TitleRootPanel/TouchToStart";

// What the title may show, and the tap that answers it; an empty tap only watches.
struct Step
{
    // Both are paths for the driver to look up. They differ because a popup can be visible before
    // its button is, and a step counts as seen from the first moment.
    std::string_view Shown;
    std::string_view Answer;
};
// The order matters: a first start on an empty profile is expected to show exactly these steps in
// this sequence. The download question is matched by its English button text, so other uses of the
// same popup, such as error messages, are not answered by accident and leave a walk stuck instead
// of hidden. In another language that entry does not match, and the test has to answer the
// question itself.
constexpr Step kSteps[] = {{"Logo", ""},
                           {"AgreementPopup", "AgreementPopup/Accept"},
                           {"LoginTypeSelectPopup", "LoginTypeSelectPopup/Guest"},
                           {"PatchBar", ""},
                           {"GeneralPopup/\"Download\"", "GeneralPopup/\"Download\""},
                           {"GameLanguageSelectPopup", "GameLanguageSelectPopup/Confirm"},
                           {"PopupNoticeNew", "PopupNoticeNew/Close"},
                           {kPrompt, ""}};

class Title : public JourneyFixture
{
protected:
    // Answers whatever comes, frame by frame, until the prompt; returns what showed, in order.
    std::vector<std::string_view> WalkToPrompt()
    {
        std::vector<std::string_view> seen;
        for (int frame = 0; std::ranges::count(seen, kPrompt) == 0; ++frame)
        {
            // Running out of frames throws with the last step seen, which tells where the title
            // stopped.
            if (frame == kFrameLimit)
                throw std::runtime_error("The title is stuck after " + std::string(seen.empty() ? "" : seen.back()));
            for (const auto& [shown, answer] : kSteps)
            {
                if (!Player.IsVisible(shown))
                    continue;
                if (std::ranges::count(seen, shown) == 0)
                {
                    seen.push_back(shown);
                    // The number is the step's place in this walk, so the first thing seen is
                    // saved as title-1.
                    Shot(std::string("title-").append(std::to_string(seen.size())));
                }
                // The answer may show up later than its popup; the step is then already listed and
                // gets its tap in a later frame.
                if (!answer.empty() && Player.IsVisible(answer))
                {
                    Player.Tap(answer);
                    Player.RunSeconds(0.3f);
                }
            }
            Player.RunFrames();
        }
        return seen;
    }

    // Answers the first start's questions up to the language popup, and chooses that language there.
    void ChooseLanguage(std::string_view name)
    {
        for (int frame = 0; !Player.IsVisible("GameLanguageSelectPopup/Confirm"); ++frame)
        {
            if (frame == kFrameLimit)
                throw std::runtime_error("The language popup never showed");
            // The language popup's own button is left out of the answers. Otherwise the popup
            // could be confirmed with its preset language before the wanted one is tapped.
            const auto answer = std::ranges::find_if(kSteps, [&](const Step& step) {
                return !step.Answer.empty() && step.Answer != "GameLanguageSelectPopup/Confirm" &&
                       Player.IsVisible(step.Answer);
            });
            if (answer != std::end(kSteps))
            {
                Player.Tap(answer->Answer);
                Player.RunSeconds(0.3f);
            }
            Player.RunFrames();
        }
        EXPECT_FALSE(Assets::Named("languages/jp")) << "the first patch is English";
        Player.Tap(Driver::Text(name));
        Player.Tap("GameLanguageSelectPopup/Confirm");
    }

    // Each downloaded file, with the time it was written.
    static std::map<std::filesystem::path, std::filesystem::file_time_type> CachedBundles()
    {
        std::map<std::filesystem::path, std::filesystem::file_time_type> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Profile::BundleCache()))
            if (entry.is_regular_file())
                files[entry.path()] = entry.last_write_time();
        return files;
    }

    void TouchToStart()
    {
        Player.Tap(kPrompt);
        // Both conditions are needed, as the scene can be active while the transition into it is
        // still running.
        Player.WaitUntil([] { return Scenes::Active().Name() == "MainScene" && !GameInstance::IsInSceneTransition(); },
                         "the lobby");
    }

    // Past the day's popups, onto the settings' first page.
    void OpenSettings()
    {
        Player.RunSeconds(2);
        // Repeats until a full pass finds nothing to close, since one popup may appear only after
        // another is gone. The flag starts true just to enter the loop.
        for (bool closed = true; closed;)
        {
            closed = false;
            for (const std::string_view close :
                 {"PopupDailyReward/Confirm", "PopupSpecialAccessRewards/Confirm", "PopupNoticeNew/Close"})
                if (Player.IsVisible(close))
                {
                    Player.Tap(close);
                    closed = true;
                }
            Player.RunSeconds(1);
        }
        Player.Tap("Settings");
        Player.RunSeconds(0.5f);
    }

    // Counts passes of a loop, 7200 of them; the extra time run after an answer is not included.
    static constexpr int kFrameLimit = 60 * 120;
};

// A device set to Korean, from before the game starts.
struct KoreanDevice
{
    KoreanDevice() { setenv("LC_ALL", "ko_KR.UTF-8", 1); }
    ~KoreanDevice() { unsetenv("LC_ALL"); }
};

// The order of the bases matters: they are built left to right, so the locale is set before the
// game's fixture is constructed, and unset only after that fixture is destroyed.
class TitleOnAKoreanDevice : private KoreanDevice, public Title
{
};
} // namespace

TEST_F(TitleOnAKoreanDevice, SpeaksTheDevicesLanguageUntilTheChoiceAndThenShowsTheNoticesOfTheLanguageChosen)
{
    Player.Wait("AgreementPopup/Accept", 120);
    EXPECT_EQ(LocalizationBase::Language(), SupportedLanguage::KR);
    EXPECT_EQ(Player.Read("AgreementPopup/Accept"), "모두 동의하고 시작");
    Shot("title-korean-device-terms");
    Player.Tap("AgreementPopup/Accept");
    Player.Wait("LoginTypeSelectPopup/Guest");
    Player.RunSeconds(0.3f);
    // The toast that says when the notifications were turned on leaves the sign-in and its guest hint clear.
    const auto toast = ScreenReader().Find("Toasts/Toast");
    const auto signIn = ScreenReader().Find("LoginTypeSelectPopup/Frame");
    // Both must be found before their areas are read. An empty intersection then means that the
    // toast covers no part of the sign-in frame.
    ASSERT_TRUE(toast && signIn);
    EXPECT_TRUE(toast->Area.Intersection(signIn->Area).IsEmpty());
    Shot("title-korean-device-sign-in");
    Player.Tap("LoginTypeSelectPopup/Guest");
    // The download's question, in Korean too.
    for (int frame = 0; !Player.IsVisible("GameLanguageSelectPopup/Confirm"); ++frame)
    {
        ASSERT_LT(frame, kFrameLimit) << "the language popup never showed";
        // The button is named by its place in the popup because its text is Korean here, which the
        // step table would not match. Waiting until it is gone keeps the next pass from tapping a
        // popup that is closing.
        if (const std::string download = "GeneralPopup/Yes"; Player.IsVisible(download))
        {
            Player.Tap(download);
            Player.WaitUntilGone(download);
        }
        Player.RunFrames();
    }
    Player.Tap(Driver::Text("العربية"));
    Player.Tap("GameLanguageSelectPopup/Confirm");
    // The device speaks Korean, but the notice must follow the choice just made and come in
    // Arabic.
    Player.Wait("PopupNoticeNew/NoticeTab", 60);
    EXPECT_EQ(Player.Read("PopupNoticeNew/NoticeTab"), "مرحبًا أيها الحارس!");
    Shot("title-arabic-notice");
}

TEST_F(Title, AnEmptyProfileGoesToTheLobbyByTapsAndTheSecondLaunchShowsOnlyTheNotices)
{
    std::vector<std::string_view> seen = WalkToPrompt();
    std::vector<std::string_view> everyStep;
    for (const Step& step : kSteps)
        everyStep.push_back(step.Shown);
    // Equality with the whole table means that no step was skipped and none came out of turn.
    EXPECT_EQ(seen, everyStep);
    TouchToStart();
    EXPECT_TRUE(LobbyOpeners::RootPanel());
    const auto downloaded = CachedBundles();
    EXPECT_FALSE(downloaded.empty());

    Relaunch();
    seen = WalkToPrompt();
    // The terms, the login type, the download question and the language were settled by the first
    // launch. The patch bar still shows, although the file times below prove that nothing was
    // written again.
    const std::vector<std::string_view> notices{"Logo", "PatchBar", "PopupNoticeNew", kPrompt};
    EXPECT_EQ(seen, notices);
    EXPECT_EQ(CachedBundles(), downloaded);
    TouchToStart();
}

TEST_F(Title, TheLanguageChosenAfterTheFirstPatchBringsItsPicturesAndTheSecondStartFetchesNothing)
{
    ChooseLanguage("日本語");
    // The driver waits for each transfer before a frame, so the bar shows for the few frames of the fetch.
    for (int frame = 0; frame < kFrameLimit && !Player.IsVisible("PatchBar"); ++frame)
        Player.RunFrames();
    EXPECT_TRUE(Player.IsVisible("PatchBar"));
    EXPECT_EQ(Player.Read("Status/Label"), StringTable::GetString(StringConstants::TITLE_DOWNLOADING_DATA));
    // Saved only when the variable names a folder; otherwise the test goes on without a picture.
    if (const char* folder = std::getenv("SCREENSHOTS"))
        Player.Screenshot().SavePng(std::filesystem::path(folder) / "title-language-pictures.png");
    Player.WaitUntil([] { return Assets::Named("languages/jp") != nullptr; }, "the Japanese pictures");
    WalkToPrompt();
    EXPECT_FALSE(Player.IsVisible("PatchBar"));
    // Taken after the Japanese pictures arrived, so the comparison after the relaunch covers them
    // too.
    const auto downloaded = CachedBundles();

    Relaunch();
    WalkToPrompt();
    EXPECT_EQ(CachedBundles(), downloaded);
    // Loaded although no file changed, so the pictures came from the cache.
    EXPECT_TRUE(Assets::Named("languages/jp"));
    TouchToStart();
}

TEST_F(Title, WhenTheChosenLanguagesPicturesFailToComeEnglishStandsInAndTheNextStartFetchesThem)
{
    // Has to be staged before the language is confirmed, because confirming starts the fetch.
    Game.Server().Stage("/asset/languages/jp", {.What = DevServer::Fault::HttpError, .Status = 503});
    ChooseLanguage("日本語");
    // The failed fetch must not block the way: the prompt and then the lobby are still reached.
    WalkToPrompt();
    EXPECT_FALSE(Assets::Named("languages/jp"));
    TouchToStart();
    EXPECT_TRUE(LobbyOpeners::RootPanel());

    Relaunch();
    // The patch asks before it downloads, in Japanese now.
    Player.Wait("GeneralPopup/Yes");
    Shot("title-language-pictures-next-start");
    // Tapped by hand because the question is in Japanese, and the walk knows only its English
    // button.
    Player.Tap("GeneralPopup/Yes");
    WalkToPrompt();
    EXPECT_TRUE(Assets::Named("languages/jp"));
    TouchToStart();
}

TEST_F(Title, BackClosesAnOpenTermsPageButNeverTheTerms)
{
    Player.Wait("AgreementPopup/Accept");
    Player.Tap("AgreementPopup/Service");
    Player.Wait("CloseViewer");
    Player.PressKey(Key::Back);
    // The page must be gone before Back is pressed again, or the second press could go to the page
    // instead of the terms.
    Player.WaitUntilGone("CloseViewer");
    Player.PressKey(Key::Back);
    Player.RunSeconds(0.5f);
    EXPECT_TRUE(Player.IsVisible("AgreementPopup/Accept"));
    // The terms must also still work after the ignored press, not merely be visible.
    Player.Tap("AgreementPopup/Accept");
    Player.Wait("LoginTypeSelectPopup/Guest");
}

namespace
{
class TitleRefusals : public Title
{
protected:
    // A maintenance notice in the server's form, with percent-encoded text:
    // "Closed%20for%20repairs" is shown as "Closed for repairs". With this notice type the text
    // lands in the general popup; the test that sends type 1 finds its text in the notice popup
    // instead.
    static constexpr std::string_view kRepairs =
        R"({"show_mode": 1, "notice_type": 2, "tab_no": 1, "title": "Closed%20for%20repairs",)"
        R"( "contents": "Back%20soon."})";

    // Must be called before the title runs, since the answer decides how the start goes on. The
    // notice is pasted in as it stands and has to be valid JSON; braces inside it are harmless
    // because only the format string is scanned for them. Doubled braces there come out as single
    // ones. The asset, game and chat addresses lead back to the development server, so the start
    // can carry on against it.
    void StageVersion(bool valid, bool alive, std::string_view notice = kRepairs)
    {
        const std::string url = Game.Server().Url();
        Game.Server().Stage(
            "/version",
            {.What = DevServer::Fault::Answer,
             .Text = fmt::format(R"({{"is_valid": {}, "isAlive": {}, "cdn": "{}/asset", "gameserver": "{}",)"
                                 R"( "chatserver": "{}", "noticeList": [{}], "language": [],)"
                                 R"( "ios_url": "https://store.example/ios", "android_url":)"
                                 R"( "https://store.example/android", "guide_url": "{}/asset/pages/guide.html",)"
                                 R"( "facebook_url": "", "twitter_url": "", "banner_url": ""}})",
                                 valid, alive, url, url, url, notice, url)});
    }

    // Runs until that shows, answering the first-run questions on the way.
    void WalkUntil(std::string_view target)
    {
        // The target is checked before any answer is given, so a target that is itself an
        // answerable popup is found still open. Waiting for the login popup, for example, stops
        // before the guest button is tapped.
        for (int frame = 0; !Player.IsVisible(target); ++frame)
        {
            if (frame == kFrameLimit)
                throw std::runtime_error("The title never showed " + std::string(target));
            // One answer at a time, so that the target is looked for before the next.
            const auto answer = std::ranges::find_if(
                kSteps, [&](const Step& step) { return !step.Answer.empty() && Player.IsVisible(step.Answer); });
            if (answer != std::end(kSteps))
            {
                Player.Tap(answer->Answer);
                Player.RunSeconds(0.3f);
            }
            Player.RunFrames();
        }
    }
};
} // namespace

TEST_F(TitleRefusals, AnOldVersionSendsThePlayerToTheStoreAndStaysOnTheTitle)
{
    StageVersion(false, true);
    WalkUntil(Driver::Text(StringTable::GetString(169, SupportedLanguage::EN)));
    Shot("title-old-version");
    Player.Tap("GeneralPopup/Yes");
    // Time for the title to move on if it wrongly could, which gives the two checks for absence
    // their meaning.
    Player.RunSeconds(3);
    EXPECT_THAT(WebOpener::Recorded(), testing::Contains("https://store.example/android"));
    EXPECT_FALSE(Player.IsVisible("AgreementPopup"));
    EXPECT_FALSE(Player.IsVisible(kPrompt));
}

TEST_F(TitleRefusals, MaintenanceShowsItsNoticeAndYesQuits)
{
    // A valid version on a server that is not alive: the notice explains the closure and the only
    // way on is to quit.
    StageVersion(true, false);
    WalkUntil(Driver::Text("Closed for repairs"));
    EXPECT_EQ(Player.Read("GeneralPopup/Contents"), "Back soon.");
    Shot("title-maintenance");
    Player.Tap("GeneralPopup/Yes");
    Player.RunSeconds(0.5f);
    EXPECT_TRUE(Application::Instance().IsQuitRequested());
    EXPECT_FALSE(Player.IsVisible(kPrompt));
}

TEST_F(Title, SettingsSurviveARestartAndSigningOutAsksForALoginTypeButNotForTheTerms)
{
    WalkToPrompt();
    TouchToStart();
    OpenSettings();
    EXPECT_TRUE(Player.IsVisible("LinkCard"));
    Shot("settings-guest");
    Player.Tap("GameTab");
    Player.Tap("Sound/Music/Toggle");
    Player.Tap("GameSettingPopup/Close");
    Player.RunSeconds(0.5f);

    Relaunch();
    std::vector<std::string_view> seen = WalkToPrompt();
    // Checked both in freshly loaded options and in those the running game uses, so neither a lost
    // save nor a start that ignores it can pass.
    EXPECT_FALSE(OptionSaveData::Load().SoundToggles[VolumnGroup::Music]);
    EXPECT_FALSE(GameInstance::OptionSave().SoundToggles[VolumnGroup::Music]);
    // The guest login is remembered, so the relaunch does not ask for its type.
    EXPECT_EQ(std::ranges::count(seen, "LoginTypeSelectPopup"), 0);
    TouchToStart();

    OpenSettings();
    Player.Tap("Logout");
    Player.RunSeconds(0.5f);
    Player.Tap("GeneralPopup/Yes");
    // Signing out leads back to the title, so the same walk applies, now with the login type among
    // its steps.
    seen = WalkToPrompt();
    EXPECT_EQ(std::ranges::count(seen, "LoginTypeSelectPopup"), 1);
    EXPECT_EQ(std::ranges::count(seen, "AgreementPopup"), 0) << "Only a withdrawal asks for the terms again.";
}

TEST_F(TitleRefusals, ACancelledSignInAsksForTheLoginTypeAgain)
{
    WalkUntil("LoginTypeSelectPopup");
    // The popup can be visible before its buttons, so the button is waited for separately.
    Player.Wait("LoginTypeSelectPopup/Google");
    Player.Tap("LoginTypeSelectPopup/Google");
    Player.Wait("SignInDialog/Cancel");
    Player.Tap("SignInDialog/Cancel");
    Player.Wait("GeneralPopup/Yes");
    Shot("title-sign-in-cancelled");
    Player.Tap("GeneralPopup/Yes");
    Player.Wait("LoginTypeSelectPopup/Guest");
    // The walk picks the guest login this time, which shows that the popup that came back is
    // usable.
    WalkUntil(kPrompt);
}

TEST_F(TitleRefusals, AServerThatWasDownIsAskedAgainUntilItAnswers)
{
    // The first two requests fail and the third is answered. The loop below confirms one popup for
    // each failure, so its count has to match. A further failure would stop the walk, which does
    // not answer this popup.
    Game.Server().Stage("/version", {.What = DevServer::Fault::HttpError, .Status = 503, .Times = 2});
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        Player.Wait("GeneralPopup/Yes");
        Player.Tap("GeneralPopup/Yes");
        // Lets the confirmed popup go, so the next wait finds the one for the new failure and not
        // the old one.
        Player.RunSeconds(0.5f);
    }
    WalkUntil(kPrompt);
}

TEST_F(Title, AGuestLinksASignInFromTheSettings)
{
    WalkToPrompt();
    TouchToStart();
    OpenSettings();
    Player.Tap("LinkCard/Link/Google");
    Player.Wait("SignInDialog/UserId");
    Player.Tap("SignInDialog/UserId");
    Player.Type("ada.lantern");
    Player.Tap("SignInDialog/Confirm");
    Player.Wait(Driver::Text(StringTable::GetString(584)));
    Player.Tap("GeneralPopup/Yes");
    Player.RunSeconds(0.5f);
    EXPECT_FALSE(Player.IsVisible("LinkCard"));
    // Stops the test if no login was stored, because the next line reads through it.
    ASSERT_TRUE(GameInstance::GameSave().LastLoginData);
    EXPECT_EQ(GameInstance::GameSave().LastLoginData->Type, Enumerations::LoginPlatformType::Google);

    // The next start signs in again, and the server believes the sign-in's proof.
    const uint64_t account = DataManager::UserData()->ID;
    Relaunch();
    WalkToPrompt();
    TouchToStart();
    EXPECT_EQ(DataManager::UserData()->ID, account);
}

TEST_F(Title, APlayerWhoseStoredIdIsDamagedIsToldThatANewAccountBegan)
{
    WalkToPrompt();
    TouchToStart();
    const uint64_t account = DataManager::UserData()->ID;
    // The id is kept in two places, the game's save and a file in the profile. Both are damaged,
    // so neither can stand in for the other, and the save is written out before the relaunch reads
    // it.
    GameInstance::GameSave().CachedDeviceID.resize(7);
    GameInstance::GameSave().Save();
    Files::WriteAtomically(Profile::Directory() / "device-id", "12ab");

    Relaunch();
    Player.Wait("PopupNoticeNew/Close");
    // The notice comes first and has to be closed before the message about the account appears.
    Player.Tap("PopupNoticeNew/Close");
    Player.Wait(Driver::Text(StringTable::GetString(StringConstants::LOGIN_FOUND_NO_ACCOUNT)));
    Shot("title-login-found-no-account");
    Player.Tap("GeneralPopup/Yes");
    WalkToPrompt();
    TouchToStart();
    EXPECT_NE(DataManager::UserData()->ID, account);
    // The damaged id must have been replaced by a well-formed one, or the new account would be
    // lost at the next start as well.
    EXPECT_TRUE(Device::IsUniqueId(GameInstance::GameSave().CachedDeviceID));

    // The popup would hold the walk up: the new account is found from now on.
    Relaunch();
    WalkToPrompt();
}

TEST_F(TitleRefusals, MaintenanceWithoutItsNoticeSaysSoInGeneralWords)
{
    // This notice is an ordinary one, so the server is down with nothing to explain it. In its
    // text "%20%26%20" decodes to an ampersand between spaces.
    StageVersion(true, false,
                 R"({"show_mode": 1, "notice_type": 1, "tab_no": 1, "title": "Lantern%20Festival",)"
                 R"( "contents": "Lights%20%26%20music."})");
    WalkUntil("PopupNoticeNew/NoticeTab");
    // The tab's title is decoded as well as the page's.
    EXPECT_EQ(Player.Read("PopupNoticeNew/NoticeTab"), "Lantern Festival");
    EXPECT_EQ(Player.Read("PopupNoticeNew/NoticeText"), "Lights & music.");
    Player.Tap("PopupNoticeNew/Close");
    // With no maintenance notice to quote, the popup falls back on the general text from the
    // string table.
    Player.Wait("GeneralPopup/Yes");
    EXPECT_EQ(Player.Read("GeneralPopup/Contents"),
              StringTable::GetString(StringConstants::SERVER_STATUS_FAIL_DESCRIPTION));
    Shot("title-maintenance-without-notice");
    Player.Tap("GeneralPopup/Yes");
    Player.RunSeconds(0.5f);
    EXPECT_TRUE(Application::Instance().IsQuitRequested());
}

TEST_F(TitleRefusals, AFailedLoadOfThePlayerLogsInAgainAfterThePopup)
{
    // Only the load of the player is refused; the login before it succeeds.
    Game.Server().Stage("/user/load", {.What = DevServer::Fault::Refuse, .Text = "SystemError"});
    // The error's number doubles as the index of its message in the string table.
    WalkUntil(Driver::Text(StringTable::GetString(static_cast<int>(NetworkError::SystemError), SupportedLanguage::EN)));
    Shot("title-load-failed");
    Player.Tap("GeneralPopup/Yes");
    WalkUntil(kPrompt);
    // Two of each: the first login is followed by the refused load, and confirming the popup
    // starts over with a new login, not just a repeated load.
    EXPECT_EQ(RequestsTo("/user/login"), 2);
    EXPECT_EQ(RequestsTo("/user/load"), 2);
    TouchToStart();
}

namespace
{
// A sign-in service that does not get ready until it is told.
class LateSignInKit : public DesktopSignInKit
{
public:
    using DesktopSignInKit::DesktopSignInKit;
    // Reads the flag on every call, so setting it in the middle of a test takes effect the next
    // time the game asks.
    bool IsReady() const override { return Ready; }
    bool Ready = false;
};

class SlowPlatform : public testing::Test
{
protected:
    // Does not start playing by itself, so a test can swap platform kits first and then call Play.
    Launch Game{{.Account = "veteran"}};
    // Taken from the launch above, so it has to be declared after it.
    Driver& Player = Game.Player();
};
} // namespace

TEST_F(SlowPlatform, TheRestartAfterTheFiveSecondWaitFinishesStartingUp)
{
    using enum Enumerations::LoginPlatformType;
    const auto kit = std::make_shared<LateSignInKit>(EnumName(Google));
    // Put in place before Play, so the start-up meets the kit that is not ready. The test keeps
    // its own pointer to the same object to change it later.
    PlatformKits::Current().SignIn[Google] = kit;
    Game.Play();
    Player.Wait(Driver::Text(StringTable::GetString(StringConstants::UNKNOWNERROR_DESCRIPTION)));
    EXPECT_FALSE(GameInstance::IsInitialized());
    // Set before the popup is confirmed, because the restart asks the kit again and would
    // otherwise run into the same wait.
    kit->Ready = true;
    Player.Tap("GeneralPopup/Yes");
    Player.Wait("AgreementPopup/Accept");
    EXPECT_TRUE(GameInstance::IsInitialized());
}
