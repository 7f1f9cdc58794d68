/*
 * Drives the event window and the event pages against the test server, from pure functions up to
 * whole journeys by taps. The first two tests need no lobby: one feeds a hand-made answer to the
 * static tab and sort functions, the other fills a single goal cell. The last two enter the lobby
 * and follow a banner or button into a window, and what they see depends on state prepared earlier
 * in the same test, such as a won stage or a filled page list.
 */
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/io/WebOpener.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/MailMessages.h"
#include "social/SocialOpeners.h"
#include "social/events/EventPopup.h"
#include "social/events/EventPopupPages.h"
#include "tests/social/MissionJourney.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "ui/rules/EventPages.h"

using NetworkMessages::EventInfo;
using DetailInfo = NetworkMessages::EventInfo::DetailInfo;

namespace
{
constexpr int kTextEventMail = 1032012;

class EventWindow : public LobbyFixture
{
protected:
    EventWindow() : LobbyFixture("veteran") {}

    static EventPopup& Window() { return *SocialOpeners::EventPopup(); }
    // Returns a copy in the order the list shows, so the front and back goals tell how the window
    // sorted them.
    static std::vector<DetailInfo> Goals()
    {
        return Window().Owner().FindDeep("Goals")->Get<EventDetailScrollView>()->CellData();
    }
    // The first two frames give a load just triggered time to begin; polled at once, IsLoading
    // could still be false and the wait would end too early.
    void WaitLoaded()
    {
        Player.RunFrames(2);
        Player.WaitUntil([] { return !Window().IsLoading(); }, "the events");
        Player.RunFrames(2);
    }
    // Asks the server for the mail instead of reading client state, and counts by title. Callers
    // compare a count from before with one from after, so mails already in the save do not matter.
    int EventMails()
    {
        auto request = NetworkManager::Instance().SendRequest(NetworkMessages::LoadMailRequest{}, {.Background = true});
        Player.WaitUntil([&] { return request.IsDone(); }, "the mail");
        const auto& mails = request.Result().Mails;
        return static_cast<int>(std::ranges::count_if(
            mails, [](const auto& mail) { return mail->Title == "$" + std::to_string(kTextEventMail); }));
    }
};

// Sets the state and ID only; a test that needs a target count or a parent event adds them itself.
DetailInfo Goal(int id, std::string rewarded)
{
    return {.Rewarded = std::move(rewarded), .ID = id};
}
} // namespace

TEST_F(EventWindow, TabsDropEmptyEventsAndLinkTheirGoalsAndGoalsSortClaimedLast)
{
    NetworkMessages::GetEventInfoResponse answer;
    // Map keys become the ProtoID of an event with goals and the ID of each goal: event 30 under
    // key 3 gets ProtoID 3, and its goal under key 2 gets ID 2. Events 80 and 90 have neither
    // goals nor a link and share a Sort, so they end up side by side, where a removal that steps
    // on too far would miss the second.
    answer.EventInfos[7] = {.ID = 70, .Sort = 2, .GameURL = "SummonStore"};
    answer.EventInfos[8] = {.ID = 80, .Sort = 1};
    answer.EventInfos[9] = {.ID = 90, .Sort = 1};
    EventInfo goals{.ID = 30, .Sort = 0};
    goals.EventProgress[5] = Goal(0, "COMPLETE");
    goals.EventProgress[2] = Goal(0, "REWARD");
    answer.EventInfos[3] = goals;

    const std::vector<EventInfo> tabs = EventPopup::Tabs(answer, true);
    ASSERT_EQ(tabs.size(), 3u) << "two events with nothing to show in a row are both dropped";
    EXPECT_EQ(tabs[0].ID, 30);
    EXPECT_EQ(tabs[0].ProtoID, 3);
    // Index is the goal's place in key order: key 2 comes first with 0, key 5 second with 1.
    EXPECT_EQ(tabs[0].EventProgress.at(5).Index, 1);
    EXPECT_EQ(tabs[0].EventProgress.at(2).ID, 2);
    EXPECT_EQ(tabs[0].EventProgress.at(2).ParentEvent->ID, 30);
    // This is event 70, kept for its link alone; without goals its ProtoID stays 0 although its
    // key was 7.
    EXPECT_EQ(tabs[1].ProtoID, 0);
    EXPECT_EQ(tabs[2].GameURL, EventPopup::kSpecialConnectReward);
    EXPECT_EQ(tabs[2].NameID, EventPopup::kTextSpecialTab);
    EXPECT_TRUE(EventPopup::Tabs({}, false).empty());

    // Both claimed goals go behind the others. They enter as 1, 0 and leave as 0, 1, which a
    // stable sort does only if the comparison also orders them by ID.
    std::vector<DetailInfo> sorted{Goal(1, "COMPLETE"), Goal(3, "PROGRESS"), Goal(2, "REWARD"), Goal(0, "COMPLETE")};
    std::ranges::stable_sort(sorted, EventPopup::EventSortFunc);
    std::vector<int> ids;
    for (const DetailInfo& goal : sorted)
        ids.push_back(goal.ID);
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 0, 1}));
}

TEST_F(EventWindow, AGoalsReceiveButtonStaysAndOnlyAClaimableOneIsEnabled)
{
    const Ref<EventDetailCell> cell = Make<EventDetailCell>("EventDetailCell");
    // The progress shown comes from the event and the target from the goal, so 3 and 5 give
    // "(3/5)"; the goal therefore needs its ParentEvent set.
    const auto parent = MakeShared<const EventInfo>(EventInfo{.Count = 3});
    struct Case
    {
        const char* Rewarded;
        bool Enabled;
        bool Done;
    };
    // One cell serves all three cases in turn, as in a recycled list: the button enabled by the
    // first must be disabled again by the second.
    for (const Case test : {Case{"REWARD", true, false}, Case{"PROGRESS", false, false}, Case{"COMPLETE", false, true}})
    {
        DetailInfo goal = Goal(1, test.Rewarded);
        goal.TargetCount = 5;
        goal.ParentEvent = parent;
        cell->UpdateContent(goal);
        const Object& claim = *cell->Owner().FindDeep("Claim");
        EXPECT_TRUE(claim.IsActive()) << test.Rewarded;
        EXPECT_EQ(claim.Get<Button>()->Interactable, test.Enabled) << test.Rewarded;
        EXPECT_EQ(cell->Owner().FindDeep("Done")->IsActive(), test.Done) << test.Rewarded;
        EXPECT_EQ(cell->Owner().FindDeep("Count")->Get<Label>()->Text(), "(3/5)") << test.Rewarded;
    }
}

TEST_F(EventWindow, ALobbyBannerOpensItAWonStageLetsAGoalBeClaimedByMailAndTheSameTabReloads)
{
    // Must start before the full banner is tapped, since the address is read back from the
    // recording.
    WebOpener::StartRecording();
    EnterLobby();
    MissionJourney::WinAStage(Player);

    // The lanterns' banner is the strip's last.
    Player.RunSeconds(31);
    // A tap opens whatever banner is showing, so the position is checked first.
    EXPECT_EQ(Player.Read("Strip/Counter"), "4 / 4");
    Player.Tap("Strip");
    Player.Wait("EventPopup/Tabs/Tab");
    WaitLoaded();
    // The third tab is tapped further down, hence a hard stop here.
    ASSERT_GE(Window().EventInfos().size(), 3u);
    EXPECT_EQ(Window().CurrentTabIndex(), 0);
    EXPECT_TRUE(Player.IsVisible("EventPopup/Tabs/Tab/New"));
    ASSERT_EQ(Goals().size(), 3u);
    EXPECT_EQ(Goals().front().Rewarded, "REWARD");
    Shots("event-goals");

    const int mails = EventMails();
    Player.Tap("Goals/EventDetailCell[0]/Claim");
    Player.Wait("GeneralPopup/Yes");
    Shots("event-claimed");
    Player.Tap("GeneralPopup/Yes");
    Player.WaitUntilGone("GeneralPopup/Yes");
    // The claimed goal sinks once the list has come again.
    Player.WaitUntil([] { return Goals().back().Rewarded == "COMPLETE"; }, "the reload");
    WaitLoaded();
    EXPECT_EQ(Window().CurrentTabIndex(), 0);
    EXPECT_FALSE(Player.IsVisible("EventPopup/Tabs/Tab/New"));
    EXPECT_EQ(EventMails(), mails + 1);
    Shots("event-goal-done");

    // A second claim of the same goal is answered false and sends nothing.
    Window().OnReceiveEventRewardAt(0);
    Player.Wait("GeneralPopup/Yes");
    Player.Tap("GeneralPopup/Yes");
    Player.WaitUntilGone("GeneralPopup/Yes");
    EXPECT_EQ(EventMails(), mails + 1);

    // A full banner leads to a web page through the checked opener.
    Player.Tap("EventPopup/Tabs/Tab[2]");
    Player.RunFrames(3);
    EXPECT_TRUE(Player.IsVisible("FullBanner"));
    Shots("event-full-banner");
    Player.Tap("FullBanner");
    ASSERT_FALSE(WebOpener::Recorded().empty());
    // Only the end is compared, so the host may differ.
    EXPECT_THAT(WebOpener::Recorded().back(), testing::EndsWith("/community.html"));

    Player.Tap("EventPopup/Close");
    Player.WaitUntilGone("EventPopup/Tabs");
    ExpectStateMatchesServer(Player);
}

TEST_F(EventWindow, TheLobbysEventButtonOpensTheMissionPageAndAnImagePageIsMadeAnewAfterClosing)
{
    // As the title's login leaves it: the server enables every page of the table.
    DataManager::EventPopupList.clear();
    // Ids are appended, so without the clear above any already listed would appear twice.
    for (const int id : DataManager::RollingBannerProtos().Keys())
        DataManager::EventPopupList.push_back(id);
    EnterLobby();
    Player.Tap("Event");
    Player.Wait("PopupEventMissionPage/Missions/List");
    auto& page = *Scenes::Find<PopupEventMissionPage>();
    Player.WaitUntil([&] { return !page.IsRefreshing(); }, "the missions");
    Player.RunFrames(2);
    EXPECT_FALSE(Player.IsVisible("PopupEventMissionPage/Missions/SubTabs"));
    EXPECT_TRUE(Player.IsVisible("PopupEventMissionPage/Missions/List/QuestListCell[0]/Go"));
    Shots("event-mission-page");
    Player.Tap("PopupEventMissionPage/Close");
    Player.WaitUntilGone("PopupEventMissionPage/Missions/List");
    // The same object is found after closing, unlike the image page below, which is built again.
    EXPECT_EQ(EventPopupLinker::Instance().GetEventPopup("PopupEventMissionPage").Get(), &page)
        << "kept while it lives";

    // Raised here so that the check after closing proves the page lowered it.
    GameInstance::GameSave().ShowEventPopup = true;
    EventPages::Open("PopupEventLanterns");
    Player.Wait("PopupEventLanterns/Done");
    const Ref<EventPopupBase> first = EventPopupLinker::Instance().GetEventPopup("PopupEventLanterns");
    auto& image = *first->Owner().Get<PopupEventPage>();
    EXPECT_EQ(image.ImageName(SupportedLanguage::AR), "event_page_lanterns_AR");
    EXPECT_EQ(image.ImageName(SupportedLanguage::JP), "event_page_lanterns_JP") << "every language has its own";
    EXPECT_EQ(first->Owner().FindDeep("Picture")->Get<Image>()->GetSprite()->Name, "event_page_lanterns_EN");
    Shots("event-image-page");
    Player.Tap("PopupEventLanterns/Done");
    Player.WaitUntilGone("PopupEventLanterns/Done");
    Player.RunFrames(2);
    EXPECT_FALSE(GameInstance::GameSave().ShowEventPopup);
    // Opens although the flag is now false: a direct open does not depend on it.
    EventPages::Open("PopupEventLanterns");
    Player.Wait("PopupEventLanterns/Done");
    EXPECT_NE(EventPopupLinker::Instance().GetEventPopup("PopupEventLanterns").Get(), first.Get());
    // An unknown name yields an empty reference.
    EXPECT_FALSE(EventPopupLinker::Instance().GetEventPopup("NoSuchPage"));
}
