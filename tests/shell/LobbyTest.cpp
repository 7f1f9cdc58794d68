#include "core/app/GameInstance.h"
#include "core/containers/ProtoDataManager.h"
#include "core/data/GameTables.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationBase.h"
#include "devserver/Server.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Http.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Format.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "net/NetworkManager.h"
#include "net/messages/UserMessages.h"
#include "shell/loading/DefaultLoading.h"
#include "shell/lobby/Banner.h"
#include "shell/lobby/TopCurrencyList.h"
#include "social/SocialOpeners.h"
#include "social/events/DailyAttendRewardPopup.h"
#include "tests/support/game/LobbyFixture.h"

namespace
{
class Lobbies : public LobbyFixture
{
protected:
    Lobbies() : LobbyFixture("veteran") {}

    int RequestsTo(std::string_view path)
    {
        return static_cast<int>(std::ranges::count(Game.Server().Received(), path, &DevServer::HttpQuery::Path));
    }

    // Answers the popups that the pipeline or the day has opened.
    void CloseWhatOpened()
    {
        for (int round = 0; round < kMostPopups; ++round)
            for (const std::string_view answer : {"GlobalPopup/Yes", "GeneralPopup/Yes", "PopupDailyReward/Confirm",
                                                  "PopupSpecialAccessRewards/Confirm", "PopupNoticeNew/Close"})
                if (Player.IsVisible(answer))
                {
                    Player.Tap(answer);
                    Player.RunSeconds(1);
                }
    }

    static constexpr int kMostPopups = 4;

    // Opens the calendar and closes it again, checking that the lobby is locked only while it is covered.
    void OpenAndCloseTheCalendar()
    {
        EXPECT_EQ(Lobby().LockCount(), 0);
        Player.Tap("Calendar");
        Player.RunSeconds(0.5f);
        ASSERT_TRUE(Player.IsVisible("PopupDailyReward/Days"));
        EXPECT_EQ(Lobby().LockCount(), 1);
        Player.Tap("PopupDailyReward/Confirm");
        Player.RunSeconds(0.5f);
        EXPECT_FALSE(Player.IsVisible("PopupDailyReward/Days"));
        EXPECT_EQ(Lobby().LockCount(), 0);
    }
};
} // namespace

TEST_F(Lobbies, TakeTapsAfterEntryAndAfterAWindowHasClosed)
{
    EnterLobby();
    Shot("lobby");
    OpenAndCloseTheCalendar();
    OpenAndCloseTheCalendar();
    // Each opening adds only the days that are missing.
    Player.Tap("Calendar");
    Player.RunSeconds(0.5f);
    EXPECT_EQ(SocialOpeners::DailyRewardPopup()->Owner().FindDeep("Days")->ChildCount(),
              DataManager::DailyRewards().Count());
}

TEST_F(Lobbies, StartWithALeaderThatNoSoulMatches)
{
    auto& leaders = DataManager::UserData()->LeaderSoulInfos;
    for (auto entry = leaders.begin(); entry != leaders.end(); ++entry)
        entry.value() = MakeShared<SimpleSoulData>();
    EnterLobby();
    OpenAndCloseTheCalendar();
}

// The podium shows the leader of the team chosen in the tabs, and that team is kept for the next start.
TEST_F(Lobbies, ThePodiumShowsTheChosenTeamsLeader)
{
    UserData& user = *DataManager::UserData();
    const Shared<PartyData> first = user.Parties.at("1");
    const auto other = std::ranges::find_if(user.AvailableSouls, [&](const auto& entry) {
        return entry.second->HasSoul() && entry.first != first->SoulIDs.at(0);
    });
    ASSERT_NE(other, user.AvailableSouls.end());
    auto second = MakeShared<PartyData>(*first);
    second->SoulIDs.at(0) = other->first;
    user.Parties["2"] = second;
    // The second team was chosen before the game last ended.
    GameInstance::GameSave().StageTeamIndex = 1;
    EnterLobby();
    Player.RunSeconds(1);
    EXPECT_EQ(GameInstance::GameSave().StageTeamIndex, 1);
    ASSERT_TRUE(Lobby().CurrentLobbySoul());
    EXPECT_EQ(Lobby().CurrentLobbySoul()->ProtoID, other->first);
    Player.Tap("Team/Teams/Team1");
    Player.RunFrames(2);
    ASSERT_TRUE(Lobby().CurrentLobbySoul());
    EXPECT_EQ(Lobby().CurrentLobbySoul()->ProtoID, first->SoulIDs.at(0));
    EXPECT_EQ(GameInstance::GameSave().StageTeamIndex, 0);
}

TEST_F(Lobbies, TakeTapsWhenASideRequestFails)
{
    // A lost connection asks whether to try again; a refusal is told and ends the request.
    Game.Server().Stage("/raid/list", {.What = DevServer::Fault::Drop});
    Game.Server().Stage("/dispatch/dispatchList", {.What = DevServer::Fault::Refuse, .Text = "NotEnoughGold"});
    EnterLobby();
    Shot("lobby-after-a-failed-request");
    CloseWhatOpened();
    OpenAndCloseTheCalendar();
}

TEST_F(Lobbies, MailSentMeanwhileLightsItsBadgeAtTheNextSync)
{
    EnterLobby();
    Lobby().OnNewMailAllCleared();
    // The day's gift goes by mail.
    WallClock::Advance(TimeSpan::FromDays(1));
    Player.RunSeconds(61);
    EXPECT_TRUE(Lobby().IsNoticeShown(ENoticeType::NewMail));
}

TEST_F(Lobbies, EnteringAfterTheDailyResetSendsOneInitRequest)
{
    WallClock::Advance(TimeSpan::FromDays(1));
    EnterLobby();
    Player.RunSeconds(2);
    CloseWhatOpened();
    EXPECT_EQ(RequestsTo("/user/initUser"), 1);
    EXPECT_GT(DataManager::UserData()->DailyRefreshTime, DateTime::UtcNow());
    OpenAndCloseTheCalendar();
}

TEST_F(Lobbies, TheHeaderShowsALevelThatNeedsNoExperienceAsFullAndClampsABoostersPicture)
{
    UserData& user = *DataManager::UserData();
    GameTables::Current().LoadCsv("account_stat", fmt::format("LEVEL,Exp,MAX_BP\n{},0,60", user.AccountLevel));
    user.Booster.BonusGold = 1000;
    user.Booster.BonusGoldTime = 3600;
    user.Booster.BonusExp = 10;
    user.Booster.BonusExpTime = 3600;
    EnterLobby();
    EXPECT_EQ(Player.Read("Exp"), Format("{0:P}", 1.f));
    EXPECT_EQ(The<Image>("ServerGold/Amount").GetSprite()->Name, "booster_200");
    EXPECT_EQ(The<Image>("ServerExp/Amount").GetSprite()->Name, "booster_50");
}

// Battle points above their cap, as gifts may take them, read as more than full rather than as a broken fraction.
TEST_F(Lobbies, BattlePointsAboveTheirCapTakeTheColourOfAFullCount)
{
    EnterLobby();
    IntervalPoint& points = DataManager::UserData()->BattlePoint;
    const int cap = points.Max;
    struct Case
    {
        int Current;
        std::string Shown;
    };
    for (const Case& test : {Case{cap - 1, Format("{0:N0}/{1:N0}", cap - 1, cap)},
                             Case{cap + 260, Format("<color=#FFDF47>{0:N0}</color>/{1:N0}", cap + 260, cap)}})
    {
        points.Current = test.Current;
        Scenes::Find<TopCurrencyList>()->Refresh();
        EXPECT_EQ(The<Label>("BattlePoints/Amount").Text(), test.Shown);
    }
}

TEST_F(Lobbies, TheNewsButtonSaysSoWhenThereIsNoNews)
{
    ProtoDataManager::Instance().listNoticeData.reset();
    EnterLobby();
    CloseWhatOpened();
    Player.Tap("News");
    Player.RunFrames(3);
    EXPECT_TRUE(Player.IsVisible(Driver::Text("There is no news for now."))) << Player.Tree();
    EXPECT_FALSE(Player.IsVisible("PopupNoticeNew"));
}

// The stamp on a day already taken stands in its corner: the reward's picture and count stay in sight.
TEST_F(Lobbies, TheCalendarsStampLeavesTheRewardInSight)
{
    EnterLobby();
    CloseWhatOpened();
    Player.Tap("Calendar");
    Player.Wait("PopupDailyReward/Days");
    Player.Wait("Received/Stamp");
    Player.RunSeconds(1);
    const Object& day = *Named("Received/Stamp").Parent()->Parent();
    const Rect stamp = The<UiRect>("Received/Stamp").ScreenRect();
    for (const char* part : {"ItemSlot/Face/Icon", "ItemSlot/Face/Count"})
    {
        const Rect covered = stamp.Intersection(day.FindDeep(part)->Get<UiRect>()->ScreenRect());
        EXPECT_TRUE(covered.IsEmpty() || covered.Width() * covered.Height() < stamp.Width() * stamp.Height() * 0.25f)
            << part;
    }
}

TEST_F(Lobbies, TheBannerStripRollsToTheEndAndBackKeepingItsPicturesAndACellDropsAPictureItNoLongerShows)
{
    EnterLobby();
    CloseWhatOpened();
    std::vector<std::string> counts;
    for (int period = 0; period < 6; ++period)
    {
        counts.push_back(Player.Read("Strip/Counter"));
        Player.RunSeconds(10);
    }
    EXPECT_THAT(counts, testing::ElementsAre("1 / 4", "2 / 4", "3 / 4", "4 / 4", "4 / 4", "1 / 4"));

    // A second round downloads nothing: a fault staged on each picture is still there afterwards.
    const std::vector<std::string> pictures{"lobby_festival.png", "lobby_gazette.png", "lobby_market.png",
                                            "lobby_lanterns.png"};
    for (const std::string& name : pictures)
        Game.Server().Stage("/asset/CS/EN/" + name, {.What = DevServer::Fault::HttpError, .Status = 404});
    Player.RunSeconds(60);
    for (const std::string& name : pictures)
    {
        const HttpRequest download = HttpRequest::Get(NetworkManager::ServerInfo->CS_Path() + "/EN/" + name);
        Player.WaitUntil([&] { return download.IsDone(); }, name);
        EXPECT_EQ(download.Status(), 404) << name;
    }

    // Pictures not yet kept, which a later binding overtakes.
    LocalizationBase::SetLanguage(SupportedLanguage::AR);
    BannerListCell& cell = *Scenes::Find<BannerListCell>();
    Image& picture = *cell.Owner().FindDeep("Picture")->Get<Image>();
    const std::shared_ptr<Sprite> shown = picture.GetSprite();
    Game.Server().Stage("/asset/CS/AR/lobby_festival.png", {.What = DevServer::Fault::Delay, .Milliseconds = 200});
    Game.Server().Stage("/asset/CS/AR/lobby_market.png", {.What = DevServer::Fault::HttpError, .Status = 404});
    cell.UpdateContent(MakeShared<BannerItem>(BannerItem{.Url = "lobby_festival.png"}));
    cell.UpdateContent(MakeShared<BannerItem>(BannerItem{.Url = "lobby_market.png"}));
    Player.RunSeconds(1);
    EXPECT_EQ(picture.GetSprite(), shown);
}

// The strip's counter and the rolling banner's next button hang from their lower edges: the counter covers no more
// of the picture than its frame, and none of the banner below, on either side and at every shape.
TEST_F(Lobbies, TheStripsCounterHangsClearOfThePictures)
{
    for (const SupportedLanguage language : {SupportedLanguage::EN, SupportedLanguage::AR})
    {
        LocalizationBase::SetLanguage(language);
        EnterLobby();
        CloseWhatOpened();
        Player.Wait("Strip/Counter");
        for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)})
        {
            Player.Resize(width, height);
            Player.RunFrames(2);
            const Rect counter = The<UiRect>("Strip/Counter").ScreenRect();
            const Rect strip = The<UiRect>("Strip").ScreenRect();
            const Rect over = counter.Intersection(strip);
            EXPECT_LE(over.Height(), strip.Height() * 0.12f) << EnumName(language) << ' ' << width;
            EXPECT_EQ(over.Width(), counter.Width())
                << "within the strip's sides " << EnumName(language) << ' ' << width;
            EXPECT_TRUE(counter.Intersection(The<UiRect>("Rolling").ScreenRect()).IsEmpty())
                << EnumName(language) << ' ' << width;
            // The rolling banner's next button hangs from its lower edge too, clear of the picture's words; the
            // strip, which counts its banners, has no arrows.
            const Rect rolling = The<UiRect>("Rolling").ScreenRect();
            EXPECT_LE(The<UiRect>("Rolling/Picture/Next").ScreenRect().Intersection(rolling).Height(),
                      rolling.Height() * 0.2f)
                << EnumName(language) << ' ' << width;
            EXPECT_FALSE(Player.IsVisible("Strip/List/MoreAfter")) << EnumName(language) << ' ' << width;
        }
        Player.Resize(1280, 720);
    }
}

TEST_F(Lobbies, InArabicTheBannersShowTheirArabicPictures)
{
    LocalizationBase::SetLanguage(SupportedLanguage::AR);
    EnterLobby();
    CloseWhatOpened();
    Shot("lobby-arabic");
    EXPECT_THAT(The<Image>("Rolling/Picture").GetSprite()->Name, testing::EndsWith("_AR"));
    // A language chosen meanwhile shows with the next picture.
    LocalizationBase::SetLanguage(SupportedLanguage::JP);
    Player.Tap("Rolling/Picture/Next");
    EXPECT_THAT(The<Image>("Rolling/Picture").GetSprite()->Name, testing::EndsWith("_JP"));
    // The strip's pictures come from the Arabic folder, which has them.
    EXPECT_TRUE(Scenes::Find<BannerListCell>()->Owner().FindDeep("Picture")->Get<Image>()->GetSprite());
}

// Captions wider than their buttons shrink to them, so neighbours never run together into one word.
TEST_F(Lobbies, TheShortcutsCaptionsStandApartInEveryLanguage)
{
    const auto textOf = [](std::string_view shortcut) {
        const Rect area = The<UiRect>(std::string(shortcut) + "/Label").ScreenRect();
        const float half = std::min(The<Label>(std::string(shortcut) + "/Label").PreferredWidth(), area.Width()) / 2;
        const float middle = (area.Min.x + area.Max.x) / 2;
        return std::pair(middle - half, middle + half);
    };
    for (const SupportedLanguage language : {SupportedLanguage::JP, SupportedLanguage::DE, SupportedLanguage::AR})
    {
        LocalizationBase::SetLanguage(language);
        EnterLobby();
        for (const auto& [left, right] :
             {std::pair("Ranks", "News"), std::pair("News", "Chat"), std::pair("Chat", "Friends"),
              std::pair("Friends", "Mail"), std::pair("Quests", "Calendar"), std::pair("Mileage", "Gifts")})
            EXPECT_LT(textOf(left).second + 2, textOf(right).first) << EnumName(language) << ' ' << left;
    }
}

TEST_F(Lobbies, TheLoadingScreenDecodesItsIllustrationForEachShowingAndLetsItGoOnceHidden)
{
    const Ref<DefaultLoading> loading = Scenes::Find<DefaultLoading>(true);
    ASSERT_TRUE(loading);
    const Image& picture = *loading->Owner().FindDeep("Picture")->Get<Image>();
    const std::shared_ptr<Sprite> before = picture.GetSprite();

    LoadingCanvas::Instance()->ShowLoadingCanvas();
    std::weak_ptr<Texture> shown = picture.GetSprite()->Atlas;
    EXPECT_TRUE(picture.GetSprite()->Name.starts_with("loading_")) << picture.GetSprite()->Name;
    LoadingCanvas::Instance()->HideLoadingCavnas();
    EXPECT_EQ(picture.GetSprite(), before);
    EXPECT_TRUE(shown.expired());
}
