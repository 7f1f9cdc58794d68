/*
 * Drives the friend window and the friend requests behind it against a test server, partly by taps
 * on the screen and partly by typed requests sent straight from the fixture. The fixture's helpers
 * find a row by player name in the list's data and turn it into a tap path, so tests speak of
 * players rather than positions. Tests that need a second party log in further accounts with
 * OtherPlayer and check what both sides hold. A tab's rows are read after WaitLoaded, since a tab
 * change starts loads that finish later. Two tests change the server itself: one moves its clock,
 * the other replaces its tables.
 */
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "engine/reflect/Json.h"
#include "engine/runtime/Strings.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleStartMessages.h"
#include "net/messages/FriendMessages.h"
#include "net/messages/MailMessages.h"
#include "net/messages/UserMessages.h"
#include "social/SocialOpeners.h"
#include "social/friends/MainFriendPanel.h"
#include "social/mail/MailBoxPopup.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "tools/driver/OtherPlayer.h"

using Enumerations::CharacterType;
using Enumerations::FriendSortOrder;
using Enumerations::FriendsType;
using namespace NetworkMessages;

namespace
{
// These three are the friends the account starts with: the tests expect them on the Friends tab
// and expect them missing among the recommendations.
constexpr const char* kWelcomingFriends[] = {"Mira", "Tobin", "Sable"};
constexpr int kStage = 10101011;

class Friends : public LobbyFixture
{
protected:
    Friends() : LobbyFixture("veteran") {}

    // Dereferences the opener's result without a check, so it is for use once the panel exists.
    static MainFriendPanel& Window() { return *SocialOpeners::FriendPanel(); }
    // Gives the rows' data behind the current tab, not the cells on screen, so a row that is
    // scrolled out of view counts as well. It is a reference into the scroll view; keep a copy, as
    // ShownNames makes, of anything needed after a tab change or a tap.
    static const std::vector<Shared<FriendData>>& Shown()
    {
        return Window().Owner().FindDeep("List")->Get<FriendScrollView>()->CellData();
    }
    static std::vector<std::string> ShownNames()
    {
        std::vector<std::string> names;
        for (const auto& record : Shown())
            names.push_back(record->Name);
        return names;
    }

    // Loading is compared with zero, so every list still under way must have finished, not just
    // the one for the current tab. Two more frames then run before a test looks at the result.
    void WaitLoaded()
    {
        Player.WaitUntil([] { return Window().Loading() == 0; }, "the friend lists");
        Player.RunFrames(2);
    }

    void OpenFromLobby()
    {
        EnterLobby();
        Player.Tap("Friends");
        Player.Wait("MainFriendPanel/Kinds/Friends");
        WaitLoaded();
    }

    void ShowTab(const char* tab)
    {
        Player.Tap(std::string("Kinds/") + tab);
        WaitLoaded();
    }

    // Taps a button of the row that shows that player.
    void TapRow(const std::string& name, const std::string& button)
    {
        // RowOf must find the name here, as its level is part of the text to scroll to: a level 12
        // player called Anna is sought as "Lv.12 Anna". Callers pass names they have just seen in
        // the list.
        Player.ScrollTo("List", Driver::Text("Lv." + std::to_string(RowOf(name)->Level) + " " + name));
        Player.RunFrames(2);
        const Ref<Object> list = Window().Owner().FindDeep("List");
        const auto cells = list->GetAllInChildren<FriendListCell>();
        // Inactive cells are skipped because they may still carry the data of a row they showed
        // earlier.
        const auto cell = std::ranges::find_if(
            cells, [&](const auto& each) { return each->Owner().IsActive() && each->CurrentData->Name == name; });
        // A fatal assertion leaves only this helper; the calling test goes on after it.
        ASSERT_NE(cell, cells.end()) << name;
        const Object& parent = *(*cell)->Owner().Parent();
        // The tap path needs the cell's position among its siblings, which is not the row's
        // position in the data. If the cell is its parent's third child, the loop stops at 2 and
        // the path starts with "List/FriendListCell[2]/". The loop needs no bound, as the cell is
        // known to be a child of that parent.
        int place = 0;
        while (&parent.Child(place) != &(*cell)->Owner())
            ++place;
        Player.Tap(fmt::format("List/FriendListCell[{}]/{}", place, button));
    }

    // Returns null when no row has the name, which tests use to show that a player is absent. With
    // equal names the first row wins.
    static Shared<FriendData> RowOf(const std::string& name)
    {
        // The iterator is compared with the end from a second call to Shown, which works because
        // both calls refer to the same vector.
        const auto found = std::ranges::find(Shown(), name, [](const auto& record) { return record->Name; });
        return found == Shown().end() ? nullptr : *found;
    }

    static uint64_t MyId() { return DataManager::UserData()->ID; }
};
} // namespace

TEST_F(Friends, SortingIsStableAndAscendingMirrorsDescending)
{
    // Builds a record with just the fields that the sort orders read. Times count back from a
    // fixed moment, so fewer minutes ago means a later login.
    const auto record = [](std::string name, int grade, int minutesAgo) {
        auto data = MakeShared<FriendData>();
        data->Name = std::move(name);
        data->Grade = grade;
        data->LastPlayTime = DateTime(2024, 5, 10, 12, 0, 0) - TimeSpan::FromMinutes(minutesAgo);
        return data;
    };
    // Cato and Anna share a login time, which makes them the tie that the LastLogin checks look
    // at. The names, grades and input order all differ, so each order gives a different result.
    const std::vector<Shared<FriendData>> list = {record("Cato", 3, 10), record("Anna", 13, 10), record("Bryn", 0, 5)};
    const auto names = [](const std::vector<Shared<FriendData>>& sorted) {
        std::vector<std::string> result;
        for (const auto& each : sorted)
            result.push_back(each->Name);
        return result;
    };
    using testing::ElementsAre;
    // The last argument asks for descending order. Bryn played 5 minutes ago and comes first; Cato
    // and Anna, both at 10, keep their input order.
    EXPECT_THAT(names(FriendScrollView::Sorted(list, FriendSortOrder::LastLogin, true)),
                ElementsAre("Bryn", "Cato", "Anna"));
    // Ascending is the descending result read backwards, ties included. A plain stable ascending
    // sort would give Cato before Anna here.
    EXPECT_THAT(names(FriendScrollView::Sorted(list, FriendSortOrder::LastLogin, false)),
                ElementsAre("Anna", "Cato", "Bryn"))
        << "equal times come in reverse too";
    EXPECT_THAT(names(FriendScrollView::Sorted(list, FriendSortOrder::Name, true)),
                ElementsAre("Cato", "Bryn", "Anna"));
    // The tier order goes by Grade: 13, 3, 0.
    EXPECT_THAT(names(FriendScrollView::Sorted(list, FriendSortOrder::ArenaTier, true)),
                ElementsAre("Anna", "Cato", "Bryn"));
    // A value outside the known orders leaves the list in input order, even though descending is
    // asked for.
    EXPECT_THAT(names(FriendScrollView::Sorted(list, static_cast<FriendSortOrder>(7), true)),
                ElementsAre("Cato", "Anna", "Bryn"));
    EXPECT_TRUE(FriendScrollView::Sorted({}, FriendSortOrder::Name, false).empty());
}

TEST_F(Friends, NamesSortInTheLanguagesOrderWhateverTheirCase)
{
    // Sorted is the full expected order, and Descending is passed on as the sort's last argument.
    struct Case
    {
        std::vector<std::string> Names;
        bool Descending;
        std::vector<std::string> Sorted;
    };
    // Letters are compared first and case only settles what is left, with lower case before upper
    // case when ascending. By character codes "bob" would come after "Carl"; here it comes before.
    // "anna" and "ANNA" are therefore no tie: in the third case they keep their places though
    // ascending order reverses ties. In the last case both "Zed" stand before "zed" when
    // descending.
    const Case cases[] = {
        {{"bob", "Anna", "anna", "Carl"}, true, {"Carl", "bob", "Anna", "anna"}},
        {{"bob", "Anna", "anna", "Carl"}, false, {"anna", "Anna", "bob", "Carl"}},
        {{"Ann", "anna", "ANNA", "Anne"}, false, {"Ann", "anna", "ANNA", "Anne"}},
        {{"Zed", "zed", "Zed"}, true, {"Zed", "Zed", "zed"}},
    };
    for (const Case& test : cases)
    {
        std::vector<Shared<FriendData>> list;
        for (const std::string& name : test.Names)
            list.push_back(MakeShared<FriendData>(FriendData{.Name = name}));
        std::vector<std::string> sorted;
        for (const auto& each : FriendScrollView::Sorted(list, FriendSortOrder::Name, test.Descending))
            sorted.push_back(each->Name);
        EXPECT_EQ(sorted, test.Sorted) << fmt::format("{}", fmt::join(test.Names, ", "));
    }
}

// Two accounts of the server: the other asks, the player accepts and gives a point by taps, the other gives one back,
// whose mail names them, and the player removes them again.
TEST_F(Friends, TwoPlayersBecomeFriendsTradePointsAndPart)
{
    // The session is kept for the whole test, because the other account asks, reads its mail,
    // gives a point and loads its friends through it.
    OtherPlayer::Session other = OtherPlayer::LogIn(Game, "friend-b");
    EnterLobby();
    OtherPlayer::Send(Game, other, "/friend/request",
                      JsonValue::Parse("{}").Set("targetUserId", MyId()).Set("targetNationId", 410));

    Player.Tap("Friends");
    Player.Wait("MainFriendPanel/Kinds/Friends");
    WaitLoaded();
    // The mark is on before the Receive tab has been opened; opening that tab below clears it.
    EXPECT_TRUE(Window().HasNewMark(FriendsType::Receive)) << "a request that is new";
    for (const char* name : kWelcomingFriends)
        EXPECT_NE(RowOf(name), nullptr) << name;
    // Three friends held out of at most 30. The request that is waiting does not count.
    EXPECT_EQ(Player.Read("FriendsBar/Count"), "3/30");
    Shots("friends-list");

    ShowTab("Receive");
    EXPECT_FALSE(Window().HasNewMark(FriendsType::Receive));
    ASSERT_NE(RowOf(other.Name), nullptr);
    Shots("friends-requests");
    TapRow(other.Name, "Actions/ReceiveButtons/Accept");
    Player.Wait(Driver::Text(StringTable::GetFormatString(700026, {{"UserName", other.Name}})));
    // The only request has been accepted, so the list is empty and the notice for an empty list
    // takes its place. The new mark moves on to the Friends tab, where the accepted player now is.
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Player.IsVisible("MainFriendPanel/Body/ListArea/Empty"));
    EXPECT_TRUE(Window().HasNewMark(FriendsType::Friends));

    ShowTab("Friends");
    ASSERT_NE(RowOf(other.Name), nullptr);
    // Read before the tap, so that the later check measures only what this gift adds.
    const int points = DataManager::UserData()->FriendPoint;
    TapRow(other.Name, "Actions/FriendButtons/SendPoint");
    Player.Wait("RewardPopup/Collect");
    Shots("friends-point-sent");
    Player.Tap("RewardPopup/Collect");
    Player.WaitUntilGone("RewardPopup/Collect");
    // Giving a point pays the giver too, by the same constant that the mail to the friend carries
    // below. The row must also switch to AlreadySend without a reload by the test.
    EXPECT_EQ(DataManager::UserData()->FriendPoint, points + NetworkMessages::SendPointFriendResponse::kPointsASend);
    EXPECT_EQ(RowOf(other.Name)->SendPoint, Enumerations::FriendSendPointType::AlreadySend);

    // Their mailbox holds the point, with the giver's name.
    const JsonValue theirs = OtherPlayer::Send(Game, other, "/user/load_mail");
    const auto mails = Json::Read<LoadMailResponse>(theirs.ToJson());
    // Stops the test here when there is no mail, since back() needs at least one. The gift is
    // expected in the last entry.
    ASSERT_FALSE(mails.Mails.empty());
    EXPECT_EQ(mails.Mails.back()->SenderName, DataManager::UserData()->UserName);
    EXPECT_EQ(mails.Mails.back()->RewardCount, NetworkMessages::SendPointFriendResponse::kPointsASend);

    // They give one back; the player reads who in his own mailbox.
    OtherPlayer::Send(Game, other, "/friend/send_point", JsonValue::Parse("{}").Set("targetUserId", MyId()));
    // The mailbox is opened from the lobby, so the friend window has to be gone first.
    Player.Back();
    Player.WaitUntilGone("MainFriendPanel/Kinds/Friends");
    Player.Tap("Mail");
    Player.WaitUntil([] { return !SocialOpeners::MailBoxPopup()->IsLoading(); }, "the mail");
    Player.Tap("Kinds/Currency");
    // The expected line is built from the same string table entry with the giver's name put in, so
    // the test does not depend on the wording.
    const std::string line = StringTable::GetFormatString(700023, {{"UserName", other.Name}});
    Player.ScrollTo("List", Driver::Text(line));
    EXPECT_TRUE(Player.IsVisible(Driver::Text(line)));
    Player.Back();
    Player.WaitUntilGone("MailBoxPopup/Kinds");

    Player.Tap("Friends");
    WaitLoaded();
    TapRow(other.Name, "Actions/FriendButtons/Delete");
    Player.Wait("GeneralPopup/Yes");
    Shots("friends-delete");
    Player.Tap("GeneralPopup/Yes");
    // Removal waits for the server's answer, so the test polls the list's data until the row is
    // missing. The count then falls back from four to three.
    Player.WaitUntil([&] { return RowOf(other.Name) == nullptr; }, "the friend to go");
    EXPECT_EQ(Player.Read("FriendsBar/Count"), "3/30");
    const JsonValue afterwards = OtherPlayer::Send(Game, other, "/friend/load");
    // Looks for the player's name anywhere in the raw answer, which shows that the removal took
    // effect on the other account too.
    EXPECT_EQ(afterwards.ToJson().find(DataManager::UserData()->UserName), std::string::npos)
        << "they lost the player as well";
    ExpectStateMatchesServer(Player);
}

TEST_F(Friends, RequestsGoOutFromRecommendedAndFromASearchAndAreWithdrawn)
{
    OpenFromLobby();
    ShowTab("Recommend");
    ASSERT_FALSE(Shown().empty());
    for (const char* name : kWelcomingFriends)
        EXPECT_EQ(RowOf(name), nullptr) << "friends are not recommended: " << name;
    EXPECT_TRUE(Player.IsVisible("RecommendBar/Refresh"));
    Shots("friends-recommended");
    // Copied, because the row leaves the list as soon as the request has gone out.
    const std::string asked = Shown().front()->Name;
    TapRow(asked, "Actions/RecommendButtons/Request");
    Player.Wait(Driver::Text(StringTable::GetString(700031)));
    EXPECT_EQ(RowOf(asked), nullptr);

    // A search on the Recommend tab asks the server, whatever the letters' case.
    const std::string sought = Shown().back()->Name;
    Player.Tap("RecommendBar/Search");
    // Typed in lower case while the wait below compares with the name as it is really written, so
    // a hit shows that the server ignores case.
    Player.Type(Strings::ToLower(sought));
    Player.Tap("RecommendBar/Find");
    Player.WaitUntil([&] { return Shown().size() == 1 && Shown()[0]->Name == sought; }, "the hit");
    // The button for asking everyone is hidden while the list shows a search result.
    EXPECT_FALSE(Player.IsVisible("RecommendBar/RequestAll"));
    TapRow(sought, "Actions/RecommendButtons/Request");
    Player.Wait(Driver::Text(StringTable::GetString(700031)));

    ShowTab("Send");
    // The order of sent requests is left open; only the two names matter.
    EXPECT_THAT(ShownNames(), testing::UnorderedElementsAre(asked, sought));
    Shots("friends-sent");
    TapRow(asked, "Actions/SendButtons/Cancel");
    Player.Wait(Driver::Text(StringTable::GetString(700029)));
    // Withdrawing one request must leave the other in the list.
    EXPECT_THAT(ShownNames(), testing::ElementsAre(sought));

    // On the Friends tab the search takes the held friends, letter for letter.
    ShowTab("Friends");
    Player.Tap("FriendsBar/Search");
    // Differs from the friend "Mira" only in the first letter's case, yet that is enough to miss.
    // The popup reports it, and after it closes the list still holds all three friends instead of
    // an empty result.
    Player.Type("mira");
    Player.Tap("FriendsBar/Find");
    Player.Wait("GeneralPopup/Yes");
    EXPECT_TRUE(Player.IsVisible(Driver::Text(StringTable::GetString(650097))));
    Player.Tap("GeneralPopup/Yes");
    EXPECT_EQ(Shown().size(), 3u);
    ExpectStateMatchesServer(Player);
}

TEST_F(Friends, TheServerRefusesWhatMayNotBeAskedAndChangesNothing)
{
    EnterLobby();
    OtherPlayer::Session stranger = OtherPlayer::LogIn(Game, "stranger");
    const auto friends = Send(MyFriendListRequest{}).Result().List_Friend;
    ASSERT_EQ(friends.size(), 3u);
    // The first friend in the server's order stands for any existing friend in the cases below.
    const uint64_t mira = friends[0]->FriendID;
    struct Case
    {
        const char* What;
        // Held as a function so that the request goes out only when the loop calls it, after the
        // points have been noted.
        std::function<NetworkError()> Refused;
        NetworkError Expected;
    };
    const auto error = [](const auto& request) { return request.GameError().Type; };
    // None of these may leave a trace, as the later steps count on a stranger with no open request
    // and on unchanged points. They must run before the valid request further down, or withdrawing
    // would find something to withdraw.
    const Case cases[] = {
        {"asking oneself", [&] { return error(Send(RequestFriendRequest{.UserID = MyId()})); },
         NetworkError::InvalidFriendId},
        {"asking a friend", [&] { return error(Send(RequestFriendRequest{.UserID = mira})); },
         NetworkError::AlreadyFriend},
        {"asking nobody", [&] { return error(Send(RequestFriendRequest{.UserID = 987654321})); },
         NetworkError::InvalidFriendId},
        {"accepting who never asked", [&] { return error(Send(AcceptFriendRequest{.UserID = stranger.Id})); },
         NetworkError::InvalidFriendId},
        {"rejecting who never asked", [&] { return error(Send(RejectFriendRequest{.UserID = stranger.Id})); },
         NetworkError::InvalidFriendId},
        {"withdrawing what was never sent",
         [&] { return error(Send(CancelRequestFriendRequest{.UserID = stranger.Id})); }, NetworkError::InvalidFriendId},
        {"a point for a stranger", [&] { return error(Send(SendPointFriendRequest{.UserID = stranger.Id})); },
         NetworkError::InvalidFriendId},
        {"removing a stranger", [&] { return error(Send(DeleteFriendRequest{.UserID = stranger.Id})); },
         NetworkError::InvalidFriendId},
        {"searching oneself",
         [&] { return error(Send(SearchFriendRequest{.Name = DataManager::UserData()->UserName})); },
         NetworkError::SearchMyNameError},
    };
    // The starting balance for the sum checked after the gifts; a refused gift that still paid out
    // would show up there.
    const int points = DataManager::UserData()->FriendPoint;
    for (const Case& test : cases)
        EXPECT_EQ(test.Refused(), test.Expected) << test.What;

    ASSERT_TRUE(Send(RequestFriendRequest{.UserID = stranger.Id}).IsSucceeded());
    // A second request to the same player is refused while the first is open, and the sent list
    // still holds one entry.
    EXPECT_EQ(error(Send(RequestFriendRequest{.UserID = stranger.Id})), NetworkError::AlreadyFriendRequest);
    EXPECT_EQ(Send(SendFriendListRequest{}).Result().List_Send.size(), 1u) << "asked once";
    // Reads the other side's view through that player's own session, so both ends of a request can
    // be checked.
    const auto waitingFor = [&](OtherPlayer::Session& player) {
        return Json::Read<FriendListResponse>(OtherPlayer::Send(Game, player, "/friend/listAwait").ToJson())
            .List_Receive.size();
    };
    EXPECT_EQ(waitingFor(stranger), 1u);
    ASSERT_TRUE(Send(AllCancelFriendRequest{}).IsSucceeded());
    EXPECT_TRUE(Send(SendFriendListRequest{}).Result().List_Send.empty());
    EXPECT_EQ(waitingFor(stranger), 0u) << "withdrawn on both sides";

    // Asking everyone recommended reaches those that may be asked, and says whom.
    AllRequestFriendRequest everyone;
    const auto recommended = Send(RecommendFriendListRequest{}).Result().List_Recommend;
    for (const auto& record : recommended)
        everyone.RequestList.push_back({.NationId = 410, .UserId = record->FriendID});
    // A friend is put in on purpose. The batch must skip her rather than fail as a whole: with n
    // recommended players, n + 1 go in and n come back.
    everyone.RequestList.push_back({.NationId = 410, .UserId = mira});
    const auto asked = Send(everyone).Result().List_Request;
    EXPECT_EQ(asked.size(), everyone.RequestList.size() - 1) << "not the friend";
    // Clears the batch's requests before the stranger asks in the other direction.
    ASSERT_TRUE(Send(AllCancelFriendRequest{}).IsSucceeded());
    OtherPlayer::Send(Game, stranger, "/friend/request",
                      JsonValue::Parse("{}").Set("targetUserId", MyId()).Set("targetNationId", 410));
    ASSERT_TRUE(Send(AllRejectFriendRequest{}).IsSucceeded());
    EXPECT_TRUE(Send(ReciveFriendListRequest{}).Result().List_Receive.empty());

    // A point a day for each friend; the next server day allows another.
    ASSERT_TRUE(Send(SendPointFriendRequest{.UserID = mira}).IsSucceeded());
    // A second gift to the same friend on the same server day is an error when sent alone, while
    // the request for all friends skips those already served and succeeds, even with an empty
    // list.
    EXPECT_EQ(error(Send(SendPointFriendRequest{.UserID = mira})), NetworkError::NotSendFriendPoint);
    const auto all = Send(AllSendPointFriendRequest{}).Result();
    EXPECT_EQ(all.List_SendPoint.size(), 2u) << "the two not given one yet";
    EXPECT_TRUE(Send(AllSendPointFriendRequest{}).Result().List_SendPoint.empty());
    // One gift to the first friend and two from the request for all make three payments. The
    // refused gifts and the empty second round add nothing.
    EXPECT_EQ(Send(InitUserRequest{}).Result().FriendPoint,
              points + 3 * NetworkMessages::SendPointFriendResponse::kPointsASend);
    // A full day is added, so the server's date changes whatever the hour was.
    Game.Server().AdvanceTime(TimeSpan::FromDays(1));
    Send(InitUserRequest{});
    EXPECT_TRUE(Send(SendPointFriendRequest{.UserID = mira}).IsSucceeded());

    // A friend lends a soul, and so does a player whom the helper list offers; nobody else.
    // Ten players newer than the seeded ones push the oldest of those off the list.
    for (const char* device : {"stranger-2", "stranger-3"})
        OtherPlayer::LogIn(Game, device);
    // Builds an adventure start that borrows the given player's soul. The record must hold one
    // under CharacterType::ALL, which at() looks up; the stage and team stay the same, so the
    // lender is what differs between the three starts.
    const auto lender = [&](const Shared<FriendData>& record) {
        return AdventureStartRequest{.StageID = kStage,
                                     .TeamNumber = 1,
                                     .FriendUserID = record->FriendID,
                                     .FriendSoulProtoID = record->SoulData.at(CharacterType::ALL)->ProtoID};
    };
    const auto helpers = Send(StageFriendSoulListRequest{}).Result();
    ASSERT_EQ(helpers.FriendList.size(), 3u);
    ASSERT_EQ(helpers.RecommendList.size(), 10u);
    // Found by name because the helper list leaves this player out, and a record is still needed
    // to try the loan. The search yields a single record, null when there is no hit.
    const auto oldest = Send(SearchFriendRequest{.Name = "Orrin"}).Result().List_Search;
    ASSERT_NE(oldest, nullptr);
    EXPECT_TRUE(std::ranges::none_of(helpers.RecommendList, [&](const auto& each) {
        return each->FriendID == oldest->FriendID;
    })) << "the oldest stranger is not offered";
    // The refused start comes first, followed by one from each list that must succeed, which shows
    // that the refusal was due to the lender.
    EXPECT_EQ(error(Send(lender(oldest))), NetworkError::InvalidFriendId);
    EXPECT_TRUE(Send(lender(helpers.RecommendList.front())).IsSucceeded());
    EXPECT_TRUE(Send(lender(helpers.FriendList.front())).IsSucceeded());
}

TEST_F(Friends, AFalseAcceptChangesNothingAndALateListWaitsForItsOwnTab)
{
    OtherPlayer::Session other = OtherPlayer::LogIn(Game, "friend-b");
    OtherPlayer::Send(Game, other, "/friend/request",
                      JsonValue::Parse("{}").Set("targetUserId", MyId()).Set("targetNationId", 410));
    OpenFromLobby();
    // Counts how often the server received a path, by comparing each logged query's Path member
    // with it.
    const auto requests = [&](std::string_view path) {
        return std::ranges::count(Game.Server().Received(), path, &DevServer::HttpQuery::Path);
    };

    // An answer whose "result" is false accepts nobody.
    ShowTab("Receive");
    // Replaces the server's answer for this path with a well-formed one that says no, so the
    // client has to read the field and not just see that an answer came.
    Game.Server().Stage("/friend/accept", {DevServer::Fault::Answer, R"({"result": false})"});
    TapRow(other.Name, "Actions/ReceiveButtons/Accept");
    // Nothing should appear on screen, so there is nothing to wait for; half a second gives the
    // answer time to arrive and be handled.
    Player.RunSeconds(0.5f);
    EXPECT_NE(RowOf(other.Name), nullptr);
    EXPECT_FALSE(Window().HasNewMark(FriendsType::Friends));

    // The recommendations are asked for once in three minutes.
    ShowTab("Recommend");
    const std::vector<std::string> recommended = ShownNames();
    ShowTab("Friends");
    ShowTab("Recommend");
    // Two visits to the tab and one request: the second visit is filled from what the first one
    // brought, in the same order.
    EXPECT_EQ(requests("/friend/recommendList"), 1);
    EXPECT_EQ(ShownNames(), recommended);

    // The sent list arrives after the player went on to Recommend, and stays out of its way.
    Window().DirectChangeTab(static_cast<int>(FriendsType::Send));
    // No frame runs between the two changes, so the sent list is still on its way when Recommend
    // becomes the current tab.
    Window().DirectChangeTab(static_cast<int>(FriendsType::Recommend));
    WaitLoaded();
    EXPECT_EQ(Window().CurrentTab(), FriendsType::Recommend);
    EXPECT_EQ(ShownNames(), recommended);
    // Checks each row's own type as well as the names, so that no row of the sent list has slipped
    // in.
    EXPECT_TRUE(std::ranges::all_of(Shown(), [](const auto& row) { return row->Type == FriendsType::Recommend; }));
}

TEST_F(Friends, TheGameSettingsBoundFriendsAndRequests)
{
    EnterLobby();
    std::vector<OtherPlayer::Session> others;
    for (const char* device : {"first", "second", "third", "fourth"})
        others.push_back(OtherPlayer::LogIn(Game, device));
    // The limits are changed in a copy that is handed to the server, so the current tables stay as
    // they are. The account starts with three friends, so a limit of four leaves room for exactly
    // one more.
    auto tables = std::make_shared<GameTables>(GameTables::Current());
    tables->GameSettings.MaxFriendCount = 4;
    tables->GameSettings.MaxFriendRequestCount = 1;
    tables->GameSettings.MaxFriendResponseCount = 2;
    Game.Server().SetTables(tables);
    const auto error = [](const auto& request) { return request.GameError().Type; };
    // The refusal's name, or nothing when it went through.
    const auto ask = [&](OtherPlayer::Session& asker) {
        try
        {
            // A refusal arrives as an exception whose text contains the error's name; turning it
            // into a string lets success and refusal be checked in the same way.
            OtherPlayer::Send(Game, asker, "/friend/request",
                              JsonValue::Parse("{}").Set("targetUserId", MyId()).Set("targetNationId", 410));
            return std::string();
        }
        catch (const std::runtime_error& refusal)
        {
            return std::string(refusal.what());
        }
    };

    // Uses up the single outgoing request, so the next one is refused. It does not count toward
    // the two incoming requests that may wait, as the next two players still get through.
    ASSERT_TRUE(Send(RequestFriendRequest{.UserID = others[3].Id}).IsSucceeded());
    EXPECT_EQ(error(Send(RequestFriendRequest{.UserID = others[2].Id})), NetworkError::MaxFriendRequest);
    EXPECT_EQ(ask(others[0]), "");
    EXPECT_EQ(ask(others[1]), "");
    EXPECT_THAT(ask(others[2]), testing::HasSubstr("MaxFriendWait")) << "two requests may wait";
    // Brings the list from three to four, the limit. One request stays waiting, and neither
    // accepting it alone nor accepting all may take or drop it.
    ASSERT_TRUE(Send(AcceptFriendRequest{.UserID = others[0].Id}).IsSucceeded());
    EXPECT_EQ(Send(MyFriendListRequest{}).Result().List_Friend.size(), 4u);
    EXPECT_EQ(error(Send(AcceptFriendRequest{.UserID = others[1].Id})), NetworkError::MaxMyFriend);
    EXPECT_TRUE(Send(AllAcceptFriendRequest{}).Result().List_Aceept.empty());
    EXPECT_EQ(Send(ReciveFriendListRequest{}).Result().List_Receive.size(), 1u) << "nothing lost";
    // Only one request is waiting now, below the limit of two, so this refusal comes from the full
    // friend list and not from the waiting limit met above.
    EXPECT_THAT(ask(others[2]), testing::HasSubstr("MaxFriendList")) << "the player's list is full";
}
