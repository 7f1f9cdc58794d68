/*
 * Taps through the settings popup as a player would and checks choices where they land: in the
 * saved options, in the live sound, screen and text, and in the requests the development server
 * received. The fixture enters the lobby and opens the popup, so a test starts on the popup's
 * first page and picks another with OpenPage. Popups and pages need running time to settle, so
 * many taps are followed by a short run before the next tap or check.
 */
#include "core/app/GameInstance.h"
#include "core/data/LanguageBundles.h"
#include "core/sound/SoundManager.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationBase.h"
#include "devserver/Server.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Assets.h"
#include "engine/io/WebOpener.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "shell/ShellOpeners.h"
#include "shell/platform/DesktopKits.h"
#include "shell/platform/PlatformKits.h"
#include "shell/settings/GameSettingPopup.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "ui/controls/TabGroup.h"

namespace
{
class Settings : public LobbyFixture
{
protected:
    // Leaves the popup open and settled, so a test body can tap inside it at once.
    Settings() : LobbyFixture("veteran")
    {
        EnterLobby();
        Player.Tap("Settings");
        Player.RunSeconds(0.5f);
    }

    void OpenPage(std::string_view tab)
    {
        Player.Tap(tab);
        Player.RunSeconds(0.3f);
    }

    // Counts over the server's whole record, not just since the last call, so a test compares
    // running totals: 0 first, then 1 after a real change. The short run gives a request just sent
    // time to arrive.
    int Requests(std::string_view path)
    {
        Player.RunSeconds(0.2f);
        return static_cast<int>(std::ranges::count(Game.Server().Received(), path, &DevServer::HttpQuery::Path));
    }

    // Looked up afresh on each call, so a read after a restart sees the options the restarted game
    // holds.
    static OptionSaveData& Options() { return GameInstance::OptionSave(); }
    // The volume in force, which is 0 for a silenced group while its saved volume stays as it was.
    static float Volume(VolumnGroup group) { return SoundManager::Instance()->Volumn(group); }
};
} // namespace

TEST_F(Settings, EveryPageShowsAndTheLobbyTakesTapsOnceItCloses)
{
    // The open popup holds one lock on the lobby. Closing it must release that lock, which is why
    // the count is checked again after both ways of closing.
    EXPECT_EQ(Lobby().LockCount(), 1);
    EXPECT_EQ(Player.Read("Pid/Value"), std::to_string(DataManager::UserData()->ID));
    Shot("settings-account");
    for (const std::string_view page : {"GameTab", "HelpTab", "LanguageTab"})
    {
        OpenPage(page);
        Shot(std::string("settings-").append(page));
    }
    // The loop ended on the language page, so its list shows and the game page's controls do not.
    EXPECT_TRUE(Player.IsVisible("Languages"));
    EXPECT_FALSE(Player.IsVisible("Quality"));

    Player.Tap("GameSettingPopup/Close");
    Player.RunSeconds(0.5f);
    EXPECT_EQ(Lobby().LockCount(), 0);
    // Opening the popup a second time shows that the lobby really takes taps again, and that the
    // popup comes back on its first page.
    Player.Tap("Settings");
    Player.RunSeconds(0.5f);
    EXPECT_TRUE(Player.IsVisible("Pid"));
    Player.Back();
    Player.RunSeconds(0.5f);
    EXPECT_EQ(Lobby().LockCount(), 0);
}

TEST_F(Settings, MuteAllGivesBackWhatWasOnAndAGroupsOwnToggleEndsIt)
{
    OpenPage("GameTab");
    // One group is switched off beforehand, so that giving back what was on can be told apart from
    // switching everything on.
    Player.Tap("Sound/Effect/Toggle");
    EXPECT_EQ(Volume(VolumnGroup::Effect), 0);

    Player.Tap("MuteAll");
    EXPECT_TRUE(Options().SoundMutePushEnabled);
    for (const VolumnGroup group : {VolumnGroup::Music, VolumnGroup::Effect, VolumnGroup::Battle})
    {
        EXPECT_FALSE(Options().SoundToggles[group]);
        EXPECT_EQ(Volume(group), 0);
    }
    // The second tap gives back the earlier mix: music on at its saved volume, effects still off.
    Player.Tap("MuteAll");
    EXPECT_TRUE(Options().SoundToggles[VolumnGroup::Music]);
    EXPECT_FALSE(Options().SoundToggles[VolumnGroup::Effect]);
    EXPECT_EQ(Volume(VolumnGroup::Music), Options().SoundVolumnes[VolumnGroup::Music]);
    EXPECT_EQ(Volume(VolumnGroup::Effect), 0);

    // Muted again, then ended through one group's own toggle. That group comes on although it was
    // off before the mute, the flag clears, and the other groups stay off instead of being given
    // back.
    Player.Tap("MuteAll");
    Player.Tap("Sound/Effect/Toggle");
    EXPECT_FALSE(Options().SoundMutePushEnabled);
    EXPECT_FALSE(Options().SoundToggles[VolumnGroup::Music]);
    EXPECT_TRUE(Options().SoundToggles[VolumnGroup::Effect]);
    EXPECT_FALSE(Options().SoundToggles[VolumnGroup::Battle]);
    EXPECT_EQ(Volume(VolumnGroup::Effect), Options().SoundVolumnes[VolumnGroup::Effect]);
    EXPECT_EQ(Volume(VolumnGroup::Music), 0);
    Shot("settings-sound");
}

TEST_F(Settings, PushChoicesReachThePushServiceAtOnceAndTheServerOnlyWhenTheyChanged)
{
    // The cast to a reference throws if the push kit is of another type, so the test cannot go on
    // with a wrong one.
    const auto& push = dynamic_cast<DesktopPushKit&>(*PlatformKits::Current().Push);
    OpenPage("GameTab");
    // Two taps end where they began. The push service hears of both, but leaving the page sends
    // the server nothing because the net change is none.
    Player.Tap("Push/Night");
    EXPECT_EQ(push.Tags.at("NightPush"), "OFF");
    Player.Tap("Push/Night");
    EXPECT_EQ(push.Tags.at("NightPush"), "ON");
    OpenPage("HelpTab");
    EXPECT_EQ(Requests("/user/updatePushMode"), 0);

    OpenPage("GameTab");
    // A single tap is a real change, and closing the popup reports it to the server once.
    Player.Tap("Push/Raid");
    Player.Tap("GameSettingPopup/Close");
    Player.RunSeconds(0.5f);
    EXPECT_EQ(Requests("/user/updatePushMode"), 1);
    EXPECT_FALSE(Options().RaidPushEnabled);
}

TEST_F(Settings, APushChoiceMadeJustBeforeARestartStaysOnTheDevice)
{
    OpenPage("GameTab");
    Player.Tap("Push/Raid");
    // Restarting with the popup still open skips the close that would report the choice, so the
    // server hears nothing, yet the saved option must keep it.
    GameInstance::Get()->Restart();
    Player.Wait("TitleRootPanel", 30);
    EXPECT_EQ(Requests("/user/updatePushMode"), 0);
    EXPECT_FALSE(Options().RaidPushEnabled);
}

TEST_F(Settings, DisplayChoicesApplyAtOnce)
{
    OpenPage("GameTab");
    Player.ScrollTo("GameSettingGamePage", "Quality/Low");
    Player.Tap("Quality/Low");
    // The choice is checked twice, on the running screen and in the saved options, since either
    // could change without the other.
    EXPECT_EQ(Screen::Instance().Quality, 0);
    EXPECT_EQ(Options().QualityLevel, OptionSaveData::QualityOption::Low);
    Player.Tap("NoSleep");
    EXPECT_FALSE(Screen::Instance().NeverSleep);
    Player.ScrollTo("GameSettingGamePage", "PowerSave/Off");
    Player.Tap("PowerSave/Off");
    EXPECT_EQ(Options().PowerSaveMode, PowerSaveDuration::Off);

    // Declining the restart keeps the style, and its tab.
    Player.Tap("Illust/Fantasy");
    Player.RunSeconds(0.3f);
    Player.Tap("GeneralPopup/No");
    Player.RunSeconds(0.3f);
    EXPECT_TRUE(Options().IsToonIllust);
    EXPECT_EQ(The<TabGroup>("Illust/Tabs").CurrentIndex, 0);
}

TEST_F(Settings, ChoosingArabicRedrawsAtOnce)
{
    OpenPage("LanguageTab");
    Player.Tap(Driver::Text("العربية"));
    // No reopening of the popup comes between the tap and the checks: the labels already on screen
    // must change their text.
    Player.RunFrames();
    EXPECT_EQ(LocalizationBase::Language(), SupportedLanguage::AR);
    EXPECT_EQ(Options().SelectedLanguage, SupportedLanguage::AR);
    EXPECT_EQ(Player.Read("AccountTab/Label"), "الحساب");
    Shot("settings-arabic");
}

TEST_F(Settings, ALanguageChosenInTheLobbyBringsItsPicturesWhileEnglishOnesStandIn)
{
    // As on a device that has patched in English.
    for (const SupportedLanguage language : EnumValues<SupportedLanguage>())
        Assets::Close(LanguageBundles::Of(language));
    // Starts and ends with the settings popup open, so calls can be chained. The sprite's name is
    // copied into a string before the panel is left. The popup reopens on its first page, so the
    // language page has to be opened again afterwards.
    const auto summonBanner = [&](std::string_view shot) {
        Player.Tap("GameSettingPopup/Close");
        Player.RunSeconds(0.5f);
        Player.Tap("Summon");
        Player.Wait("Products");
        Player.Tap("SoulTab");
        Shot(shot);
        std::string shown = The<Image>("Wish/Banner").GetSprite()->Name;
        Player.PressKey(Key::Back);
        Player.RunSeconds(0.5f);
        Player.Tap("Settings");
        Player.RunSeconds(0.5f);
        return shown;
    };

    // Fails the Arabic pictures alone, so the Japanese ones can still be fetched further down.
    Game.Server().Stage("/asset/languages/ar", {.What = DevServer::Fault::HttpError, .Status = 503});
    OpenPage("LanguageTab");
    Player.Tap(Driver::Text("العربية"));
    Player.RunSeconds(1);
    EXPECT_FALSE(Assets::Named("languages/ar")) << "the fetch failed";
    EXPECT_EQ(summonBanner("summon-arabic-without-its-pictures"), "summon_banner_EN");
    // The same image is kept through the second language change, so the later check shows that the
    // picture already in the lobby is replaced.
    const auto& rolling = The<Image>("Rolling/Picture");
    Player.RunSeconds(3.5f);
    ASSERT_TRUE(rolling.Owner().IsActiveInScene());
    EXPECT_THAT(rolling.GetSprite()->Name, testing::EndsWith("_EN")) << "the lobby's banner rolls on in English";

    OpenPage("LanguageTab");
    Player.Tap(Driver::Text("日本語"));
    Player.WaitUntil([] { return Assets::Named("languages/jp") != nullptr; }, "the Japanese pictures");
    EXPECT_EQ(summonBanner("summon-japanese"), "summon_banner_JP");
    Player.RunSeconds(3.5f);
    EXPECT_THAT(rolling.GetSprite()->Name, testing::EndsWith("_JP"));
    EXPECT_EQ(LocalizationBase::Language(), SupportedLanguage::JP);
    ExpectStateMatchesServer(Player);
}

TEST_F(Settings, ABroadcasterEntersBroadcastModeAndLeavesItFromTheConsole)
{
    OpenPage("HelpTab");
    // The page shows the button to broadcasters only.
    ShellOpeners::GameSettingPopup()->Owner().FindDeep("Broadcast")->SetActive(true);
    Player.Tap("Broadcast");
    Player.Wait("BroadcastRootPanel/Buttons/Exit", 30);
    EXPECT_TRUE(DataManager::UserData()->IsBroadcasting);
    Player.Tap("BroadcastRootPanel/Buttons/Exit");
    Player.WaitUntil([] { return !DataManager::UserData()->IsBroadcasting; }, "the end of the mode");
    Player.Wait("MainRootPanel/Leader", 30);
}

TEST_F(Settings, TheHelpLinksOpenTheServersPages)
{
    OpenPage("HelpTab");
    // The record may already hold addresses, so only those added after this point are compared.
    // The matcher then checks their number and order as well, one page for each link tapped.
    const size_t before = WebOpener::Recorded().size();
    for (const std::string_view link : {"CustomerService", "Community", "Notices"})
        Player.Tap(link);
    const std::vector<std::string> opened(WebOpener::Recorded().begin() + static_cast<std::ptrdiff_t>(before),
                                          WebOpener::Recorded().end());
    using testing::EndsWith;
    EXPECT_THAT(opened, testing::ElementsAre(EndsWith("/pages/support.html"), EndsWith("/pages/community.html"),
                                             EndsWith("/pages/notice.html")));
    for (const std::string& address : opened)
        EXPECT_TRUE(address.starts_with(Game.Server().Url())) << address;
}
